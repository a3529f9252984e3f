// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// The service worker: keeps the built site in a cache named for its build, so the game
// loads and plays without the network after one visit. A new build's worker fills its own
// cache and deletes the old builds' caches once it takes over.
'use strict';

const kBuild = '@BUILD@';
const kCache = `tarnivo-${kBuild}`;
// What the game needs to start and play; the fonts' other slices are kept as they are fetched.
const kCore = @CORE@;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kCore)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('tarnivo-') && name !== kCache) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

async function answer(request) {
  const cache = await caches.open(kCache);
  // The page, whatever its query (?lang=en), is the one index.html.
  const key = request.mode === 'navigate' ? new URL('index.html', self.registration.scope).href : request;
  const kept = await cache.match(key, { ignoreSearch: request.mode === 'navigate' });
  if (kept) return kept;
  const response = await fetch(request);
  if (response.ok && response.type === 'basic') await cache.put(key, response.clone());
  return response;
}

self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(answer(request));
});
