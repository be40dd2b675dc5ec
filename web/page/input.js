// The input queue the program drains at its reads, and the keys and the mouse that fill it.
// Events are queued by name ({ kind: "PointerMove", x, y }, buttons ["Left"], modifiers
// ["Shift"]): the program's numbers for them come from the contract when it takes them. Any
// source of input (the keys, the mouse, a finger, a gamepad poller) feeds it through push.

export class InputQueue {
  constructor(now = () => performance.now()) {
    this.events = [];
    this.ended = false;
    this.now = now;
    this.wake = null;
    this.waitingSince = null;  // the program waits for input, with nothing queued, since then
  }

  push(event) {
    if (this.ended) return;
    const last = this.events[this.events.length - 1];
    if (event.kind === "PointerMove" && last && last.kind === "PointerMove") {
      this.events[this.events.length - 1] = event;  // only the latest position matters
    } else {
      this.events.push(event);
    }
    if (this.wake) this.wake();
  }

  take() {
    return this.events.shift();
  }

  // Resolves once an event is queued, or after `timeoutMs` (none when negative).
  waitForEvent(timeoutMs, setTimer = setTimeout, clearTimer = clearTimeout) {
    return new Promise((resolve) => {
      if (this.events.length) return resolve();
      let timer = 0;
      this.waitingSince = this.now();
      this.wake = () => {
        this.wake = null;
        this.waitingSince = null;
        clearTimer(timer);
        resolve();
      };
      if (timeoutMs >= 0) timer = setTimer(this.wake, timeoutMs);
    });
  }

  // The program has handled what was queued and has waited at least `quietMs` for more.
  quiet(quietMs) {
    return this.waitingSince !== null && this.now() - this.waitingSince >= quietMs;
  }

  end() {
    this.ended = true;
    this.events.length = 0;
  }
}

// --- keys --------------------------------------------------------------------------------

function altGraphOf(event) {
  return Boolean(event.getModifierState && event.getModifierState("AltGraph"));
}

export function modifierNamesOf(event) {
  const names = [];
  if (event.shiftKey) names.push("Shift");
  if (event.ctrlKey) names.push("Ctrl");
  if (event.altKey) names.push("Alt");
  if (event.metaKey) names.push("Meta");
  if (altGraphOf(event)) names.push("AltGraph");
  return names;
}

// The keys the game (or the page's Alt+Enter and Alt+S) takes: the browser's own use of them
// is kept from it. Other combinations (Ctrl+R, F5...) stay the browser's.
export function gameTakes(event, namedKeys) {
  const altGraph = altGraphOf(event);
  const alt = event.altKey && !altGraph;
  const ctrl = event.ctrlKey && !altGraph;
  if (alt && (event.key === "Enter" || event.code === "KeyS")) return true;
  if (event.key === "F12") return true;
  if (ctrl || alt || event.metaKey) return false;
  return event.key.length === 1 || namedKeys.has(event.key);
}

// The mouse button of a DOM button number, by the contract's name; none for the others.
export function buttonNameOf(button) {
  return button === 0 ? "Left" : button === 2 ? "Right" : null;
}

// Keys and the mouse into `queue`; `toStage` maps a point of the page (client CSS pixels) to the
// stage's device pixels.
export function installKeysAndMouse({ queue, stage, toStage, namedKeys, onFirstInput, isTouch }) {
  window.addEventListener("keydown", (event) => {
    if (queue.ended || event.target instanceof HTMLInputElement) return;
    onFirstInput();
    if (!gameTakes(event, namedKeys())) return;
    event.preventDefault();
    queue.push({ kind: "Key", key: event.key, code: event.code,
                 modifiers: modifierNamesOf(event) });
  });
  window.addEventListener("blur", () => queue.push({ kind: "ReleaseAll" }));
  document.addEventListener("visibilitychange", () => queue.push({ kind: "Wake" }));
  stage.addEventListener("contextmenu", (event) => event.preventDefault());

  const mouseButton = (kind, event) => {
    const name = buttonNameOf(event.button);
    if (!name) return;
    const at = toStage({ x: event.clientX, y: event.clientY });
    queue.push({ kind, buttons: [name], x: at.x, y: at.y });
  };
  stage.addEventListener("pointerdown", (event) => {
    if (queue.ended || isTouch(event)) return;
    onFirstInput();
    stage.focus({ preventScroll: true });
    event.preventDefault();
    if (buttonNameOf(event.button)) stage.setPointerCapture(event.pointerId);
    mouseButton("ButtonDown", event);
  });
  stage.addEventListener("pointermove", (event) => {
    if (isTouch(event)) return;
    const at = toStage({ x: event.clientX, y: event.clientY });
    queue.push({ kind: "PointerMove", x: at.x, y: at.y });
  });
  stage.addEventListener("pointerup", (event) => {
    if (!isTouch(event)) mouseButton("ButtonUp", event);
  });
}
