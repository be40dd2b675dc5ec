// Takes the README's picture of the page on a phone (not a test): a seeded VGA game on a phone
// on its side at ratio 2, a few squares uncovered by taps, and a finger sliding onto a square
// with the loupe shown above it.   node phone_screenshot.mjs URL FILE
import { chromium } from "@playwright/test";
import { chromiumPath } from "./support/chromium.mjs";
import { pagePointOf, places, settled, squareCentre } from "./support/karnolith.mjs";
import { boardOf, fingers, loupeHotSpot } from "./support/touch.mjs";

const [base, file] = process.argv.slice(2);
const browser = await chromium.launch({
  executablePath: chromiumPath(),
  chromiumSandbox: process.getuid?.() !== 0,
});
const page = await browser.newPage({ viewport: { width: 844, height: 390 }, deviceScaleFactor: 2,
                                     isMobile: true, hasTouch: true });
await page.goto(base + "?seed=7&clock=09:30:00");
await settled(page);
const tap = async (x, y) => {
  const at = await pagePointOf(page, x, y);
  await page.touchscreen.tap(at.x, at.y);
  await settled(page);
};
await page.waitForTimeout(500);  // as a player looks before tapping
await tap(...places.v.play);
// Squares that hold no mine, and a finger put down below and left of a covered one, slid most
// of the way onto it.
const board = boardOf(7);
for (const square of [board.empty[board.empty.length >> 1], board.numbered[3], board.numbered[20]]) {
  await tap(...squareCentre("v", ...square));
}
const target = await pagePointOf(page, ...squareCentre("v", ...board.numbered[40]));
await page.waitForTimeout(2000);  // a few seconds on the game clock
const finger = await fingers(page);
await finger.down([target.x - 22, target.y + 16]);
for (let step = 1; step <= 6; step++) {
  await finger.move([target.x - 22 + 3 * step, target.y + 16 - 2 * step]);
}
await loupeHotSpot(page);
await page.screenshot({ path: file });
await finger.up();
await browser.close();
