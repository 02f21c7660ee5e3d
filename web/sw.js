// SPDX-License-Identifier: GPL-2.0-or-later
// The page's service worker: the page's files kept at the first visit, so
// that the game starts again with no network. Each build has a cache of its
// own, named by its version, and a new build's replaces the last one's.
'use strict';

const version = 'unbuilt';   // tools/build-web.sh writes the build's version here
const cacheName = 'zambrelo-' + version;
const files = [
    './', 'index.html', 'page.css', 'texts.js', 'page.js', 'controls.js', 'zambrelo.js', 'zambrelo.wasm',
    'island.json', 'island.bin', 'build.json', 'howto-fr.html', 'howto-en.html', 'manifest.webmanifest',
    'icons/zambrelo-32.png', 'icons/zambrelo-128.png', 'icons/zambrelo-256.png',
];

self.addEventListener('install', (event) => {
    // Past the browser's HTTP cache, which may still hold an older build.
    const fresh = files.map((name) => new Request(name, {cache: 'reload'}));
    event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(fresh)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
    event.waitUntil(caches.keys()
        .then((names) => Promise.all(names.filter((n) => n.startsWith('zambrelo-') && n !== cacheName)
            .map((n) => caches.delete(n))))
        .then(() => self.clients.claim()));
});

// The kept copy first, whatever the address asks of the page (?lang=en is
// the same index.html); anything else, a test's script say, from the network.
self.addEventListener('fetch', (event) => {
    if (event.request.method !== 'GET' || new URL(event.request.url).origin !== location.origin) return;
    event.respondWith(caches.open(cacheName)
        .then((cache) => cache.match(event.request, {ignoreSearch: true}))
        .then((kept) => kept || fetch(event.request)));
});
