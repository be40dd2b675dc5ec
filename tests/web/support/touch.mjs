// Fingers on the page for its tests, through the DevTools protocol's touch events, and a
// player's aim by what the loupe shows.
import { places, runNative, settled } from "./karnolith.mjs";

// Fingers on `page`: down, move and up with lists of points (CSS pixels of the page).
export async function fingers(page) {
  const client = await page.context().newCDPSession(page);
  const points = (list) => list.map(([x, y], id) => ({ x, y, radiusX: 8, radiusY: 8, force: 1,
                                                       id: id + 1 }));
  const send = (type, list) => client.send("Input.dispatchTouchEvent",
                                          { type, touchPoints: points(list) });
  return {
    down: (...list) => send("touchStart", list),
    move: (...list) => send("touchMove", list),
    up: () => send("touchEnd", []),
    detach: () => client.detach(),
  };
}

// Resolves after `frames` animation frames of the page.
export function frames(page, count = 2) {
  return page.evaluate((n) => new Promise((resolve) => {
    const step = () => (n-- <= 0 ? resolve() : requestAnimationFrame(step));
    step();
  }), count);
}

// The loupe's hot spot (a mode pixel) once it has stopped moving.
export async function loupeHotSpot(page) {
  let last = null;
  for (let i = 0; i < 20; i++) {
    await frames(page, 1);
    const loupe = await page.evaluate(() => window.karnolith.loupe());
    const now = loupe.shown ? `${loupe.hotSpot.x},${loupe.hotSpot.y}` : null;
    if (now !== null && now === last) return loupe.hotSpot;
    last = now;
  }
  throw new Error("the loupe shows no steady pointer");
}

// The box of mode pixels of square (row, column) of a 14 x 16 VGA or EGA board, and the CSS
// pixels a mode pixel takes on the page (unzoomed).
export function squareBox(profile, row, column) {
  const f = places[profile].field;
  const x = f.x0 + f.pitchX * column;
  const y = f.y0 + f.pitchY * row;
  return { x0: x, y0: y, x1: x + f.pitchX - 1, y1: y + f.pitchY - 1 };
}

async function cssPerModePixel(page) {
  return page.evaluate(() => {
    const frame = window.karnolith.framebuffer();
    const box = document.getElementById("screen").getBoundingClientRect();
    return { x: box.width / frame.width, y: box.height / frame.height, left: box.left,
             top: box.top };
  });
}

// A finger put down `away` CSS pixels from square (row, column) at `angle`, slid onto it by
// what the loupe shows (as a player's eye would), then held for a mark or lifted at once.
// Returns the hot spot it was lifted on, to hold against the square.
export async function aimAndAct(page, profile, [row, column], { away, angle, hold }) {
  const box = squareBox(profile, row, column);
  const scale = await cssPerModePixel(page);
  const centre = { x: (box.x0 + box.x1 + 1) / 2, y: (box.y0 + box.y1 + 1) / 2 };
  let at = [scale.left + centre.x * scale.x + away * Math.cos(angle),
            scale.top + centre.y * scale.y + away * Math.sin(angle)];
  const finger = await fingers(page);
  await finger.down(at);
  let spot = await loupeHotSpot(page);
  const inside = (p) => p.x >= box.x0 + 1 && p.x <= box.x1 - 1 && p.y >= box.y0 + 1 &&
                        p.y <= box.y1 - 1;
  for (let tries = 0; tries < 8 && !inside(spot); tries++) {
    // Slide by what is left to go, in a few moves as a finger does.
    const to = [at[0] + (centre.x - spot.x) * scale.x, at[1] + (centre.y - spot.y) * scale.y];
    for (let step = 1; step <= 4; step++) {
      await finger.move([at[0] + (to[0] - at[0]) * step / 4, at[1] + (to[1] - at[1]) * step / 4]);
      await frames(page, 1);
    }
    at = to;
    spot = await loupeHotSpot(page);
  }
  if (hold) await page.waitForTimeout(550);
  await finger.up();
  await finger.detach();
  await settled(page);
  return { spot, box };
}

// The squares of a seeded game's board by what they hold, from the native program's saved
// game of it: { mines, gold, numbered, empty } lists of [row, column] (14 x 16, column by
// column); a numbered square touches a mine, so uncovering it opens nothing more.
export function boardOf(seed) {
  const v = places.v;
  const native = runNative({
    args: ["--seed", String(seed)],
    script: ["wait 0.5", `click left ${v.play.join(" ")}`, "wait 0.5",
             `click left ${v.save.join(" ")}`, "wait 0.5", "key F12"],
  });
  const lines = native.file("zr.tmp").toString("latin1").split("\r\n");
  const rows = Number(lines[5]);
  const columns = Number(lines[4]);
  const board = { mines: [], gold: [], numbered: [], empty: [] };
  for (let column = 0; column < columns; column++) {
    for (let row = 0; row < rows; row++) {
      const at = 7 + 4 * (column * rows + row);
      const mine = Number(lines[at]) !== 0;
      const gold = Number(lines[at + 3]) !== 0;
      const numbered = Number(lines[at + 2]) !== 0;
      const kind = mine ? board.mines : gold ? board.gold : numbered ? board.numbered : board.empty;
      kind.push([row, column]);
    }
  }
  return board;
}

// A small seeded random generator, so a test's choices repeat.
export function seededRandom(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state * 1664525 + 1013904223) >>> 0;
    return state / 2 ** 32;
  };
}
