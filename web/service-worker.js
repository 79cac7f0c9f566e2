// Kestrel's service worker: keeps a copy of every file of the page the game has fetched, so the
// game starts and plays without a network. Online, each file is asked of the server first (an
// unchanged one costs a revalidation, no body), so a new build is used the moment it is served;
// offline, or when the server cannot be reached, the kept copy answers. A copy is written again
// only when the server's one changed.
'use strict';
const CACHE = 'kestrel-page';

self.addEventListener('install', () => self.skipWaiting());
self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) if (name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

// What tells two copies of a file apart without reading them.
const stamp = (response) => ['ETag', 'Last-Modified', 'Content-Length', 'Content-Encoding']
  .map((name) => response.headers.get(name)).join('|');

async function answer(event) {
  const cache = await caches.open(CACHE);
  // Kept under the address without its query, which only carries the page's options (?log).
  const key = new URL(event.request.url);
  key.search = '';
  let response;
  try {
    response = await fetch(event.request);
  } catch (offline) {
    const kept = await cache.match(key.href);
    if (kept) return kept;
    throw offline;
  }
  if (response.status === 200) {
    const copy = response.clone();
    // Written while the page reads its own copy; the worker is kept alive until it is.
    event.waitUntil((async () => {
      const kept = await cache.match(key.href);
      if (!kept || stamp(kept) !== stamp(copy)) await cache.put(key.href, copy);
      else if (copy.body) await copy.body.cancel();
    })());
  }
  return response;
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || request.headers.has('Range')) return;
  if (new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(answer(event));
});
