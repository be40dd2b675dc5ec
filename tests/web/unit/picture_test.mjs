// Which rows of the page's canvas a picture draws again.
import { test } from "node:test";
import assert from "node:assert/strict";
import { rowsToRedraw } from "../../../web/page/picture.js";

test("a band of changed rows is drawn at the canvas's whole factor; a new place, all", () => {
  assert.deepEqual(rowsToRedraw(false, 10, 4, 480, 960),
                   { sourceRow: 10, sourceRows: 4, row: 20, rows: 8 });
  assert.deepEqual(rowsToRedraw(true, 10, 4, 350, 1050),
                   { sourceRow: 0, sourceRows: 350, row: 0, rows: 1050 });
  assert.equal(rowsToRedraw(false, 0, 0, 480, 960), null);
});
