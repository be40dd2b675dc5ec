// The stage: its size in CSS and in device pixels, from one measurement, so that the picture
// the program lays out in device pixels lands where the page puts it; the page's own zoom of
// the picture; positions on it; full screen.

// The stage's size from a ResizeObserver entry: CSS pixels from its content box; device pixels
// from its device-pixel content box where that agrees with `windowRatio`
// (window.devicePixelRatio), else the CSS size by `windowRatio`. The box is exact on a real
// screen at any ratio and any browser zoom; under a browser's device emulation it keeps the
// real screen's pixels while the page is drawn at the emulated ratio, which is the window's
// (a picture laid out in the box's pixels would then be enlarged, blurred, by the browser).
// Both sizes and the ratio between them come from this one measurement, whichever it takes.
export function stageSizeOf(entry, windowRatio) {
  const box = entry.contentBoxSize && entry.contentBoxSize[0];
  const cssWidth = box ? box.inlineSize : entry.contentRect.width;
  const cssHeight = box ? box.blockSize : entry.contentRect.height;
  const device = entry.devicePixelContentBoxSize && entry.devicePixelContentBoxSize[0];
  const agrees = device && cssWidth > 0 &&
                 Math.abs(device.inlineSize / cssWidth - windowRatio) <= 0.01 * windowRatio + 1 / cssWidth;
  return sizeOf(cssWidth, cssHeight, agrees ? device.inlineSize : null,
                agrees ? device.blockSize : null, windowRatio);
}

// The size of a CSS box of `cssWidth` x `cssHeight` with its device pixels (or, unknown, the
// CSS size by `ratio`): { css, device, ratio } with a ratio for each axis.
export function sizeOf(cssWidth, cssHeight, deviceWidth, deviceHeight, ratio) {
  const r = ratio > 0 ? ratio : 1;
  const width = Math.max(1, deviceWidth ?? Math.round(cssWidth * r));
  const height = Math.max(1, deviceHeight ?? Math.round(cssHeight * r));
  return {
    css: { width: cssWidth, height: cssHeight },
    device: { width, height },
    ratio: { x: cssWidth > 0 ? width / cssWidth : r, y: cssHeight > 0 ? height / cssHeight : r },
  };
}

// The page's zoom of the stage's content: a point p of the stage shows at p * scale + offset.
export const wholeView = Object.freeze({ scale: 1, x: 0, y: 0 });

// The device pixel of the stage under the page's point (clientX, clientY): through the zoom,
// then the measured ratio. `box` is the stage's client rectangle.
export function devicePointOf(clientX, clientY, box, view, ratio) {
  const x = (clientX - box.left - view.x) / view.scale;
  const y = (clientY - box.top - view.y) / view.scale;
  return { x: Math.floor(x * ratio.x), y: Math.floor(y * ratio.y) };
}

// Where a rectangle of device pixels lies in CSS pixels of the stage.
export function cssRectOf(rect, ratio) {
  return { left: rect.x / ratio.x, top: rect.y / ratio.y, width: rect.width / ratio.x,
           height: rect.height / ratio.y };
}

// Watches the stage's size (CSS and device pixels, a change of the device-pixel ratio alone
// included: a browser's zoom, another screen) and calls `changed(size)` with each new one.
export function watchStage(stage, changed) {
  const measured = {
    size: null,
    box: stage.getBoundingClientRect(),
  };
  const take = (size) => {
    measured.box = stage.getBoundingClientRect();
    measured.size = size;
    changed(size);
  };
  // Before the first observation: the CSS size and the window's ratio (they agree with each
  // other, which is what matters; the observer replaces both before the first paint).
  take(sizeOf(measured.box.width, measured.box.height, null, null, window.devicePixelRatio));
  const observer = new ResizeObserver((entries) =>
    take(stageSizeOf(entries[entries.length - 1], window.devicePixelRatio)));
  try {
    observer.observe(stage, { box: "device-pixel-content-box" });
  } catch (error) {
    observer.observe(stage);  // no device-pixel box: the content box, by the window's ratio
  }
  window.addEventListener("scroll", () => (measured.box = stage.getBoundingClientRect()),
                          { passive: true });
  return measured;
}

// --- full screen: the stage alone ----------------------------------------------------------

export function toggleFullScreen(stage, say) {
  if (document.fullscreenElement) {
    document.exitFullscreen().catch(() => {});
  } else if (stage.requestFullscreen) {
    stage.requestFullscreen().catch(() => say("The browser did not allow full screen."));
  }
}
