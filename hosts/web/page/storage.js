// The page's stored settings: the files of the game's data folder, kept in an
// IndexedDB database of the page's own, named from the page's path, so that
// two copies of the game on one origin keep two stores. The folder is flat
// (the settings file and nothing else), and so is the store: one record a
// file, its path the key, {contents: bytes} the value; a record of any other
// shape is left out when the store is read.
//
// Every read and save ends, whatever the browser does: with success, an
// error, an abort (a full quota aborts the transaction at its commit) or,
// after kStorageLimitMs, a timeout; each calls back exactly once. Without
// IndexedDB (storage turned off, some private modes) the settings live in
// memory for the visit.
"use strict";

const kDataFolder = "/data";
const kStorageObjectStore = "files";
const kStorageLimitMs = 10000;
const kMostStoredFiles = 16;
const kLargestStoredFile = 64 * 1024;

// The store's name: the page's folder, so /a/index.html and /b/index.html differ.
function tidyStoreName(path) {
  return "tidyrooms " + path.slice(0, path.lastIndexOf("/") + 1);
}

// `done` wrapped to run once: the first of its calls, or a timeout error after `limitMs`.
function tidyOnce(done, limitMs, what) {
  let called = false;
  const timer = setTimeout(() => finish(new Error(what + " took longer than " + limitMs / 1000 + " s")), limitMs);
  function finish(error, value) {
    if (called) return;
    called = true;
    clearTimeout(timer);
    done(error, value);
  }
  return finish;
}

function tidyErrorText(error) {
  if (!error) return "unknown error";
  return error.name && error.message ? error.name + ": " + error.message : String(error);
}

class TidyStorage {
  constructor(indexedDB, name) {
    this.indexedDB = indexedDB;
    this.name = name;
    this.db = null;
  }

  get available() { return Boolean(this.indexedDB); }

  // Opens the database once and keeps it; done(error, db).
  open(done) {
    if (this.db) return done(null, this.db);
    let request;
    try {
      request = this.indexedDB.open(this.name, 1);
    } catch (error) {
      return done(error);
    }
    request.onupgradeneeded = () => {
      const db = request.result;
      if (!db.objectStoreNames.contains(kStorageObjectStore)) db.createObjectStore(kStorageObjectStore);
    };
    request.onsuccess = () => {
      const db = request.result;
      // Another tab of the same page upgrading the database: let it.
      db.onversionchange = () => { db.close(); if (this.db === db) this.db = null; };
      this.db = db;
      done(null, db);
    };
    request.onerror = event => { event.preventDefault(); done(request.error); };
    request.onblocked = () => done(new Error("the store is held open by another tab"));
  }

  // Runs `work(store)` in one transaction of `mode`; done(error, result of
  // work's last request) once the transaction ends, however it ends.
  transact(mode, work, what, done) {
    const finish = tidyOnce(done, kStorageLimitMs, what);
    this.open((error, db) => {
      if (error) return finish(error);
      try {
        const transaction = db.transaction([kStorageObjectStore], mode);
        let result;
        transaction.oncomplete = () => finish(null, result);
        transaction.onerror = event => { event.preventDefault(); finish(transaction.error || event.target.error); };
        transaction.onabort = () => finish(transaction.error || new Error("the transaction was aborted"));
        work(transaction.objectStore(kStorageObjectStore), value => { result = value; });
      } catch (caught) {
        finish(caught);
      }
    });
  }

  // Reads every record; done(error, [[key, value], ...]).
  load(done) {
    this.transact("readonly", (store, keep) => {
      const keys = store.getAllKeys();
      const values = store.getAll();
      values.onsuccess = () => {
        try {
          keep(keys.result.map((key, i) => [key, values.result[i]]));
        } catch (caught) {
          keep([]);
          console.log("storage: the stored records could not be read: " + tidyErrorText(caught));
        }
      };
    }, "reading the stored settings", done);
  }

  // Replaces every record with `files` ([[path, bytes], ...]); done(error).
  save(files, done) {
    this.transact("readwrite", store => {
      store.clear();
      for (const [path, contents] of files) store.put({contents: contents}, path);
    }, "saving the settings", error => done(error));
  }
}

// Whether a stored record is a file of the data folder: "/data/NAME" holding bytes.
function tidyStoredFile(key, value) {
  if (typeof key !== "string" || !key.startsWith(kDataFolder + "/")) return false;
  const name = key.slice(kDataFolder.length + 1);
  if (name === "" || name === "." || name === ".." || name.includes("/")) return false;
  return value !== null && typeof value === "object" && value.contents instanceof Uint8Array &&
         value.contents.length <= kLargestStoredFile;
}

// Writes the stored records into the data folder, leaving out (and saying so
// once) those that are not its files.
function tidyRestoreFiles(records) {
  let left = 0;
  for (const [key, value] of records.slice(0, kMostStoredFiles)) {
    if (!tidyStoredFile(key, value)) { left++; continue; }
    try {
      FS.writeFile(key, value.contents);
    } catch (error) {
      left++;
    }
  }
  left += Math.max(records.length - kMostStoredFiles, 0);
  if (left > 0) console.log("storage: " + left + " stored record(s) are not settings files; left out");
}

// The data folder's files, as the store keeps them.
function tidyDataFiles() {
  const files = [];
  for (const name of FS.readdir(kDataFolder)) {
    if (files.length >= kMostStoredFiles) break;
    const path = kDataFolder + "/" + name;
    const stat = FS.stat(path);
    if (!FS.isFile(stat.mode) || stat.size > kLargestStoredFile) continue;
    files.push([path, FS.readFile(path)]);
  }
  return files;
}

function tidyMakeStorage() {
  let indexedDB = null;
  try {
    indexedDB = globalThis.indexedDB || null;
  } catch (error) {
    indexedDB = null;  // a page whose storage is refused may throw on the mere look
  }
  return new TidyStorage(indexedDB, tidyStoreName(location.pathname));
}

// Before the game starts: the data folder, and the stored settings read into it.
function tidyLoadDataFolder(storage) {
  FS.mkdir(kDataFolder);
  if (!storage.available) {
    console.log("storage: this browser gives the page no IndexedDB; the settings are kept for this visit only");
    return;
  }
  addRunDependency("stored-settings");
  storage.load((error, records) => {
    if (error) {
      console.log("storage: the stored settings could not be read: " + tidyErrorText(error));
    } else {
      tidyRestoreFiles(records || []);
    }
    removeRunDependency("stored-settings");
  });
}

// Saves the data folder to the store; the game calls it after every save and
// the page when it is hidden. Calls made while one runs are folded into one
// more, which runs when it ends, whether it failed or not.
function tidySyncData() {
  const state = tidySyncData;
  const storage = globalThis.tidyStorage;
  if (!storage || !storage.available) return;
  if (state.running) { state.again = true; return; }
  state.running = true;
  let files;
  try {
    files = tidyDataFiles();
  } catch (error) {
    files = null;
    console.log("storage: the settings could not be read to be saved: " + tidyErrorText(error));
  }
  const ended = error => {
    state.running = false;
    if (error) console.log("storage: the settings could not be saved: " + tidyErrorText(error));
    if (state.again) { state.again = false; tidySyncData(); }
  };
  if (files === null) return ended(null);
  storage.save(files, ended);
}
