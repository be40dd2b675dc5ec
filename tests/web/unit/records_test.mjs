// The records' panel: the program's rows as a table, a line when there are none or when the
// stored records cannot be read.
import { test } from "node:test";
import assert from "node:assert/strict";
import { recordsView } from "../../../web/page/records.js";

test("the rows under their headings, a board without a best time with a dash", () => {
  assert.deepEqual(recordsView({ boards: [["4 × 6, 3 mines, 2 gold bars", "3", "1", "0:02"],
                                          ["14 × 16, 35 mines, 10 gold bars", "1", "0", "-"]],
                                 problem: "" }).table,
                   [["Board", "Won", "Lost", "Best"], ["4 × 6, 3 mines, 2 gold bars", "3", "1", "0:02"],
                    ["14 × 16, 35 mines, 10 gold bars", "1", "0", "—"]]);
});

test("none yet, or records that cannot be read, are a line", () => {
  assert.deepEqual(recordsView({ boards: [], problem: "" }),
                   { table: null, line: "No games recorded yet." });
  assert.deepEqual(recordsView({ boards: [], problem: "line 2: the games lost 'one' are no number" }),
                   { table: null,
                     line: "The records cannot be read: line 2: the games lost 'one' are no number; " +
                           "they are left as they are." });
});
