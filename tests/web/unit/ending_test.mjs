// What the page says that the picture cannot, and what is left at the end.
import { test } from "node:test";
import assert from "node:assert/strict";
import { endingView, MessageLine, noticeMessage } from "../../../web/page/ending.js";

test("each notice has its words; the exit screen's stays", () => {
  assert.deepEqual(["SetupSaved", "GameSaved", "SavedGameLoaded", "ExitScreenWaiting", "Other"]
                     .map((n) => noticeMessage(n)),
                   [{ text: "Set-up saved", lasting: false }, { text: "Game saved", lasting: false },
                    { text: "Saved game loaded", lasting: false },
                    { text: "Press a key, or tap, to leave", lasting: true }, null]);
});

test("Boss leaves nothing to see; every other end offers to start again", () => {
  assert.deepEqual(endingView("Boss"), { blank: true, panel: false });
  for (const cause of ["F12", "Exit", "Ended", "CannotRun", null]) {
    assert.deepEqual(endingView(cause), { blank: false, panel: true }, String(cause));
  }
});

test("a notice fades, unless a message came after it", () => {
  const element = { textContent: "" };
  const timers = [];
  const line = new MessageLine(element, 5000, (fire) => timers.push(fire), () => {});
  line.say("Game saved", { lasting: false });
  assert.equal(element.textContent, "Game saved");
  timers.shift()();
  assert.equal(element.textContent, "");
  line.say("Game saved", { lasting: false });
  line.say("cannot write zr.tmp: full");
  timers.shift()();
  assert.equal(element.textContent, "cannot write zr.tmp: full");
});
