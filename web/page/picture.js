// The program's picture on the page: the rows it hands over go onto a canvas at the mode's
// own size, which is enlarged by whole factors (no smoothing) onto the canvas on the page; CSS
// places that over the picture's rectangle and the browser brings it smoothly to that size.
import { cssRectOf } from "./stage.js";

// The rows of the page's canvas to draw again: all of them when its size or place changed,
// the band that changed otherwise (none: nothing).
export function rowsToRedraw(whole, firstRow, rows, modeHeight, canvasHeight) {
  if (whole) return { sourceRow: 0, sourceRows: modeHeight, row: 0, rows: canvasHeight };
  if (rows <= 0) return null;
  const factor = canvasHeight / modeHeight;
  return { sourceRow: firstRow, sourceRows: rows, row: firstRow * factor, rows: rows * factor };
}

export class Picture {
  constructor(canvas, ratioOf) {
    this.canvas = canvas;
    this.context = canvas.getContext("2d", { alpha: false });
    this.modeCanvas = document.createElement("canvas");  // the picture at the mode's own size
    this.modeContext = this.modeCanvas.getContext("2d", { alpha: false });
    this.ratioOf = ratioOf;
    this.placed = "";
    this.presents = 0;
    this.firstFrameMs = null;
    this.shown = null;  // { mode: {width, height}, rect (device pixels), tip (mode pixel) }
    this.listeners = [];
  }

  // Calls `listener(shown)` after each picture the program presents.
  onPresent(listener) {
    this.listeners.push(listener);
  }

  present(rgba, width, height, firstRow, rows, canvasWidth, canvasHeight, x, y, pictureWidth,
          pictureHeight, tip) {
    const mode = this.modeCanvas;
    let whole = false;
    if (mode.width !== width || mode.height !== height) {
      mode.width = width;
      mode.height = height;
      whole = true;
    }
    if (rows > 0) {
      const image = new ImageData(new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, rgba.length),
                                  width, height);
      this.modeContext.putImageData(image, 0, 0, 0, firstRow, width, rows);
    }
    const canvas = this.canvas;
    if (canvas.width !== canvasWidth || canvas.height !== canvasHeight) {
      canvas.width = canvasWidth;
      canvas.height = canvasHeight;
      whole = true;
    }
    const rect = { x, y, width: pictureWidth, height: pictureHeight };
    const ratio = this.ratioOf();
    const place = [x, y, pictureWidth, pictureHeight, ratio.x, ratio.y].join();
    if (place !== this.placed) {
      this.placed = place;
      const css = cssRectOf(rect, ratio);
      canvas.style.left = css.left + "px";
      canvas.style.top = css.top + "px";
      canvas.style.width = css.width + "px";
      canvas.style.height = css.height + "px";
      whole = true;
    }
    const redraw = rowsToRedraw(whole, firstRow, rows, height, canvasHeight);
    if (redraw) {
      this.context.imageSmoothingEnabled = false;
      this.context.drawImage(mode, 0, redraw.sourceRow, width, redraw.sourceRows, 0, redraw.row,
                             canvasWidth, redraw.rows);
    }
    this.shown = { mode: { width, height }, rect, tip };
    // The first frame the browser makes with a picture: the animation frame after it.
    if (this.presents++ === 0) requestAnimationFrame(() => (this.firstFrameMs = performance.now()));
    for (const listener of this.listeners) listener(this.shown);
  }
}
