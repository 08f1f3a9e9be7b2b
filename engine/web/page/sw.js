// Keeps the page's files for offline play. The cache's name carries a digest
// of the files (written when the page was made), so a new build replaces the
// old copy the next time the page is opened online.
'use strict';
var CACHE = 'blockaway-BLOCKAWAY_PAGE_VERSION';
var FILES = ['./', 'index.html', 'loader.js', 'blockaway.js', 'blockaway.wasm', 'blockaway.data',
             'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) { return cache.addAll(FILES); })
    .then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return n.indexOf('blockaway-') === 0 && n !== CACHE; })
      .map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

// The page's own files from the cache first (they change only with a new
// build, which comes with a new cache); anything else from the network.
self.addEventListener('fetch', function (event) {
  var url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(event.request, { ignoreSearch: true }).then(function (hit) {
      return hit || fetch(event.request);
    });
  }));
});
