// The loupe: where it goes beside the finger, how much it magnifies, what it draws.
import { test } from "node:test";
import assert from "node:assert/strict";
import { kLoupeCssPx, loupePixelSize, loupePlacement, loupeSource } from "../../../web/page/loupe.js";

const stage = { width: 390, height: 753 };

test("the loupe goes above the finger, beside it near the top, always inside the stage", () => {
  const away = kLoupeCssPx / 2 + 44;
  assert.deepEqual(loupePlacement({ x: 200, y: 400 }, stage), { x: 200, y: 400 - away });
  assert.deepEqual(loupePlacement({ x: 300, y: 100 }, stage), { x: 300 - away, y: 100 });
  assert.deepEqual(loupePlacement({ x: 50, y: 100 }, stage), { x: 50 + away, y: 100 });
  assert.deepEqual(loupePlacement({ x: 385, y: 400 }, stage), { x: 390 - 66, y: 400 - away });
  assert.deepEqual(loupePlacement({ x: 200, y: 20 }, stage).y, 66);  // not above the top
});

test("a mode pixel takes whole device pixels, at least three times the picture's", () => {
  const cases = [
    // [picture's device width, mode width, zoom, expected]
    [1170, 640, 1, 6],  // a phone at ratio 3: 1.83 device pixels a mode pixel
    [390, 640, 1, 3],   // ratio 1: at least 3
    [1280, 640, 1, 6],
    [1280, 320, 1, 12],  // CGA
    [1170, 640, 4, 22],
  ];
  for (const [width, mode, zoom, expected] of cases) {
    const pixel = loupePixelSize(width, mode, zoom);
    assert.equal(pixel, expected, `${width} ${mode} ${zoom}`);
    assert.ok(pixel >= 3 * (width / mode) * zoom - 1e-9);
  }
});

test("the hot spot's pixel lies in the loupe's middle and the drawing covers the loupe", () => {
  for (const [backing, pixel] of [[396, 6], [132, 3], [264, 7], [198, 22]]) {
    const source = loupeSource({ x: 100, y: 50 }, backing, pixel);
    const tipLeft = source.dx + (100 - source.sx) * pixel;
    assert.equal(tipLeft, source.mark.x);
    assert.ok(Math.abs(tipLeft + pixel / 2 - backing / 2) <= 0.5, `${backing} ${pixel}`);
    assert.ok(source.dx <= 0 && source.dx + source.dw >= backing);
    assert.equal(source.dw, source.sw * pixel);
  }
});
