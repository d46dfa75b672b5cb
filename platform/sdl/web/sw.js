// Keeps every file of the game so that it starts and plays with no network
// after one visit. files.js, made by the build, lists them with a version that
// changes whenever any of them does; a new version replaces the old cache whole.
'use strict';
importScripts('files.js');

const cacheName = 'midnight-letters-' + self.ML_FILES.version;

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches.open(cacheName)
      .then((cache) => cache.addAll(self.ML_FILES.all.map((f) => new Request(f, { cache: 'reload' }))))
      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names
        .filter((n) => n.startsWith('midnight-letters-') && n !== cacheName)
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
