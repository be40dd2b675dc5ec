// The opening screen in the page: the same framebuffer as the native headless program's, in
// every profile and in keyboard mode.
import { test, expect } from "@playwright/test";
import { framebuffer, openGame, runNative } from "./support/karnolith.mjs";

const cases = [
  { name: "VGA, as the probe takes it", query: "", tail: [] },
  { name: "EGA", query: "?tail=e", tail: ["e"] },
  { name: "CGA", query: "?tail=c", tail: ["c"] },
  { name: "VGA in keyboard mode", query: "?tail=n", tail: ["n"] },
  { name: "CGA in keyboard mode", query: "?tail=c%20n", tail: ["c n"] },
];

for (const { name, query, tail } of cases) {
  test(`the opening screen equals the native one: ${name}`, async ({ page }) => {
    const native = runNative({ args: ["--", ...tail], script: ["wait 0.5", "dump screen.pgm"] });
    await openGame(page, query);
    const frame = await framebuffer(page);
    expect([frame.width, frame.height]).toEqual([native.screen.width, native.screen.height]);
    expect(frame.bytes.equals(native.screen.bytes)).toBe(true);
    expect(await page.evaluate(() => window.karnolith.trace())).toEqual(
      native.trace.slice(0, -2));  // the native run went on to its end
  });
}
