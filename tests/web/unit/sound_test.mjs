// The beep: silent until unlocked or where audio is refused, the context suspended between beeps.
import { test } from "node:test";
import assert from "node:assert/strict";
import { Speaker } from "../../../web/page/sound.js";

function fakeAudio() {
  const audio = {
    currentTime: 2,
    suspended: 0,
    tones: [],
    destination: {},
    suspend() { this.suspended++; return Promise.resolve(); },
    resume() { return Promise.resolve(); },
    createGain: () => ({ gain: {}, connect: (to) => to }),
    createOscillator() {
      const tone = { frequency: {}, connect: (to) => to, start() {}, stop(at) { tone.stopAt = at; } };
      audio.tones.push(tone);
      return tone;
    },
  };
  return audio;
}

test("a beep is a square wave of its length, the context suspended when the last one ends",
     async () => {
  const audio = fakeAudio();
  const speaker = new Speaker(() => audio);
  await speaker.beep(800, 250);
  assert.equal(audio.tones.length, 0);  // not unlocked yet
  speaker.unlock();
  assert.equal(audio.suspended, 1);
  await speaker.beep(800, 250);
  await speaker.beep(400, 100);
  assert.deepEqual(audio.tones.map((t) => [t.type, t.frequency.value, t.stopAt]),
                   [["square", 800, 2.25], ["square", 400, 2.1]]);
  audio.tones[0].onended();
  assert.equal(audio.suspended, 1);
  audio.tones[1].onended();
  assert.equal(audio.suspended, 2);
});

test("where audio is refused the game is silent", async () => {
  const speaker = new Speaker(() => { throw new Error("no audio"); });
  speaker.unlock();
  await speaker.beep(800, 250);
  assert.equal(speaker.audio, false);
});
