// One finger's aim: a tap clicks where it lands, a slide moves the pointer and lifting clicks
// where it is, holding still for 0.4 s marks.
import { test } from "node:test";
import assert from "node:assert/strict";
import { FingerAim, kLongPressMs } from "../../../web/page/touch.js";

const clicks = (actions) => actions.filter((a) => a.click).map((a) => [a.click, a.at.x, a.at.y]);

test("a tap clicks where it landed", () => {
  const aim = new FingerAim();
  assert.deepEqual(aim.down({ x: 10, y: 20 }, 0)[0], { move: { x: 10, y: 20 } });
  assert.deepEqual(clicks(aim.up(120)), [["Left", 10, 20]]);
  assert.equal(aim.active, false);
  assert.deepEqual(aim.up(130), []);
});

test("a slide moves the pointer and lifting clicks where it is", () => {
  const aim = new FingerAim();
  aim.down({ x: 10, y: 20 }, 0);
  const moved = aim.move({ x: 35, y: 20 }, 200);
  assert.deepEqual(moved[0], { move: { x: 35, y: 20 } });
  assert.deepEqual(clicks(aim.tick(450)), []);  // it slid at 200: the hold counts from there
  assert.deepEqual(clicks(aim.up(500)), [["Left", 35, 20]]);
});

test("holding still for 0.4 s marks with the right button, and lifting then does nothing", () => {
  const aim = new FingerAim();
  aim.down({ x: 10, y: 20 }, 0);
  aim.move({ x: 13, y: 22 }, 100);  // a finger's jitter is holding still
  assert.equal(aim.dueMs, kLongPressMs);
  assert.deepEqual(clicks(aim.tick(kLongPressMs - 1)), []);
  const marked = aim.tick(kLongPressMs);
  assert.deepEqual(clicks(marked), [["Right", 13, 22]]);
  assert.equal(marked[0].ring, "done");
  assert.deepEqual(clicks(aim.up(900)), []);
});

test("slid, then held still, it marks where it rests; a late lift is still a hold", () => {
  const aim = new FingerAim();
  aim.down({ x: 0, y: 0 }, 0);
  aim.move({ x: 30, y: 0 }, 300);
  assert.deepEqual(clicks(aim.up(300 + kLongPressMs + 5)), [["Right", 30, 0]]);
});

test("a cancelled finger clicks nothing", () => {
  const aim = new FingerAim();
  aim.down({ x: 0, y: 0 }, 0);
  assert.deepEqual(clicks(aim.cancel()), []);
  assert.deepEqual(aim.tick(1000), []);
});
