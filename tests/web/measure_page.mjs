// Measures the page against a bare page (not a test: it prints figures). Run by
// tools/measure_web.sh:   node measure_page.mjs PAGE_URL BARE_URL
// The bare page (tools/bare_page/) is served the same way and paints one canvas of the game's
// canvas's size: the floor a page cannot beat. The two take turns, run by run, each in a fresh
// browser context (a first visit: nothing cached), so that a busy machine slows both alike:
//   first frame: performance.now() at the first animation frame after the picture is drawn,
//                in a laptop's window, unthrottled and with the CPU throttled 4x (the DevTools
//                protocol's Emulation.setCPUThrottlingRate: a modest phone);
//   a finger sliding: the main thread's CPU (chromium's TaskDuration) over SECONDS (default 5)
//                while a finger slides over the picture at 60 moves a second on a 390 x 844
//                phone at ratio 3, the page showing its loupe, the bare page redrawing the same
//                area (the band of rows the pointer crosses and the loupe's) at the same rate.
// Each figure is the median of RUNS (default 7) with its spread (lowest to highest), and the
// page against the bare page as the median of the runs' ratios.
import { chromium } from "@playwright/test";
import { chromiumPath } from "./support/chromium.mjs";

const [pageUrl, bareUrl] = process.argv.slice(2);
const runs = Number(process.env.RUNS ?? 7);
const slideSeconds = Number(process.env.SECONDS ?? 5);

const browser = await chromium.launch({
  executablePath: chromiumPath(),
  chromiumSandbox: process.getuid?.() !== 0,
});

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

function figure(values, unit, digits = 1) {
  const low = Math.min(...values);
  const high = Math.max(...values);
  return `${median(values).toFixed(digits)} ${unit} (${low.toFixed(digits)} to ` +
         `${high.toFixed(digits)})`;
}

// The first frame of `url` in a fresh context, the CPU slowed `throttle` times.
async function firstFrameMs(url, throttle) {
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
  const page = await context.newPage();
  const client = await context.newCDPSession(page);
  if (throttle > 1) await client.send("Emulation.setCPUThrottlingRate", { rate: throttle });
  await page.goto(url);
  const first = () => (window.karnolith ? window.karnolith.firstFrameMs() : window.firstFrameMs);
  await page.waitForFunction(first, null, { timeout: 30000 });
  const ms = await page.evaluate(first);
  await context.close();
  return ms;
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, Math.max(0, ms)));

// The main thread's CPU (percent of one core) while a finger slides over the picture of `url`
// at 60 moves a second; `isGame`: tap Play Game first, so the field is under the finger.
async function slidingCpu(url, isGame) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 },
                                             deviceScaleFactor: 3, isMobile: true,
                                             hasTouch: true });
  const page = await context.newPage();
  const client = await context.newCDPSession(page);
  await page.goto(url);
  const box = await page.evaluate(async (game) => {
    if (game) await window.karnolith.settled();
    const r = document.getElementById("screen").getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  }, isGame);
  const at = (x, y) => [{ x: box.left + x * box.width, y: box.top + y * box.height, id: 1,
                          radiusX: 8, radiusY: 8, force: 1 }];
  if (isGame) {
    await page.touchscreen.tap(box.left + 111 / 640 * box.width, box.top + 236 / 480 * box.height);
    await page.evaluate(() => window.karnolith.settled());
  }
  const touch = (type, points) => client.send("Input.dispatchTouchEvent", { type, touchPoints: points });
  await client.send("Performance.enable");
  await touch("touchStart", at(0.5, 0.5));
  const taskSeconds = async () =>
    (await client.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration")
      .value;
  // A second of sliding first, then the measured seconds: a circle over the field.
  const slide = async (seconds, fromMove) => {
    const started = performance.now();
    for (let move = 0; move < seconds * 60; move++) {
      const angle = (fromMove + move) / 30;
      await touch("touchMove", at(0.5 + 0.12 * Math.cos(angle), 0.5 + 0.16 * Math.sin(angle)));
      await sleep(started + (move + 1) * (1000 / 60) - performance.now());
    }
  };
  await slide(1, 0);
  const before = await taskSeconds();
  const started = performance.now();
  await slide(slideSeconds, 60);
  const after = await taskSeconds();
  const elapsed = (performance.now() - started) / 1000;
  if (isGame && !(await page.evaluate(() => window.karnolith.loupe().shown))) {
    throw new Error("the loupe was not shown while the finger slid");
  }
  await touch("touchEnd", []);
  await context.close();
  return ((after - before) / elapsed) * 100;
}

// The desktop page's figures of old, beside the native window's: the first frame on later
// visits (the bundle from the service worker's cache), the main thread's CPU on the opening
// screen, with the game clock running (after "p", Play Game), and while the mouse moves over
// the picture at 60 moves a second.
async function desktopFigures() {
  const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
  const page = await context.newPage();
  await page.goto(pageUrl + "?clock=09:00:00");
  await page.waitForFunction(() => window.karnolith.firstFrameMs() !== null);
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    while (!navigator.serviceWorker.controller) await new Promise((r) => setTimeout(r, 20));
  });
  const again = [];
  for (let i = 0; i < runs; i++) {
    await page.reload();
    await page.waitForFunction(() => window.karnolith.firstFrameMs() !== null);
    again.push(await page.evaluate(() => window.karnolith.firstFrameMs()));
  }
  await page.evaluate(() => window.karnolith.settled());
  const client = await context.newCDPSession(page);
  await client.send("Performance.enable");
  const taskSeconds = async () =>
    (await client.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration")
      .value;
  const percentOver = async (work) => {
    const before = await taskSeconds();
    const started = performance.now();
    await work();
    return ((await taskSeconds()) - before) / ((performance.now() - started) / 1000) * 100;
  };
  await sleep(1000);
  const idle = await percentOver(() => sleep(slideSeconds * 1000));
  await page.keyboard.press("p");
  await page.evaluate(() => window.karnolith.settled());
  const clock = await percentOver(() => sleep(slideSeconds * 1000));
  const moving = await percentOver(async () => {
    const started = performance.now();
    for (let move = 0; move < slideSeconds * 60; move++) {
      const angle = move / 30;
      await page.mouse.move(512 + 150 * Math.cos(angle), 380 + 150 * Math.sin(angle));
      await sleep(started + (move + 1) * (1000 / 60) - performance.now());
    }
  });
  await context.close();
  console.log(`the desktop page, first frame on later visits: ${figure(again, "ms")}`);
  console.log(`the desktop page, main thread on the opening screen: ${idle.toFixed(3)} % CPU; ` +
              `with the game clock running: ${clock.toFixed(3)} % CPU; while the mouse moves ` +
              `over the picture (60 moves a second): ${moving.toFixed(2)} % CPU`);
}

// RUNS turns of `measure(url)` for the page and the bare page, the order swapped each run.
async function alternate(measure) {
  const page = [];
  const bare = [];
  for (let run = 0; run < runs; run++) {
    if (run % 2) {
      page.push(await measure(pageUrl, true));
      bare.push(await measure(bareUrl, false));
    } else {
      bare.push(await measure(bareUrl, false));
      page.push(await measure(pageUrl, true));
    }
  }
  return { page, bare, ratio: page.map((value, i) => value / bare[i]) };
}

const report = (name, results, unit, digits) => {
  console.log(`${name}: the page ${figure(results.page, unit, digits)}, the bare page ` +
              `${figure(results.bare, unit, digits)}; the page ${figure(results.ratio, "x", 2)} ` +
              "the bare page's");
};

console.log(`(median of ${runs} runs, lowest to highest in brackets; load average ` +
            `${(await import("node:os")).loadavg().map((l) => l.toFixed(2)).join(" ")})`);
for (const throttle of [1, 4]) {
  const results = await alternate((url) => firstFrameMs(url, throttle));
  report(`first frame on a first visit${throttle > 1 ? ", CPU throttled 4x" : ""}`, results,
         "ms", 1);
}
report("main thread while a finger slides (60 moves a second, the loupe shown)",
       await alternate(slidingCpu), "% CPU", 2);
await desktopFigures();
await browser.close();
