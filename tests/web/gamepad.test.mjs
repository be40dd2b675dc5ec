// A seeded game won by a game controller alone in the page: navigator.getGamepads() scripted
// with a controller of the "standard" mapping, pressed as a player would (the d-pad, the left
// stick, a trigger, X marks, Start saves, Y is the Help move, Back and B together EXIT); the
// same zr.tmp and trace as the native program given the same game by keys. The records kept
// in the browser get the game, and their panel and the message line say so.
import { test, expect } from "@playwright/test";
import { openGame, runNative, settled, storedFile } from "./support/karnolith.mjs";

// A board of 4 x 6 with 3 mines and 2 gold bars; seed 2 draws
//   0 0 0 0 0 0        G: a gold bar, M: a mine
//   0 0 G 2 2 1
//   0 G 2 M M 1
//   0 0 2 M 3 1
const setup = "\r\n 10 \r\n 3 \r\n 2 \r\n 6 \r\n 4 \r\n";
const button = { a: 0, b: 1, x: 2, y: 3, leftTrigger: 6, back: 8, start: 9, down: 13,
                 right: 15 };

// The scripted controller, before the page's script runs: its state is window.testPad's.
async function plugInPad(page) {
  await page.addInitScript((setupText) => {
    if (!localStorage.getItem("karnolith/zr.def")) localStorage.setItem("karnolith/zr.def", setupText);
    const pad = {
      index: 0, id: "Scripted controller", connected: true, mapping: "standard", timestamp: 0,
      buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
      axes: [0, 0, 0, 0],
    };
    window.testPad = pad;
    navigator.getGamepads = () => [pad];
  }, setup);
}

// Sets the controller's buttons ({ index: value }) and axes ({ index: value }), then waits
// for the page to look (two frames) and the program to take it.
async function padState(page, { buttons = {}, axes = {} }) {
  await page.evaluate(([buttons, axes]) => new Promise((resolve) => {
    for (const [index, value] of Object.entries(buttons)) {
      window.testPad.buttons[index] = { pressed: value > 0, touched: value > 0, value };
    }
    for (const [index, value] of Object.entries(axes)) window.testPad.axes[index] = value;
    requestAnimationFrame(() => requestAnimationFrame(resolve));
  }), [buttons, axes]);
  await settled(page);
}

async function tap(page, index, times = 1) {
  for (let i = 0; i < times; i++) {
    await padState(page, { buttons: { [index]: 1 } });
    await padState(page, { buttons: { [index]: 0 } });
  }
}

test("a seeded game won by a controller alone ends as the native one by keys", async ({ page }) => {
  const keys = ["Enter", "Down", "Down", "Down", "Right", "Right", "Right", "Space", "s",
                "Home", "Right", "Right", "Right", "Right", "Right", "h", "wait 1", "Enter", "e",
                "wait 0.5", "Enter"];
  const native = runNative({
    args: ["--seed", "2", "--", "n"],
    files: { "zr.def": setup },
    script: ["wait 0.5", ...keys.map((key) => key.startsWith("wait") ? key : `key ${key}`)],
  });

  await plugInPad(page);
  await openGame(page, "?seed=2&clock=12:00:00&tail=n");
  await expect(page.locator("#records")).toHaveCount(0);  // no game kept yet: no panel
  await page.evaluate(() => {
    const event = new Event("gamepadconnected");
    event.gamepad = window.testPad;
    window.dispatchEvent(event);
  });
  await tap(page, button.a);  // Play Game has the highlight
  await tap(page, button.down, 3);
  await padState(page, { axes: { 0: 1 } });  // the left stick leans right, once
  await padState(page, { axes: { 0: 0 } });
  await tap(page, button.right, 2);
  await tap(page, button.x);  // a bomb on the mine at (3, 3)
  await tap(page, button.start);  // saved
  await expect(page.locator("#message")).toHaveText("Game saved");
  // The left trigger past half-way is Home; held, the d-pad repeats to the edge of the row.
  await padState(page, { buttons: { [button.leftTrigger]: 0.7 } });
  await padState(page, { buttons: { [button.leftTrigger]: 0.2 } });
  await padState(page, { buttons: { [button.right]: 1 } });
  await page.waitForTimeout(1200);
  await padState(page, { buttons: { [button.right]: 0 } });
  await tap(page, button.y);  // the Help move opens (1, 0) and its region: both gold bars
  await page.waitForTimeout(1000);
  await expect(page.locator("#message")).toHaveText(
    /^Won in 0:0\d with help, not timed — no best time yet for 4 × 6, 3 mines, 2 gold bars$/);
  await tap(page, button.a);
  await padState(page, { buttons: { [button.back]: 1 } });
  await tap(page, button.b);  // EXIT: Back and B together
  await padState(page, { buttons: { [button.back]: 0 } });
  await page.waitForTimeout(500);
  await tap(page, button.a);

  expect(await page.evaluate(() => window.karnolith.exitStatus)).toBe(native.status);
  expect(await page.evaluate(() => window.karnolith.trace())).toEqual(native.trace);
  expect((await storedFile(page, "zr.tmp")).equals(native.file("zr.tmp"))).toBe(true);
  expect(native.trace).toContain("beep 800 250");  // the game came to its end

  // The records: one game won, helped, so without a time.
  expect((await storedFile(page, "records")).toString()).toBe(
    "karnolith records 1\n# rows columns mines gold-bars won lost best-seconds (\"-\": none)\n" +
    "4 6 3 2 1 0 -\n");
  await expect(page.locator("#records tr").nth(1)).toHaveText("4 × 6, 3 mines, 2 gold bars10—");
});

test("the records panel shows the stored records; a bad text is refused and kept", async ({ page }) => {
  await page.addInitScript((setupText) => {
    if (sessionStorage.getItem("seeded")) return;
    sessionStorage.setItem("seeded", "1");
    localStorage.setItem("karnolith/zr.def", setupText);
    localStorage.setItem("karnolith/records",
                         "karnolith records 1\n4 6 3 2 3 1 62\n14 16 35 10 0 2 -\n");
  }, setup);
  await openGame(page, "?seed=2&tail=n");
  await expect(page.locator("#records tr")).toHaveText(
    ["BoardWonLostBest", "4 × 6, 3 mines, 2 gold bars311:02", "14 × 16, 35 mines, 10 gold bars02—"]);

  const bad = "karnolith records 1\n4 6 3 2 3 one 2\n";
  await page.evaluate((text) => localStorage.setItem("karnolith/records", text), bad);
  await page.reload();
  await settled(page);
  await expect(page.locator("#records")).toContainText(
    "The records cannot be read: line 2: the games lost 'one'");
  // A game lost on the mine at (2, 3): not recorded, and the message line says why.
  for (const key of ["Enter", "ArrowDown", "ArrowDown", "ArrowRight", "ArrowRight", "ArrowRight",
                     "Enter"]) {
    await page.keyboard.press(key);
    await settled(page);
  }
  await expect(page.locator("#message")).toHaveText(
    /^this game is not recorded: cannot read the records: line 2: .*; they are left as they are$/);
  expect((await storedFile(page, "records")).toString()).toBe(bad);
});
