// The page's zoom of the picture, outside the virtual PC: two fingers pinch it from the whole
// picture (1x) to 4x, centred between them, and move it while zoomed; two quick two-finger
// taps return to the whole picture. The program sees only where the pointer goes.

export const kMinZoom = 1;
export const kMaxZoom = 4;
export const kTwoFingerTapMs = 300;      // both fingers down and up within this
export const kDoubleTapGapMs = 400;      // the second tap starts this soon after the first
export const kTwoFingerTapSlopCssPx = 12;

function clamp(value, low, high) {
  return Math.min(Math.max(value, low), high);
}

// The offset of one axis for a zoom of `scale`: `wanted`, kept so that the zoomed picture
// (from `start`, `length` long, in a stage `stageLength` long) leaves no border it need not.
function clampAxis(wanted, scale, start, length, stageLength) {
  const shown = length * scale;
  if (shown <= stageLength) return (stageLength - shown) / 2 - start * scale;  // centred
  return clamp(wanted, stageLength - (start + length) * scale, -start * scale);
}

// `view` ({ scale, x, y }: a stage point p shows at p * scale + (x, y)) kept within the zoom's
// range and over the picture (CSS pixels of the stage: `picture` its rectangle, `stage` its
// size). At 1x it is the stage as the program laid it out.
export function clampView(view, picture, stage) {
  const scale = clamp(view.scale, kMinZoom, kMaxZoom);
  if (scale === 1) return { scale: 1, x: 0, y: 0 };
  return {
    scale,
    x: clampAxis(view.x, scale, picture.left, picture.width, stage.width),
    y: clampAxis(view.y, scale, picture.top, picture.height, stage.height),
  };
}

function middle(a, b) {
  return { x: (a.x + b.x) / 2, y: (a.y + b.y) / 2 };
}

function distance(a, b) {
  return Math.hypot(a.x - b.x, a.y - b.y);
}

// A pinch from the fingers' points `start` ([a, b], CSS pixels of the stage) under `view` to
// their points `now`: the stage point that lay between the fingers stays between them, the
// zoom grows with their distance.
export function pinchedView(view, start, now, picture, stage) {
  const from = middle(start[0], start[1]);
  const to = middle(now[0], now[1]);
  const spread = Math.max(distance(start[0], start[1]), 1);
  const scale = clamp(view.scale * distance(now[0], now[1]) / spread, kMinZoom, kMaxZoom);
  const anchor = { x: (from.x - view.x) / view.scale, y: (from.y - view.y) / view.scale };
  return clampView({ scale, x: to.x - anchor.x * scale, y: to.y - anchor.y * scale }, picture,
                   stage);
}

// Two-finger taps: `tap(startMs, endMs, movedCssPx)` for each time two fingers touched and
// left; true when it is the second of a quick pair (the zoom then returns to 1x).
export class TwoFingerTaps {
  constructor() {
    this.lastTapEndMs = -Infinity;
  }

  tap(startMs, endMs, movedCssPx) {
    const isTap = endMs - startMs <= kTwoFingerTapMs && movedCssPx <= kTwoFingerTapSlopCssPx;
    if (!isTap) {
      this.lastTapEndMs = -Infinity;
      return false;
    }
    const double = startMs - this.lastTapEndMs <= kDoubleTapGapMs;
    this.lastTapEndMs = double ? -Infinity : endMs;
    return double;
  }
}
