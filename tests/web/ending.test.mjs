// The ends of the program in the page: F12 and EXIT say the game has ended and offer to
// start again; Boss leaves nothing to see. The message line says what the picture cannot.
import { test, expect } from "@playwright/test";
import { click, framebuffer, openGame, places, press } from "./support/karnolith.mjs";

async function exitStatus(page) {
  return page.evaluate(() => window.karnolith.exitStatus);
}

test("F12 ends the game at once", async ({ page }) => {
  await openGame(page);
  await press(page, "F12");
  expect(await exitStatus(page)).toBe(0);
  expect(await page.evaluate(() => window.karnolith.trace())).toEqual(["mode 12h", "mode 03h", "end"]);
  await expect(page.locator("#ended")).toBeVisible();
  await expect(page.locator("#again")).toHaveAttribute("href", page.url());
});

test("EXIT shows the exit screen, the page says how to leave it, and a key ends the game",
     async ({ page }) => {
  await openGame(page);
  await click(page, ...places.v.exit);
  const screen = await framebuffer(page);
  expect([screen.width, screen.height, screen.mode]).toEqual([640, 400, 3]);
  await expect(page.locator("#ended")).toBeHidden();
  await expect(page.locator("#message")).toHaveText("Press a key, or tap, to leave");
  await press(page, "Enter");
  await expect(page.locator("#message")).toHaveText("");
  expect(await exitStatus(page)).toBe(0);
  await expect(page.locator("#ended")).toBeVisible();
  await page.click("#again");
  await page.waitForFunction(() => window.karnolith.trace().length === 1);
});

test("Boss leaves nothing to see, the bar and its message neither", async ({ page }) => {
  await openGame(page, "?tail=e");
  await click(page, ...places.e.play);
  await click(page, ...places.e.save);
  await expect(page.locator("#message")).toHaveText("Game saved");
  await click(page, ...places.e.boss);
  expect(await exitStatus(page)).toBe(0);
  await expect(page.locator("body")).toHaveClass("blank");
  await expect(page.locator("body *:visible")).toHaveCount(0);
  expect(await page.evaluate(() => getComputedStyle(document.body).backgroundColor))
    .toBe("rgb(0, 0, 0)");
});

test("the message line says that the set-up and the game were saved and the game loaded",
     async ({ page }) => {
  const v = places.v;
  await openGame(page);
  await click(page, ...v.saveSetUp);
  await expect(page.locator("#message")).toHaveText("Set-up saved");
  await click(page, ...v.play);
  await click(page, ...v.save);
  await expect(page.locator("#message")).toHaveText("Game saved");
  await press(page, "e");
  await page.evaluate(() => (document.getElementById("message").textContent = ""));
  await click(page, ...v.load);
  await expect(page.locator("#message")).toHaveText("Saved game loaded");
});

test("a bad option in the address says why the game did not start", async ({ page }) => {
  await page.goto("./?clock=25:99");
  expect(await exitStatus(page)).toBe(2);
  await expect(page.locator("#message")).toContainText("invalid clock");
});
