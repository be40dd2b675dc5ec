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

test("a session's recording replays natively to the page's files and GIF", async ({ page }) => {
  await openGame(page, "?seed=9");
  await click(page, ...places.v.play);
  await press(page, "h", "h", "h", "s");
  await click(page, ...places.v.save);

  const recording = await page.evaluate(() => window.karnolith.replays.recording());
  expect(recording.split("\n")[0]).toMatch(
    /^# karnolith --headless --script karnolith-replay\.txt --seed 9 --clock \d\d:\d\d:\d\d$/);
  expect(recording).toMatch(/^# started with: no files$/m);

  const native = replayNatively(recording);
  expect(native.zrTmp.equals(await storedFile(page, "zr.tmp"))).toBe(true);
  const pageGif = Buffer.from(await page.evaluate(
    (text) => Array.from(window.karnolith.replays.gif(text)), recording));
  expect(pageGif.subarray(0, 6).toString("latin1")).toBe("GIF89a");
  expect(pageGif.equals(native.gif)).toBe(true);
});

test("a dropped recording is watched in the game's place, then the game starts again",
     async ({ page }) => {
  const recording = [
    "# karnolith --headless --script game.txt --seed 5 --clock 10:00:00",
    "# started with: no files",
    "wait 0.3", "key p", "wait 0.5", "key h", "wait 0.5", "key h", "wait 0.3",
  ].join("\n") + "\n";
  await openGame(page);
  const answer = await page.evaluate((text) => window.karnolith.replays.watch(text), recording);
  expect(answer.accepted).toBe(true);
  await expect(page).toHaveTitle(/^Replay 0:0\d \/ 0:01 · 1×/);
  await expect(page).toHaveTitle("Replay 0:01 / 0:01 · 1× · end", { timeout: 10_000 });
  const replayed = await framebuffer(page);
  expect(replayed.mode).toBe(0x12);

  await page.keyboard.press("Escape");  // the viewer's key: the game starts anew
  await expect(page).not.toHaveTitle(/Replay/);
  await settled(page);
  const again = await framebuffer(page);
  expect(again.bytes.equals(replayed.bytes)).toBe(false);  // the opening screen, not the game
  const restarted = await page.evaluate(() => window.karnolith.replays.recording());
  expect(restarted).not.toContain("key h");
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
