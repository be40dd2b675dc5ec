// The page around the game: starts the program with the URL's options, queues the player's
// input for it, shows its pictures, plays its beep, keeps its files and says when it ended.
// The program only ever drains the queue at its own reads; nothing here calls into it.
"use strict";

(function () {
  const stage = document.getElementById("stage");
  const canvas = document.getElementById("screen");
  const context = canvas.getContext("2d", { alpha: false });
  const modeCanvas = document.createElement("canvas");  // the picture at the mode's own size
  const modeContext = modeCanvas.getContext("2d", { alpha: false });
  const cue = document.getElementById("touch-cue");
  const message = document.getElementById("message");

  const kStorePrefix = "karnolith/";
  const kLongPressMs = 400;
  const kTapSlopCssPx = 12;
  const Kind = { Key: 1, Move: 2, Down: 3, Up: 4, Stage: 5, Wake: 6, ReleaseAll: 7 };

  // --- the command line, from the URL: ?tail=c%20n&seed=N&clock=HH:MM:SS --------------
  function argumentsFromUrl(search) {
    const query = new URLSearchParams(search);
    const args = ["--trace", "/dev/karnolith-trace"];
    if (query.has("seed")) args.push("--seed", query.get("seed"));
    if (query.has("clock")) args.push("--clock", query.get("clock"));
    args.push("--");
    if (query.has("tail")) args.push(query.get("tail"));
    return args;
  }

  // --- the input queue ------------------------------------------------------------
  const queue = [];
  let wake = null;
  let ended = false;

  function push(event) {
    if (ended) return;
    const last = queue[queue.length - 1];
    if (event.kind === Kind.Move && last && last.kind === Kind.Move) {
      queue[queue.length - 1] = event;  // only the latest position matters
    } else {
      queue.push(event);
    }
    if (wake) wake();
  }

  // --- the stage: device pixels, so the program lays the picture out exactly -------------
  let stageBox = stage.getBoundingClientRect();

  function ratio() {
    return window.devicePixelRatio || 1;
  }

  function measureStage(entry) {
    stageBox = stage.getBoundingClientRect();
    let width = Math.round(stageBox.width * ratio());
    let height = Math.round(stageBox.height * ratio());
    if (entry && entry.devicePixelContentBoxSize) {
      width = entry.devicePixelContentBoxSize[0].inlineSize;
      height = entry.devicePixelContentBoxSize[0].blockSize;
    }
    push({ kind: Kind.Stage, x: Math.max(width, 1), y: Math.max(height, 1) });
  }
  measureStage(null);
  new ResizeObserver((entries) => measureStage(entries[0])).observe(stage);

  function stagePosition(event) {
    return {
      x: Math.floor((event.clientX - stageBox.left) * ratio()),
      y: Math.floor((event.clientY - stageBox.top) * ratio()),
    };
  }

  // --- keys ------------------------------------------------------------------------
  let namedKeys = new Set();

  function modifiersOf(event) {
    const altGraph = event.getModifierState && event.getModifierState("AltGraph");
    return (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0) |
           (event.metaKey ? 8 : 0) | (altGraph ? 16 : 0);
  }

  // The keys the game (or the page's Alt+Enter and Alt+S) takes: the browser's own use of
  // them is kept from it. Other combinations (Ctrl+R, F5...) stay the browser's.
  function gameTakes(event) {
    const altGraph = event.getModifierState && event.getModifierState("AltGraph");
    const alt = event.altKey && !altGraph;
    const ctrl = event.ctrlKey && !altGraph;
    if (alt && (event.key === "Enter" || event.code === "KeyS")) return true;
    if (event.key === "F12") return true;
    if (ctrl || alt || event.metaKey) return false;
    return event.key.length === 1 || namedKeys.has(event.key);
  }

  window.addEventListener("keydown", (event) => {
    if (ended || event.target instanceof HTMLInputElement) return;
    unlockAudio();
    if (!gameTakes(event)) return;
    event.preventDefault();
    push({ kind: Kind.Key, key: event.key, code: event.code, modifiers: modifiersOf(event) });
  });

  window.addEventListener("blur", () => push({ kind: Kind.ReleaseAll }));
  document.addEventListener("visibilitychange", () => push({ kind: Kind.Wake }));

  // --- the mouse and the fingers -------------------------------------------------------
  function buttonBit(button) {
    return button === 0 ? 1 : button === 2 ? 2 : 0;
  }

  stage.addEventListener("contextmenu", (event) => event.preventDefault());

  // A finger: the pointer follows it; lifting it is a left click where it is, and holding
  // it still for 0.4 s (the ring closes) is a right click, to mark a square.
  let touch = null;

  function showCue(position, done) {
    cue.hidden = false;
    cue.className = done ? "done" : "";
    cue.style.left = position.clientX - stageBox.left + "px";
    cue.style.top = position.clientY - stageBox.top + "px";
    if (!done) {
      cue.style.animation = "none";
      void cue.offsetWidth;  // restart the ring's animation
      cue.style.animation = "";
    }
  }

  function tap(bits, at) {
    push({ kind: Kind.Down, buttons: bits, x: at.x, y: at.y, touch: true });
    push({ kind: Kind.Up, buttons: bits, x: at.x, y: at.y, touch: true });
  }

  function touchDown(event) {
    if (touch) return;  // one finger plays
    const at = stagePosition(event);
    push({ kind: Kind.Move, x: at.x, y: at.y });
    touch = {
      id: event.pointerId,
      startX: event.clientX,
      startY: event.clientY,
      at,
      longPressed: false,
      timer: setTimeout(() => {
        touch.longPressed = true;
        showCue(event, true);
        tap(2, touch.at);
      }, kLongPressMs),
    };
    showCue(event, false);
  }

  function touchMove(event) {
    if (!touch || event.pointerId !== touch.id) return;
    touch.at = stagePosition(event);
    push({ kind: Kind.Move, x: touch.at.x, y: touch.at.y });
    const moved = Math.hypot(event.clientX - touch.startX, event.clientY - touch.startY);
    if (!touch.longPressed && moved > kTapSlopCssPx) {
      clearTimeout(touch.timer);
      touch.timer = 0;
      cue.hidden = true;
    }
  }

  function touchUp(event, cancelled) {
    if (!touch || event.pointerId !== touch.id) return;
    clearTimeout(touch.timer);
    if (!touch.longPressed && !cancelled) tap(1, stagePosition(event));
    touch = null;
    cue.hidden = true;
  }

  stage.addEventListener("pointerdown", (event) => {
    if (ended) return;  // the links over the ended game are plain links
    unlockAudio();
    stage.focus({ preventScroll: true });
    event.preventDefault();
    if (event.pointerType !== "mouse") return touchDown(event);
    const bit = buttonBit(event.button);
    if (!bit) return;
    stage.setPointerCapture(event.pointerId);
    const at = stagePosition(event);
    push({ kind: Kind.Down, buttons: bit, x: at.x, y: at.y });
  });
  stage.addEventListener("pointermove", (event) => {
    if (event.pointerType !== "mouse") return touchMove(event);
    const at = stagePosition(event);
    push({ kind: Kind.Move, x: at.x, y: at.y });
  });
  stage.addEventListener("pointerup", (event) => {
    if (event.pointerType !== "mouse") return touchUp(event, false);
    const bit = buttonBit(event.button);
    if (!bit) return;
    const at = stagePosition(event);
    push({ kind: Kind.Up, buttons: bit, x: at.x, y: at.y });
  });
  stage.addEventListener("pointercancel", (event) => {
    if (event.pointerType !== "mouse") touchUp(event, true);
  });
  // No scrolling or zooming of the page by a finger on the game (Safari ignores touch-action).
  stage.addEventListener("touchstart", (event) => event.preventDefault(), { passive: false });
  stage.addEventListener("touchmove", (event) => event.preventDefault(), { passive: false });

  // --- the speaker: an 800 Hz square wave, once a touch or a key has unlocked audio ---------
  let audio = null;
  let tonesPlaying = 0;

  function unlockAudio() {
    if (audio !== null) return;
    try {
      audio = new AudioContext();
      audio.suspend();  // no audio thread runs between beeps
    } catch (error) {
      audio = false;  // silent where audio is refused
    }
  }

  function beep(frequencyHz, durationMs) {
    if (!audio || durationMs <= 0) return;
    audio.resume().then(() => {
      const tone = audio.createOscillator();
      const volume = audio.createGain();
      tone.type = "square";
      tone.frequency.value = frequencyHz;
      volume.gain.value = 0.08;
      tone.connect(volume).connect(audio.destination);
      tonesPlaying++;
      tone.onended = () => {
        if (--tonesPlaying === 0) audio.suspend();
      };
      tone.start();
      tone.stop(audio.currentTime + durationMs / 1000);
    }, () => {});
  }

  // --- the stored files: byte for byte, one character a byte -------------------------------
  // (A stored text with a character above U+00FF is no file of bytes: it is refused, never cut.)
  const Stored = { Kept: 0, Full: 1, NoStorage: 2 };  // the program's StoreOutcome

  function storedText(name) {
    try {
      return window.localStorage.getItem(kStorePrefix + name);
    } catch (error) {
      return null;  // a browser that keeps nothing: an empty folder
    }
  }

  // The first character of `text` that is no byte: { code, index }, or null.
  function nonByteIn(text) {
    for (let i = 0; i < text.length; i++) {
      if (text.charCodeAt(i) > 255) return { code: text.charCodeAt(i), index: i };
    }
    return null;
  }

  function describeNonByte(found) {
    const code = found.code.toString(16).toUpperCase().padStart(4, "0");
    return "the browser holds it as text with a character that is no byte (U+" + code +
           ", character " + (found.index + 1) + ")";
  }

  function bytesOfText(text) {
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
    return bytes;
  }

  function textOfBytes(bytes) {
    let text = "";
    for (let i = 0; i < bytes.length; i += 8192) {
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
    }
    return text;
  }

  // Keeps `text` under `key`; nothing, or why the browser would not keep it.
  function keep(key, text) {
    try {
      window.localStorage.setItem(kStorePrefix + key, text);
      return null;
    } catch (error) {
      return error && error.name === "QuotaExceededError"
        ? "the browser's storage for this page is full (QuotaExceededError)"
        : "the browser keeps no files for this page";
    }
  }

  function forget(key) {
    try {
      window.localStorage.removeItem(kStorePrefix + key);
    } catch (error) {
      // nothing is kept anyway
    }
  }

  function store(name, bytes) {
    const refusal = keep(name, textOfBytes(bytes));
    showFileButtons();
    if (!refusal) return Stored.Kept;
    return refusal.includes("full") ? Stored.Full : Stored.NoStorage;
  }

  function download(name, type, bytes) {
    const url = URL.createObjectURL(new Blob([bytes], { type }));
    const link = document.createElement("a");
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }

  function downloadStored(name, text) {
    const found = text === null ? null : nonByteIn(text);
    if (found) return say(name + " cannot be downloaded: " + describeNonByte(found) + ".");
    if (text !== null) download(name, "application/octet-stream", bytesOfText(text));
  }

  function showFileButtons() {
    document.getElementById("download-tmp").disabled = storedText("zr.tmp") === null;
    document.getElementById("download-def").disabled = storedText("zr.def") === null;
    showPreviousButtons();
  }

  // --- files the player brings: judged by the program's own readers (its exported
  // karnolith_judge_file) before they replace anything; the file a good one replaces is kept as
  // the page's one previous copy, to download or put back -------------------------------------
  const kPreviousName = "previous-name";
  const kPreviousText = "previous";

  // What the program's readers make of the file `fileName` holding `bytes`: { accepted, name
  // (the file it stands for: "zr.def", "zr.tmp" or ""), detail (the profiles that play an
  // accepted saved game, or the reason of a refusal) }.
  async function judged(fileName, bytes) {
    const module = await program;
    const nameBytes = new TextEncoder().encode(fileName + "\0");
    const at = module._malloc(nameBytes.length + bytes.length + 1);
    module.HEAPU8.set(nameBytes, at);
    module.HEAPU8.set(bytes, at + nameBytes.length);
    const answer = module._karnolith_judge_file(at, at + nameBytes.length, bytes.length);
    module._free(at);
    const heap = module.HEAPU8;
    const [verdict, name, detail] =
      new TextDecoder().decode(heap.subarray(answer, heap.indexOf(0, answer))).split("\t");
    module._free(answer);
    return { accepted: verdict === "accepted", name, detail };
  }

  function previousCopy() {
    const name = storedText(kPreviousName);
    const text = storedText(kPreviousText);
    return name !== null && text !== null ? { name, text } : null;
  }

  function keepPrevious(copy) {
    forget(kPreviousName);
    forget(kPreviousText);
    if (!copy) return null;
    const refusal = keep(kPreviousText, copy.text) || keep(kPreviousName, copy.name);
    if (refusal) forget(kPreviousText);
    return refusal;
  }

  function showPreviousButtons() {
    const previous = previousCopy();
    document.getElementById("previous").hidden = !previous;
    if (!previous) return;
    document.getElementById("download-previous").textContent = "Download previous " + previous.name;
    document.getElementById("restore-previous").textContent = "Put back previous " + previous.name;
  }

  // `text` in the place of `name`, the file it replaces kept as the previous one; nothing, or
  // why not (then nothing has changed).
  function replaceStored(name, text, stored) {
    const before = previousCopy();
    const replaced = stored !== null && stored !== text ? { name, text: stored } : before;
    let refusal = keepPrevious(replaced) || keep(name, text);
    if (refusal) {
      keepPrevious(before);
      if (stored !== null) keep(name, stored);
    }
    showFileButtons();
    return refusal;
  }

  async function takeFile(file) {
    let bytes;
    try {
      bytes = new Uint8Array(await file.arrayBuffer());
    } catch (error) {
      return say(file.name + " cannot be read: " + error.message);
    }
    const verdict = await judged(file.name, bytes);
    const name = verdict.name;
    const subject = file.name.toLowerCase() === name ? name : file.name;
    const notKept = subject + " was not kept" + (subject === name || !name ? "" : " as " + name) +
                    ": ";
    const stored = name ? storedText(name) : null;
    const stays = stored !== null ? " The stored " + name + " stays." : "";
    if (!verdict.accepted) return say(notKept + verdict.detail + "." + stays);
    const text = textOfBytes(bytes);
    const refusal = replaceStored(name, text, stored);
    if (refusal) return say(notKept + refusal + "." + stays);
    let placed = name === "zr.tmp"
      ? "zr.tmp is in place: Load Previous Game plays it"
      : "zr.def is in place: it sets the options when the game starts again";
    const profiles = verdict.detail.split(" ");
    if (name === "zr.tmp" && profiles.length < 3) placed += " in " + profiles.join(" and ");
    say(placed + "." + (stored !== null && stored !== text
      ? " The one it replaced is kept as the previous " + name + "." : ""));
  }

  function putBackPrevious() {
    const previous = previousCopy();
    if (!previous) return;
    const current = storedText(previous.name);
    const swapped = current !== null ? { name: previous.name, text: current } : null;
    const refusal = keepPrevious(swapped) || keep(previous.name, previous.text);
    if (refusal) {
      keepPrevious(previous);
      if (current !== null) keep(previous.name, current);
      say("The previous " + previous.name + " was not put back: " + refusal + ".");
    } else {
      say("The previous " + previous.name + " is back in place" + (swapped
        ? "; the one it replaced is now the previous " + previous.name + "." : "."));
    }
    showFileButtons();
  }

  function say(text) {
    message.textContent = text;
  }

  // --- the picture ---------------------------------------------------------------------
  let presents = 0;
  let firstFrameMs = null;
  let placed = "";

  // The program's RGBA picture, of which rows firstRow.. are new, onto the mode's canvas; then
  // enlarged by whole factors (no smoothing) onto the canvas on the page, placed over the
  // picture's rectangle (device pixels of the stage) and brought to it smoothly by the browser.
  function present(rgba, width, height, firstRow, rows, canvasWidth, canvasHeight, x, y,
                   pictureWidth, pictureHeight) {
    let whole = false;
    if (modeCanvas.width !== width || modeCanvas.height !== height) {
      modeCanvas.width = width;
      modeCanvas.height = height;
      whole = true;
    }
    if (rows > 0) {
      const image = new ImageData(new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, rgba.length),
                                  width, height);
      modeContext.putImageData(image, 0, 0, 0, firstRow, width, rows);
    }
    if (canvas.width !== canvasWidth || canvas.height !== canvasHeight) {
      canvas.width = canvasWidth;
      canvas.height = canvasHeight;
      whole = true;
    }
    const place = [x, y, pictureWidth, pictureHeight].join();
    if (place !== placed) {
      placed = place;
      const r = ratio();
      canvas.style.left = x / r + "px";
      canvas.style.top = y / r + "px";
      canvas.style.width = pictureWidth / r + "px";
      canvas.style.height = pictureHeight / r + "px";
      whole = true;
    }
    context.imageSmoothingEnabled = false;
    if (whole) {
      context.drawImage(modeCanvas, 0, 0, canvasWidth, canvasHeight);
    } else if (rows > 0) {
      const factor = canvasHeight / height;
      context.drawImage(modeCanvas, 0, firstRow, width, rows, 0, firstRow * factor, canvasWidth,
                        rows * factor);
    }
    presents++;
    if (firstFrameMs === null) firstFrameMs = performance.now();
  }

  // --- full screen: the stage alone ---------------------------------------------------------
  function toggleFullScreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else if (stage.requestFullscreen) {
      stage.requestFullscreen().catch(() => say("The browser did not allow full screen."));
    }
  }

  // --- the end of the program -----------------------------------------------------------
  const trace = [];
  const presentsAtMode = [];
  let resolveExit;
  const exitStatus = new Promise((resolve) => (resolveExit = resolve));

  function traceLine(line) {
    trace.push(line);
    if (line.startsWith("mode ")) presentsAtMode.push({ line, presents });
  }

  // Boss blanks the screen by a mode set and leaves at once: nothing was shown after it
  // before the launch mode came back.
  function endedByBoss() {
    const n = presentsAtMode.length;
    if (n < 2) return false;
    const blank = presentsAtMode[n - 2];
    const restore = presentsAtMode[n - 1];
    return blank.line === "mode 04h" && restore.line === "mode 03h" &&
           blank.presents === restore.presents;
  }

  function programEnding(status) {
    ended = true;
    queue.length = 0;
    if (endedByBoss()) {
      document.body.classList.add("blank");
    } else {
      document.getElementById("ended").hidden = false;
    }
    resolveExit(status);
  }

  // --- the program's side of the page (Module.page) --------------------------------------
  let framebuffer = null;
  let waitingSince = null;  // the program waits for input, with nothing queued, since then

  const pageSide = {
    takeEvent: () => queue.shift(),
    waitForEvent: (timeoutMs) =>
      new Promise((resolve) => {
        if (queue.length) return resolve();
        let timer = 0;
        waitingSince = performance.now();
        wake = () => {
          wake = null;
          waitingSince = null;
          clearTimeout(timer);
          resolve();
        };
        if (timeoutMs >= 0) timer = setTimeout(wake, timeoutMs);
      }),
    present,
    framebufferAt: (heap, address, width, height, mode) => {
      framebuffer = { heap, address, width, height, mode };
    },
    takeNamedKeys: (names) => (namedKeys = new Set(names)),
    beep,
    toggleFullScreen,
    download,
    programEnding,
    traceLine,
    storedSize: (name) => {
      const text = storedText(name);
      if (text === null) return -1;  // kNoSuchStoredFile
      return nonByteIn(text) ? -2 : text.length;  // kStoredFileNotBytes
    },
    storedNonByte: (name) => nonByteIn(storedText(name) || ""),
    storedBytes: (name) => bytesOfText(storedText(name) || ""),
    store,
  };

  // For tests and programs: what the game shows and did.
  window.karnolith = {
    // The attribute framebuffer of the active mode: one byte a pixel, as a PGM dump holds it.
    framebuffer: () =>
      framebuffer && {
        width: framebuffer.width,
        height: framebuffer.height,
        mode: framebuffer.mode,
        bytes: framebuffer.heap.slice(framebuffer.address,
                                      framebuffer.address + framebuffer.width * framebuffer.height),
      },
    trace: () => trace.slice(),  // the lines --trace writes
    exitStatus,
    // Resolves once the program has handled what was queued and waits for more (for 60 ms:
    // longer than a click's press is held), or has ended.
    settled: () =>
      new Promise((resolve) => {
        const look = () => {
          if (ended || (waitingSince !== null && performance.now() - waitingSince >= 60)) {
            resolve();
          } else {
            setTimeout(look, 10);
          }
        };
        look();
      }),
    firstFrameMs: () => firstFrameMs,
    presents: () => presents,
    arguments: argumentsFromUrl(location.search),
  };

  // --- the bar under the picture ---------------------------------------------------------
  function button(id, action) {
    const element = document.getElementById(id);
    element.addEventListener("click", () => {
      element.blur();
      action();
    });
  }
  button("full-screen", toggleFullScreen);
  button("download-tmp", () => downloadStored("zr.tmp", storedText("zr.tmp")));
  button("download-def", () => downloadStored("zr.def", storedText("zr.def")));
  button("download-previous", () => {
    const previous = previousCopy();
    if (previous) downloadStored(previous.name, previous.text);
  });
  button("restore-previous", putBackPrevious);
  const chooser = document.getElementById("upload-file");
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
  document.getElementById("again").href = location.href;
  window.addEventListener("storage", showFileButtons);  // another tab saved
  showFileButtons();

  // --- start -------------------------------------------------------------------------
  const program = createKarnolith({
    arguments: window.karnolith.arguments,
    instantiateWasm: (imports, receiveInstance) => {
      window.karnolithCode
        .then((code) => WebAssembly.instantiate(code, imports).then(
          (instance) => receiveInstance(instance, code)))
        .catch((error) => say("The game could not start: " + error));
      return {};
    },
    page: pageSide,
    print: (text) => console.log(text),
    printErr: (text) => {
      console.warn(text);
      if (text.startsWith("karnolith: ")) say(text.slice(11));
    },
    onExit: (status) => {
      if (!ended) programEnding(status);
    },
  });
  program.catch((error) => say("The game could not start: " + error));
  stage.focus({ preventScroll: true });

  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    window.addEventListener("load", () => navigator.serviceWorker.register("sw.js").catch(() => {}));
  }
})();
