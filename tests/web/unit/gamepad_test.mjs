// The page's game controllers: what changed handed over once, by the standard mapping's
// numbers; looked at once a frame only while a "standard" controller is connected.
import { test } from "node:test";
import assert from "node:assert/strict";
import { GamepadWatch, padEvents, snapshotOf } from "../../../web/page/gamepad.js";

function gamepad(index, { pressed = [], values = {}, axes = [0, 0, 0, 0], mapping = "standard" } = {}) {
  const buttons = Array.from({ length: 17 }, (_, i) => ({
    pressed: pressed.includes(i),
    value: values[i] ?? (pressed.includes(i) ? 1 : 0),
  }));
  return { index, connected: true, mapping, buttons, axes };
}

test("only what changed is handed over; a first look hands over what is held", () => {
  const idle = snapshotOf(gamepad(0));
  assert.deepEqual(padEvents(0, null, idle), []);
  const held = snapshotOf(gamepad(1, { pressed: [0, 6], values: { 6: 0.3 }, axes: [0.004, -1, 0, 0] }));
  assert.deepEqual(padEvents(1, null, held), [
    { kind: "PadButton", x: 1, y: 0, pressed: true, value: 1 },
    { kind: "PadButton", x: 1, y: 6, pressed: true, value: 0.3 },
    { kind: "PadAxis", x: 1, y: 1, value: -1 },
  ]);
  assert.deepEqual(padEvents(1, held, held), []);
  // A trigger's value moving is a change, the stick's noise below a hundredth is not.
  const later = snapshotOf(gamepad(1, { pressed: [6], values: { 6: 0.6 }, axes: [0.003, -1, 0, 0] }));
  assert.deepEqual(padEvents(1, held, later), [
    { kind: "PadButton", x: 1, y: 0, pressed: false, value: 0 },
    { kind: "PadButton", x: 1, y: 6, pressed: true, value: 0.6 },
  ]);
});

function watchOf(pads) {
  const queued = [];
  const frames = [];
  const watch = new GamepadWatch({
    queue: { push: (event) => queued.push(event) },
    getGamepads: () => pads.list,
    frame: (look) => frames.push(look),
    cancelFrame: () => {},
  });
  return { watch, queued, frames };
}

test("no controller, or none of the standard mapping, asks for no frame", () => {
  const pads = { list: [null, gamepad(1, { pressed: [0], mapping: "" })] };
  const { watch, queued, frames } = watchOf(pads);
  watch.connected();
  assert.deepEqual(queued, []);
  assert.equal(frames.length, 0);
});

test("a controller is looked at each frame until it goes, then it is gone", () => {
  const pads = { list: [gamepad(0, { pressed: [13] })] };
  const { watch, queued, frames } = watchOf(pads);
  watch.connected();
  assert.deepEqual(queued.splice(0), [{ kind: "PadButton", x: 0, y: 13, pressed: true, value: 1 }]);
  assert.equal(frames.length, 1);
  frames.shift()();
  assert.deepEqual(queued, []);
  assert.equal(frames.length, 1);
  // The page lost the focus: what is still held goes down again.
  watch.forgetHeld();
  frames.shift()();
  assert.deepEqual(queued.splice(0), [{ kind: "PadButton", x: 0, y: 13, pressed: true, value: 1 }]);
  pads.list = [];
  frames.shift()();
  assert.deepEqual(queued, [{ kind: "PadGone", x: 0 }]);
  assert.equal(frames.length, 0);
});
