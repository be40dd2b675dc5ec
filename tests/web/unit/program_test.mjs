// The program's command line from the address, its messages, its entry points.
import { test } from "node:test";
import assert from "node:assert/strict";
import { argumentsFromUrl, callWithBytes, programMessage } from "../../../web/page/program.js";

test("the address gives the command line's words", () => {
  const cases = [
    ["", ["--trace", "/dev/karnolith-trace", "--"]],
    ["?tail=c%20n", ["--trace", "/dev/karnolith-trace", "--", "c n"]],
    ["?seed=9&clock=12:00:00&tail=e", ["--trace", "/dev/karnolith-trace", "--seed", "9",
                                       "--clock", "12:00:00", "--", "e"]],
    ["?tail=--help", ["--trace", "/dev/karnolith-trace", "--", "--help"]],  // a tail, no option
  ];
  for (const [search, args] of cases) assert.deepEqual(argumentsFromUrl(search), args, search);
  assert.equal(programMessage("karnolith: invalid clock"), "invalid clock");
  assert.equal(programMessage("Try 'karnolith --help'"), null);
});

test("an entry point is called by the contract's name, and what it answers is freed", async () => {
  const heap = new Uint8Array(256);
  let next = 16;
  const freed = [];
  const module = {
    HEAPU8: heap,
    _malloc: (n) => ((next += n + 8), next - n - 8),
    _free: (at) => freed.push(at),
    _karnolith_judge_file: (name, bytes, length) => {
      const nameText = new TextDecoder().decode(heap.subarray(name, heap.indexOf(0, name)));
      const answer = new TextEncoder().encode(`accepted\t${nameText}\t${length}:${heap[bytes]}\0`);
      const at = module._malloc(answer.length);
      heap.set(answer, at);
      return at;
    },
  };
  const contract = { entryPoints: { judgeFile: "karnolith_judge_file" } };
  const said = await callWithBytes(Promise.resolve(module), Promise.resolve(contract), "judgeFile",
                                   "zr.tmp", new Uint8Array([42, 1, 2]));
  assert.equal(said, "accepted\tzr.tmp\t3:42");
  assert.equal(freed.length, 2);
  await assert.rejects(callWithBytes(Promise.resolve(module), Promise.resolve(contract),
                                     "renderGif", "", new Uint8Array()), /renderGif/);
});
