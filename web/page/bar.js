// The bar under the picture and the panels above it: the page's buttons, and the place where
// a module puts buttons and panels of its own (a group of the bar, a panel under the picture).

// Wires the button `id` to `action`; the button gives the focus back to the game.
export function barButton(id, action) {
  const element = document.getElementById(id);
  element.addEventListener("click", () => {
    element.blur();
    action();
  });
  return element;
}

// A new button in the bar's group `groupId` (made after the file buttons when missing).
export function addBarButton(groupId, { id, label, action }) {
  let group = document.getElementById(groupId);
  if (!group) {
    group = document.createElement("span");
    group.className = "group";
    group.id = groupId;
    document.getElementById("message").before(group);
  }
  const element = document.createElement("button");
  element.type = "button";
  element.id = id;
  element.tabIndex = -1;
  element.textContent = label;
  group.append(element);
  return barButton(id, action);
}

// A new panel under the picture, with its heading; the panel's element, to fill.
export function addPanel({ id, title }) {
  const panel = document.createElement("section");
  panel.id = id;
  panel.className = "panel";
  const heading = document.createElement("h2");
  heading.textContent = title;
  panel.append(heading);
  document.getElementById("panels").append(panel);
  return panel;
}
