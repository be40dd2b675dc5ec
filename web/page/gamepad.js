// The browser's game controllers (the Gamepad API, "standard" mapping) fed into the input
// queue: what changed of each controller since the last look, by the mapping's own numbers of
// its buttons and axes. The program names them and says what each gives the game (its one
// table for the window and the page); the page only looks. It looks once a frame while a
// controller is connected and never while none is, so a page without one never wakes for it.

// An axis is handed over in hundredths: a stick's noise below that is no change.
const kAxisStep = 0.01;

// What a controller shows now: { buttons: [{ pressed, value }], axes: [...] }.
export function snapshotOf(gamepad) {
  return {
    buttons: Array.from(gamepad.buttons, (button) => ({
      pressed: Boolean(button.pressed),
      value: Number(button.value) || 0,
    })),
    axes: Array.from(gamepad.axes, (axis) => Math.round((Number(axis) || 0) / kAxisStep) * kAxisStep),
  };
}

// The queue's events that take controller `pad` from `before` (null: nothing known, as all
// let go) to `now`.
export function padEvents(pad, before, now) {
  const events = [];
  now.buttons.forEach((button, index) => {
    const was = before && before.buttons[index];
    const changed = was ? was.pressed !== button.pressed || was.value !== button.value
                        : button.pressed || button.value !== 0;
    if (changed) {
      events.push({ kind: "PadButton", x: pad, y: index, pressed: button.pressed,
                    value: button.value });
    }
  });
  now.axes.forEach((value, index) => {
    const was = before ? before.axes[index] : 0;
    if (value !== was) events.push({ kind: "PadAxis", x: pad, y: index, value });
  });
  return events;
}

// Watches the controllers: `getGamepads` is navigator.getGamepads, `frame` and `cancelFrame`
// the browser's animation frames. Controllers of another mapping than "standard" are left out:
// the browser does not say which button is which.
export class GamepadWatch {
  constructor({ queue, getGamepads, frame, cancelFrame }) {
    this.queue = queue;
    this.getGamepads = getGamepads;
    this.frame = frame;
    this.cancelFrame = cancelFrame;
    this.known = new Map();  // index: the last snapshot handed over
    this.pending = 0;
  }

  // A controller was connected (or may have been): look until none is left.
  connected() {
    this.look();
  }

  disconnected(index) {
    if (this.known.delete(index)) this.queue.push({ kind: "PadGone", x: index });
  }

  // The page lost the focus and the program let go of everything: every button held still
  // goes down again at the next look.
  forgetHeld() {
    for (const index of this.known.keys()) this.known.set(index, null);
  }

  look() {
    if (this.pending) this.cancelFrame(this.pending);
    this.pending = 0;
    const present = new Set();
    for (const gamepad of this.getGamepads() || []) {
      if (!gamepad || !gamepad.connected || gamepad.mapping !== "standard") continue;
      present.add(gamepad.index);
      const now = snapshotOf(gamepad);
      for (const event of padEvents(gamepad.index, this.known.get(gamepad.index), now)) {
        this.queue.push(event);
      }
      this.known.set(gamepad.index, now);
    }
    for (const index of [...this.known.keys()]) {
      if (!present.has(index)) this.disconnected(index);
    }
    if (present.size) this.pending = this.frame(() => this.look());
  }
}

export function installGamepads({ queue }) {
  if (!navigator.getGamepads) return null;
  const watch = new GamepadWatch({
    queue,
    getGamepads: () => {
      try {
        return navigator.getGamepads();
      } catch (error) {
        return [];  // a frame the "gamepad" permission policy leaves out
      }
    },
    frame: (look) => requestAnimationFrame(look),
    cancelFrame: (pending) => cancelAnimationFrame(pending),
  });
  window.addEventListener("gamepadconnected", () => watch.connected());
  window.addEventListener("gamepaddisconnected", (event) => {
    if (event.gamepad) watch.disconnected(event.gamepad.index);
    watch.look();
  });
  window.addEventListener("blur", () => watch.forgetHeld());
  watch.look();  // one the browser shows already
  return watch;
}
