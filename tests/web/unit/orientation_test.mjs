// A phone held upright is offered full screen in landscape, or told how to turn.
import { test } from "node:test";
import assert from "node:assert/strict";
import { kTurnHint, landscapeOffer } from "../../../web/page/orientation.js";

test("what a phone upright is offered", () => {
  const phone = { phone: true, portrait: true, fullScreen: false, canFullScreen: true,
                  canLock: true };
  const cases = [
    [phone, { offer: "Full screen, landscape", hint: null }],
    [{ ...phone, canLock: false }, { offer: null, hint: kTurnHint }],
    [{ ...phone, canFullScreen: false }, { offer: null, hint: kTurnHint }],
    [{ ...phone, portrait: false }, { offer: null, hint: null }],
    [{ ...phone, fullScreen: true }, { offer: null, hint: null }],
    [{ ...phone, phone: false }, { offer: null, hint: null }],  // a desktop's tall window
  ];
  for (const [given, offered] of cases) assert.deepEqual(landscapeOffer(given), offered);
});
