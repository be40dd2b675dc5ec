// The speaker: a square wave of the beep's frequency and length, once a touch or a key has
// unlocked audio (browsers start it only then). Between beeps the audio context is suspended,
// so no audio thread runs.

export class Speaker {
  constructor(makeContext = () => new AudioContext()) {
    this.makeContext = makeContext;
    this.audio = null;  // null: not unlocked yet; false: refused
    this.playing = 0;
  }

  unlock() {
    if (this.audio !== null) return;
    try {
      this.audio = this.makeContext();
      this.audio.suspend();
    } catch (error) {
      this.audio = false;  // silent where audio is refused
    }
  }

  beep(frequencyHz, durationMs) {
    const audio = this.audio;
    if (!audio || durationMs <= 0) return Promise.resolve();
    return audio.resume().then(() => {
      const tone = audio.createOscillator();
      const volume = audio.createGain();
      tone.type = "square";
      tone.frequency.value = frequencyHz;
      volume.gain.value = 0.08;
      tone.connect(volume).connect(audio.destination);
      this.playing++;
      tone.onended = () => {
        if (--this.playing === 0) audio.suspend();
      };
      tone.start();
      tone.stop(audio.currentTime + durationMs / 1000);
    }, () => {});
  }
}
