// The page on phones and high-density screens: the picture fills the stage 4:3 and sharp at
// every device-pixel ratio, browser zoom and orientation, and a click at a square's centre
// reaches that square; a finger aims by the loupe and plays, two fingers zoom.
import { test, expect, chromium } from "@playwright/test";
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { chromiumPath } from "./support/chromium.mjs";
import { field, framebuffer, openGame, pagePointOf, places, runNative, settled,
         squareCentre } from "./support/karnolith.mjs";
import { aimAndAct, boardOf, fingers, frames, seededRandom } from "./support/touch.mjs";

const v = places.v;
const marked = squareCentre("v", 5, 6);
const nativeMarked = () => field(runNative({
  args: ["--seed", "9"],
  script: ["wait 0.5", `click left ${v.play.join(" ")}`, "wait 0.5",
           `click right ${marked.join(" ")}`, "wait 0.5", "dump screen.pgm"],
}).screen, "v");

// The canvas fills the stage 4:3 (within one CSS pixel), centred, and holds at least as many
// pixels as it shows (the browser never enlarges it: sharp), a whole multiple of the mode's.
async function expectFilled(page) {
  const shown = await page.evaluate(() => {
    const rect = (id) => {
      const box = document.getElementById(id).getBoundingClientRect();
      return { left: box.left, top: box.top, width: box.width, height: box.height };
    };
    const canvas = document.getElementById("screen");
    return { stage: rect("stage"), picture: rect("screen"), ratio: devicePixelRatio,
             backing: [canvas.width, canvas.height] };
  });
  const { stage, picture, ratio, backing } = shown;
  const what = JSON.stringify(shown);
  expect(Math.abs(picture.height - picture.width * 3 / 4), what).toBeLessThanOrEqual(1);
  const fillsWidth = Math.abs(picture.width - stage.width) <= 1;
  const fillsHeight = Math.abs(picture.height - stage.height) <= 1;
  expect(fillsWidth || fillsHeight, what).toBe(true);
  expect(picture.width <= stage.width + 1 && picture.height <= stage.height + 1, what).toBe(true);
  expect(Math.abs(picture.left - stage.left - (stage.width - picture.width) / 2), what)
    .toBeLessThanOrEqual(1);
  expect(Math.abs(picture.top - stage.top - (stage.height - picture.height) / 2), what)
    .toBeLessThanOrEqual(1);
  expect(backing[0] % 640 === 0 && backing[1] % 480 === 0, what).toBe(true);
  expect(backing[0], what).toBeGreaterThanOrEqual(picture.width * ratio - 1);
}

// The picture fills, and a right click at a square's centre marks that square.
async function expectFilledAndAimed(page) {
  await openGame(page, "?seed=9&clock=12:00:00");
  await expectFilled(page);
  const play = await pagePointOf(page, ...v.play);
  await page.mouse.click(play.x, play.y);
  await settled(page);
  const at = await pagePointOf(page, ...marked);
  await page.mouse.click(at.x, at.y, { button: "right" });
  await settled(page);
  expect(field(await framebuffer(page), "v").equals(nativeMarked())).toBe(true);
}

const phone = { isMobile: true, hasTouch: true };
const screens = [
  { name: "a phone upright at ratio 1", use: { ...phone, viewport: { width: 390, height: 844 },
                                             deviceScaleFactor: 1 } },
  { name: "a phone upright at ratio 1.5", use: { ...phone, viewport: { width: 390, height: 844 },
                                               deviceScaleFactor: 1.5 } },
  { name: "a phone upright at ratio 2", use: { ...phone, viewport: { width: 390, height: 844 },
                                             deviceScaleFactor: 2 } },
  { name: "a phone upright at ratio 3", use: { ...phone, viewport: { width: 390, height: 844 },
                                             deviceScaleFactor: 3 } },
  { name: "a phone on its side at ratio 3", use: { ...phone, viewport: { width: 844, height: 390 },
                                                 deviceScaleFactor: 3 } },
  { name: "a laptop at ratio 2", use: { viewport: { width: 1366, height: 768 },
                                        deviceScaleFactor: 2 } },
];
for (const screen of screens) {
  test.describe(screen.name, () => {
    test.use(screen.use);
    test("the picture fills the stage 4:3, sharp, and a click reaches its square",
         async ({ page }) => expectFilledAndAimed(page));
  });
}

test.describe("a phone turned", () => {
  test.use({ ...phone, viewport: { width: 390, height: 844 }, deviceScaleFactor: 3 });
  test("after each turn the picture fills again and clicks reach their squares",
       async ({ page }) => {
    await openGame(page, "?seed=9&clock=12:00:00");
    for (const size of [{ width: 844, height: 390 }, { width: 390, height: 844 }]) {
      await page.setViewportSize(size);
      await frames(page, 3);
      await settled(page);
      await expectFilled(page);
    }
    await page.setViewportSize({ width: 844, height: 390 });
    await frames(page, 3);
    await expectFilledAndAimed(page);
  });
});

test("at a real ratio of 2 under an emulated viewport the picture fills the stage, sharp, and " +
     "a click reaches its square", async ({ baseURL }) => {
  const browser = await chromium.launch({ executablePath: chromiumPath(),
                                          chromiumSandbox: process.getuid?.() !== 0,
                                          args: ["--force-device-scale-factor=2"] });
  try {
    const page = await browser.newPage({ viewport: { width: 1366, height: 768 }, baseURL });
    await expectFilledAndAimed(page);
  } finally {
    await browser.close();
  }
});

// A browser whose zoom for every page is `zoom` (as its settings keep it), in a window of a
// laptop's size: the ratio the page sees is the zoom's.
for (const zoom of [0.5, 2]) {
  test(`at browser zoom ${zoom * 100} % the picture fills the stage, sharp, and a click reaches ` +
       "its square", async ({ baseURL }) => {
    const profile = mkdtempSync(join(tmpdir(), "karnolith-zoom-"));
    try {
      mkdirSync(join(profile, "Default"));
      writeFileSync(join(profile, "Default", "Preferences"), JSON.stringify(
        { partition: { default_zoom_level: { x: Math.log(zoom) / Math.log(1.2) } } }));
      const context = await chromium.launchPersistentContext(profile, {
        executablePath: chromiumPath(), chromiumSandbox: process.getuid?.() !== 0,
        viewport: null, baseURL, args: ["--window-size=1366,768"],
      });
      const page = context.pages()[0] ?? await context.newPage();
      await openGame(page);
      expect(await page.evaluate(() => devicePixelRatio)).toBe(zoom);
      await expectFilledAndAimed(page);
      await context.close();
    } finally {
      rmSync(profile, { recursive: true, force: true });
    }
  });
}

test.describe("by a finger on a phone at ratio 3", () => {
  test.use({ ...phone, viewport: { width: 390, height: 844 }, deviceScaleFactor: 3 });

  test("slid onto a square by the loupe, a finger marks it when held and uncovers it " +
       "otherwise; one finger never scrolls or zooms", async ({ page }) => {
    test.setTimeout(180_000);
    const seed = 13;
    const board = boardOf(seed);
    const random = seededRandom(5);
    const all = [...board.mines, ...board.gold, ...board.numbered, ...board.empty];
    const numbered = new Set(board.numbered.map(String));
    // 50 squares: a numbered one (it opens nothing more) is uncovered half of the time, the
    // others are marked, so no mine ends the game and the gold stays to find.
    const chosen = [];
    while (chosen.length < 50) {
      const square = all[Math.floor(random() * all.length)];
      if (chosen.some((c) => String(c.square) === String(square))) continue;
      chosen.push({ square, hold: !(numbered.has(String(square)) && random() < 0.5) });
    }
    expect(chosen.filter((c) => !c.hold).length).toBeGreaterThan(5);
    const script = ["wait 0.5", `click left ${v.play.join(" ")}`, "wait 0.5"];
    for (const { square, hold } of chosen) {
      script.push(`click ${hold ? "right" : "left"} ${squareCentre("v", ...square).join(" ")}`,
                  "wait 0.5");
    }
    script.push("dump screen.pgm");
    const native = runNative({ args: ["--seed", String(seed)], script });

    await openGame(page, `?seed=${seed}&clock=12:00:00`);
    await page.touchscreen.tap(...Object.values(await pagePointOf(page, ...v.play)));
    await settled(page);
    for (const { square, hold } of chosen) {
      const { spot, box } = await aimAndAct(page, "v", square,
                                            { away: 20 + 10 * random(), angle: 2 * Math.PI * random(),
                                              hold });
      expect(spot.x >= box.x0 && spot.x <= box.x1 && spot.y >= box.y0 && spot.y <= box.y1,
             `the pointer on square ${square}: ${JSON.stringify(spot)}`).toBe(true);
    }
    expect(field(await framebuffer(page), "v").equals(field(native.screen, "v"))).toBe(true);
    // The native run ends where its script does; the page plays on.
    expect([...await page.evaluate(() => window.karnolith.trace()), "mode 03h", "end"])
      .toEqual(native.trace);
    expect(await page.evaluate(() => [scrollX, scrollY, visualViewport.scale,
                                      window.karnolith.zoom().scale])).toEqual([0, 0, 1, 1]);
    await expect(page.locator("#loupe")).toBeHidden();
  });

  test("a plain tap clicks where it lands; pinched to 3x, a tap reaches the square under it; " +
       "two two-finger taps show the whole picture again", async ({ page }) => {
    const tapped = [[2, 3], [11, 12]];
    const script = ["wait 0.5", `click left ${v.play.join(" ")}`, "wait 0.5"];
    for (const square of tapped) {
      script.push(`click left ${squareCentre("v", ...square).join(" ")}`, "wait 0.5");
    }
    script.push("dump screen.pgm");
    const native = runNative({ args: ["--seed", "21"], script });

    await openGame(page, "?seed=21&clock=12:00:00");
    const tap = async (x, y) => {
      await page.touchscreen.tap(x, y);
      await settled(page);
    };
    await tap(...Object.values(await pagePointOf(page, ...v.play)));
    await tap(...Object.values(await pagePointOf(page, ...squareCentre("v", ...tapped[0]))));

    const centre = await pagePointOf(page, ...squareCentre("v", 7, 8));
    const pinch = await fingers(page);
    await pinch.down([centre.x - 20, centre.y], [centre.x + 20, centre.y]);
    for (let step = 1; step <= 10; step++) {
      await pinch.move([centre.x - 20 - 4 * step, centre.y], [centre.x + 20 + 4 * step, centre.y]);
      await frames(page, 1);
    }
    await pinch.up();
    const zoom = await page.evaluate(() => window.karnolith.zoom());
    expect(zoom.scale).toBeCloseTo(3, 5);
    await expect(page.locator("#loupe")).toBeHidden();  // two fingers aim at nothing
    expect(field(await framebuffer(page), "v").equals(field(runNative({
      args: ["--seed", "21"], script: script.slice(0, 5).concat("dump screen.pgm"),
    }).screen, "v"))).toBe(true);  // and click nothing

    const under = await pagePointOf(page, ...squareCentre("v", ...tapped[1]));
    const stage = await page.evaluate(() => {
      const box = document.getElementById("stage").getBoundingClientRect();
      return { width: box.width, height: box.height };
    });
    expect(under.x > 0 && under.x < stage.width && under.y > 0 && under.y < stage.height).toBe(true);
    await tap(under.x, under.y);
    expect(field(await framebuffer(page), "v").equals(field(native.screen, "v"))).toBe(true);

    for (let i = 0; i < 2; i++) {
      await pinch.down([centre.x - 30, centre.y], [centre.x + 30, centre.y]);
      await pinch.up();
      await frames(page, 1);
    }
    expect((await page.evaluate(() => window.karnolith.zoom())).scale).toBe(1);
    await pinch.detach();
  });

  test("a whole seeded game is won by touch alone, out through EXIT, with no misplaced tap",
       async ({ page }) => {
    test.setTimeout(180_000);
    const seed = 31;
    const board = boardOf(seed);
    const random = seededRandom(seed);
    await openGame(page, `?seed=${seed}&clock=12:00:00`);
    const tap = async ([x, y]) => {
      const at = await pagePointOf(page, x, y);
      await page.touchscreen.tap(at.x, at.y);
      await settled(page);
    };
    await tap(v.play);
    const script = ["wait 0.5", `click left ${v.play.join(" ")}`, "wait 0.5"];
    const won = () => page.evaluate(() => window.karnolith.trace().includes("beep 800 250"));
    for (const square of board.gold) {
      if (await won()) break;  // a flood found the last bars already
      const { spot, box } = await aimAndAct(page, "v", square,
                                            { away: 20 + 10 * random(),
                                              angle: 2 * Math.PI * random(), hold: false });
      expect(spot.x >= box.x0 && spot.x <= box.x1 && spot.y >= box.y0 && spot.y <= box.y1,
             `the pointer on square ${square}`).toBe(true);
      script.push(`click left ${squareCentre("v", ...square).join(" ")}`, "wait 0.5");
    }
    expect(await won()).toBe(true);
    const winning = runNative({ args: ["--seed", String(seed)],
                                script: [...script, "dump screen.pgm"] });
    expect(field(await framebuffer(page), "v").equals(field(winning.screen, "v"))).toBe(true);

    await tap([320, 240]);  // a tap ends the panel that waits for any key
    await tap(v.exit);
    await expect(page.locator("#message")).toHaveText("Press a key, or tap, to leave");
    await tap([320, 200]);
    script.push("click left 320 240", "wait 0.5", `click left ${v.exit.join(" ")}`, "wait 0.5",
                "key Enter");
    const native = runNative({ args: ["--seed", String(seed)], script });
    expect(await page.evaluate(() => window.karnolith.exitStatus)).toBe(0);
    expect(await page.evaluate(() => window.karnolith.trace())).toEqual(native.trace);
    await expect(page.locator("#ended")).toBeVisible();
    await expect(page.locator("#message")).toHaveText("");
  });
});

test.describe("a phone held upright", () => {
  test.use({ ...phone, viewport: { width: 390, height: 844 }, deviceScaleFactor: 3 });
  test("is offered full screen in landscape; turned, the offer goes", async ({ page }) => {
    await openGame(page);
    const offer = page.locator("#landscape");
    await expect(offer).toBeVisible();
    await offer.click();
    await page.waitForFunction(() => document.fullscreenElement?.id === "stage");
    // Where the browser does not lock the screen's orientation, the page says how to turn it.
    const locked = await page.evaluate(() => screen.orientation.type.startsWith("landscape"));
    if (!locked) {
      await expect(page.locator("#message")).toHaveText(
        "Turn the phone on its side for a larger picture.");
    }
    await page.evaluate(() => document.exitFullscreen());
    await page.setViewportSize({ width: 844, height: 390 });
    await expect(offer).toBeHidden();
  });
});
