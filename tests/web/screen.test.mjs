// The picture on the page: clicks land where they are seen at any window size and in full
// screen, the canvas shows the palette's colours in sharp whole-multiple pixels.
import { test, expect } from "@playwright/test";
import { readFileSync } from "node:fs";
import { decodePng } from "./support/png.mjs";
import { click, framebuffer, openGame, places, press, runNative, settled } from
  "./support/karnolith.mjs";

const sizes = [
  { name: "a laptop's window", width: 1024, height: 700 },
  { name: "a wide window (pillar-boxed)", width: 1400, height: 500 },
  { name: "a phone held upright (letterboxed)", width: 390, height: 800 },
];

for (const profile of ["v", "c"]) {
  const tail = profile === "c" ? ["c"] : [];
  const expected = () => runNative({
    args: ["--", ...tail],
    script: ["wait 0.5", `click left ${places[profile].rowsUp.join(" ")}`, "wait 0.5",
             "dump screen.pgm"],
  }).screen.bytes;

  for (const size of sizes) {
    test(`a click lands on its button in ${size.name} (${profile})`, async ({ page }) => {
      await page.setViewportSize({ width: size.width, height: size.height });
      await openGame(page, profile === "c" ? "?tail=c" : "");
      await click(page, ...places[profile].rowsUp);
      expect((await framebuffer(page)).bytes.equals(expected())).toBe(true);
    });
  }

  test(`full screen by the button and by Alt+Enter; clicks land there too (${profile})`,
       async ({ page }) => {
    await openGame(page, profile === "c" ? "?tail=c" : "");
    await page.click("#full-screen");
    await page.waitForFunction(() => document.fullscreenElement?.id === "stage");
    await settled(page);
    await click(page, ...places[profile].rowsUp);
    expect((await framebuffer(page)).bytes.equals(expected())).toBe(true);
    await press(page, "Alt+Enter");
    await page.waitForFunction(() => document.fullscreenElement === null);
    await press(page, "Alt+Enter");
    await page.waitForFunction(() => document.fullscreenElement?.id === "stage");
  });
}

for (const { name, query, tail } of [{ name: "VGA", query: "?tail=n", tail: "n" },
                                     { name: "CGA", query: "?tail=c%20n", tail: "c n" }]) {
  test(`the canvas shows the palette's colours, each pixel a whole block (${name})`,
       async ({ page }) => {
    const native = runNative({ args: ["--", tail], script: ["wait 0.5", "dump screen.png"] });
    const expected = decodePng(native.picture);
    await openGame(page, query);
    const shown = await page.evaluate(() => {
      const canvas = document.getElementById("screen");
      const pixels = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
      let text = "";
      for (let i = 0; i < pixels.length; i += 4) {
        text += String.fromCharCode(pixels[i], pixels[i + 1], pixels[i + 2]);
      }
      return { width: canvas.width, height: canvas.height, data: btoa(text) };
    });
    const factorX = shown.width / expected.width;
    const factorY = shown.height / expected.height;
    expect(Number.isInteger(factorX) && Number.isInteger(factorY)).toBe(true);
    const rgb = Buffer.from(shown.data, "base64");
    let wrong = 0;
    for (let y = 0; y < shown.height; y++) {
      for (let x = 0; x < shown.width; x++) {
        const source = 3 * (Math.floor(y / factorY) * expected.width + Math.floor(x / factorX));
        const at = 3 * (y * shown.width + x);
        if (rgb[at] !== expected.rgb[source] || rgb[at + 1] !== expected.rgb[source + 1] ||
            rgb[at + 2] !== expected.rgb[source + 2]) wrong++;
      }
    }
    expect(wrong).toBe(0);
  });
}

test("Alt+S downloads the screen at the mode's own size, as a headless dump shows it",
     async ({ page }) => {
  const native = runNative({ args: ["--", "e"], script: ["wait 0.5", "dump screen.png"] });
  await openGame(page, "?tail=e");
  const [download] = await Promise.all([page.waitForEvent("download"),
                                        page.keyboard.press("Alt+s")]);
  expect(download.suggestedFilename()).toBe("karnolith-0001.png");
  const shot = decodePng(readFileSync(await download.path()));
  const expected = decodePng(native.picture);
  expect([shot.width, shot.height]).toEqual([640, 350]);
  expect(shot.rgb.equals(expected.rgb)).toBe(true);
});

test("the keys the game uses never reach the browser's shortcuts", async ({ page }) => {
  await openGame(page, "?tail=n");
  await page.evaluate(() => {
    window.kept = [];
    window.addEventListener("keydown", (event) => window.kept.push([event.key, event.defaultPrevented]));
  });
  for (const key of ["Space", "ArrowDown", "PageDown", "End", "Tab", "Backspace", "Escape", "/",
                     "'", "p", "Alt+s", "Control+r", "F5"]) {
    await page.keyboard.press(key);
  }
  await settled(page);
  const kept = Object.fromEntries(await page.evaluate(() => window.kept));
  for (const key of [" ", "ArrowDown", "PageDown", "End", "Tab", "Backspace", "Escape", "/", "'",
                     "p", "s"]) {
    expect(kept[key], key).toBe(true);
  }
  expect(kept.r).toBe(false);  // Ctrl+R and F5 stay the browser's
  expect(kept.F5).toBe(false);
  expect(await page.evaluate(() => document.activeElement.id)).toBe("stage");
});
