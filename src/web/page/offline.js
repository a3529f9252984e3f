// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// Offline play and a kept save: the service worker (sw.js) keeps the built site, and the
// browser is asked, once the player has played, not to clear the page's storage (the save)
// when space runs low.
'use strict';

(() => {
  if ('serviceWorker' in navigator && window.isSecureContext) {
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('offline play unavailable:', e));
  }
  const keep = () => navigator.storage?.persist?.().catch(() => false);
  addEventListener('pointerdown', keep, { once: true, capture: true });
  addEventListener('keydown', keep, { once: true, capture: true });
})();
