// The program's files in the browser (local storage, one character a byte, byte for byte),
// their downloads, and the files the player brings: judged by the program's own readers
// (its entry point "judgeFile") before they replace anything; the stored file a good one
// replaces is kept as the page's one previous copy, to download or put back. The files' names
// come from the contract ("files": setup, savedGame).

const kStorePrefix = "karnolith/";
const kPreviousName = "previous-name";
const kPreviousText = "previous";

// --- bytes as the browser keeps them -------------------------------------------------------

// The first character of `text` that is no byte: { code, index }, or null. (A stored text with
// a character above U+00FF is no file of bytes: it is refused, never cut.)
export function nonByteIn(text) {
  for (let i = 0; i < text.length; i++) {
    if (text.charCodeAt(i) > 255) return { code: text.charCodeAt(i), index: i };
  }
  return null;
}

export function describeNonByte(found) {
  const code = found.code.toString(16).toUpperCase().padStart(4, "0");
  return "the browser holds it as text with a character that is no byte (U+" + code +
         ", character " + (found.index + 1) + ")";
}

export function bytesOfText(text) {
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
  return bytes;
}

export function textOfBytes(bytes) {
  let text = "";
  for (let i = 0; i < bytes.length; i += 8192) {
    text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
  }
  return text;
}

// The program's answer of its judgeFile entry point: "accepted" or "refused", a tab, the file
// it stands for (or nothing), a tab, the profiles that play a saved game or the reason.
export function parseVerdict(answer) {
  const [verdict, name, detail] = answer.split("\t");
  return { accepted: verdict === "accepted", name, detail };
}

// --- the shelf: the stored files and the previous copy -------------------------------------

export class Shelf {
  constructor(storage) {
    this.storage = storage;  // () => a Storage (localStorage), which may throw
  }

  text(name) {
    try {
      return this.storage().getItem(kStorePrefix + name);
    } catch (error) {
      return null;  // a browser that keeps nothing: an empty folder
    }
  }

  // Keeps `text` under `key`; nothing, or why the browser would not keep it.
  keep(key, text) {
    try {
      this.storage().setItem(kStorePrefix + key, text);
      return null;
    } catch (error) {
      return error && error.name === "QuotaExceededError"
        ? "the browser's storage for this page is full (QuotaExceededError)"
        : "the browser keeps no files for this page";
    }
  }

  forget(key) {
    try {
      this.storage().removeItem(kStorePrefix + key);
    } catch (error) {
      // nothing is kept anyway
    }
  }

  previous() {
    const name = this.text(kPreviousName);
    const text = this.text(kPreviousText);
    return name !== null && text !== null ? { name, text } : null;
  }

  keepPrevious(copy) {
    this.forget(kPreviousName);
    this.forget(kPreviousText);
    if (!copy) return null;
    const refusal = this.keep(kPreviousText, copy.text) || this.keep(kPreviousName, copy.name);
    if (refusal) this.forget(kPreviousText);
    return refusal;
  }

  // `text` in the place of `name`, the file it replaces kept as the previous one; nothing, or
  // why not (then nothing has changed).
  replace(name, text) {
    const stored = this.text(name);
    const before = this.previous();
    const replaced = stored !== null && stored !== text ? { name, text: stored } : before;
    const refusal = this.keepPrevious(replaced) || this.keep(name, text);
    if (refusal) {
      this.keepPrevious(before);
      if (stored !== null) this.keep(name, stored);
    }
    return refusal;
  }

  // The previous copy back in its place, the one there becoming the previous; what to say.
  putBackPrevious() {
    const previous = this.previous();
    if (!previous) return null;
    const current = this.text(previous.name);
    const swapped = current !== null ? { name: previous.name, text: current } : null;
    const refusal = this.keepPrevious(swapped) || this.keep(previous.name, previous.text);
    if (refusal) {
      this.keepPrevious(previous);
      if (current !== null) this.keep(previous.name, current);
      return "The previous " + previous.name + " was not put back: " + refusal + ".";
    }
    return "The previous " + previous.name + " is back in place" + (swapped
      ? "; the one it replaced is now the previous " + previous.name + "." : ".");
  }
}

// What the page says of the file `fileName` the program's readers judged `verdict`, once the
// shelf did (`refusal`: why it could not keep it) or was not asked (refused by the readers).
// `stored` is the text it replaced (or null), `files` the contract's names.
export function broughtFileMessage(fileName, verdict, stored, sameAsStored, refusal, files) {
  const name = verdict.name;
  const subject = fileName.toLowerCase() === name ? name : fileName;
  const notKept = subject + " was not kept" + (subject === name || !name ? "" : " as " + name) +
                  ": ";
  const stays = stored !== null ? " The stored " + name + " stays." : "";
  if (!verdict.accepted) return notKept + verdict.detail + "." + stays;
  if (refusal) return notKept + refusal + "." + stays;
  let placed = name === files.savedGame
    ? name + " is in place: Load Previous Game plays it"
    : name + " is in place: it sets the options when the game starts again";
  const profiles = verdict.detail.split(" ");
  if (name === files.savedGame && profiles.length < 3) placed += " in " + profiles.join(" and ");
  return placed + "." + (stored !== null && !sameAsStored
    ? " The one it replaced is kept as the previous " + name + "." : "");
}

// --- the page's side ------------------------------------------------------------------------

export function download(name, type, bytes) {
  const url = URL.createObjectURL(new Blob([bytes], { type }));
  const link = document.createElement("a");
  link.href = url;
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 10000);
}

// The files' buttons and calls: `judge(fileName, bytes)` asks the program's readers; `say`
// writes the message line; `contract` resolves with the program's contract; `claim(fileName,
// bytes)`, when given, resolves true for a brought file another module takes instead.
export function installFiles({ shelf, judge, say, contract, button, element, claim }) {
  let files = null;

  const downloadStored = (name, text) => {
    const found = text === null ? null : nonByteIn(text);
    if (found) return say(name + " cannot be downloaded: " + describeNonByte(found) + ".");
    if (text !== null) download(name, "application/octet-stream", bytesOfText(text));
  };

  const showButtons = () => {
    if (files) {
      element("download-tmp").disabled = shelf.text(files.savedGame) === null;
      element("download-def").disabled = shelf.text(files.setup) === null;
    }
    const previous = shelf.previous();
    element("previous").hidden = !previous;
    if (!previous) return;
    element("download-previous").textContent = "Download previous " + previous.name;
    element("restore-previous").textContent = "Put back previous " + previous.name;
  };

  const takeFile = async (file) => {
    let bytes;
    try {
      bytes = new Uint8Array(await file.arrayBuffer());
    } catch (error) {
      return say(file.name + " cannot be read: " + error.message);
    }
    if (claim && (await claim(file.name, bytes))) return;
    const verdict = await judge(file.name, bytes);
    const stored = verdict.name ? shelf.text(verdict.name) : null;
    const text = textOfBytes(bytes);
    const refusal = verdict.accepted ? shelf.replace(verdict.name, text) : null;
    showButtons();
    say(broughtFileMessage(file.name, verdict, stored, stored === text, refusal, files));
  };

  contract.then((given) => {
    files = given.files;
    element("download-tmp").textContent = "Download " + files.savedGame;
    element("download-def").textContent = "Download " + files.setup;
    showButtons();
  });
  button("download-tmp", () => files && downloadStored(files.savedGame, shelf.text(files.savedGame)));
  button("download-def", () => files && downloadStored(files.setup, shelf.text(files.setup)));
  button("download-previous", () => {
    const previous = shelf.previous();
    if (previous) downloadStored(previous.name, previous.text);
  });
  button("restore-previous", () => {
    const said = shelf.putBackPrevious();
    if (said) say(said);
    showButtons();
  });
  const chooser = element("upload-file");
  button("upload", () => chooser.click());
  chooser.addEventListener("change", () => {
    if (chooser.files.length) takeFile(chooser.files[0]);
    chooser.value = "";
  });
  document.addEventListener("dragover", (event) => {
    event.preventDefault();
    document.body.classList.add("dropping");
  });
  document.addEventListener("dragleave", () => document.body.classList.remove("dropping"));
  document.addEventListener("drop", (event) => {
    event.preventDefault();
    document.body.classList.remove("dropping");
    const file = event.dataTransfer.files[0];
    if (file) takeFile(file);
  });
  window.addEventListener("storage", showButtons);  // another tab saved
  showButtons();

  // The program's calls (Module.page) for its files.
  return {
    storedSize: (name, answers) => {
      const text = shelf.text(name);
      if (text === null) return answers.NoSuchFile;
      return nonByteIn(text) ? answers.NotBytes : text.length;
    },
    storedNonByte: (name) => nonByteIn(shelf.text(name) || ""),
    storedBytes: (name) => bytesOfText(shelf.text(name) || ""),
    store: (name, bytes, outcomes) => {
      const refusal = shelf.keep(name, textOfBytes(bytes));
      showButtons();
      if (!refusal) return outcomes.Kept;
      return refusal.includes("full") ? outcomes.StorageFull : outcomes.NoStorage;
    },
    download,
  };
}
