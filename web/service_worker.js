// Keeps the game's files in the browser, so that after the first visit the page opens with no
// network (a phone on the underground). The build writes its version and its files in here
// (cmake/web_offline.cmake): a new build is a new script, so the browser installs it, fills a new
// cache and drops the old one.
'use strict';
const version = '@QUILL_PAGE_VERSION@';
const files = [@QUILL_PAGE_FILES@];
const cacheName = 'quillmore-' + version;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(cacheName);
    // 'no-cache' asks the server whether the copy the page just downloaded is still the one it has:
    // the first visit downloads nothing twice, and a new build is never filled with old files.
    await cache.addAll(files.map((file) => new Request(file, { cache: 'no-cache' })));
    // The new build takes over at once; its files come whole from its own cache.
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('quillmore-') && name !== cacheName) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    // The page's address carries the game's options (?--city=2): any address of the page is the page.
    const hit = await cache.match(request, { ignoreSearch: request.mode === 'navigate' });
    return hit || fetch(request);
  })());
});
