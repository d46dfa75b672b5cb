// Keeps every file of the game so that it starts and plays with no network
// after one visit. files.js, made by the build, lists each file with its own
// hash. A new version copies the files whose hash is unchanged from the copy
// it replaces and fetches only the others; the old copy goes only once the new
// one is whole. On a first visit the page has already put what it downloaded
// into the new copy, and the rest (the page's own files) is taken from the
// browser's cache when it holds this version of it, so each file is
// downloaded once.
'use strict';
importScripts('files.js', 'integrity.js');

const prefix = 'midnight-letters-';
const cacheName = self.ML_FILES.cache;
// Each copy keeps its own list of what it holds, by hash.
const listName = 'files-of-this-copy.json';

async function oldCopies() {
  const copies = [];
  for (const name of await caches.keys()) {
    if (!name.startsWith(prefix) || name === cacheName) continue;
    const cache = await caches.open(name);
    const list = await cache.match(listName);
    if (!list) continue;
    try {
      copies.push({ cache, files: await list.json() });
    } catch (e) {
      // A list that cannot be read offers nothing to copy.
    }
  }
  return copies;
}

// The first 16 hex digits of the SHA-256 of a response's body, as files.js gives them.
async function hashOf(response) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', await response.arrayBuffer()));
  return Array.from(digest.subarray(0, 8), (b) => b.toString(16).padStart(2, '0')).join('');
}

// files.js is named by the version itself, which it holds.
async function isThisVersions(path, response) {
  const want = self.ML_FILES.files[path];
  if (path === 'files.js') return (await response.text()).includes(JSON.stringify(want));
  return want === await hashOf(response);
}

async function fill() {
  const files = self.ML_FILES.files;
  const cache = await caches.open(cacheName);
  const copies = await oldCopies();
  const paths = Object.keys(files);
  const one = async (path) => {
    if (await cache.match(path)) return; // an earlier try at this same version got it
    for (const copy of copies) {
      if (copy.files[path] === files[path]) {
        const kept = await copy.cache.match(path);
        if (kept) {
          await cache.put(path, kept);
          return;
        }
      }
    }
    // The browser's cached copy when it is this version's (its hash says so),
    // else the server's: what the server sends now is taken as it is. The
    // browser checks the hash itself where it has one: a body read here to hash
    // it would stay in this worker's memory until it next collects garbage,
    // which an idle worker may never do (the music and fonts are 24 MB).
    const integrity = (self.ML_INTEGRITY || {})[path];
    if (integrity) {
      const checked = await fetch(path, { cache: 'force-cache', integrity }).catch(() => null);
      if (checked && checked.ok) {
        await cache.put(path, checked);
        return;
      }
    } else {
      const cached = await fetch(path, { cache: 'force-cache' });
      if (cached.ok && await isThisVersions(path, cached.clone())) {
        await cache.put(path, cached);
        return;
      }
    }
    const response = await fetch(path, { cache: 'no-cache' });
    if (!response.ok) throw new Error(path + ': ' + response.status);
    await cache.put(path, response);
  };
  // The page at "./" is index.html: one download serves both names.
  const page = async () => {
    for (const [name, other] of [['./', 'index.html'], ['index.html', './']]) {
      const kept = await cache.match(other);
      if (!(await cache.match(name)) && kept) await cache.put(name, kept);
    }
  };
  await one('index.html');
  await page();
  // A few at a time, as a page would.
  let next = 0;
  const worker = async () => {
    while (next < paths.length) await one(paths[next++]);
  };
  await Promise.all([worker(), worker(), worker(), worker()]);
  // Written last: a copy with its list is whole.
  await cache.put(listName, new Response(JSON.stringify(files), { headers: { 'Content-Type': 'application/json' } }));
}

self.addEventListener('install', (event) => {
  event.waitUntil(fill().then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names
        .filter((n) => n.startsWith(prefix) && n !== cacheName)
        .map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

// The cache first: the files of one version never change. Anything not listed
// goes to the network as usual.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(cacheName)
      .then((cache) => cache.match(request, { ignoreSearch: true }))
      .then((hit) => hit || fetch(request)));
});
