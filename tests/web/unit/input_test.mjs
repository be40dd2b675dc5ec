// The input queue and the keys the game takes.
import { test } from "node:test";
import assert from "node:assert/strict";
import { buttonNameOf, gameTakes, InputQueue, modifierNamesOf } from "../../../web/page/input.js";

test("pointer moves in a row are one, the latest; other events keep their order", () => {
  const queue = new InputQueue(() => 0);
  queue.push({ kind: "PointerMove", x: 1, y: 1 });
  queue.push({ kind: "PointerMove", x: 2, y: 2 });
  queue.push({ kind: "ButtonDown", buttons: ["Left"], x: 2, y: 2 });
  queue.push({ kind: "PointerMove", x: 3, y: 3 });
  queue.push({ kind: "PointerMove", x: 4, y: 4 });
  assert.deepEqual([queue.take(), queue.take(), queue.take(), queue.take()].map((e) => e && e.x),
                   [2, 2, 4, undefined]);
});

test("a wait ends when an event comes or its time is up; an ended queue takes nothing",
     async () => {
  let now = 0;
  const queue = new InputQueue(() => now);
  const waited = queue.waitForEvent(-1);
  now = 100;
  assert.equal(queue.quiet(60), true);
  queue.push({ kind: "Wake" });
  await waited;
  assert.equal(queue.quiet(0), false);
  queue.take();
  let timedOut = null;
  const timer = queue.waitForEvent(5, (fire, ms) => (timedOut = { fire, ms }), () => {});
  assert.equal(timedOut.ms, 5);
  timedOut.fire();
  await timer;
  queue.end();
  queue.push({ kind: "Key", key: "p" });
  assert.equal(queue.take(), undefined);
});

test("the game takes its keys; the browser keeps its shortcuts", () => {
  const named = new Set(["Enter", "ArrowUp", "F12"]);
  const key = (key, more = {}) => ({ key, code: "", getModifierState: () => false, ...more });
  const cases = [
    [key("p"), true], [key("Enter"), true], [key("F12"), true], [key("F5"), false],
    [key("r", { ctrlKey: true }), false], [key("Enter", { altKey: true }), true],
    [key("s", { altKey: true, code: "KeyS" }), true], [key("x", { metaKey: true }), false],
    [key("@", { ctrlKey: true, altKey: true, getModifierState: (m) => m === "AltGraph" }), true],
    [key("Dead"), false],
  ];
  for (const [event, takes] of cases) assert.equal(gameTakes(event, named), takes, event.key);
  assert.deepEqual(modifierNamesOf(key("A", { shiftKey: true, altKey: true })), ["Shift", "Alt"]);
  assert.deepEqual([0, 1, 2].map(buttonNameOf), ["Left", null, "Right"]);
});
