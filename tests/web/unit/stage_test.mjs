// The stage's size and positions: one measurement gives both the CSS and the device pixels,
// whatever window.devicePixelRatio says under emulation.
import { test } from "node:test";
import assert from "node:assert/strict";
import { cssRectOf, devicePointOf, sizeOf, stageSizeOf, wholeView } from "../../../web/page/stage.js";

const entry = (css, device) => ({
  contentBoxSize: [{ inlineSize: css[0], blockSize: css[1] }],
  devicePixelContentBoxSize: device && [{ inlineSize: device[0], blockSize: device[1] }],
  contentRect: { width: css[0], height: css[1] },
});

test("the device pixels and their ratio come from one measurement", () => {
  const cases = [
    // [what, entry, window's ratio, device size, ratio]
    ["a real ratio of 3", entry([390, 753], [1170, 2259]), 3, [1170, 2259], 3],
    ["a phone emulated at ratio 3 (the box keeps the screen's pixels)",
     entry([390, 753], [390, 753]), 3, [1170, 2259], 3],
    ["a real ratio of 2 under a viewport emulated at 1", entry([1366, 731], [2732, 1462]), 1,
     [1366, 731], 1],
    ["browser zoom 50 %", entry([2732, 1323], [1366, 662]), 0.5, [1366, 662], 0.5],
    ["ratio 1.5, a fractional CSS size", entry([390.5, 700], [586, 1050]), 1.5, [586, 1050],
     586 / 390.5],
    ["no device-pixel box", entry([400, 300], null), 2, [800, 600], 2],
  ];
  for (const [what, given, windowRatio, device, ratio] of cases) {
    const size = stageSizeOf(given, windowRatio);
    assert.deepEqual([size.device.width, size.device.height], device, what);
    assert.ok(Math.abs(size.ratio.x - ratio) < 1e-9, what);
    assert.ok(Math.abs(size.device.height / size.css.height - size.ratio.y) < 1e-9, what);
  }
});

test("a stage of no size is still one device pixel", () => {
  const size = sizeOf(0, 0, null, null, 2);
  assert.deepEqual(size.device, { width: 1, height: 1 });
  assert.deepEqual(size.ratio, { x: 2, y: 2 });
});

test("a point of the page reaches the device pixel under it, zoomed or not", () => {
  const box = { left: 10, top: 20 };
  const ratio = { x: 3, y: 3 };
  assert.deepEqual(devicePointOf(110, 70, box, wholeView, ratio), { x: 300, y: 150 });
  // Zoomed 2x with the stage moved by (-100, -50): the point shows stage point (100, 50).
  assert.deepEqual(devicePointOf(110, 70, box, { scale: 2, x: -100, y: -50 }, ratio),
                   { x: 300, y: 150 });
  assert.deepEqual(devicePointOf(10.2, 20.9, box, wholeView, { x: 1.5, y: 1.5 }), { x: 0, y: 1 });
});

test("a rectangle of device pixels lies in CSS pixels by the same ratio", () => {
  assert.deepEqual(cssRectOf({ x: 0, y: 438, width: 1170, height: 877 }, { x: 3, y: 3 }),
                   { left: 0, top: 146, width: 390, height: 877 / 3 });
});
