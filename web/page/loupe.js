// The loupe: while a finger aims, the picture around the pointer magnified (at least three
// times the picture as shown, in whole device pixels a mode pixel: sharp), placed where the
// finger does not hide it, with the pointer's hot spot marked.

export const kLoupeCssPx = 132;    // its diameter
export const kFingerReachCssPx = 44;  // from the finger's point to the loupe's edge
export const kLeastMagnification = 3;

// Where the loupe's centre goes for a finger at `finger` (CSS pixels of the stage, whose size is
// `stage`): above the finger; beside it (on the side with more room) where above would leave
// the stage; kept inside the stage.
export function loupePlacement(finger, stage, size = kLoupeCssPx, reach = kFingerReachCssPx) {
  const half = size / 2;
  const away = half + reach;
  let x = finger.x;
  let y = finger.y - away;
  if (y - half < 0) {
    x = finger.x > stage.width / 2 ? finger.x - away : finger.x + away;
    y = finger.y;
  }
  const inside = (value, length) => Math.min(Math.max(value, half), Math.max(half, length - half));
  return { x: inside(x, stage.width), y: inside(y, stage.height) };
}

// Device pixels a mode pixel takes in the loupe: a whole number, at least three times what it
// takes on the page (`pictureDeviceWidth` for `modeWidth` mode pixels, zoomed `viewScale`).
export function loupePixelSize(pictureDeviceWidth, modeWidth, viewScale) {
  const shown = (pictureDeviceWidth / modeWidth) * viewScale;
  return Math.max(kLeastMagnification, Math.ceil(kLeastMagnification * shown - 1e-9));
}

// What of the mode's picture the loupe (`backing` device pixels square, `pixel` device pixels a
// mode pixel) draws so that the mode pixel `tip` lies in its middle: the source rectangle in
// mode pixels and where it goes.
export function loupeSource(tip, backing, pixel) {
  const blockLeft = Math.round(backing / 2 - pixel / 2);
  const before = Math.ceil(blockLeft / pixel);
  const span = before + Math.ceil((backing - blockLeft) / pixel);
  return {
    sx: tip.x - before, sy: tip.y - before, sw: span, sh: span,
    dx: blockLeft - before * pixel, dy: blockLeft - before * pixel,
    dw: span * pixel, dh: span * pixel,
    mark: { x: blockLeft, y: blockLeft, size: pixel },
  };
}

export class Loupe {
  constructor(element, picture, view) {
    this.element = element;
    this.canvas = element.querySelector("canvas");
    this.context = this.canvas.getContext("2d", { alpha: false });
    this.picture = picture;
    this.view = view;  // () => { scale, ratio, stage (CSS size) }
    this.finger = null;
    this.drawn = null;
    this.frame = 0;
    picture.onPresent(() => this.finger && this.schedule());
  }

  // A finger aims at `finger` (CSS pixels of the stage): the loupe shows, or follows it.
  follow(finger) {
    this.finger = finger;
    this.schedule();
  }

  hide() {
    this.finger = null;
    this.drawn = null;
    this.element.hidden = true;
    if (this.frame) cancelAnimationFrame(this.frame);
    this.frame = 0;
  }

  schedule() {
    if (!this.frame) this.frame = requestAnimationFrame(() => this.draw());
  }

  draw() {
    this.frame = 0;
    const shown = this.picture.shown;
    if (!this.finger || !shown || !shown.tip) {
      this.element.hidden = true;  // no pointer on the picture (a text screen, the keys alone)
      this.drawn = null;
      return;
    }
    const { scale, ratio, stage } = this.view();
    const at = loupePlacement(this.finger, stage);
    const backing = Math.round(kLoupeCssPx * ratio.x);
    const canvas = this.canvas;
    if (canvas.width !== backing) {
      canvas.width = backing;
      canvas.height = backing;
    }
    const pixel = loupePixelSize(shown.rect.width, shown.mode.width, scale);
    const source = loupeSource(shown.tip, backing, pixel);
    const context = this.context;
    context.imageSmoothingEnabled = false;
    context.fillStyle = "#000";
    context.fillRect(0, 0, backing, backing);
    context.drawImage(this.picture.modeCanvas, source.sx, source.sy, source.sw, source.sh,
                      source.dx, source.dy, source.dw, source.dh);
    const line = Math.max(1, Math.round(ratio.x));
    const mark = source.mark;
    context.lineWidth = line;
    context.strokeStyle = "#000";
    context.strokeRect(mark.x - 1.5 * line, mark.y - 1.5 * line, mark.size + 3 * line,
                       mark.size + 3 * line);
    context.strokeStyle = "#ff5";
    context.strokeRect(mark.x - 0.5 * line, mark.y - 0.5 * line, mark.size + line,
                       mark.size + line);
    const style = this.element.style;
    style.left = at.x + "px";
    style.top = at.y + "px";
    this.element.hidden = false;
    this.drawn = { hotSpot: { x: shown.tip.x, y: shown.tip.y }, centre: at, pixel };
  }

  // What the loupe shows now (for tests): the mode pixel of the hot spot in its middle.
  state() {
    return this.drawn && !this.element.hidden
      ? { shown: true, ...this.drawn, size: kLoupeCssPx }
      : { shown: false };
  }
}
