// Shared by the page's tests: the page's window.karnolith, clicks in driver coordinates, and
// the native headless program that gives the expected pictures, traces and files.
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
export const nativeProgram =
  process.env.KARNOLITH_NATIVE ?? resolve(here, "../../../build/karnolith");

// --- the native headless program ------------------------------------------------------

// Runs build/karnolith headless in a fresh folder holding `files`; returns its status, trace
// and a reader of the files it left (null when missing).
export function runNative({ args = [], script, files = {} }) {
  const folder = mkdtempSync(join(tmpdir(), "karnolith-native-"));
  try {
    for (const [name, bytes] of Object.entries(files)) writeFileSync(join(folder, name), bytes);
    writeFileSync(join(folder, "s.txt"), script.join("\n") + "\n");
    let status = 0;
    try {
      execFileSync(nativeProgram,
                   ["--headless", "--script", "s.txt", "--trace", "trace.txt", ...args],
                   { cwd: folder, stdio: "pipe" });
    } catch (error) {
      status = error.status;
    }
    const left = {};
    for (const name of ["zr.def", "zr.tmp", "trace.txt", "screen.pgm", "screen.png"]) {
      const path = join(folder, name);
      if (existsSync(path)) left[name] = readFileSync(path);
    }
    return {
      status,
      trace: left["trace.txt"].toString().trim().split("\n"),
      file: (name) => left[name] ?? null,
      screen: left["screen.pgm"] ? pgm(left["screen.pgm"]) : null,
      picture: left["screen.png"] ?? null,
    };
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// A binary PGM (P5, maxval 255) as width, height and its bytes.
export function pgm(bytes) {
  const header = bytes.subarray(0, 40).toString("latin1").match(/^P5\s+(\d+)\s+(\d+)\s+255\s/);
  if (!header) throw new Error("not a P5 PGM of maxval 255");
  const width = Number(header[1]);
  const height = Number(header[2]);
  return { width, height, bytes: bytes.subarray(header[0].length) };
}

// --- the page ------------------------------------------------------------------------

export async function openGame(page, query = "") {
  await page.goto("./" + query);
  await settled(page);
}

export async function settled(page) {
  await page.evaluate(() => window.karnolith.settled());
}

// The attribute framebuffer of the active mode, as the page gives it.
export async function framebuffer(page) {
  const got = await page.evaluate(() => {
    const frame = window.karnolith.framebuffer();
    let text = "";
    for (let i = 0; i < frame.bytes.length; i += 8192) {
      text += String.fromCharCode.apply(null, frame.bytes.subarray(i, i + 8192));
    }
    return { width: frame.width, height: frame.height, mode: frame.mode, data: btoa(text) };
  });
  return { width: got.width, height: got.height, mode: got.mode,
           bytes: Buffer.from(got.data, "base64") };
}

// The page's position (CSS pixels) of the middle of the mode pixel under driver (x, y).
export async function pagePointOf(page, x, y) {
  return page.evaluate(([driverX, driverY]) => {
    const frame = window.karnolith.framebuffer();
    const box = document.getElementById("screen").getBoundingClientRect();
    const scaleX = frame.width === 320 ? 2 : 1;  // the CGA's driver x counts double
    const pixelX = Math.floor(driverX / scaleX);
    return {
      x: box.left + (pixelX + 0.5) * box.width / frame.width,
      y: box.top + (driverY + 0.5) * box.height / frame.height,
    };
  }, [x, y]);
}

export async function click(page, x, y, button = "left") {
  const at = await pagePointOf(page, x, y);
  await page.mouse.click(at.x, at.y, { button });
  await settled(page);
}

export async function press(page, ...keys) {
  for (const key of keys) {
    await page.keyboard.press(key);
    await settled(page);
  }
}

// The stored file, byte for byte (null when the page keeps none).
export async function storedFile(page, name) {
  const text = await page.evaluate((n) => localStorage.getItem("karnolith/" + n), name);
  return text === null ? null : Buffer.from(text, "latin1");
}

// The rows y0..y1 and columns x0..x1 (inclusive) of a framebuffer, for comparing a part of
// the screen (the field) where the clock makes the rest differ.
export function region(frame, x0, y0, x1, y1) {
  const rows = [];
  for (let y = y0; y <= y1; y++) {
    rows.push(frame.bytes.subarray(y * frame.width + x0, y * frame.width + x1 + 1));
  }
  return Buffer.concat(rows);
}

// Where things are, in driver coordinates, on the opening screen and the game screen of each
// profile (the game screen for the default 14 x 16 board).
export const places = {
  v: { play: [111, 236], load: [111, 350], saveSetUp: [287, 236], exit: [198, 441],
       rowsUp: [520, 190], save: [297, 27], boss: [297, 52], help: [351, 52],
       field: { x0: 168, y0: 87, pitchX: 19, pitchY: 19 } },
  e: { play: [111, 172], load: [111, 255], saveSetUp: [287, 172], exit: [198, 321],
       rowsUp: [520, 138], save: [297, 18], boss: [297, 36], help: [351, 36],
       field: { x0: 168, y0: 60, pitchX: 19, pitchY: 14 } },
  c: { play: [110, 98], load: [110, 146], rowsUp: [529, 76],
       field: { x0: 80, y0: 40, pitchX: 20, pitchY: 10, scaleX: 2 } },
};

// The driver coordinates of the middle of square (row, column).
export function squareCentre(profile, row, column) {
  const f = places[profile].field;
  const scale = f.scaleX ?? 1;
  return [Math.round(f.x0 * scale + f.pitchX * column + f.pitchX / 2 - 0.5),
          Math.round(f.y0 + f.pitchY * row + f.pitchY / 2 - 0.5)];
}

// The field's pixels (14 x 16 board) of a VGA, EGA or CGA framebuffer.
export function field(frame, profile) {
  const f = places[profile].field;
  const pixelPitch = f.pitchX / (f.scaleX ?? 1);
  return region(frame, f.x0, f.y0, f.x0 + pixelPitch * 16 - 1, f.y0 + f.pitchY * 14 - 1);
}
