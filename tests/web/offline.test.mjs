// Installable and offline: the manifest, and a reload with the network cut after the first
// visit still plays.
import { test, expect } from "@playwright/test";
import { click, framebuffer, openGame, places, runNative, settled } from "./support/karnolith.mjs";

test("with the network cut after the first visit, a reload still plays", async ({ page, context }) => {
  await openGame(page, "?tail=c");
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    while (!navigator.serviceWorker.controller) await new Promise((r) => setTimeout(r, 20));
  });
  await context.setOffline(true);
  await page.reload();
  await settled(page);
  const native = runNative({ args: ["--", "c"],
                             script: ["wait 0.5", `click left ${places.c.rowsUp.join(" ")}`,
                                      "wait 0.5", "dump screen.pgm"] });
  await click(page, ...places.c.rowsUp);
  expect((await framebuffer(page)).bytes.equals(native.screen.bytes)).toBe(true);
});

test("the page can be installed: a manifest with icons", async ({ page, request }) => {
  await page.goto("./");
  const href = await page.getAttribute("link[rel=manifest]", "href");
  const manifest = await (await request.get(href)).json();
  expect(manifest.display).toBe("fullscreen");
  for (const icon of manifest.icons) {
    expect((await request.get(icon.src)).ok()).toBe(true);
  }
  expect(manifest.icons.map((icon) => icon.sizes)).toContain("512x512");
});
