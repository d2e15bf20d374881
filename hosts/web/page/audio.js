// The page's sound: the game's eight audio operations on one WebAudio
// context. Music is one looping (or one-shot) source; effects are sources of
// their own, each at most a couple of seconds. A paused sound is stopped and
// remembered with its offset, and started again from there on resume.
// Browsers let audio start only after a gesture: until then the music the
// game asks for is remembered and started when the page unlocks, and effects
// are dropped (a sound for a touch that has not happened yet).
// Every call the game makes of its sound, whether or not its file is there, is
// also kept in `calls` (the last 2000, from recordCall), which the page tests read.
"use strict";

class TidyAudio {
  constructor(readFile) {
    this.readFile = readFile;      // path -> Uint8Array, or throws
    this.context = null;
    this.unlocked = false;
    this.buffers = new Map();      // path -> Promise<AudioBuffer|null>
    this.warned = new Set();
    this.music = null;             // {file, loop, source, startedAt, offset, paused}
    this.effects = new Set();      // playing {file, source, startedAt, offset}
    this.pausedEffects = [];
    this.effectsPaused = false;
    this.calls = [];
  }

  recordCall(op, file, loop) {
    this.calls.push({op, file, loop});
    if (this.calls.length > 2000) this.calls.shift();
  }

  call(op, file, loop) {
    switch (op) {
      case "music-play": return this.playMusic(file, loop);
      case "music-stop": return this.stopMusic();
      case "music-pause": return this.pauseMusic();
      case "music-resume": return this.resumeMusic();
      case "effect-play": return this.playEffect(file);
      case "effects-stop": return this.stopEffects();
      case "effects-pause": return this.pauseEffects();
      case "effects-resume": return this.resumeEffects();
    }
  }

  // Called on the first touch, click or key of the page.
  unlock() {
    if (this.unlocked) return;
    this.unlocked = true;
    const Context = globalThis.AudioContext || globalThis.webkitAudioContext;
    if (!Context) { console.log("sound: this browser has no WebAudio; the game is silent"); return; }
    this.context = new Context();
    this.context.resume();
    if (this.music && !this.music.paused) this.startMusicSource(this.music.offset);
  }

  decoded(file) {
    if (!this.buffers.has(file)) {
      this.buffers.set(file, this.decode(file));
    }
    return this.buffers.get(file);
  }

  async decode(file) {
    try {
      const bytes = this.readFile(file);
      const copy = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
      return await this.context.decodeAudioData(copy);
    } catch (error) {
      if (!this.warned.has(file)) {
        this.warned.add(file);
        console.log(`sound: ${file} is missing or does not decode; silent`);
      }
      return null;
    }
  }

  playMusic(file, loop) {
    this.stopMusic();
    this.music = {file, loop, source: null, startedAt: 0, offset: 0, paused: false};
    if (this.context) this.startMusicSource(0);
  }

  async startMusicSource(offset) {
    const music = this.music;
    const buffer = await this.decoded(music.file);
    // The game may have changed its mind while the file decoded.
    if (!buffer || this.music !== music || music.paused || music.source) return;
    music.source = this.start(buffer, music.loop, offset % buffer.duration);
    music.startedAt = this.context.currentTime - offset;
    music.source.onended = () => { if (!music.loop && music.source) music.source = null; };
  }

  stopMusic() {
    if (this.music && this.music.source) this.music.source.stop();
    this.music = null;
  }

  pauseMusic() {
    const music = this.music;
    if (!music || music.paused) return;
    music.paused = true;
    if (music.source) {
      music.offset = this.context.currentTime - music.startedAt;
      music.source.onended = null;
      music.source.stop();
      music.source = null;
    }
  }

  resumeMusic() {
    const music = this.music;
    if (!music || !music.paused) return;
    music.paused = false;
    if (this.context) this.startMusicSource(music.offset);
  }

  async playEffect(file, offset = 0) {
    if (!this.context || this.effectsPaused) return;
    const buffer = await this.decoded(file);
    if (!buffer || this.effectsPaused || offset >= buffer.duration) return;
    const effect = {file, source: this.start(buffer, false, offset), startedAt: this.context.currentTime - offset};
    this.effects.add(effect);
    effect.source.onended = () => this.effects.delete(effect);
  }

  stopEffects() {
    for (const effect of this.effects) { effect.source.onended = null; effect.source.stop(); }
    this.effects.clear();
    this.pausedEffects = [];
  }

  pauseEffects() {
    if (this.effectsPaused) return;
    this.effectsPaused = true;
    if (!this.context) return;
    this.pausedEffects = [...this.effects].map(e => ({file: e.file, offset: this.context.currentTime - e.startedAt}));
    for (const effect of this.effects) { effect.source.onended = null; effect.source.stop(); }
    this.effects.clear();
  }

  resumeEffects() {
    if (!this.effectsPaused) return;
    this.effectsPaused = false;
    const paused = this.pausedEffects;
    this.pausedEffects = [];
    for (const effect of paused) this.playEffect(effect.file, effect.offset);
  }

  start(buffer, loop, offset) {
    const source = this.context.createBufferSource();
    source.buffer = buffer;
    source.loop = loop;
    source.connect(this.context.destination);
    source.start(0, offset);
    return source;
  }
}

globalThis.TidyAudio = TidyAudio;
