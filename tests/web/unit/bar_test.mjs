// The bar: a module's buttons go into a group of their own (made before the message line when
// missing), its panels under the picture; a button gives the focus back before it acts.
import { test } from "node:test";
import assert from "node:assert/strict";
import { addBarButton, addPanel } from "../../../web/page/bar.js";

// Just enough of a document for the bar: elements with ids, children and click listeners.
function fakeDocument() {
  const byId = new Map();
  const make = (tag) => {
    const element = {
      tag, children: [], listeners: {}, blurred: 0, parent: null,
      set id(value) { this._id = value; byId.set(value, element); },
      get id() { return this._id; },
      append(...children) {
        for (const child of children) {
          child.parent = element;
          element.children.push(child);
        }
      },
      before(sibling) {
        const siblings = element.parent.children;
        sibling.parent = element.parent;
        siblings.splice(siblings.indexOf(element), 0, sibling);
      },
      addEventListener(type, listener) { element.listeners[type] = listener; },
      blur() { element.blurred++; },
    };
    return element;
  };
  const document = { createElement: make, getElementById: (id) => byId.get(id) ?? null };
  const bar = make("nav");
  const message = make("output");
  message.id = "message";
  bar.append(message);
  const panels = make("div");
  panels.id = "panels";
  return { document, bar, panels };
}

test("buttons of one group share it, made once, before the message line", () => {
  const { document, bar } = fakeDocument();
  globalThis.document = document;
  const pressed = [];
  const first = addBarButton("records", { id: "show", label: "Records",
                                          action: () => pressed.push("show") });
  addBarButton("records", { id: "clear", label: "Clear", action: () => pressed.push("clear") });
  assert.deepEqual(bar.children.map((c) => c.id), ["records", "message"]);
  assert.deepEqual(document.getElementById("records").children.map((c) => c.textContent),
                   ["Records", "Clear"]);
  assert.equal(first.type, "button");
  assert.equal(first.tabIndex, -1);  // the keys stay the game's
  first.listeners.click();
  assert.deepEqual([first.blurred, pressed], [1, ["show"]]);
  delete globalThis.document;
});

test("a panel goes under the picture with its heading", () => {
  const { document, panels } = fakeDocument();
  globalThis.document = document;
  const panel = addPanel({ id: "records-panel", title: "Records" });
  assert.equal(panels.children[0], panel);
  assert.deepEqual([panel.className, panel.children[0].tag, panel.children[0].textContent],
                   ["panel", "h2", "Records"]);
  delete globalThis.document;
});
