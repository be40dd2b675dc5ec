// The files in the browser: bytes kept as characters, the previous copy, what the page says.
import { test } from "node:test";
import assert from "node:assert/strict";
import { broughtFileMessage, bytesOfText, describeNonByte, nonByteIn, parseVerdict, Shelf,
         textOfBytes } from "../../../web/page/files.js";

const files = { setup: "zr.def", savedGame: "zr.tmp" };

// A Storage that refuses to hold more than `room` characters in all.
function storage(room = Infinity) {
  const items = new Map();
  return {
    items,
    getItem: (key) => (items.has(key) ? items.get(key) : null),
    setItem(key, value) {
      let used = value.length;
      for (const [k, v] of items) if (k !== key) used += v.length;
      if (used > room) throw Object.assign(new Error("full"), { name: "QuotaExceededError" });
      items.set(key, String(value));
    },
    removeItem: (key) => items.delete(key),
  };
}

test("every byte is one character and back; a character above U+00FF is found", () => {
  const bytes = new Uint8Array(20000).map((_, i) => (i * 7) & 255);
  assert.deepEqual(bytesOfText(textOfBytes(bytes)), bytes);
  assert.equal(nonByteIn("ab\u00ffc"), null);
  const found = nonByteIn("ab\u0141c");
  assert.deepEqual(found, { code: 0x141, index: 2 });
  assert.match(describeNonByte(found), /U\+0141, character 3/);
});

test("a replaced file becomes the previous copy; putting it back swaps the two", () => {
  const kept = storage();
  const shelf = new Shelf(() => kept);
  assert.equal(shelf.replace("zr.tmp", "one"), null);
  assert.equal(shelf.previous(), null);  // nothing was replaced
  assert.equal(shelf.replace("zr.tmp", "two"), null);
  assert.deepEqual(shelf.previous(), { name: "zr.tmp", text: "one" });
  assert.equal(shelf.replace("zr.tmp", "two"), null);  // the same again keeps the previous
  assert.deepEqual(shelf.previous(), { name: "zr.tmp", text: "one" });
  assert.match(shelf.putBackPrevious(), /back in place; the one it replaced is now the previous/);
  assert.equal(shelf.text("zr.tmp"), "one");
  assert.deepEqual(shelf.previous(), { name: "zr.tmp", text: "two" });
});

test("a full storage refuses the file and changes nothing", () => {
  const kept = storage(10);
  const shelf = new Shelf(() => kept);
  assert.equal(shelf.replace("zr.tmp", "12345"), null);
  assert.match(shelf.replace("zr.tmp", "123456789"), /full \(QuotaExceededError\)/);
  assert.equal(shelf.text("zr.tmp"), "12345");
  assert.equal(shelf.previous(), null);
  const none = new Shelf(() => { throw new Error("denied"); });
  assert.equal(none.text("zr.tmp"), null);
  assert.equal(none.keep("zr.tmp", "x"), "the browser keeps no files for this page");
});

test("what the page says of a file brought to it", () => {
  const accepted = (name, detail) => ({ accepted: true, name, detail });
  const cases = [
    [["zr.tmp", accepted("zr.tmp", "VGA EGA CGA"), null, false, null],
     "zr.tmp is in place: Load Previous Game plays it."],
    [["zr (1).tmp", accepted("zr.tmp", "VGA EGA"), "old", false, null],
     "zr.tmp is in place: Load Previous Game plays it in VGA and EGA. The one it replaced is " +
     "kept as the previous zr.tmp."],
    [["ZR.DEF", accepted("zr.def", ""), "same", true, null],
     "zr.def is in place: it sets the options when the game starts again."],
    [["photo.png", { accepted: false, name: "", detail: "it is no saved game" }, null, false, null],
     "photo.png was not kept: it is no saved game."],
    [["x.tmp", { accepted: false, name: "zr.tmp", detail: "line 7: no number" }, "old", false,
      null], "x.tmp was not kept as zr.tmp: line 7: no number. The stored zr.tmp stays."],
    [["zr.tmp", accepted("zr.tmp", "VGA EGA CGA"), "old", false, "the storage is full"],
     "zr.tmp was not kept: the storage is full. The stored zr.tmp stays."],
  ];
  for (const [args, said] of cases) assert.equal(broughtFileMessage(...args, files), said);
  assert.deepEqual(parseVerdict("refused\t\tit is empty"),
                   { accepted: false, name: "", detail: "it is empty" });
});
