// Marking squares: the right button, and a finger held still for 0.4 s; a finger's tap
// uncovers. Each leaves the field as the native program's click does.
import { test, expect } from "@playwright/test";
import { click, field, framebuffer, openGame, pagePointOf, places, runNative, settled,
         squareCentre } from "./support/karnolith.mjs";

const square = squareCentre("v", 5, 6);

function nativeField(button) {
  const native = runNative({
    args: ["--seed", "9"],
    script: ["wait 0.5", `click left ${places.v.play.join(" ")}`, "wait 0.5",
             `click ${button} ${square.join(" ")}`, "wait 0.5", "dump screen.pgm"],
  });
  return field(native.screen, "v");
}

test("a right click marks a square with a bomb", async ({ page }) => {
  await openGame(page, "?seed=9&clock=12:00:00");
  await click(page, ...places.v.play);
  const before = field(await framebuffer(page), "v");
  await click(page, ...square, "right");
  const after = field(await framebuffer(page), "v");
  expect(after.equals(before)).toBe(false);
  expect(after.equals(nativeField("right"))).toBe(true);
});

test.describe("by touch", () => {
  test.use({ hasTouch: true });

  async function touch(page, holdMs) {
    const at = await pagePointOf(page, ...square);
    const client = await page.context().newCDPSession(page);
    const point = { x: at.x, y: at.y, radiusX: 4, radiusY: 4, force: 1, id: 1 };
    await client.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [point] });
    await page.waitForTimeout(holdMs);
    await client.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    await settled(page);
  }

  test("a long press marks a square, with a ring closing under the finger", async ({ page }) => {
    await openGame(page, "?seed=9&clock=12:00:00");
    await click(page, ...places.v.play);
    const at = await pagePointOf(page, ...square);
    const client = await page.context().newCDPSession(page);
    const point = { x: at.x, y: at.y, radiusX: 4, radiusY: 4, force: 1, id: 1 };
    await client.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [point] });
    await expect(page.locator("#touch-cue")).toBeVisible();
    await page.waitForTimeout(600);
    await expect(page.locator("#touch-cue")).toHaveClass("done");
    await client.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    await settled(page);
    await expect(page.locator("#touch-cue")).toBeHidden();
    expect(field(await framebuffer(page), "v").equals(nativeField("right"))).toBe(true);
  });

  test("a tap uncovers a square", async ({ page }) => {
    await openGame(page, "?seed=9&clock=12:00:00");
    await click(page, ...places.v.play);
    await touch(page, 0);
    expect(field(await framebuffer(page), "v").equals(nativeField("left"))).toBe(true);
  });

  test("the page neither scrolls nor zooms under a finger", async ({ page }) => {
    await openGame(page, "?seed=9&clock=12:00:00");
    const touchAction = await page.evaluate(
      () => getComputedStyle(document.getElementById("stage")).touchAction);
    expect(touchAction).toBe("none");
    await touch(page, 0);
    expect(await page.evaluate(() => [window.scrollX, window.scrollY, visualViewport.scale]))
      .toEqual([0, 0, 1]);
  });
});
