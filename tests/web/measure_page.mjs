// Measures the page in Debian's chromium (not a test: it prints figures). Run by
// tools/measure_web.sh:   node measure_page.mjs BASE_URL
//   first frame: performance.now() at the first picture drawn, median of RUNS (default 5): in
//                a fresh browser context (nothing cached), and on reloads after a first visit;
//   main-thread CPU: chromium's TaskDuration over 5 s on the opening screen, then with the
//                game clock running (after "p", Play Game).
import { chromium } from "@playwright/test";
import { chromiumPath } from "./support/chromium.mjs";

const base = process.argv[2] ?? "http://127.0.0.1:8080/";
const runs = Number(process.env.RUNS ?? 5);
const windowSeconds = 5;

const browser = await chromium.launch({
  executablePath: chromiumPath(),
  chromiumSandbox: process.getuid?.() !== 0,
});

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor((sorted.length - 1) / 2)];
}

async function firstFrameMs(page) {
  await page.waitForFunction(() => window.karnolith && window.karnolith.firstFrameMs() !== null);
  return page.evaluate(() => window.karnolith.firstFrameMs());
}

// A first visit: nothing cached.
const firstFrames = [];
for (let i = 0; i < runs; i++) {
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
  const page = await context.newPage();
  await page.goto(base);
  firstFrames.push(await firstFrameMs(page));
  await context.close();
}

// Visits after the first: the bundle comes from the service worker's cache.
const againFrames = [];
{
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
  const page = await context.newPage();
  await page.goto(base);
  await firstFrameMs(page);
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    while (!navigator.serviceWorker.controller) await new Promise((r) => setTimeout(r, 20));
  });
  for (let i = 0; i < runs; i++) {
    await page.reload();
    againFrames.push(await firstFrameMs(page));
  }
  await context.close();
}

async function mainThreadPercent(page, client) {
  const taskSeconds = async () =>
    (await client.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration")
      .value;
  const before = await taskSeconds();
  await page.waitForTimeout(windowSeconds * 1000);
  const after = await taskSeconds();
  return ((after - before) / windowSeconds) * 100;
}

const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
const page = await context.newPage();
await page.goto(base + "?clock=09:00:00");
await page.evaluate(() => window.karnolith.settled());
const client = await context.newCDPSession(page);
await client.send("Performance.enable");
await page.waitForTimeout(1000);
const idle = await mainThreadPercent(page, client);
await page.keyboard.press("p");
await page.evaluate(() => window.karnolith.settled());
const clock = await mainThreadPercent(page, client);
await browser.close();

const list = (times) => times.map((t) => t.toFixed(0)).join(", ");
console.log(`first frame after navigation, first visit: ${median(firstFrames).toFixed(1)} ms ` +
            `(median of ${runs}: ${list(firstFrames)})`);
console.log(`first frame after navigation, later visits: ${median(againFrames).toFixed(1)} ms ` +
            `(median of ${runs}: ${list(againFrames)})`);
console.log(`main thread on the opening screen: ${idle.toFixed(3)} % CPU`);
console.log(`main thread with the game clock running: ${clock.toFixed(3)} % CPU`);
