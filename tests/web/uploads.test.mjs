// A file loaded into the page (the file chooser or a drop) is checked by the program's own
// readers before it replaces anything: a file the program would refuse is refused with the
// reader's reason and the stored one stays; a good one keeps the one it replaces as the page's
// previous copy, to download or put back; a full storage says so; a stored character that is
// no byte is refused, never cut to one.
import { test, expect } from "@playwright/test";
import { readFileSync } from "node:fs";
import { dirname, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { click, field, framebuffer, openGame, places, press, runNative, settled, squareCentre,
         storedFile } from "./support/karnolith.mjs";

const v = places.v;
const here = dirname(fileURLToPath(import.meta.url));

// A game saved by the native program after uncovering `squares`, and its screen once loaded.
function savedGame(squares) {
  const script = ["wait 0.5", `click left ${v.play.join(" ")}`, "wait 0.5"];
  for (const at of squares) script.push(`click left ${at.join(" ")}`, "wait 0.5");
  script.push(`click left ${v.save.join(" ")}`, "wait 0.5", "key e", "wait 0.5",
              `click left ${v.load.join(" ")}`, "wait 0.5", "dump screen.pgm");
  const native = runNative({ args: ["--seed", "5"], script });
  return { bytes: native.file("zr.tmp"), screen: native.screen };
}
const first = savedGame([squareCentre("v", 2, 3)]);
const second = savedGame([squareCentre("v", 9, 12)]);

async function upload(page, name, bytes) {
  await page.evaluate(() => (document.getElementById("message").textContent = ""));
  await page.setInputFiles("#upload-file", { name, mimeType: "application/octet-stream",
                                             buffer: Buffer.from(bytes) });
  await expect(page.locator("#message")).not.toHaveText("");
  return page.locator("#message").textContent();
}

// Fills the page's storage until the browser refuses more; returns how many keys it took.
async function fillStorage(page) {
  return page.evaluate(() => {
    const block = "x".repeat(64 * 1024);
    let keys = 0;
    for (let size = block.length; size >= 1; size = Math.floor(size / 2)) {
      try {
        for (;;) localStorage.setItem("filler/" + keys++, block.slice(0, size));
      } catch (error) {
        keys--;
      }
    }
    return keys;
  });
}

test("a file the program would refuse is refused with its reason, and the stored game stays",
     async ({ page }) => {
  await openGame(page);
  expect(await upload(page, "zr.tmp", first.bytes)).toContain("zr.tmp is in place");

  let random = 12345;
  const noise = Buffer.alloc(4096);
  for (let i = 0; i < noise.length; i++) noise[i] = (random = (random * 1103515245 + 12345) >>> 0) >>> 24;
  const photo = readFileSync(resolve(here, "../../docs/screenshots/vga_opening.png"));
  for (const [name, bytes, reason] of [
    ["zr.tmp", noise, /^zr\.tmp was not kept: line \d+: .+\. The stored zr\.tmp stays\.$/],
    ["holiday.png", photo, /^holiday\.png was not kept: it is no saved game \(line \d+: .+\) and no setup file as the game writes one; a file named zr\.def or zr\.tmp is read as that file\.$/],
    ["zr.tmp", Buffer.alloc(0), /^zr\.tmp was not kept: line 1: input past end of file\. The stored zr\.tmp stays\.$/],
    ["zr.def", Buffer.from("one line\r\n"), /^zr\.def was not kept: error 62: line 2: input past end of file\.$/],
  ]) {
    expect(await upload(page, name, bytes)).toMatch(reason);
    expect((await storedFile(page, "zr.tmp")).equals(first.bytes)).toBe(true);
    expect(await storedFile(page, "zr.def")).toBeNull();
  }
  await expect(page.locator("#previous")).toBeHidden();
  await click(page, ...v.load);
  expect(field(await framebuffer(page), "v").equals(field(first.screen, "v"))).toBe(true);
  // The program's readers still judge once the program has ended.
  await press(page, "F12");
  await expect(page.locator("#ended")).toBeVisible();
  expect(await upload(page, "zr.tmp", noise)).toMatch(/^zr\.tmp was not kept: line \d+: /);
  expect(await upload(page, "zr.tmp", second.bytes)).toContain("zr.tmp is in place");
});

test("a good file that replaces a stored one keeps it, to download or to put back",
     async ({ page }) => {
  await openGame(page);
  await upload(page, "zr.tmp", first.bytes);
  await expect(page.locator("#previous")).toBeHidden();
  expect(await upload(page, "my game.tmp", second.bytes))
    .toBe("zr.tmp is in place: Load Previous Game plays it. The one it replaced is kept as the previous zr.tmp.");
  expect((await storedFile(page, "zr.tmp")).equals(second.bytes)).toBe(true);
  await expect(page.locator("#previous")).toBeVisible();

  const [download] = await Promise.all([page.waitForEvent("download"),
                                        page.click("#download-previous")]);
  expect(download.suggestedFilename()).toBe("zr.tmp");
  expect(readFileSync(await download.path()).equals(first.bytes)).toBe(true);

  // Putting it back keeps the other as the previous one in turn.
  await page.click("#restore-previous");
  await expect(page.locator("#message")).toHaveText(
    "The previous zr.tmp is back in place; the one it replaced is now the previous zr.tmp.");
  expect((await storedFile(page, "zr.tmp")).equals(first.bytes)).toBe(true);
  await click(page, ...v.load);
  expect(field(await framebuffer(page), "v").equals(field(first.screen, "v"))).toBe(true);
  await page.reload();
  await expect(page.locator("#previous")).toBeVisible();
  const [again] = await Promise.all([page.waitForEvent("download"),
                                     page.click("#download-previous")]);
  expect(readFileSync(await again.path()).equals(second.bytes)).toBe(true);
});

test("a file the browser has no room for is refused and says so; the stored one stays",
     async ({ page }) => {
  await openGame(page);
  await upload(page, "zr.tmp", first.bytes);
  await fillStorage(page);
  expect(await upload(page, "zr.tmp", second.bytes)).toMatch(
    /^zr\.tmp was not kept: the browser's storage for this page is full \(QuotaExceededError\)\. The stored zr\.tmp stays\.$/);
  expect((await storedFile(page, "zr.tmp")).equals(first.bytes)).toBe(true);
  await expect(page.locator("#previous")).toBeHidden();
  // The program's own save says why too, in the message line.
  await click(page, ...v.load);
  await page.evaluate(() => {
    localStorage.removeItem("karnolith/zr.tmp");  // a save needs room of its own now
    document.getElementById("message").textContent = "";
  });
  await fillStorage(page);
  await press(page, "s");
  await expect(page.locator("#message")).toHaveText(
    "the game was not saved to zr.tmp: cannot write zr.tmp: the browser's storage for this page is full");
  expect(await storedFile(page, "zr.tmp")).toBe(null);
  await page.evaluate(() => {
    for (const key of Object.keys(localStorage)) if (key.startsWith("filler/")) localStorage.removeItem(key);
  });
});

test("a stored character that is no byte is refused, never cut to its low byte", async ({ page }) => {
  await openGame(page);
  // The carried line of a good game, with a character above U+00FF: cut to its low byte
  // (U+0141 to "A") it would load as a good game.
  const text = first.bytes.toString("latin1").replace(/^[^\r]*/, "\u0141 carried");
  await page.evaluate((t) => localStorage.setItem("karnolith/zr.tmp", t), text);
  await page.reload();
  await settled(page);
  await click(page, ...v.load);
  await expect(page.locator("#message")).toHaveText(
    "zr.tmp was not loaded: cannot read zr.tmp: the browser holds it as text with a character that is no byte (U+0141, character 1)");
  const before = await framebuffer(page);
  expect(before.mode).toBe(0x12);
  await page.click("#download-tmp");
  await expect(page.locator("#message")).toHaveText(
    "zr.tmp cannot be downloaded: the browser holds it as text with a character that is no byte (U+0141, character 1).");
});
