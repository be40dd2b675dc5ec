// The page's zoom: pinched between 1x and 4x around the fingers, kept over the picture.
import { test } from "node:test";
import assert from "node:assert/strict";
import { clampView, pinchedView, TwoFingerTaps } from "../../../web/page/zoom.js";

// A phone upright: the 4:3 picture across the middle of a tall stage (CSS pixels).
const stage = { width: 390, height: 753 };
const picture = { left: 0, top: 230, width: 390, height: 292.5 };

test("the view stays over the picture, or centred where it is smaller", () => {
  assert.deepEqual(clampView({ scale: 0.5, x: 7, y: 9 }, picture, stage), { scale: 1, x: 0, y: 0 });
  const at2 = clampView({ scale: 2, x: 100, y: 0 }, picture, stage);
  assert.ok(at2.x === 0);  // no border left of the picture (-0 or 0)
  assert.equal(at2.y, (753 - 585) / 2 - 460);  // 585 tall in 753: centred
  const at4 = clampView({ scale: 9, x: -5000, y: -5000 }, picture, stage);
  assert.equal(at4.scale, 4);
  assert.equal(at4.x, 390 - 390 * 4);  // the right edge at the stage's
  assert.equal(at4.y, 753 - (230 + 292.5) * 4);
});

test("a pinch keeps the point between the fingers under them", () => {
  const wide = { width: 400, height: 300 };
  const filled = { left: 0, top: 0, width: 400, height: 300 };
  const start = [{ x: 150, y: 130 }, { x: 250, y: 170 }];
  const now = [{ x: 100, y: 110 }, { x: 300, y: 190 }];  // twice as far apart
  const view = pinchedView({ scale: 1, x: 0, y: 0 }, start, now, filled, wide);
  assert.equal(view.scale, 2);
  // The stage point (200, 150) was between the fingers; it shows there still.
  assert.deepEqual([200 * view.scale + view.x, 150 * view.scale + view.y], [200, 150]);
  const far = pinchedView(view, start, [{ x: -2000, y: 0 }, { x: 2000, y: 0 }], filled, wide);
  assert.equal(far.scale, 4);
  const back = pinchedView(far, start, [{ x: 199, y: 150 }, { x: 201, y: 150 }], filled, wide);
  assert.deepEqual(back, { scale: 1, x: 0, y: 0 });
});

test("two quick two-finger taps return to the whole picture; a pinch is no tap", () => {
  const taps = new TwoFingerTaps();
  assert.equal(taps.tap(0, 120, 3), false);
  assert.equal(taps.tap(300, 420, 2), true);
  assert.equal(taps.tap(500, 600, 2), false);  // a third starts a new pair
  assert.equal(taps.tap(700, 1200, 0), false);  // held too long
  assert.equal(taps.tap(1300, 1400, 0), false);
  assert.equal(taps.tap(1500, 1600, 40), false);  // the fingers moved: a pinch
  assert.equal(taps.tap(1700, 1800, 0), false);
  assert.equal(taps.tap(2500, 2600, 0), false);  // too long after the first
});
