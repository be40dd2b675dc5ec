// What the page says that the picture cannot: the moments the program tells of (a save that
// worked, the exit screen waiting), its messages, and the end of the program: F12 and EXIT
// say so and offer to start again; Boss leaves nothing to see, as the screen is blank.

// The message line's words for a notice of the program (by its name); null: none.
export function noticeMessage(notice) {
  switch (notice) {
    case "SetupSaved":
      return { text: "Set-up saved", lasting: false };
    case "GameSaved":
      return { text: "Game saved", lasting: false };
    case "SavedGameLoaded":
      return { text: "Saved game loaded", lasting: false };
    case "ExitScreenWaiting":
      return { text: "Press a key, or tap, to leave", lasting: true };
    default:
      return null;
  }
}

// What the page shows at the end of the program, by its cause (the contract's name).
export function endingView(cause) {
  if (cause === "Boss") return { blank: true, panel: false };
  return { blank: false, panel: true };
}

// The message line: a notice fades after a while, a message stays until the next one.
export class MessageLine {
  constructor(element, fadeMs = 5000, setTimer = (fire, ms) => setTimeout(fire, ms),
              clearTimer = (timer) => clearTimeout(timer)) {
    this.element = element;
    this.fadeMs = fadeMs;
    this.setTimer = setTimer;
    this.clearTimer = clearTimer;
    this.timer = 0;
  }

  say(text, { lasting = true } = {}) {
    this.clearTimer(this.timer);
    this.element.textContent = text;
    if (!lasting) {
      this.timer = this.setTimer(() => {
        if (this.element.textContent === text) this.element.textContent = "";
      }, this.fadeMs);
    }
  }

  clear(text) {
    if (this.element.textContent === text) this.element.textContent = "";
  }
}

export function installEnding({ body, panel, again, line }) {
  again.href = location.href;
  let waitingToLeave = null;
  return {
    notify(notice) {
      const message = noticeMessage(notice);
      if (!message) return;
      line.say(message.text, message);
      if (notice === "ExitScreenWaiting") waitingToLeave = message.text;
    },
    tellPlayer(message) {
      line.say(message);  // as the program says it: "cannot write zr.tmp: ..."
    },
    programEnding(cause) {
      if (waitingToLeave) line.clear(waitingToLeave);
      const view = endingView(cause);
      if (view.blank) body.classList.add("blank");
      panel.hidden = !view.panel;
    },
  };
}
