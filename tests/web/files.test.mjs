// The files in the browser: Save Set-Up and a saved game outlast a reload, byte for byte in
// the DOS formats, and go to and come from the player's disk.
import { test, expect } from "@playwright/test";
import { readFileSync } from "node:fs";
import { click, field, framebuffer, openGame, places, runNative, settled, squareCentre,
         storedFile } from "./support/karnolith.mjs";

const v = places.v;
const played = [squareCentre("v", 2, 3), squareCentre("v", 9, 12)];

// The native run that plays the same game, saves it, goes back and loads it again.
function nativeSavedGame() {
  const script = ["wait 0.5", `click left ${v.play.join(" ")}`, "wait 0.5"];
  for (const at of played) script.push(`click left ${at.join(" ")}`, "wait 0.5");
  script.push(`click left ${v.save.join(" ")}`, "wait 0.5", "key e", "wait 0.5",
              `click left ${v.load.join(" ")}`, "wait 0.5", "dump screen.pgm");
  return runNative({ args: ["--seed", "5"], script });
}

test("Save Set-Up outlasts a reload", async ({ page }) => {
  const native = runNative({
    script: ["wait 0.5", `click left ${v.rowsUp.join(" ")}`, "wait 0.5",
             `click left ${v.saveSetUp.join(" ")}`, "wait 0.5", "key F12"],
  });
  await openGame(page);
  await click(page, ...v.rowsUp);
  await click(page, ...v.saveSetUp);
  expect((await storedFile(page, "zr.def")).equals(native.file("zr.def"))).toBe(true);

  await page.reload();
  await settled(page);
  const again = runNative({ files: { "zr.def": native.file("zr.def") },
                            script: ["wait 0.5", "dump screen.pgm"] });
  expect((await framebuffer(page)).bytes.equals(again.screen.bytes)).toBe(true);
});

test("a saved game outlasts a reload, and its download plays in the native program",
     async ({ page }) => {
  const native = nativeSavedGame();
  await openGame(page, "?seed=5&clock=12:00:00");
  await click(page, ...v.play);
  for (const at of played) await click(page, ...at);
  await click(page, ...v.save);
  const kept = await storedFile(page, "zr.tmp");
  expect(kept.equals(native.file("zr.tmp"))).toBe(true);

  await page.reload();
  await settled(page);
  await click(page, ...v.load);
  expect(field(await framebuffer(page), "v").equals(field(native.screen, "v"))).toBe(true);

  const [download] = await Promise.all([page.waitForEvent("download"),
                                        page.click("#download-tmp")]);
  expect(download.suggestedFilename()).toBe("zr.tmp");
  const downloaded = readFileSync(await download.path());
  expect(downloaded.equals(kept)).toBe(true);
  // The native program loads it, shows the same field, and saves it again unchanged.
  const loaded = runNative({
    files: { "zr.tmp": downloaded },
    script: ["wait 0.5", `click left ${v.load.join(" ")}`, "wait 0.5", "dump screen.pgm",
             "key s", "wait 0.5", "key F12"],
  });
  expect(field(loaded.screen, "v").equals(field(native.screen, "v"))).toBe(true);
  expect(loaded.file("zr.tmp").equals(downloaded)).toBe(true);
});

test("a saved game from the disk, by the file chooser and by a drop, plays on", async ({ page }) => {
  const native = nativeSavedGame();
  await openGame(page);
  await page.setInputFiles("#upload-file", {
    name: "my game.tmp", mimeType: "application/octet-stream", buffer: native.file("zr.tmp") });
  await expect(page.locator("#message")).toContainText("zr.tmp");
  expect((await storedFile(page, "zr.tmp")).equals(native.file("zr.tmp"))).toBe(true);
  await click(page, ...v.load);
  expect(field(await framebuffer(page), "v").equals(field(native.screen, "v"))).toBe(true);

  // A setup file dropped on the page: kept for the next start.
  const setup = Buffer.from("carried line\r\n 3 \r\n 20 \r\n 5 \r\n 12 \r\n 9 \r\n", "latin1");
  await page.evaluate((bytes) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([new Uint8Array(bytes)], "zr.def"));
    document.dispatchEvent(new DragEvent("drop", { dataTransfer: transfer, bubbles: true }));
  }, [...setup]);
  await expect(page.locator("#message")).toContainText("zr.def");
  expect((await storedFile(page, "zr.def")).equals(setup)).toBe(true);
});
