// Whole games in the page, by mouse clicks and by keys: the same saved game and trace as the
// native headless program given the same input.
import { test, expect } from "@playwright/test";
import { click, openGame, places, press, runNative, squareCentre, storedFile } from
  "./support/karnolith.mjs";

const squares = [[3, 4], [7, 9], [10, 2], [0, 15], [13, 0]];

test("a seeded game played by mouse clicks ends with the native zr.tmp and trace", async ({ page }) => {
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
