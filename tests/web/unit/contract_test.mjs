// The page's events in the program's numbers, by the contract the program handed over.
import { test } from "node:test";
import assert from "node:assert/strict";
import { contractHolder, eventForProgram, modifierBits } from "../../../web/page/contract.js";

const contract = {
  eventKinds: { Key: 1, PointerMove: 2, ButtonDown: 3 },
  modifiers: { Shift: 1, Ctrl: 2, Alt: 4 },
  buttons: { Left: 1, Right: 2 },
};

test("names become the contract's numbers", () => {
  assert.deepEqual(eventForProgram({ kind: "Key", key: "a", code: "KeyA",
                                     modifiers: ["Shift", "Alt"] }, contract),
                   { kind: 1, x: undefined, y: undefined, buttons: 0, modifiers: 5,
                     touch: undefined, key: "a", code: "KeyA" });
  const down = eventForProgram({ kind: "ButtonDown", buttons: ["Right"], x: 3, y: 4, touch: true },
                               contract);
  assert.deepEqual([down.kind, down.buttons, down.x, down.y, down.touch], [3, 2, 3, 4, true]);
  assert.equal(modifierBits(["Meta"], contract), 0);  // a name the program does not know
});

test("an event kind the program does not know is an error, not a wrong number", () => {
  assert.throws(() => eventForProgram({ kind: "Gamepad" }, contract), /Gamepad/);
});

test("the holder resolves once the contract is handed over", async () => {
  const holder = contractHolder();
  assert.equal(holder.contract, null);
  holder.take(contract);
  assert.equal(await holder.ready, contract);
});
