// window.karnolith, for tests and programs: what the game shows and did.

export function pageApi({ picture, framebuffer, queue, trace, exitStatus, ended, loupe, view,
                          args }) {
  return {
    // The attribute framebuffer of the active mode: one byte a pixel, as a PGM dump holds it.
    framebuffer: () => {
      const frame = framebuffer();
      return frame && {
        width: frame.width,
        height: frame.height,
        mode: frame.mode,
        bytes: frame.heap.slice(frame.address, frame.address + frame.width * frame.height),
      };
    },
    trace: () => trace.slice(),  // the lines --trace writes
    exitStatus,
    // Resolves once the program has handled what was queued and waits for more (for 60 ms:
    // longer than a click's press is held), or has ended.
    settled: () =>
      new Promise((resolve) => {
        const look = () => (ended() || queue.quiet(60) ? resolve() : setTimeout(look, 10));
        look();
      }),
    // When the browser made its first frame with the game's picture (performance.now()).
    firstFrameMs: () => picture.firstFrameMs,
    presents: () => picture.presents,
    // What the loupe shows: { shown, hotSpot (the mode pixel in its middle), centre (CSS
    // pixels of the stage), pixel (device pixels a mode pixel) }.
    loupe: () => loupe.state(),
    zoom: () => ({ ...view() }),
    arguments: args,
  };
}
