// The page around the game: touch, the phone's back gesture, the name prompt's
// text field, the save's persistent storage, files fetched after the first
// frame, the end screen and the offline cache. The game polls what happens here
// once a frame (web_loop.cpp, web_page.cpp), so nothing here calls into the game mid-frame.
'use strict';

const mlWeb = {
  keys: [],            // game key codes waiting for the next frame (the back gesture's Backspace)
  restartWanted: false,
  arrived: 0,          // bumped each time a late file lands in the file system
  storage: 'pending',  // 'indexeddb' once the save folder is mounted and read, else why not
  firstFrameAt: 0,
  ended: false,
  lazy: [],
  lazyDone: false,
  historyArmed: false,
  promptOpen: false,
  promptAnswered: false, // the field was closed: the game takes promptAnswer (null for Cancel) next frame
  promptAnswer: null,
  syncing: null,
  away: document.visibilityState === 'hidden', // the page is hidden: no sound, no ticks
  presents: 0,         // frames presented, and when the last one was
  lastPresentAt: 0,
};
window.mlWeb = mlWeb;

function byId(id) { return document.getElementById(id); }

// ---- the Emscripten module -------------------------------------------------

var Module = {
  canvas: byId('canvas'),
  arguments: ['--data-dir', '/save'],
  noInitialRun: false,
  preRun: [mountSave, placeLateFiles],
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
  setStatus: (text) => {
    const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
    byId('loading-detail').textContent = m ? ' ' + Math.round(100 * m[1] / m[2]) + ' %' : '';
  },
  onAbort: (what) => fail('The game stopped: ' + what),
};
window.Module = Module;

function fail(message) {
  const f = byId('failed');
  f.textContent = message + ' — reload the page to try again.';
  f.hidden = false;
  byId('loading').hidden = true;
}

// The late files are empty until they land, so that the game starts knowing
// every file it has; it opens each again once it is there.
function placeLateFiles() {
  for (const path of (self.ML_FILES && self.ML_FILES.late) || []) {
    const file = '/' + path;
    FS.mkdirTree(file.substring(0, file.lastIndexOf('/')));
    FS.writeFile(file, new Uint8Array(0));
  }
}

// ---- the save, in IndexedDB through the file system ------------------------

// /save is read from IndexedDB before the game starts. A browser that refuses
// storage (a private window, a full disk) leaves an ordinary in-memory folder:
// the game plays, and each save reports that it could not be kept.
function mountSave() {
  FS.mkdir('/save');
  let available = false;
  try {
    available = typeof indexedDB !== 'undefined' && !!indexedDB;
  } catch (e) {
    available = false;
  }
  if (!available) {
    // Mounting would stop the whole program: keep the plain folder.
    mlWeb.storage = 'refused: this browser gives the page no IndexedDB';
    return;
  }
  try {
    FS.mount(IDBFS, {}, '/save');
  } catch (e) {
    mlWeb.storage = 'refused: ' + e;
    return;
  }
  addRunDependency('ml-save');
  const done = (err) => {
    mlWeb.storage = err ? 'refused: ' + err : 'indexeddb';
    if (err) console.warn('midnight-letters: no persistent storage:', err);
    removeRunDependency('ml-save');
  };
  try {
    FS.syncfs(true, done);
  } catch (e) {
    done(e);
  }
}

// Writes /save to IndexedDB; resolves with 'ok', 'full' (over the quota),
// 'refused' (no storage for this page) or 'failed'. Calls queue behind one
// another, so the newest file is always the one that lands last.
mlWeb.persist = function () {
  if (mlWeb.storage !== 'indexeddb') return Promise.resolve('refused');
  const run = () => new Promise((resolve) => {
    try {
      FS.syncfs(false, (err) => {
        if (err) console.warn('midnight-letters: save not stored:', err);
        const full = err && /quota/i.test(String((err && err.name) || '') + ' ' + String(err && err.message));
        resolve(!err ? 'ok' : full ? 'full' : 'failed');
      });
    } catch (e) {
      resolve('failed');
    }
  });
  const next = (mlWeb.syncing || Promise.resolve()).then(run, run);
  mlWeb.syncing = next;
  return next;
};

// A tab being closed or frozen gets one more write (the game has already
// waited for each save, so this only matters if one is still on its way).
window.addEventListener('pagehide', () => { if (mlWeb.storage === 'indexeddb') mlWeb.persist(); });

// ---- sound, and the player leaving ------------------------------------------

function audioContext() { return (Module.SDL2 && Module.SDL2.audioContext) || null; }

// A hidden page (another app, the phone locked, a minimised window) holds its
// sound and the game's clock (the loop reads mlWeb.away each frame); both go
// on from where they were when the page shows again.
document.addEventListener('visibilitychange', () => {
  const hidden = document.visibilityState === 'hidden';
  mlWeb.away = hidden;
  const audio = audioContext();
  if (audio && hidden && audio.state === 'running') audio.suspend();
  if (audio && !hidden && audio.state === 'suspended') audio.resume();
  if (hidden && mlWeb.storage === 'indexeddb') mlWeb.persist();
});

// A browser lets a touch start sound only from the events that end it (and
// a click or a key): each of them tries, until the sound runs.
function startSound() {
  const audio = audioContext();
  if (audio && audio.state === 'suspended' && !mlWeb.away) audio.resume();
}

// ---- touch and the rest of the input ---------------------------------------

function inPrompt(target) { return byId('prompt-layer').contains(target); }

// A browser follows each touch with made-up mouse events. Cancelling the touch
// events stops those (so a tap reaches the game once), and with them the
// scrolling, zooming and selection a page would otherwise do.
for (const type of ['touchstart', 'touchmove', 'touchend', 'touchcancel']) {
  document.addEventListener(type, (e) => {
    if (!inPrompt(e.target) && e.cancelable) e.preventDefault();
  }, { passive: false });
}
for (const type of ['contextmenu', 'selectstart', 'dblclick', 'gesturestart', 'dragstart']) {
  document.addEventListener(type, (e) => { if (!inPrompt(e.target)) e.preventDefault(); });
}

// The first touch or click: keys go to the game from now on, sound may start,
// and the back gesture gets a history entry to land on (browsers skip entries
// a page made without the player's touch).
function onUserGesture(e) {
  if (inPrompt(e.target)) return;
  startSound();
  if (!mlWeb.historyArmed && !mlWeb.ended) {
    history.pushState({ midnightLetters: true }, '');
    mlWeb.historyArmed = true;
  }
}
document.addEventListener('pointerdown', (e) => {
  if (!inPrompt(e.target) && document.activeElement !== Module.canvas) Module.canvas.focus({ preventScroll: true });
}, true);
for (const type of ['touchend', 'pointerup', 'click']) document.addEventListener(type, onUserGesture, true);
document.addEventListener('keydown', (e) => { if (!inPrompt(e.target)) onUserGesture(e); }, true);

// The phone's back gesture or button is the game's Backspace. On the end
// screen it leaves the page as a player expects.
window.addEventListener('popstate', () => {
  mlWeb.historyArmed = false;
  if (mlWeb.ended) {
    history.back();
    return;
  }
  mlWeb.keys.push(8);
});

// ---- the name prompt -------------------------------------------------------

// Shows the text field over the game, which stands still until it has the
// answer (null for Cancel). A focused field opens a phone's keyboard; where
// the browser wants a touch for that, tapping the field does it.
mlWeb.openPrompt = function (message, filled) {
  const layer = byId('prompt-layer');
  const field = byId('prompt-text');
  byId('prompt-message').textContent = message;
  field.value = filled;
  layer.hidden = false;
  mlWeb.promptOpen = true;
  field.focus({ preventScroll: true });
  field.setSelectionRange(field.value.length, field.value.length);
};

function closePrompt(answer) {
  if (!mlWeb.promptOpen) return;
  mlWeb.promptOpen = false;
  byId('prompt-layer').hidden = true;
  byId('prompt-text').blur();
  Module.canvas.focus({ preventScroll: true });
  mlWeb.promptAnswer = answer;
  mlWeb.promptAnswered = true;
}

byId('prompt').addEventListener('submit', (e) => {
  e.preventDefault();
  closePrompt(byId('prompt-text').value);
});
byId('prompt-cancel').addEventListener('click', () => closePrompt(null));
byId('prompt-text').addEventListener('keydown', (e) => {
  if (e.key === 'Escape') {
    e.preventDefault();
    closePrompt(null);
  }
});

// ---- links, the end screen -------------------------------------------------

mlWeb.openLink = function (address) {
  // A new tab that cannot reach back into this page.
  window.open(address, '_blank', 'noopener,noreferrer');
};

mlWeb.showEnded = function () {
  mlWeb.ended = true;
  byId('ended').hidden = false;
};

// pointerup, not click: the page cancels touches, and with them the clicks they would make.
byId('ended').addEventListener('pointerup', () => {
  byId('ended').hidden = true;
  mlWeb.ended = false;
  mlWeb.restartWanted = true;
});

// ---- the first frame, late files, the offline cache ------------------------

mlWeb.presented = function () {
  mlWeb.presents++;
  mlWeb.lastPresentAt = performance.now();
  if (!mlWeb.firstFrameAt) mlWeb.firstFrame();
};

mlWeb.firstFrame = function () {
  if (mlWeb.firstFrameAt) return;
  mlWeb.firstFrameAt = performance.now();
  performance.mark('ml-first-frame');
  byId('loading').hidden = true;
  fetchLateFiles();
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('midnight-letters: no offline copy:', e));
  }
};

// The big fonts and the music are left out of the first download: they are
// fetched one at a time once the game is on screen, the one the game asks for
// first. The game notices each as it lands.
function fetchLateFiles() {
  mlWeb.lazy = (self.ML_FILES && self.ML_FILES.late) ? self.ML_FILES.late.slice() : [];
  const next = () => {
    const path = mlWeb.lazy.shift();
    if (path === undefined) {
      mlWeb.lazyDone = true;
      return;
    }
    fetch(path).then((r) => {
      if (!r.ok) throw new Error(path + ': ' + r.status);
      return r.arrayBuffer();
    }).then((data) => {
      const file = '/' + path;
      FS.mkdirTree(file.substring(0, file.lastIndexOf('/')));
      FS.writeFile(file, new Uint8Array(data));
      mlWeb.arrived++;
    }).catch((e) => console.warn('midnight-letters: cannot fetch', e)).then(next);
  };
  next();
}

// The game wants this file now (a track about to play): fetch it next.
mlWeb.want = function (path) {
  path = path.replace(/^\/+/, '');
  const i = mlWeb.lazy.indexOf(path);
  if (i > 0) {
    mlWeb.lazy.splice(i, 1);
    mlWeb.lazy.unshift(path);
  }
};

// ---- what tests and tools read ---------------------------------------------

// The same object the command driver prints for `state`.
window.midnightLetters = {
  state() {
    const ptr = Module._ml_web_state();
    return JSON.parse(UTF8ToString(ptr));
  },
  // The centre of the first live object of a kind, in scene units (as the
  // driver's `tap KIND` finds it), or null.
  where(kind) {
    const ptr = Module.ccall('ml_web_where', 'number', ['string'], [kind]);
    return JSON.parse(UTF8ToString(ptr));
  },
  // Where a scene point (800 x 600) is on the page, in CSS pixels.
  toPage(x, y) {
    const r = Module.canvas.getBoundingClientRect();
    const scale = Math.min(r.width / 800, r.height / 600);
    return { x: r.left + (r.width - 800 * scale) / 2 + x * scale, y: r.top + (r.height - 600 * scale) / 2 + y * scale };
  },
  saveText() {
    try {
      return FS.readFile('/save/savegame.ini', { encoding: 'utf8' });
    } catch (e) {
      return null;
    }
  },
  page() {
    return {
      storage: mlWeb.storage,
      firstFrameAt: mlWeb.firstFrameAt,
      promptOpen: mlWeb.promptOpen,
      ended: mlWeb.ended,
      historyArmed: mlWeb.historyArmed,
      lateFilesDone: mlWeb.lazyDone,
      lateFilesArrived: mlWeb.arrived,
      away: mlWeb.away,
      audio: audioContext() ? audioContext().state : 'none',
    };
  },
};
