// The page's replays: the session's input kept by the program as a recording (the script
// --record writes), downloaded to play in the desktop program or made into an animated GIF by
// the program's own renderer; a recording brought to the page (dropped, or by Load a file) is
// watched in the game's place, steered by the viewer's keys or by the buttons shown meanwhile.

export const recordingName = "karnolith-replay.txt";
export const gifName = "karnolith-replay.gif";

// A recording opens with the command line that replays it.
const recordingStart = new TextEncoder().encode("# karnolith ");

export function isRecording(bytes) {
  if (bytes.length < recordingStart.length) return false;
  return recordingStart.every((byte, index) => bytes[index] === byte);
}

// The keys of the viewer (as the program reads them while a replay runs), for the buttons.
export const viewerButtons = [
  { id: "replay-pause", label: "Pause / go on", key: " ", code: "Space" },
  { id: "replay-step", label: "Next input", key: "ArrowRight", code: "ArrowRight" },
  { id: "replay-slower", label: "Slower", key: "-", code: "Minus" },
  { id: "replay-faster", label: "Faster", key: "+", code: "Equal" },
  { id: "replay-again", label: "From the start", key: "Home", code: "Home" },
  { id: "replay-leave", label: "Leave the replay", key: "Escape", code: "Escape" },
];

// What the message line says of a watch the program answered.
export function watchMessage(name, answer) {
  if (!answer.accepted) return name + " cannot be watched: " + answer.reason;
  return "Watching " + name + ": Space pauses, → steps to the next input, + and − change the " +
         "speed, Home starts again, Esc leaves.";
}

export function sizeText(bytes) {
  return bytes < 1024 ? bytes + " bytes" : Math.round(bytes / 1024) + " KB";
}

// `replays()` resolves with the program's Module.replays; `addButton(group, spec)` adds a bar
// button; `download(name, type, bytes)` offers a file; `say` writes the message line; `queue`
// takes the buttons' keys; `setTitle` shows the replay's status (none: the page's own title).
export function installReplays({ replays, addButton, download, say, queue, setTitle,
                                 afterPaint = () => new Promise((done) => setTimeout(done, 0)) }) {
  const recorded = async () => {
    const program = await replays();
    const text = program ? program.recording() : "";
    if (!text) say("Nothing is recorded yet: the recording starts with the game.");
    return text ? { program, text } : null;
  };

  addButton("replay-buttons", {
    id: "download-replay",
    label: "Download replay",
    action: async () => {
      const found = await recorded();
      if (found) download(recordingName, "text/plain", new TextEncoder().encode(found.text));
    },
  });
  addButton("replay-buttons", {
    id: "save-gif",
    label: "Save as GIF",
    action: async () => {
      const found = await recorded();
      if (!found) return;
      say("Making " + gifName + "…");
      await afterPaint();  // the message shows before the program renders
      let gif;
      try {
        gif = found.program.gif(found.text);
      } catch (error) {
        return say(gifName + " could not be made: " + error.message);
      }
      download(gifName, "image/gif", gif);
      say("Saved " + gifName + " (" + sizeText(gif.length) + ").");
    },
  });

  const controls = viewerButtons.map((button) =>
    addButton("replay-controls", {
      id: button.id,
      label: button.label,
      action: () => queue.push({ kind: "Key", key: button.key, code: button.code, modifiers: [] }),
    }));
  const showControls = (shown) => {
    for (const control of controls) control.parentElement.hidden = !shown;
  };
  showControls(false);

  return {
    // Takes a brought file when it is a recording, to watch; false leaves it to the files.
    claim: async (name, bytes) => {
      if (!isRecording(bytes)) return false;
      const program = await replays();
      say(program ? watchMessage(name, program.watch(bytes))
                  : name + " cannot be watched: the game has not started.");
      return true;
    },
    // The program's status of the replay it shows ("Replay 0:42 / 2:31 · 1×"); "" when over.
    replayStatus: (status) => {
      setTitle(status);
      showControls(status !== "");
    },
  };
}
