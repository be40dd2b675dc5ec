// Fingers on the picture. One finger aims and plays: the pointer goes where it is (the loupe
// shows it unhidden), sliding moves it, lifting clicks where it is, holding still for 0.4 s
// (a ring closes) is a right click that marks; a tap without a slide clicks where it landed.
// Two fingers zoom and move the picture (zoom.js); one finger never scrolls or zooms.
import { pinchedView, TwoFingerTaps } from "./zoom.js";

export const kLongPressMs = 400;
export const kStillSlopCssPx = 6;  // a finger that moves less than this holds still

function distance(a, b) {
  return Math.hypot(a.x - b.x, a.y - b.y);
}

// One finger's aim, as decisions: each call returns what to do, in order:
//   { move: point }               the pointer goes to the point
//   { click: "Left" | "Right", at: point }
//   { ring: "start" | "done" | "hide", at: point }
// Points are CSS pixels of the page; times are milliseconds. `dueMs` is when `tick` must run.
export class FingerAim {
  constructor() {
    this.at = null;
  }

  get active() {
    return this.at !== null;
  }

  down(point, nowMs) {
    this.at = point;
    this.marked = false;
    this.rest(point, nowMs);
    return [{ move: point }, { ring: "start", at: point }];
  }

  rest(point, nowMs) {
    this.restAt = point;
    this.dueMs = nowMs + kLongPressMs;
  }

  move(point, nowMs) {
    if (!this.active) return [];
    this.at = point;
    const actions = [{ move: point }];
    if (!this.marked && distance(point, this.restAt) > kStillSlopCssPx) {
      this.rest(point, nowMs);  // the hold counts again from where it slid to
      actions.push({ ring: "start", at: point });
    }
    return actions;
  }

  tick(nowMs) {
    if (!this.active || this.marked || nowMs < this.dueMs) return [];
    this.marked = true;
    this.dueMs = null;
    return [{ ring: "done", at: this.at }, { click: "Right", at: this.at }];
  }

  up(nowMs) {
    if (!this.active) return [];
    const actions = this.tick(nowMs);
    if (!this.marked) actions.push({ click: "Left", at: this.at });
    this.at = null;
    this.dueMs = null;
    return [...actions, { ring: "hide", at: null }];
  }

  cancel() {
    if (!this.active) return [];
    this.at = null;
    this.dueMs = null;
    return [{ ring: "hide", at: null }];
  }
}

// The fingers on `stage`, as pointer events: one finger through FingerAim into the queue (at
// the stage's device pixels, `toStage`), two through the zoom (`view` and `setView`).
export function installFingers({ stage, queue, cue, loupe, toStage, stagePoint, view, setView,
                                 layout, isTouch, onFirstInput }) {
  const aim = new FingerAim();
  const fingers = new Map();  // pointerId -> the point (CSS pixels of the stage)
  let timer = 0;
  let pinch = null;
  const taps = new TwoFingerTaps();

  const showCue = (action) => {
    if (action.ring === "hide") {
      cue.hidden = true;
      return;
    }
    const at = stagePoint(action.at);
    cue.hidden = false;
    cue.className = action.ring === "done" ? "done" : "";
    cue.style.left = at.x + "px";
    cue.style.top = at.y + "px";
    if (action.ring === "start") {
      cue.style.animation = "none";
      void cue.offsetWidth;  // restart the ring's animation
      cue.style.animation = "";
    }
  };

  const act = (actions) => {
    for (const action of actions) {
      if (action.move) {
        const at = toStage(action.move);
        queue.push({ kind: "PointerMove", x: at.x, y: at.y });
        loupe.follow(stagePoint(action.move));
      } else if (action.click) {
        const at = toStage(action.at);
        const click = { buttons: [action.click], x: at.x, y: at.y, touch: true };
        queue.push({ kind: "ButtonDown", ...click });
        queue.push({ kind: "ButtonUp", ...click });
      } else if (action.ring) {
        showCue(action);
      }
    }
    clearTimeout(timer);
    if (aim.active && aim.dueMs !== null) {
      timer = setTimeout(() => act(aim.tick(performance.now())), aim.dueMs - performance.now());
    }
    if (!aim.active) loupe.hide();
  };

  const pointOf = (event) => ({ x: event.clientX, y: event.clientY });

  const startPinch = () => {
    act(aim.cancel());  // the first finger's aim does nothing: two fingers zoom
    const points = [...fingers.values()];
    pinch = { start: points, view: view(), startMs: performance.now(), moved: 0 };
  };

  stage.addEventListener("pointerdown", (event) => {
    if (queue.ended || !isTouch(event)) return;
    onFirstInput();
    stage.focus({ preventScroll: true });
    event.preventDefault();
    fingers.set(event.pointerId, pointOf(event));
    if (fingers.size === 1 && !pinch) {
      act(aim.down(pointOf(event), performance.now()));
    } else if (fingers.size === 2) {
      startPinch();
    }
  });

  stage.addEventListener("pointermove", (event) => {
    if (!isTouch(event) || !fingers.has(event.pointerId)) return;
    fingers.set(event.pointerId, pointOf(event));
    if (pinch && fingers.size === 2) {
      const points = [...fingers.values()];
      const { picture, stage: size } = layout();
      const toStagePoints = (pair) => pair.map(stagePoint);
      setView(pinchedView(pinch.view, toStagePoints(pinch.start), toStagePoints(points), picture,
                          size));
      pinch.moved = Math.max(pinch.moved, ...points.map((p, i) => distance(p, pinch.start[i])));
    } else if (!pinch) {
      act(aim.move(pointOf(event), performance.now()));
    }
  });

  const lifted = (event, cancelled) => {
    if (!isTouch(event) || !fingers.has(event.pointerId)) return;
    fingers.delete(event.pointerId);
    if (pinch) {
      if (fingers.size === 0) {
        if (taps.tap(pinch.startMs, performance.now(), pinch.moved)) setView(null);
        pinch = null;
      }
      return;
    }
    act(cancelled ? aim.cancel() : aim.up(performance.now()));
  };
  stage.addEventListener("pointerup", (event) => lifted(event, false));
  stage.addEventListener("pointercancel", (event) => lifted(event, true));
  // No scrolling or zooming of the page by a finger on the game (Safari ignores touch-action).
  stage.addEventListener("touchstart", (event) => event.preventDefault(), { passive: false });
  stage.addEventListener("touchmove", (event) => event.preventDefault(), { passive: false });
  return aim;
}
