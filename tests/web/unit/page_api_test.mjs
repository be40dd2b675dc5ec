// window.karnolith: the framebuffer as a copy of the mode's bytes, the trace as a copy, and
// settled() waiting until the program has handled the queue or has ended.
import { test } from "node:test";
import assert from "node:assert/strict";
import { pageApi } from "../../../web/page/page_api.js";

function apiWith({ frame = null, quiet = () => false, ended = () => false, trace = [] } = {}) {
  return pageApi({ picture: { firstFrameMs: null, presents: 0 }, framebuffer: () => frame,
                   queue: { quiet }, trace, exitStatus: Promise.resolve(0), ended,
                   loupe: { state: () => ({ shown: false }) }, view: () => ({ scale: 1 }),
                   args: [] });
}

test("the framebuffer is the mode's bytes, copied out of the heap; none before the first", () => {
  assert.equal(apiWith().framebuffer(), null);
  const heap = new Uint8Array(32).map((_, i) => i);
  const frame = apiWith({ frame: { heap, address: 4, width: 3, height: 2, mode: 0x12 } })
    .framebuffer();
  assert.deepEqual([frame.width, frame.height, frame.mode], [3, 2, 0x12]);
  assert.deepEqual([...frame.bytes], [4, 5, 6, 7, 8, 9]);
  heap[4] = 99;  // the program draws on
  assert.equal(frame.bytes[0], 4);
});

test("the trace is handed out as a copy", () => {
  const trace = ["mode 12h"];
  const given = apiWith({ trace }).trace();
  given.push("end");
  assert.deepEqual(trace, ["mode 12h"]);
});

test("settled resolves once the queue has been quiet for 60 ms, or the program has ended",
     async () => {
  const asked = [];
  let quietAfter = 3;
  await apiWith({ quiet: (ms) => (asked.push(ms), --quietAfter <= 0) }).settled();
  assert.deepEqual(asked, [60, 60, 60]);
  let ended = false;
  const settled = apiWith({ ended: () => ended }).settled();
  setTimeout(() => (ended = true), 30);
  await settled;
});
