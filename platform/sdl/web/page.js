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
  coming: new Set(),   // late files not landed yet
  waiting: false,      // the game waits for some of them
  waits: 0,            // how often it has
  historyArmed: false,
  promptOpen: false,
  promptAnswered: false, // the field was closed: the game takes promptAnswer (null for Cancel) next tick
  promptAnswer: null,
  away: document.visibilityState === 'hidden', // the page is hidden: no sound, no ticks
  presents: 0,         // frames presented, and when the last one was
  leaveOpen: false,    // "Leave this chapter?" is asked
  upright: false,      // the player chose to play with the phone upright
  fullScreenTried: false,
  fullScreenAsked: 0,
  savedShown: 0,
  lastPresentAt: 0,
};
window.mlWeb = mlWeb;

function byId(id) { return document.getElementById(id); }

// The game's key codes that the page sends (game/runtime/key_codes.hpp).
const gameKeys = { backspace: 8, h: 72, s: 83 };

// ---- the Emscripten module -------------------------------------------------

var Module = {
  canvas: byId('canvas'),
  arguments: ['--data-dir', '/save'],
  noInitialRun: false,
  preRun: [mountSave, placeLateFiles],
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
  onAbort: (what) => fail('The game stopped: ' + what),
};
window.Module = Module;

// ---- the first download -----------------------------------------------------

// Everything the first frame needs (files.js lists it with each file's size)
// is fetched here at once, in parallel, and counted as it arrives, so the bar
// tells the truth about all of it: the code, the program and its data. The
// program compiles while it streams in; the code runs once it and the data
// are here, and finds the data waiting instead of fetching it again.
const firstLoad = { total: 0, loaded: 0, packages: {} };
mlWeb.firstLoad = firstLoad;

function showProgress() {
  const share = firstLoad.total > 0 ? Math.min(1, firstLoad.loaded / firstLoad.total) : 0;
  byId('loading-fill').style.width = (100 * share).toFixed(1) + '%';
  byId('loading-bar').setAttribute('aria-valuenow', String(Math.round(100 * share)));
  const mb = (n) => (n / 1e6).toFixed(1);
  byId('loading-detail').textContent = share >= 1 ? 'Starting…' : mb(firstLoad.loaded) + ' of ' + mb(firstLoad.total) + ' MB';
}

// A stream of the file as it arrives (read at once, whoever reads it later).
function download(path) {
  let controller;
  const stream = new ReadableStream({ start(c) { controller = c; } });
  fetch(path).then(async (r) => {
    if (!r.ok) throw new Error(path + ': ' + r.status + ' ' + r.statusText);
    const reader = r.body.getReader();
    const parts = [];
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      firstLoad.loaded += value.byteLength;
      showProgress();
      if (offline.wanted) parts.push(value);
      controller.enqueue(value);
    }
    controller.close();
    keepCopy(path, parts, r.headers.get('Content-Type'));
  }).catch((e) => {
    controller.error(e);
    fail('The game could not be downloaded (' + e.message + ')');
  });
  return stream;
}

// SDL's WebGL context, made while the program downloads rather than once it
// runs (tens of milliseconds before the first frame). A canvas asked again
// gives the same context whatever is asked, so these must be what SDL asks
// for: its GL defaults (a depth buffer; no alpha, stencil or multisampling)
// and a canvas that keeps its pixels (sdl_platform.cpp). play_test compares
// the two. The extensions emscripten turns on are looked up now too.
const glAttributes = { alpha: false, depth: true, stencil: false, antialias: false, preserveDrawingBuffer: true };

function startGL() {
  let gl = null;
  try {
    gl = Module.canvas.getContext('webgl', glAttributes);
  } catch (e) {
    gl = null;
  }
  if (!gl) return; // SDL tries for itself, and says what went wrong
  for (const name of gl.getSupportedExtensions() || []) {
    if (!name.includes('lose_context') && !name.includes('debug')) gl.getExtension(name);
  }
}

function startFirstLoad() {
  // The save database opens meanwhile too (a first visit makes it).
  mlSaves.open().catch(() => { /* mountSave says why */ });
  const list = (self.ML_FILES && self.ML_FILES.first) || [];
  const sizes = (self.ML_FILES && self.ML_FILES.sizes) || {};
  firstLoad.total = list.reduce((sum, f) => sum + (sizes[f] || 0), 0);
  showProgress();
  const code = [];
  const waits = [];
  for (const path of list) {
    const stream = download(path);
    if (path.endsWith('.wasm')) {
      Module.instantiateWasm = (imports, receive) => {
        if (laterCode.file) imports.placeholder = laterStandIns();
        const response = new Response(stream, { headers: { 'Content-Type': 'application/wasm' } });
        const made = WebAssembly.instantiateStreaming
          ? WebAssembly.instantiateStreaming(response, imports)
          : response.arrayBuffer().then((b) => WebAssembly.instantiate(b, imports));
        made.then(async (r) => {
          laterCode.first = r.instance.exports;
          // A page the offline copy serves has the rest on this device: it joins
          // before the start (a call inside the program could not fetch it from there).
          if (laterCode.file && navigator.serviceWorker && navigator.serviceWorker.controller) {
            await fetchLaterCode();
            await laterCode.compiled;
          }
          receive(r.instance, r.module);
        }, (e) => fail('The game could not start: ' + e));
        return {};
      };
    } else if (path.endsWith('.js')) {
      code.push(new Response(stream).text());
    } else {
      waits.push(new Response(stream).arrayBuffer().then((b) => { firstLoad.packages[path] = b; }));
    }
  }
  Module.getPreloadedPackage = (name) => {
    const b = firstLoad.packages[name.replace(/^.*\//, '')];
    return b || null;
  };
  Promise.all([Promise.all(code), Promise.all(waits)]).then(([texts]) => {
    // The page's policy runs no inline code: the program runs from the very
    // bytes fetched above, as a blob: address only this page can make.
    for (const text of texts) {
      const script = document.createElement('script');
      script.src = URL.createObjectURL(new Blob([text], { type: 'text/javascript' }));
      script.onload = () => URL.revokeObjectURL(script.src);
      script.onerror = () => fail('The game could not start');
      document.body.appendChild(script);
    }
  }, () => { /* already said by fail() */ });
}

// ---- the program's later part -----------------------------------------------

// The build may split the program in two (cmake/web_split.cmake): what the
// first screens run, which the page waits for, and the rest, fetched once the
// first frame is up. Until the rest is here each of its functions is a stand-in
// in the program's table; a call to one fetches the rest there and then,
// synchronously (the first part did not expect that screen so soon), and goes on.
const laterCode = {
  file: ((self.ML_FILES && self.ML_FILES.laterCode) || [])[0] || null,
  first: null,     // the first part's exports, which the rest imports
  fetching: null,  // the download, once begun
  compiled: null,
  bytes: null,     // downloaded, compiling
  module: null,
  instance: null,
  early: [],       // calls that had to fetch it themselves: { index, at, beforeFirstFrame }
  joinedAt: 0,
};
mlWeb.laterCode = laterCode;

function laterStandIns() {
  return new Proxy({}, {
    get: (_, index) => (...args) => {
      laterCodeNow(index);
      const table = Object.values(laterCode.first).find((e) => e instanceof WebAssembly.Table);
      return table.get(Number(index))(...args);
    },
  });
}

function laterCodeNow(index) {
  if (laterCode.instance) return;
  laterCode.early.push({ index: Number(index), at: performance.now(), beforeFirstFrame: !mlWeb.firstFrameAt });
  try {
    if (!laterCode.bytes) {
      laterCode.bytes = fetchNow(laterCode.file);
      keepCopy(laterCode.file, [laterCode.bytes], 'application/wasm');
    }
    if (!laterCode.module) laterCode.module = new WebAssembly.Module(laterCode.bytes);
    joinLaterCode(laterCode.module);
  } catch (e) {
    fail('The game could not load the rest of its code (' + e.message + ')');
    throw e;
  }
}

// A file's bytes at once: the only way to have them inside a call.
function fetchNow(path) {
  const xhr = new XMLHttpRequest();
  xhr.open('GET', path, false);
  xhr.overrideMimeType('text/plain; charset=x-user-defined');
  xhr.send();
  if (xhr.status !== 200) throw new Error(path + ': ' + xhr.status);
  const text = xhr.responseText;
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i) & 0xff;
  return bytes;
}

// Instantiating the rest puts its functions into the table in place of the stand-ins.
function joinLaterCode(module) {
  if (laterCode.instance) return;
  laterCode.instance = new WebAssembly.Instance(module, { primary: laterCode.first });
  laterCode.joinedAt = performance.now();
}

// Resolves once the rest's bytes are here (the late files wait for that, not
// for its compiling: laterCode.compiled); kept for the offline copy like every
// file downloaded. Fetched once.
function fetchLaterCode() {
  if (laterCode.fetching) return laterCode.fetching;
  const missed = (e) => console.warn('midnight-letters: the rest of the program comes when it is called:', e);
  laterCode.compiled = Promise.resolve();
  if (!laterCode.file || laterCode.instance) return (laterCode.fetching = Promise.resolve());
  laterCode.fetching = fetch(laterCode.file).then(async (r) => {
    if (!r.ok) throw new Error(laterCode.file + ': ' + r.status);
    const bytes = await r.arrayBuffer();
    keepCopy(laterCode.file, [bytes], r.headers.get('Content-Type'));
    laterCode.bytes = bytes;
    laterCode.compiled = WebAssembly.compile(bytes).then((module) => {
      laterCode.module = laterCode.module || module;
      joinLaterCode(laterCode.module);
    }).catch(missed);
  }).catch(missed);
  return laterCode.fetching;
}

function fail(message) {
  const f = byId('failed');
  f.textContent = message + ' — reload the page to try again.';
  f.hidden = false;
  byId('loading').hidden = true;
}

// Until a late file lands its place holds a stand-in, so that the game starts
// knowing every file it has: a picture's own <svg> tag from the first package
// (the asset list reads each sprite's size from it), else an empty file. The
// game opens each again once it is there.
function placeLateFiles() {
  for (const path of (self.ML_FILES && self.ML_FILES.late) || []) {
    mlWeb.coming.add(path);
    const file = '/' + path;
    if (FS.analyzePath(file).exists) continue;
    FS.mkdirTree(file.substring(0, file.lastIndexOf('/')));
    FS.writeFile(file, new Uint8Array(0));
  }
}

// ---- the save, in IndexedDB (save_store.js) --------------------------------

// /save is filled from IndexedDB before the game starts. A browser that refuses
// storage (a private window, a full disk) leaves a plain folder in memory: the
// game plays, and each save reports that it could not be kept.
function mountSave() {
  FS.mkdir('/save');
  addRunDependency('ml-save');
  mlSaves.start('/save').then((state) => {
    mlWeb.storage = state;
    removeRunDependency('ml-save');
  });
}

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
});

// A browser lets a touch start sound only from the events that end it (and
// a click or a key): each of them tries, until the sound runs.
function startSound() {
  const audio = audioContext();
  if (audio && audio.state === 'suspended' && !mlWeb.away) audio.resume();
}

// ---- the game's loop resting ---------------------------------------------------

// On a still line the game stops its frame callback (web_loop.cpp) until a
// time it names or until something here happens that it may want: every event
// it could hear of, or the page's own news, wakes it for the next frame.
mlWeb.rest = function (ms) {
  mlWeb.resting = true;
  mlWeb.restMs = ms;
  mlWeb.rests = (mlWeb.rests || 0) + 1;
  clearTimeout(mlWeb.restTimer);
  if (ms >= 0) mlWeb.restTimer = setTimeout(mlWeb.wake, ms);
};
mlWeb.wake = function () {
  if (!mlWeb.resting) return;
  mlWeb.resting = false;
  clearTimeout(mlWeb.restTimer);
  Module._ml_web_wake();
};
for (const type of ['pointerdown', 'pointerup', 'pointercancel', 'mousedown', 'mouseup', 'touchstart',
  'touchmove', 'touchend', 'touchcancel', 'keydown', 'keyup', 'wheel', 'resize', 'focus', 'blur', 'popstate',
  'fullscreenchange', 'orientationchange']) {
  addEventListener(type, () => mlWeb.wake(), { capture: true, passive: true });
}
document.addEventListener('visibilitychange', () => mlWeb.wake());
if (window.visualViewport) visualViewport.addEventListener('resize', () => mlWeb.wake());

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
  if (!mlWeb.leaveOpen) armHistory();
  // The first tap on a phone also asks for the whole screen.
  if (!mlWeb.fullScreenTried && isPhone() && (e.type === 'touchend' || e.type === 'pointerup')) {
    mlWeb.fullScreenTried = true;
    goFullScreen();
  }
}
document.addEventListener('pointerdown', (e) => {
  if (!inPrompt(e.target) && document.activeElement !== Module.canvas) Module.canvas.focus({ preventScroll: true });
}, true);
for (const type of ['touchend', 'pointerup', 'click']) document.addEventListener(type, onUserGesture, true);
document.addEventListener('keydown', (e) => { if (!inPrompt(e.target)) onUserGesture(e); }, true);

// The phone's back gesture or button is the game's Backspace. On the end
// screen it leaves the page as a player expects.
// In a chapter it asks first, since nothing read since the chapter began is
// kept and an edge swipe makes it by accident; elsewhere it acts at once.
window.addEventListener('popstate', () => {
  mlWeb.historyArmed = false;
  if (mlWeb.ended) {
    history.back();
    return;
  }
  if (inChapter()) {
    showLeave(true);
    return;
  }
  mlWeb.keys.push(gameKeys.backspace);
});

function inChapter() {
  try {
    return !!window.midnightLetters.state().chapter;
  } catch (e) {
    return false;
  }
}

function armHistory() {
  if (!mlWeb.historyArmed && !mlWeb.ended) {
    history.pushState({ midnightLetters: true }, '');
    mlWeb.historyArmed = true;
  }
}

function showLeave(open) {
  mlWeb.leaveOpen = open;
  byId('leave').hidden = !open;
  if (open) byId('leave-stay').focus({ preventScroll: true });
  else Module.canvas.focus({ preventScroll: true });
}

// A tap (pointerup: the page cancels touches and the clicks they would make),
// or a click made by a key (Enter or Space on the focused button).
function onPress(id, action) {
  const el = byId(id);
  el.addEventListener('pointerup', (e) => { e.preventDefault(); e.stopPropagation(); action(e); });
  el.addEventListener('click', (e) => { if (e.detail === 0) action(e); });
}

onPress('leave-stay', () => {
  showLeave(false);
  armHistory();
});
onPress('leave-go', () => {
  showLeave(false);
  mlWeb.keys.push(gameKeys.backspace);
});
byId('leave').addEventListener('keydown', (e) => {
  if (e.key === 'Escape') {
    e.preventDefault();
    e.stopPropagation();
    showLeave(false);
    armHistory();
  }
});

// ---- the rail, the screen's shape, full screen ------------------------------

function isPhone() {
  return navigator.maxTouchPoints > 0 && matchMedia('(pointer: coarse)').matches;
}

// The phone's notch and home bar, as the page's CSS knows them.
function safeInsets() {
  let probe = byId('safe-probe');
  if (!probe) {
    probe = document.createElement('div');
    probe.id = 'safe-probe';
    probe.style.cssText = 'position:fixed;visibility:hidden;pointer-events:none;inset:0;' +
      'padding:env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left)';
    document.body.appendChild(probe);
  }
  const cs = getComputedStyle(probe);
  return { top: parseFloat(cs.paddingTop) || 0, right: parseFloat(cs.paddingRight) || 0,
    bottom: parseFloat(cs.paddingBottom) || 0, left: parseFloat(cs.paddingLeft) || 0 };
}

// Where the scene is on the page (the back-end centres it and keeps its shape).
function sceneRect() {
  const w = innerWidth;
  const h = innerHeight;
  const scale = Math.min(w / 800, h / 600);
  return { x: (w - 800 * scale) / 2, y: (h - 600 * scale) / 2, w: 800 * scale, h: 600 * scale };
}

// Beside the scene at the top right when the screen is wide, below it when
// upright, over its top right corner when there is no room either way.
function placeRail() {
  const rail = byId('rail');
  const r = sceneRect();
  const safe = safeInsets();
  const size = 48;
  const pad = 8;
  const right = innerWidth - (r.x + r.w);
  const below = innerHeight - (r.y + r.h);
  rail.style.left = rail.style.right = rail.style.top = rail.style.transform = '';
  if (right >= size + 2 * pad + safe.right) {
    rail.className = 'column';
    rail.style.right = (safe.right + (right - safe.right - size) / 2) + 'px';
    rail.style.top = (safe.top + pad) + 'px';
  } else if (below >= size + 2 * pad + safe.bottom) {
    rail.className = 'row';
    rail.style.left = '50%';
    rail.style.transform = 'translateX(-50%)';
    rail.style.top = (r.y + r.h + pad) + 'px';
  } else {
    rail.className = 'column over';
    rail.style.right = (safe.right + pad) + 'px';
    rail.style.top = (safe.top + pad) + 'px';
  }
  byId('turn').hidden = !(isPhone() && innerHeight > innerWidth && !mlWeb.upright);
}
addEventListener('resize', placeRail);
if (window.visualViewport) visualViewport.addEventListener('resize', placeRail);

function goFullScreen() {
  const root = document.documentElement;
  const request = root.requestFullscreen || root.webkitRequestFullscreen;
  if (!request) return;
  mlWeb.fullScreenAsked++;
  let asked;
  try {
    asked = request.call(root, { navigationUI: 'hide' });
  } catch (e) {
    return;
  }
  Promise.resolve(asked).then(() => {
    // A phone in full screen stays sideways where the browser lets a page say so.
    if (screen.orientation && screen.orientation.lock && !mlWeb.upright) {
      return screen.orientation.lock('landscape').catch(() => {});
    }
    return undefined;
  }).catch(() => {});
}

function toggleFullScreen() {
  if (document.fullscreenElement || document.webkitFullscreenElement) {
    (document.exitFullscreen || document.webkitExitFullscreen).call(document);
  } else {
    goFullScreen();
  }
}

onPress('rail-history', () => mlWeb.keys.push(gameKeys.h));
onPress('rail-settings', () => mlWeb.keys.push(gameKeys.s));
onPress('rail-full', toggleFullScreen);
onPress('turn-upright', () => {
  mlWeb.upright = true;
  placeRail();
});

// The mark beside the rail once a save is really kept (the failure notice is the game's own).
let savedTimer = 0;
addEventListener('midnight-letters:saved', () => {
  const mark = byId('rail-saved');
  mark.hidden = false;
  mlWeb.savedShown++;
  clearTimeout(savedTimer);
  savedTimer = setTimeout(() => { mark.hidden = true; }, 2500);
});

// A swipe down on the scene opens the history, as H does.
const swipe = { id: null, x: 0, y: 0, done: false };
document.addEventListener('touchstart', (e) => {
  const t = e.changedTouches[0];
  if (e.touches.length !== 1 || e.target !== Module.canvas) {
    swipe.id = null;
    return;
  }
  Object.assign(swipe, { id: t.identifier, x: t.clientX, y: t.clientY, done: false });
}, true);
document.addEventListener('touchmove', (e) => {
  if (swipe.id === null || swipe.done) return;
  const t = Array.from(e.changedTouches).find((c) => c.identifier === swipe.id);
  if (!t) return;
  const dy = t.clientY - swipe.y;
  const dx = Math.abs(t.clientX - swipe.x);
  if (dy > Math.max(48, 0.12 * innerHeight) && dy > 2 * dx) {
    swipe.done = true;
    mlWeb.keys.push(gameKeys.h);
  }
}, true);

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

// The field goes at once; the prompt counts as open until the game has taken
// the answer at its next tick (web_page.cpp clears promptOpen then).
function closePrompt(answer) {
  if (!mlWeb.promptOpen || mlWeb.promptAnswered) return;
  byId('prompt-layer').hidden = true;
  byId('prompt-text').blur();
  Module.canvas.focus({ preventScroll: true });
  mlWeb.promptAnswer = answer;
  mlWeb.promptAnswered = true;
  mlWeb.wake(); // news for a resting game, however the form was sent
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

mlWeb.presented = function (part) {
  mlWeb.presents++;
  if (part) mlWeb.partPresents = (mlWeb.partPresents || 0) + 1;
  mlWeb.lastPresentAt = performance.now();
  if (!mlWeb.firstFrameAt) mlWeb.firstFrame();
};

mlWeb.firstFrame = function () {
  if (mlWeb.firstFrameAt) return;
  mlWeb.firstFrameAt = performance.now();
  performance.mark('ml-first-frame');
  byId('loading').hidden = true;
  byId('rail').hidden = false;
  placeRail();
  writeCopies();
  fetchLaterCode().then(fetchLateFiles);
};

// The offline copy is made once every file has come once. What the page
// downloaded itself is already in it (keepCopy); the service worker fetches
// the rest through the browser's own cache, so nothing is downloaded twice.
function keepOffline() {
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    writeCopies();
    Promise.allSettled(offline.writes).then(() => navigator.serviceWorker.register('sw.js'))
      .catch((e) => console.warn('midnight-letters: no offline copy:', e));
  }
}

// A first visit puts each file the page downloads into the offline copy as it
// is, once it is whole and has the hash files.js gives it (a file of another
// version is left for the service worker to fetch). Written after the first
// frame, so that nothing before it waits on the disk. A page the offline copy
// already serves has nothing to add.
const offline = {
  wanted: typeof caches !== 'undefined' && !!(self.crypto && crypto.subtle) && location.protocol !== 'file:' &&
    !(navigator.serviceWorker && navigator.serviceWorker.controller),
  waiting: [],
  writes: [],
};

// `bytes`, when the caller has the file whole, is hashed and stored as it is:
// a copy read back out of a Blob would be one more buffer of the file's size
// left for the garbage collector.
function keepCopy(path, parts, type, bytes = null) {
  const files = (self.ML_FILES && self.ML_FILES.files) || {};
  if (!offline.wanted || !files[path]) return;
  offline.waiting.push(bytes ? { path, bytes, type: type || '' } : { path, blob: new Blob(parts, { type: type || '' }) });
  if (mlWeb.firstFrameAt) writeCopies();
}

function writeCopies() {
  for (const copy of offline.waiting.splice(0)) offline.writes.push(writeCopy(copy));
}

async function writeCopy({ path, blob, bytes, type }) {
  try {
    const cache = await caches.open(self.ML_FILES.cache);
    if (await cache.match(path)) return;
    const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes || await blob.arrayBuffer()));
    const hash = Array.from(digest.subarray(0, 8), (b) => b.toString(16).padStart(2, '0')).join('');
    if (hash !== self.ML_FILES.files[path]) return;
    const kind = bytes ? type : blob.type;
    const headers = kind ? { 'Content-Type': kind } : {};
    await cache.put(path, new Response(bytes || blob, { headers }));
  } catch (e) {
    console.warn('midnight-letters: the offline copy fetches', path, 'itself:', e);
  }
}

// Every asset the first screens do not need is left out of the first
// download. Once the game is on screen the page fetches them, a few at a time,
// in files.js's order, and what the game asks for meanwhile goes first; music
// and the fonts for rarer letters (most of the bytes) only when the game asks
// for them, a track as it starts and a font when a letter needs it, so that
// the page's memory holds only those. The game notices each as it lands, and
// until then waits for what it must draw.
const late = {
  queue: [],           // not yet asked of the server, the next first
  started: false,
  running: 0,
  loaded: {},          // bytes so far of each file being fetched
  waitFor: null,       // the files the game waits for, while it does
  wanted: new Set(),   // the files the game has asked for
  tries: {},
};
const lateAtOnce = 4;

// The game names a file from its own folder ('./assets/...', '/assets/...'); the site's lists from its root.
function latePath(path) { return path.replace(/^(\.?\/)+/, ''); }
mlWeb.onDemandFiles = new Set();
mlWeb.onDemand = function (paths) {
  mlWeb.onDemandFiles = new Set(paths.map((p) => latePath(p)));
};
function onlyWhenWanted(path) { return mlWeb.onDemandFiles.has(path); }
mlWeb.held = new Set();     // late files in the file system now

mlWeb.toCome = function (path) {
  return mlWeb.coming.has(latePath(path));
};

function fetchLateFiles() {
  if (late.started) return;
  late.started = true;
  const asked = late.queue;
  late.queue = ((self.ML_FILES && self.ML_FILES.late) || []).filter((p) => !onlyWhenWanted(p) && !asked.includes(p));
  late.queue.unshift(...asked);
  mlWeb.lazy = late.queue;
  for (let i = 0; i < lateAtOnce; i++) fetchNextLate();
}

function fetchNextLate() {
  let path = late.queue.shift();
  while (path !== undefined && (late.loaded[path] !== undefined || !mlWeb.coming.has(path))) path = late.queue.shift();
  if (path === undefined) {
    if (late.running === 0 && !mlWeb.lazyDone) {
      mlWeb.lazyDone = true;
      keepOffline();
    }
    return;
  }
  late.running++;
  late.loaded[path] = 0;
  let type = null;
  fetch(path).then(async (r) => {
    if (!r.ok) throw new Error(path + ': ' + r.status);
    type = r.headers.get('Content-Type');
    const reader = r.body.getReader();
    const parts = [];
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      parts.push(value);
      late.loaded[path] += value.byteLength;
      showWaitingProgress();
    }
    const data = new Uint8Array(late.loaded[path]);
    let at = 0;
    for (const part of parts) {
      data.set(part, at);
      at += part.byteLength;
    }
    parts.length = 0;
    keepCopy(path, null, type, data);
    const file = '/' + path;
    FS.mkdirTree(file.substring(0, file.lastIndexOf('/')));
    // The file system keeps these very bytes (no copy of them): nothing writes to an asset.
    FS.writeFile(file, data, { canOwn: true });
    mlWeb.held.add(path);
    landed(path);
  }).catch((e) => {
    // A network that dropped out: tried again a little later, and in the end
    // given up, so that the game names the file it cannot open instead of waiting for ever.
    late.tries[path] = (late.tries[path] || 0) + 1;
    console.warn('midnight-letters: cannot fetch', path, e);
    if (late.tries[path] < 4) {
      return new Promise((again) => setTimeout(again, 1500 * late.tries[path])).then(() => late.queue.unshift(path));
    }
    landed(path);
    return undefined;
  }).then(() => {
    delete late.loaded[path];
    late.running--;
    showWaitingProgress();
    if (late.running < lateAtOnce) fetchNextLate();
  });
}

function landed(path) {
  mlWeb.coming.delete(path);
  late.wanted.delete(path);
  mlWeb.arrived++;
  mlWeb.wake();
}

// The game wants this file now (a track about to play, a font a letter needs,
// a picture to draw): it is fetched next, and need not wait behind the files
// on their way (a few more go at once). Asked before the first frame, it waits
// for it unless the game is waiting for it.
mlWeb.want = function (path) {
  path = latePath(path);
  if (!mlWeb.coming.has(path) || late.loaded[path] !== undefined) return;
  late.wanted.add(path);
  if (late.waitFor) late.waitFor.add(path);
  const i = late.queue.indexOf(path);
  if (i > 0) late.queue.splice(i, 1);
  if (i !== 0) late.queue.unshift(path);
  if (late.started && late.running < lateAtOnce + 2) fetchNextLate();
};

// The game has let go of this file (a track no longer playing): its bytes
// leave the page's memory, and it is fetched again if it plays again.
mlWeb.drop = function (path) {
  path = latePath(path);
  if (!onlyWhenWanted(path) || !mlWeb.held.has(path)) return;
  mlWeb.held.delete(path);
  mlWeb.coming.add(path);
  FS.writeFile('/' + path, new Uint8Array(0));
};

// While the game waits, a bar over the bytes of what it waits for. A wait
// before the first frame (a file the first package should have had) starts
// the late files at once.
mlWeb.showWaiting = function (on) {
  mlWeb.waiting = on;
  mlWeb.waits += on ? 1 : 0;
  late.waitFor = on ? new Set(Array.from(late.wanted).filter((p) => mlWeb.coming.has(p))) : null;
  byId('waiting').hidden = !on;
  showWaitingProgress();
  if (on) fetchLateFiles();
};

function showWaitingProgress() {
  if (!late.waitFor) return;
  const sizes = (self.ML_FILES && self.ML_FILES.sizes) || {};
  let total = 0;
  let loaded = 0;
  for (const path of late.waitFor) {
    const size = sizes[path] || 0;
    total += size;
    loaded += mlWeb.coming.has(path) ? Math.min(size, late.loaded[path] || 0) : size;
  }
  const share = total > 0 ? loaded / total : 0;
  byId('waiting-fill').style.width = (100 * share).toFixed(1) + '%';
  byId('waiting').setAttribute('aria-valuenow', String(Math.round(100 * share)));
}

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
      lateFilesHeld: [...mlWeb.held],
      waitingForFiles: mlWeb.waiting,
      waitsForFiles: mlWeb.waits,
      away: mlWeb.away,
      leaveOpen: mlWeb.leaveOpen,
      fullScreenAsked: mlWeb.fullScreenAsked,
      savedShown: mlWeb.savedShown,
      audio: audioContext() ? audioContext().state : 'none',
      resting: !!mlWeb.resting,
      restingForInput: !!mlWeb.resting && mlWeb.restMs < 0,
      rests: mlWeb.rests || 0,
      partPresents: mlWeb.partPresents || 0, // frames drawn only where they changed
    };
  },
};

placeRail();
startFirstLoad();
startGL();
