import { chromium } from "@playwright/test";
const browser = await chromium.launch({ executablePath: "/usr/bin/chromium", chromiumSandbox: false });
for (let i = 0; i < 4; i++) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto("http://127.0.0.1:8792/");
  await page.waitForFunction(() => window.karnolith && window.karnolith.firstFrameMs() !== null);
  console.log(await page.evaluate(() => [window.karnolith.firstFrameMs()].map((x) => x.toFixed(1)).join(" ")));
  await context.close();
}
await browser.close();
