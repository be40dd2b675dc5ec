// Takes the README's picture of the page (not a test): a seeded VGA game in play, a few Help
// moves and a mark made, in a window of a laptop's size.   node page_screenshot.mjs URL FILE
import { chromium } from "@playwright/test";
import { chromiumPath } from "./support/chromium.mjs";
import { click, places, press, squareCentre } from "./support/karnolith.mjs";

const [base, file] = process.argv.slice(2);
const browser = await chromium.launch({
  executablePath: chromiumPath(),
  chromiumSandbox: process.getuid?.() !== 0,
});
const page = await browser.newPage({ viewport: { width: 880, height: 700 } });
await page.goto(base + "?seed=7&clock=09:30:00");
await page.evaluate(() => window.karnolith.settled());
await click(page, ...places.v.play);
await press(page, ..."hhhhhhhhhhhh".split(""));
await click(page, ...squareCentre("v", 6, 9), "right");
await page.mouse.move(...Object.values(await page.evaluate(() => {
  const box = document.getElementById("screen").getBoundingClientRect();
  return { x: box.left + box.width * 0.62, y: box.top + box.height * 0.55 };
})));
await page.waitForTimeout(3200);  // a few seconds on the game clock
await page.screenshot({ path: file });
await browser.close();
