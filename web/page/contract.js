// The page's contract: the names and numbers the program hands over when it starts (its event
// kinds, modifier and button bits, named keys, files, entry points, what its file calls
// answer). The page writes none of those numbers itself; its modules use the names.

// Holds the contract once the program has handed it; `ready` resolves with it.
export function contractHolder() {
  let give;
  const holder = {
    contract: null,
    ready: new Promise((resolve) => (give = resolve)),
    take(contract) {
      holder.contract = contract;
      give(contract);
    },
  };
  return holder;
}

// The bits of the modifier names ["Shift", "Alt"] by the contract's table.
export function modifierBits(names, contract) {
  let bits = 0;
  for (const name of names || []) bits |= contract.modifiers[name] || 0;
  return bits;
}

// An event of the page's queue (its kind and modifiers by name, its buttons by name) as the
// program takes it: the same fields with the contract's numbers.
export function eventForProgram(event, contract) {
  const kind = contract.eventKinds[event.kind];
  if (!kind) throw new Error("the program knows no event " + event.kind);
  let buttons = 0;
  for (const name of event.buttons || []) buttons |= contract.buttons[name] || 0;
  return {
    kind,
    x: event.x,
    y: event.y,
    buttons,
    modifiers: modifierBits(event.modifiers, contract),
    touch: event.touch,
    ...("value" in event && { pressed: event.pressed, value: event.value }),  // a controller's
    key: event.key,
    code: event.code,
  };
}
