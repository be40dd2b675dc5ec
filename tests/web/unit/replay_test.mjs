// The page's replays: which brought files are recordings, the buttons' downloads and messages,
// the viewer's buttons as keys, shown only while a replay runs.
import { test } from "node:test";
import assert from "node:assert/strict";
import { installReplays, isRecording, sizeText, viewerButtons, watchMessage }
  from "../../../web/page/replay.js";

const bytes = (text) => new TextEncoder().encode(text);

// installReplays with fakes: a program answering `recording`, `gif` and `watch` as given.
function fakePage(program) {
  const buttons = new Map();
  const groups = new Map();
  const page = { said: [], downloads: [], queued: [], titles: [], buttons };
  page.replays = installReplays({
    replays: async () => program,
    addButton: (group, { id, action }) => {
      if (!groups.has(group)) groups.set(group, { hidden: false });
      const button = { parentElement: groups.get(group), click: action };
      buttons.set(id, button);
      return button;
    },
    download: (name, type, content) => page.downloads.push({ name, type, content }),
    say: (text) => page.said.push(text),
    queue: { push: (event) => page.queued.push(event) },
    setTitle: (status) => page.titles.push(status),
    afterPaint: async () => {},
  });
  page.controlsShown = () => !buttons.get("replay-pause").parentElement.hidden;
  return page;
}

test("a recording is told by its first line, whatever its name", () => {
  const cases = [
    ["# karnolith --headless --script x.txt --seed 5\nkey p\n", true],
    ["# karnolith ", true],
    ["# karnolith", false],
    ["\r\n 10 \r\n 35 \r\n", false],  // a set-up
    ["key p\n", false],
    ["", false],
  ];
  for (const [text, expected] of cases) assert.equal(isRecording(bytes(text)), expected, text);
});

test("the message of a watch says the keys, or the line and reason of a refusal", () => {
  assert.match(watchMessage("game.txt", { accepted: true, reason: "" }),
               /^Watching game\.txt: Space pauses, .* Esc leaves\.$/);
  assert.equal(watchMessage("bad.txt", { accepted: false, reason: "line 2: no such key" }),
               "bad.txt cannot be watched: line 2: no such key");
  assert.deepEqual([100, 1024, 150 * 1024 + 300].map(sizeText), ["100 bytes", "1 KB", "150 KB"]);
});

test("Download replay and Save as GIF give the program's recording and GIF, or say why not",
     async () => {
  const gif = new Uint8Array([0x47, 0x49, 0x46]);
  let recording = "";
  let failure = null;
  const page = fakePage({
    recording: () => recording,
    gif: (text) => {
      if (failure) throw new Error(failure);
      assert.equal(text, recording);
      return gif;
    },
  });
  await page.buttons.get("download-replay").click();
  await page.buttons.get("save-gif").click();
  assert.deepEqual(page.downloads, []);
  assert.equal(page.said.length, 2);
  assert.match(page.said[0], /^Nothing is recorded yet/);

  recording = "# karnolith --headless --script karnolith-replay.txt --seed 1\nkey p\n";
  await page.buttons.get("download-replay").click();
  await page.buttons.get("save-gif").click();
  assert.deepEqual(page.downloads.map((d) => [d.name, d.type]),
                   [["karnolith-replay.txt", "text/plain"], ["karnolith-replay.gif", "image/gif"]]);
  assert.equal(new TextDecoder().decode(page.downloads[0].content), recording);
  assert.equal(page.downloads[1].content, gif);
  assert.equal(page.said.at(-1), "Saved karnolith-replay.gif (3 bytes).");

  failure = "the recording, line 3: no such key";
  await page.buttons.get("save-gif").click();
  assert.equal(page.said.at(-1),
               "karnolith-replay.gif could not be made: the recording, line 3: no such key");
  assert.equal(page.downloads.length, 2);
});

test("a brought recording is watched; other files are left to the files' module", async () => {
  const watched = [];
  const page = fakePage({
    watch: (content) => {
      watched.push(new TextDecoder().decode(content));
      return { accepted: true, reason: "" };
    },
  });
  assert.equal(await page.replays.claim("zr.def", bytes("\r\n 10 \r\n")), false);
  assert.equal(await page.replays.claim("game.txt", bytes("# karnolith --seed 1\n")), true);
  assert.deepEqual(watched, ["# karnolith --seed 1\n"]);
  assert.match(page.said.at(-1), /^Watching game\.txt/);
});

test("the viewer's buttons show while a replay runs and queue the viewer's keys", async () => {
  const page = fakePage({});
  assert.equal(page.controlsShown(), false);
  page.replays.replayStatus("Replay 0:01 / 0:04 · 1×");
  assert.equal(page.controlsShown(), true);
  for (const button of viewerButtons) page.buttons.get(button.id).click();
  assert.deepEqual(page.queued.map((event) => event.key), [" ", "ArrowRight", "-", "+", "Home",
                                                           "Escape"]);
  assert.ok(page.queued.every((event) => event.kind === "Key" && event.modifiers.length === 0));
  page.replays.replayStatus("");
  assert.equal(page.controlsShown(), false);
  assert.deepEqual(page.titles, ["Replay 0:01 / 0:04 · 1×", ""]);
});
