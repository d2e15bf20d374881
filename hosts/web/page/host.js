// The page's side of the web host: the module's start-up (the stored settings
// loaded before the game starts, storage.js), the sound's unlock on the
// first gesture, and the host commands the game sends. The game itself draws
// into #canvas and reads its input there (hosts/web/main.cpp).
"use strict";

// The grown-up gate before every way out of the game ("more", "share"), as
// the phone's: a sum in words ("what is seven plus five?") answered in
// figures, two of them, so a child who cannot read passes only by chance,
// once in a hundred tries. A wrong answer or "Back to the game" closes it and
// changes nothing; `passed` runs only on the right answer. The gate covers
// the canvas, so the game takes no touch while it shows, and the game is in
// the background meanwhile (its clock and its sound stop).
const kNumberWords = ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"];

function tidyGrownUpGate(passed) {
  if (document.getElementById("grown-up-gate")) return;
  const first = 2 + Math.floor(Math.random() * 8);
  const least = Math.max(2, 10 - first);
  const second = least + Math.floor(Math.random() * (10 - least));
  const gate = document.createElement("div");
  gate.id = "grown-up-gate";
  gate.style.cssText = "position:fixed;inset:0;display:flex;flex-direction:column;align-items:center;" +
    "justify-content:center;gap:1em;background:rgba(0,0,0,0.85);color:#fff;font:24px sans-serif;z-index:10";
  const question = document.createElement("p");
  question.textContent = `For grown-ups: what is ${kNumberWords[first]} plus ${kNumberWords[second]}? ` +
    "Type the answer in figures.";
  const answer = document.createElement("input");
  answer.inputMode = "numeric";
  answer.autocomplete = "off";
  const goOn = document.createElement("button");
  goOn.textContent = "Go on";
  const back = document.createElement("button");
  back.textContent = "Back to the game";
  // The game is in the background while the gate shows, as on the phone.
  const away = shown => { if (globalThis.Module && Module._tidy_gate_shown) Module._tidy_gate_shown(shown ? 1 : 0); };
  const close = () => { gate.remove(); away(false); };
  goOn.addEventListener("click", () => {
    const typed = answer.value.trim();
    close();
    if (/^[0-9]{1,3}$/.test(typed) && Number(typed) === first + second) passed();
  });
  back.addEventListener("click", close);
  gate.append(question, answer, goOn, back);
  document.body.append(gate);
  away(true);
  answer.focus();
}

function tidyShare() {
  const page = {title: document.title, url: location.href};
  if (navigator.share) {
    navigator.share(page).catch(() => {});
  } else if (navigator.clipboard) {
    navigator.clipboard.writeText(location.href).catch(() => {});
  }
}

// What the game asks the host for: "more", "share" or the advertisement request.
function tidyHostCommand(command) {
  const config = globalThis.tidyRoomsConfig || {};
  if (command === "more") {
    if (config.moreUrl) tidyGrownUpGate(() => window.open(config.moreUrl, "_blank", "noopener"));
  } else if (command === "share") {
    tidyGrownUpGate(tidyShare);
  } else {
    console.log("host: advertisement requested: " + command);
    document.dispatchEvent(new CustomEvent("tidyrooms-advertisement", {detail: {adUnit: command}}));
  }
}

function tidyRoomsStart() {
  const audio = new TidyAudio(path => FS.readFile(path));
  globalThis.tidyAudio = audio;
  const storage = tidyMakeStorage();
  globalThis.tidyStorage = storage;
  const unlock = () => audio.unlock();
  for (const kind of ["pointerdown", "touchstart", "keydown"]) {
    window.addEventListener(kind, unlock, {capture: true, once: false, passive: true});
  }
  document.addEventListener("visibilitychange", () => { if (document.hidden) tidySyncData(); });

  globalThis.Module = {
    canvas: document.getElementById("canvas"),
    // The module's own output is the game's log.
    print: text => console.log(text),
    printErr: text => console.log(text),
    preRun: [() => tidyLoadDataFolder(storage)],
  };
}
