// The page's side of the web host: the module's start-up (the stored settings
// loaded before the game starts, storage.js), the sound's unlock on the
// first gesture, and the host commands the game sends. The game itself draws
// into #canvas and reads its input there (hosts/web/main.cpp).
"use strict";

// What the game asks the host for: "more", "share" or the advertisement request.
function tidyHostCommand(command) {
  const config = globalThis.tidyRoomsConfig || {};
  if (command === "more") {
    if (config.moreUrl) window.open(config.moreUrl, "_blank", "noopener");
  } else if (command === "share") {
    const page = {title: document.title, url: location.href};
    if (navigator.share) {
      navigator.share(page).catch(() => {});
    } else if (navigator.clipboard) {
      navigator.clipboard.writeText(location.href).catch(() => {});
    }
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
