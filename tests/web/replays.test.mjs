// The page's replays, by their entry points (Module.replays, window.karnolith.replays): the
// session's input as a recording that the native program replays to the page's own files, its
// GIF the same bytes as the native --gif, a dropped recording watched in the game's place and a
// recording that does not fit refused with its line.
import { test, expect } from "@playwright/test";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { click, framebuffer, nativeProgram, openGame, places, press, settled, storedFile }
  from "./support/karnolith.mjs";

// The recording replayed by the native program: its GIF and the files it left.
function replayNatively(recording) {
  const folder = mkdtempSync(join(tmpdir(), "karnolith-replay-"));
  try {
    writeFileSync(join(folder, "game.txt"), recording);
    execFileSync(nativeProgram, ["--replay", "game.txt", "--gif", "game.gif", "--replay-dir",
                                 "files"], { cwd: folder, stdio: "pipe" });
    const read = (name) => {
      try {
        return readFileSync(join(folder, name));
      } catch {
        return null;
      }
    };
    return { gif: read("game.gif"), zrTmp: read("files/zr.tmp"), zrDef: read("files/zr.def") };
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

test("a session's downloaded replay replays natively to the page's files, and its GIF is the native one",
     async ({ page }) => {
  await openGame(page, "?seed=9");
  await click(page, ...places.v.play);
  await press(page, "h", "h", "h", "s");
  await click(page, ...places.v.save);
  await settled(page);

  const [replay] = await Promise.all([page.waitForEvent("download"),
                                      page.click("#download-replay")]);
  expect(replay.suggestedFilename()).toBe("karnolith-replay.txt");
  const recording = readFileSync(await replay.path()).toString("latin1");
  expect(recording.split("\n")[0]).toMatch(
    /^# karnolith --headless --script karnolith-replay\.txt --seed 9 --clock \d\d:\d\d:\d\d$/);
  expect(recording).toMatch(/^# started with: no files$/m);

  const native = replayNatively(recording);
  expect(native.zrTmp).not.toBeNull();
  expect(native.zrTmp.equals(await storedFile(page, "zr.tmp"))).toBe(true);
  const pageSetup = await storedFile(page, "zr.def");
  expect(native.zrDef === null ? pageSetup === null : native.zrDef.equals(pageSetup)).toBe(true);

  const [movie] = await Promise.all([page.waitForEvent("download"), page.click("#save-gif")]);
  expect(movie.suggestedFilename()).toBe("karnolith-replay.gif");
  const pageGif = readFileSync(await movie.path());
  expect(pageGif.subarray(0, 6).toString("latin1")).toBe("GIF89a");
  expect(pageGif.equals(native.gif)).toBe(true);
  await expect(page.locator("#message")).toHaveText(/^Saved karnolith-replay\.gif \(\d+ (KB|bytes)\)\.$/);
});

test("a dropped recording is watched in the game's place, steered by keys or buttons, then the game starts again",
     async ({ page }) => {
  const recording = [
    "# karnolith --headless --script game.txt --seed 5 --clock 10:00:00",
    "# started with: no files",
    "wait 0.3", "key p", "wait 2.5", "key h", "wait 0.5", "key h", "wait 0.3",
    "move 297 27", "press left", "wait 0.1", "release left", "wait 0.3",  // Save
  ].join("\n") + "\n";
  await openGame(page);
  await expect(page.locator("#replay-pause")).toBeHidden();
  await page.evaluate((text) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([text], "game.txt"));
    document.dispatchEvent(new DragEvent("drop", { dataTransfer: transfer, bubbles: true }));
  }, recording);
  await expect(page.locator("#message")).toHaveText(/^Watching game\.txt: Space pauses/);
  await expect(page).toHaveTitle(/^Replay 0:0\d \/ 0:0\d · 1×/);
  await page.click("#replay-pause");
  await expect(page).toHaveTitle(/ · paused$/);
  await page.click("#replay-pause");
  await page.click("#replay-faster");
  await expect(page).toHaveTitle(/^Replay 0:0\d \/ 0:0\d · 2×/);
  await expect(page).toHaveTitle(/^Replay (0:0\d) \/ \1 · 2× · end$/, { timeout: 10_000 });
  const replayed = await framebuffer(page);
  expect(replayed.mode).toBe(0x12);
  // The replayed game saved, in its scratch folder: the page's own files are untouched.
  expect(await storedFile(page, "zr.tmp")).toBeNull();
  expect(await storedFile(page, "zr.def")).toBeNull();

  await page.keyboard.press("Escape");  // the viewer's key: the game starts anew
  await expect(page).not.toHaveTitle(/Replay/);
  await expect(page.locator("#replay-pause")).toBeHidden();
  await settled(page);
  const again = await framebuffer(page);
  expect(again.bytes.equals(replayed.bytes)).toBe(false);  // the opening screen, not the game
  const restarted = await page.evaluate(() => window.karnolith.replays.recording());
  expect(restarted).not.toContain("key h");

  // By the file chooser too, and left by its button.
  await page.setInputFiles("#upload-file", {
    name: "game.txt", mimeType: "text/plain", buffer: Buffer.from(recording) });
  await expect(page).toHaveTitle(/^Replay /);
  await page.click("#replay-leave");
  await expect(page).not.toHaveTitle(/Replay/);
});

test("a recording that does not fit is refused with its line", async ({ page }) => {
  await openGame(page);
  const refusals = await page.evaluate(() => [
    window.karnolith.replays.watch("key p\n"),
    window.karnolith.replays.watch("# karnolith --headless --script x --clock 10:00:00\n"),
    window.karnolith.replays.watch("# karnolith --seed 1\nkey nosuchkey\n"),
  ]);
  expect(refusals.map((r) => r.accepted)).toEqual([false, false, false]);
  expect(refusals[0].reason).toMatch(/^line 1: a recording opens with the command line/);
  expect(refusals[1].reason).toMatch(/^line 1: the replay's command line gives no --seed/);
  expect(refusals[2].reason).toMatch(/^line 2: /);
  const gif = await page.evaluate(() => {
    try {
      window.karnolith.replays.gif("wait 1\n");
      return "made";
    } catch (error) {
      return error.message;
    }
  });
  expect(gif).toMatch(/^the recording, line 1: /);
});
