// The page around the game: starts the program with the URL's options, queues the player's
// input for it, shows its pictures, plays its beep, keeps its files and says what the picture
// cannot. Each job is a module of page/; this one wires them together.
import { addBarButton, addPanel, barButton } from "./page/bar.js";
import { contractHolder, eventForProgram } from "./page/contract.js";
import { installEnding, MessageLine } from "./page/ending.js";
import { installFiles, parseVerdict, Shelf } from "./page/files.js";
import { installGamepads } from "./page/gamepad.js";
import { InputQueue, installKeysAndMouse } from "./page/input.js";
import { Loupe } from "./page/loupe.js";
import { installLandscapeOffer } from "./page/orientation.js";
import { pageApi } from "./page/page_api.js";
import { Picture } from "./page/picture.js";
import { argumentsFromUrl, callWithBytes, programMessage, startProgram } from "./page/program.js";
import { installRecords } from "./page/records.js";
import { installReplays } from "./page/replay.js";
import { Speaker } from "./page/sound.js";
import { cssRectOf, devicePointOf, toggleFullScreen, watchStage, wholeView } from "./page/stage.js";
import { installFingers } from "./page/touch.js";
import { clampView } from "./page/zoom.js";

const element = (id) => document.getElementById(id);
const stage = element("stage");
const line = new MessageLine(element("message"));
const say = (text) => line.say(text);
const contract = contractHolder();
const queue = new InputQueue();
const speaker = new Speaker();

// --- the stage, the picture and the page's zoom ----------------------------------------------
let view = wholeView;
const measured = watchStage(stage, (size) => {
  queue.push({ kind: "Stage", x: size.device.width, y: size.device.height });
});
const picture = new Picture(element("screen"), () => measured.size.ratio);

// The picture's rectangle and the stage's size, in CSS pixels of the stage.
function layout() {
  const css = measured.size.css;
  const shown = picture.shown;
  const rect = shown ? cssRectOf(shown.rect, measured.size.ratio)
                     : { left: 0, top: 0, width: css.width, height: css.height };
  return { picture: rect, stage: css };
}

function setView(wanted) {
  const { picture: rect, stage: size } = layout();
  view = wanted ? clampView(wanted, rect, size) : wholeView;
  element("view").style.transform = view.scale === 1 ? ""
    : `translate(${view.x}px, ${view.y}px) scale(${view.scale})`;
  stage.classList.toggle("zoomed", view.scale > 1);
}
picture.onPresent(() => view.scale > 1 && setView(view));  // a new size keeps the zoom inside

const stagePoint = (client) => ({ x: client.x - measured.box.left, y: client.y - measured.box.top });
const toStage = (client) =>
  devicePointOf(client.x, client.y, measured.box, view, measured.size.ratio);
const isTouch = (event) => event.pointerType !== "mouse";
const onFirstInput = () => speaker.unlock();

// --- input -----------------------------------------------------------------------------
const namedKeys = () => new Set(contract.contract ? contract.contract.namedKeys : []);
installKeysAndMouse({ queue, stage, toStage, namedKeys, onFirstInput, isTouch });
const loupe = new Loupe(element("loupe"), picture,
                        () => ({ scale: view.scale, ratio: measured.size.ratio,
                                 stage: measured.size.css }));
installFingers({ stage, queue, cue: element("touch-cue"), loupe, toStage, stagePoint,
                 view: () => view, setView, layout, isTouch, onFirstInput });
installGamepads({ queue });

// --- the end, the messages, the files ------------------------------------------------------
const trace = [];
let ended = false;
let resolveExit;
const exitStatus = new Promise((resolve) => (resolveExit = resolve));
const ending = installEnding({ body: document.body, panel: element("ended"),
                               again: element("again"), line });

function programEnding(status, cause) {
  ended = true;
  queue.end();
  loupe.hide();
  ending.programEnding(cause);
  resolveExit(status);
}

let program = null;
const files = installFiles({
  shelf: new Shelf(() => window.localStorage),
  judge: async (name, bytes) =>
    parseVerdict(await callWithBytes(program, contract.ready, "judgeFile", name, bytes)),
  say,
  contract: contract.ready,
  button: barButton,
  element,
  claim: (name, bytes) => replays.claim(name, bytes),
});
const pageTitle = document.title;
const replays = installReplays({
  replays: async () => (await program).replays,
  addButton: addBarButton,
  download: files.download,
  say,
  queue,
  setTitle: (status) => (document.title = status || pageTitle),
});
barButton("full-screen", () => toggleFullScreen(stage, say));
const records = installRecords({ addPanel, say: (text, options) => line.say(text, options) });
installLandscapeOffer({ stage, offerButton: element("landscape"), say,
                        clear: (text) => line.clear(text) });

// --- the program's side of the page (Module.page) ----------------------------------------
let framebuffer = null;
const pageSide = {
  takeContract: (given) => contract.take(given),
  takeEvent: () => {
    const event = queue.take();
    return event && eventForProgram(event, contract.contract);
  },
  waitForEvent: (timeoutMs) => queue.waitForEvent(timeoutMs),
  present: (...picturePart) => picture.present(...picturePart),
  framebufferAt: (heap, address, width, height, mode) => {
    framebuffer = { heap, address, width, height, mode };
  },
  beep: (frequencyHz, durationMs) => speaker.beep(frequencyHz, durationMs),
  toggleFullScreen: () => toggleFullScreen(stage, say),
  download: files.download,
  notify: (notice) => ending.notify(notice),
  tellPlayer: (message) => ending.tellPlayer(message),
  programEnding,
  showRecords: (panel, note) => records.show(panel, note),
  replayStatus: replays.replayStatus,
  wake: () => queue.wake && queue.wake(),
  traceLine: (text) => trace.push(text),
  storedSize: (name) => files.storedSize(name, contract.contract.storedSize),
  storedNonByte: files.storedNonByte,
  storedBytes: files.storedBytes,
  store: (name, bytes) => files.store(name, bytes, contract.contract.storeOutcomes),
};

const args = argumentsFromUrl(location.search);
window.karnolith = pageApi({ picture, framebuffer: () => framebuffer, queue, trace, exitStatus,
                            ended: () => ended, loupe, view: () => view, args });

// --- start ---------------------------------------------------------------------------------
program = startProgram({
  args,
  pageSide,
  failed: say,
  // Before its front end is made (a bad option), the program can tell the page only this way.
  printed: (text) => {
    const message = programMessage(text);
    if (message && !contract.contract) say(message);
  },
  exited: (status) => {
    if (!ended) programEnding(status, null);
  },
});
stage.focus({ preventScroll: true });

if ("serviceWorker" in navigator && location.protocol !== "file:") {
  window.addEventListener("load", () => navigator.serviceWorker.register("sw.js").catch(() => {}));
}
