// The player's records in a panel under the picture: the program keeps them (the same text the
// window keeps in a file, stored here beside zr.def and zr.tmp) and hands the panel its rows;
// after a game, what the player is told of it goes to the message line.

// The panel's content: a table of the boards, a line when there is none, or why the stored
// records cannot be read. `panel` is { boards: [[board, won, lost, best]], problem }.
export function recordsView(panel) {
  if (panel.problem) {
    return { table: null, line: "The records cannot be read: " + panel.problem +
                                "; they are left as they are." };
  }
  if (!panel.boards.length) return { table: null, line: "No games recorded yet." };
  return {
    table: [["Board", "Won", "Lost", "Best"],
            ...panel.boards.map(([board, won, lost, best]) => [board, won, lost,
                                                               best === "-" ? "—" : best])],
    line: null,
  };
}

// The panel is there only while there is something to show: a page that has kept no game yet
// looks as it always did.
export function installRecords({ addPanel, say }) {
  let panel = null;
  let body = null;
  return {
    show(given, note) {
      const view = recordsView(given);
      if (!view.table && !given.problem) {
        if (panel) panel.remove();
        panel = null;
      } else {
        if (!panel) {
          panel = addPanel({ id: "records", title: "Records" });
          body = document.createElement("div");
          panel.append(body);
        }
        body.replaceChildren(view.table ? tableOf(view.table) : lineOf(view.line));
      }
      if (note) say(note, { lasting: false });
    },
  };
}

function tableOf(rows) {
  const table = document.createElement("table");
  rows.forEach((cells, row) => {
    const line = table.insertRow();
    for (const text of cells) {
      const cell = document.createElement(row === 0 ? "th" : "td");
      cell.textContent = text;
      line.append(cell);
    }
  });
  return table;
}

function lineOf(text) {
  const line = document.createElement("p");
  line.textContent = text;
  return line;
}
