// The game's save files in IndexedDB, one record per file, each written in a
// transaction of its own. The game writes a file into its folder in memory as
// it does on a disk; the page then stores it here and tells the game later
// (mlSaves.take) whether it was kept, so nothing waits inside a frame.
//
// Two tabs of the game share these records. A tab writes only the files its
// game saved, never the whole folder, and a write replaces a record only if
// the record is the one this tab's game last read or wrote (its generation):
// a tab left open for days can neither delete nor roll back what another tab
// saved meanwhile. Its save is refused instead ("superseded"), the newer save
// is kept, and the tab's folder takes the newer file for its next read.
// Locks between tabs would need one to stand aside and give it back, and a
// frozen tab cannot answer; a compare-and-set in one transaction needs no
// other tab to be running at all.
'use strict';

const mlSaves = {
  state: 'pending', // 'indexeddb' once the records are read into the folder, else 'refused: why'
  folder: '/save',
  db: null,
  opening: null,    // the database being opened (mlSaves.open)
  files: {},        // name -> { generation: of the copy in the folder, base: what the game last read or wrote }
  outcomes: [],     // { code, file } of finished writes, oldest first, for the game
  writing: 0,       // writes started and not yet finished
  queue: Promise.resolve(),
  channel: null,
};
window.mlSaves = mlSaves;

// Outcome codes, as web_page.cpp reads them.
mlSaves.code = { ok: 0, failed: 1, full: 2, refused: 3, superseded: 4 };

const ML_SAVE_DB = 'midnight-letters';
const ML_SAVE_STORE = 'saves';

function mlSaveRequest(request) {
  return new Promise((resolve, reject) => {
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

mlSaves.openDb = function () {
  let factory;
  try {
    factory = typeof indexedDB !== 'undefined' ? indexedDB : null;
  } catch (e) {
    factory = null;
  }
  if (!factory) return Promise.reject(new Error('this browser gives the page no IndexedDB'));
  return new Promise((resolve, reject) => {
    const request = factory.open(ML_SAVE_DB, 1);
    request.onupgradeneeded = () => request.result.createObjectStore(ML_SAVE_STORE, { keyPath: 'name' });
    request.onsuccess = () => {
      const db = request.result;
      // A newer page version wants the database: this one lets go.
      db.onversionchange = () => db.close();
      resolve(db);
    };
    request.onerror = () => reject(request.error);
    request.onblocked = () => reject(new Error('the save database is held by an older page'));
  });
};

mlSaves.readAll = function () {
  const tx = mlSaves.db.transaction(ML_SAVE_STORE, 'readonly');
  return mlSaveRequest(tx.objectStore(ML_SAVE_STORE).getAll());
};

function mlSaveBytes(record) {
  return record.bytes instanceof Uint8Array ? record.bytes : new Uint8Array(record.bytes || []);
}

// Puts the records that are newer than the folder's copies into the folder.
// At start the game is about to read them; later the game's base stays, for
// what it read is still what its next save replaces.
function mlSavePlace(records, atStart, always) {
  for (const record of records) {
    if (typeof record.name !== 'string' || record.name.includes('/') || record.name.startsWith('.')) continue;
    const known = mlSaves.files[record.name];
    if (known && known.generation >= record.generation && !always) continue;
    FS.writeFile(mlSaves.folder + '/' + record.name, mlSaveBytes(record));
    const base = atStart ? record.generation : known ? known.base : 0;
    mlSaves.files[record.name] = { generation: record.generation, base };
  }
}

// The save of a page before saves had records of their own (emscripten's
// folder copy): read once, and kept here at its first write.
function mlSaveOlderCopy() {
  if (!indexedDB.databases) return Promise.resolve([]);
  return indexedDB.databases().then((list) => {
    if (!list.some((d) => d.name === '/save')) return [];
    return new Promise((resolve) => {
      const request = indexedDB.open('/save');
      request.onerror = () => resolve([]);
      request.onsuccess = () => {
        const db = request.result;
        try {
          const get = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA').get('/save/savegame.ini');
          get.onsuccess = () => {
            db.close();
            const old = get.result;
            resolve(old && old.contents ? [{ name: 'savegame.ini', generation: 0, bytes: new Uint8Array(old.contents) }] : []);
          };
          get.onerror = () => { db.close(); resolve([]); };
        } catch (e) {
          db.close();
          resolve([]);
        }
      };
    });
  }).catch(() => []);
}

// The database opens while the program downloads (page.js asks at once: a first
// visit makes it, which takes a while); its records are still read only as the
// game is about to start.
mlSaves.open = function () {
  if (!mlSaves.opening) mlSaves.opening = mlSaves.openDb();
  return mlSaves.opening;
};

// Before the game starts: every saved file into the folder. Resolves with the
// state; a browser that refuses storage leaves the folder empty and plain.
mlSaves.start = function (folder) {
  mlSaves.folder = folder;
  return mlSaves.open().then((db) => {
    mlSaves.db = db;
    return mlSaves.readAll();
  }).then((records) => {
    if (records.some((r) => r.name === 'savegame.ini')) return records;
    return mlSaveOlderCopy().then((older) => records.concat(older));
  }).then((records) => {
    mlSavePlace(records, true);
    mlSaves.state = 'indexeddb';
    mlSaves.listen();
    return mlSaves.state;
  }).catch((e) => {
    mlSaves.state = 'refused: ' + ((e && e.message) || e);
    console.warn('midnight-letters: no persistent storage:', e);
    return mlSaves.state;
  });
};

// Another tab saved, or this one comes back after a while: the folder takes
// the newer files, so that the next read (the menu, Continue) finds them.
mlSaves.refresh = function () {
  if (!mlSaves.db) return Promise.resolve();
  const run = () => mlSaves.readAll().then((records) => mlSavePlace(records, false)).catch((e) => console.warn('midnight-letters: cannot reread saves:', e));
  mlSaves.queue = mlSaves.queue.then(run, run);
  return mlSaves.queue;
};

mlSaves.listen = function () {
  if (typeof BroadcastChannel !== 'undefined') {
    mlSaves.channel = new BroadcastChannel('midnight-letters-saves');
    // A tab out of sight rereads when it comes back: a tab frozen with a
    // transaction open would hold up the other tab's writes.
    mlSaves.channel.onmessage = () => { if (document.visibilityState === 'visible') mlSaves.refresh(); };
  }
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'visible') mlSaves.refresh();
  });
  window.addEventListener('pageshow', (e) => { if (e.persisted) mlSaves.refresh(); });
  document.addEventListener('resume', () => mlSaves.refresh());
};

// The game read this file: its next save replaces what it read.
mlSaves.read = function (name) {
  const known = mlSaves.files[name];
  if (known) known.base = known.generation;
};

function mlSaveFinished(names, code, detail) {
  mlSaves.writing--;
  mlSaves.outcomes.push({ code, file: names[names.length - 1] });
  if (self.mlWeb) mlWeb.wake(); // the game hears of it at its next tick
  const ok = code === mlSaves.code.ok;
  if (!ok) console.warn('midnight-letters: save not stored:', detail);
  for (const name of names) {
    const event = ok ? 'midnight-letters:saved' : 'midnight-letters:save-failed';
    const info = ok ? { file: name, generation: mlSaves.files[name] && mlSaves.files[name].generation }
      : { file: name, why: Object.keys(mlSaves.code).find((k) => mlSaves.code[k] === code) };
    window.dispatchEvent(new CustomEvent(event, { detail: info }));
  }
}

// Stores the named files of the folder, as they are now, in one transaction:
// all of them or none. The outcome joins mlSaves.outcomes when it is known.
mlSaves.write = function (names) {
  mlSaves.writing++;
  let files;
  try {
    files = names.map((name) => ({ name, bytes: FS.readFile(mlSaves.folder + '/' + name) }));
  } catch (e) {
    mlSaveFinished(names, mlSaves.code.failed, e);
    return;
  }
  if (!mlSaves.db) {
    // Counted as finished a moment later, as a real write would be.
    setTimeout(() => mlSaveFinished(names, mlSaves.code.refused, mlSaves.state), 0);
    return;
  }
  const run = () => new Promise((resolve) => {
    let tx;
    const next = {};
    let newer = null;
    try {
      tx = mlSaves.db.transaction(ML_SAVE_STORE, 'readwrite', { durability: 'strict' });
    } catch (e) {
      mlSaveFinished(names, mlSaves.code.failed, e);
      resolve();
      return;
    }
    const saves = tx.objectStore(ML_SAVE_STORE);
    for (const file of files) {
      const get = saves.get(file.name);
      get.onsuccess = () => {
        if (newer) return;
        const stored = get.result;
        const storedGeneration = stored ? stored.generation : 0;
        const known = mlSaves.files[file.name];
        const base = known ? known.base : 0;
        if (storedGeneration > base) {
          // Saved elsewhere since this game read it: keep that one.
          newer = stored;
          tx.abort();
          return;
        }
        next[file.name] = storedGeneration + 1;
        saves.put({ name: file.name, generation: storedGeneration + 1, bytes: file.bytes, savedAt: Date.now() });
      };
    }
    tx.oncomplete = () => {
      for (const file of files) mlSaves.files[file.name] = { generation: next[file.name], base: next[file.name] };
      mlSaveFinished(names, mlSaves.code.ok);
      if (mlSaves.channel) mlSaves.channel.postMessage('saved');
      resolve();
    };
    tx.onabort = () => {
      const error = tx.error;
      if (newer) {
        // The folder holds this tab's refused file: the newer one takes its place.
        mlSavePlace([newer], false, true);
        mlSaveFinished(names, mlSaves.code.superseded, 'a newer save from another tab is kept');
      } else {
        const full = error && (error.name === 'QuotaExceededError' || /quota/i.test(String(error.message)));
        mlSaveFinished(names, full ? mlSaves.code.full : mlSaves.code.failed, error);
      }
      resolve();
    };
  });
  mlSaves.queue = mlSaves.queue.then(run, run);
};

// The oldest outcome not yet taken ({ code, file }: the last file it named), or null.
mlSaves.take = function () {
  return mlSaves.outcomes.length ? mlSaves.outcomes.shift() : null;
};
mlSaves.busy = function () {
  return mlSaves.writing > 0 || mlSaves.outcomes.length > 0;
};
