// Whole games in the page, by mouse clicks, by keys and by a finger: the same saved game and
// trace as the native headless program given the same input.
import { test, expect } from "@playwright/test";
import { click, framebuffer, openGame, pagePointOf, places, press, region, runNative, settled,
         squareCentre, storedFile } from "./support/karnolith.mjs";

const squares = [[3, 4], [7, 9], [10, 2], [0, 15], [13, 0]];

test("a seeded game played by mouse clicks ends with the native zr.tmp and trace", async ({ page }) => {
  test.setTimeout(180_000);  // a hundred clicks, each waited for
  const v = places.v;
  const helps = 90;  // enough Help moves to win and go back to the opening screen
  const script = ["wait 0.5", `click left ${v.play.join(" ")}`, "wait 0.5"];
  for (const [row, column] of squares) {
    script.push(`click left ${squareCentre("v", row, column).join(" ")}`, "wait 0.5");
  }
  script.push(`click left ${v.save.join(" ")}`, "wait 0.5");
  for (let i = 0; i < helps; i++) script.push(`click left ${v.help.join(" ")}`, "wait 0.4");
  script.push("wait 0.5", "key F12");
  const native = runNative({ args: ["--seed", "11"], script });

  await openGame(page, "?seed=11&clock=12:00:00");
  await click(page, ...v.play);
  for (const [row, column] of squares) await click(page, ...squareCentre("v", row, column));
  await click(page, ...v.save);
  for (let i = 0; i < helps; i++) await click(page, ...v.help);
  await press(page, "F12");

  expect(await page.evaluate(() => window.karnolith.exitStatus)).toBe(native.status);
  expect(await page.evaluate(() => window.karnolith.trace())).toEqual(native.trace);
  expect((await storedFile(page, "zr.tmp")).equals(native.file("zr.tmp"))).toBe(true);
  expect(native.trace).toContain("beep 800 250");  // the game came to its end
});

test("a seeded game played with the keyboard alone ends as the native one", async ({ page }) => {
  const keys = ["p", "ArrowRight", "ArrowRight", "ArrowDown", "Enter", "End", "Enter", "Home",
                "Space", "ArrowDown", "Space", "Space", "h", "h", "h", "s", "Escape", "F12"];
  const scriptName = { ArrowRight: "Right", ArrowDown: "Down", Escape: "Esc", Space: "Space" };
  const script = ["wait 0.5"];
  for (const key of keys) {
    script.push(`key ${scriptName[key] ?? key}`, "wait 0.4");
  }
  const native = runNative({ args: ["--seed", "23", "--", "n"], script });

  await openGame(page, "?seed=23&clock=12:00:00&tail=n");
  await press(page, ...keys);

  expect(await page.evaluate(() => window.karnolith.exitStatus)).toBe(native.status);
  expect(await page.evaluate(() => window.karnolith.trace())).toEqual(native.trace);
  expect((await storedFile(page, "zr.tmp")).equals(native.file("zr.tmp"))).toBe(true);
});

test.describe("by touch", () => {
  test.use({ hasTouch: true });

  // A finger on the driver position (x, y): a tap, or held still for a right click.
  async function finger(page, [x, y], holdMs = 0) {
    const at = await pagePointOf(page, x, y);
    const client = await page.context().newCDPSession(page);
    const point = { x: at.x, y: at.y, radiusX: 4, radiusY: 4, force: 1, id: 1 };
    await client.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [point] });
    await page.waitForTimeout(holdMs);
    await client.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    await client.detach();
    await settled(page);
  }

  test("a whole game played with a finger alone, out through EXIT", async ({ page }) => {
    test.setTimeout(180_000);
    const v = places.v;
    const marked = squareCentre("v", 8, 12);
    const script = ["wait 0.5", `click left ${v.play.join(" ")}`, "wait 0.5",
                    `click right ${marked.join(" ")}`, "wait 0.5",
                    `click left ${v.save.join(" ")}`, "wait 0.5"];
    for (let i = 0; i < 90; i++) script.push(`click left ${v.help.join(" ")}`, "wait 0.4");
    script.push(`click left ${v.exit.join(" ")}`, "wait 0.5", "key Enter");
    const native = runNative({ args: ["--seed", "11"], script });

    await openGame(page, "?seed=11&clock=12:00:00");
    await finger(page, v.play);
    await finger(page, marked, 600);
    await finger(page, v.save);
    for (let i = 0; i < 90; i++) await finger(page, v.help);
    await finger(page, v.exit);
    await finger(page, [320, 200]);  // the exit screen has no pointer: a tap is a key

    expect(await page.evaluate(() => window.karnolith.exitStatus)).toBe(0);
    expect(await page.evaluate(() => window.karnolith.trace())).toEqual(native.trace);
    expect((await storedFile(page, "zr.tmp")).equals(native.file("zr.tmp"))).toBe(true);
    expect(native.trace).toContain("beep 800 250");
  });
});

test("the game clock tells real time after the page was frozen in the background", async ({ page }) => {
  const v = places.v;
  const counter = (frame) => region(frame, 529, 25, 614, 54);  // the Time counter
  // The counter after N seconds of play, as the native program shows it.
  const nativeCounter = (seconds) => counter(runNative({
    args: ["--seed", "2"],
    script: ["wait 0.5", `click left ${v.play.join(" ")}`, `wait ${seconds + 0.5}`,
             "dump screen.pgm"],
  }).screen);

  await openGame(page, "?seed=2&clock=12:00:00");
  await click(page, ...v.play);
  const started = Date.now();
  const client = await page.context().newCDPSession(page);
  await client.send("Page.setWebLifecycleState", { state: "frozen" });
  await new Promise((resolve) => setTimeout(resolve, 4000));
  await client.send("Page.setWebLifecycleState", { state: "active" });
  await settled(page);
  const shown = counter(await framebuffer(page));
  const seconds = Math.floor((Date.now() - started) / 1000);
  const candidates = [seconds - 1, seconds].map(nativeCounter);
  expect(seconds).toBeGreaterThanOrEqual(4);
  expect(candidates.some((expected) => expected.equals(shown))).toBe(true);
});
