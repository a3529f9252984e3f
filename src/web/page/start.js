// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// Start-up: the module loaded with the page's messages, the language chosen, the page's
// own buttons labelled, and the game started. Measurements and tests read tarnivoPage.
import TarnivoModule from './tarnivo.js';
import { connect, call, planWake, afterEachCall, isBusy, stats, module } from './game.js';
import { messages, announce } from './messages.js';
import { setTexts } from './texts.js';
import { fitLabels } from './fit.js';
import { joinTabOrder, onFormShown } from './windows.js';
import { setUpSaveButtons } from './save_slot.js';

const page = { ready: false, titleShownAt: 0, announce, busy: isBusy };
Object.defineProperty(page, 'frames', { get: () => stats.frames });
globalThis.tarnivoPage = page;

function wantedLanguages() {
  const asked = new URLSearchParams(location.search).get('lang');
  return asked ? [asked] : [...navigator.languages, 'ja'];
}

function chooseLanguage(known) {
  for (const w of wantedLanguages()) {
    const code = w.toLowerCase().split('-')[0];
    if (known.includes(code)) return code;
  }
  return 'ja';
}

// A timer's ticks so far. The count's address is asked for once; afterwards it is read
// from memory, also while a handler waits in a box (no call may go in then).
const counters = new Map();
page.ticksOf = (form, timer) => {
  const mod = module();
  const key = `${form}.${timer}`;
  if (!counters.has(key)) {
    if (!mod || isBusy()) return null;
    const at = mod.tickCounter(form, timer);
    if (!at) return null;
    counters.set(key, at);
  }
  return mod.HEAPF64[counters.get(key) / 8];
};

async function start() {
  // The language the page is in before the game says which it knows, so that the browser
  // does not take an English page for a Japanese one.
  document.documentElement.lang = wantedLanguages()[0].toLowerCase().split('-')[0];
  const mod = await TarnivoModule({ page: messages, printErr: (s) => console.error(s) });
  const lang = chooseLanguage(mod.languages());
  mod.setLanguage(lang);
  document.documentElement.lang = lang;
  setTexts(mod.pageTexts());
  messages.tabOut = joinTabOrder(setUpSaveButtons());
  onFormShown.push((form) => {
    if (!page.titleShownAt && form.desc.name === 'Form6') page.titleShownAt = performance.now();
  });
  afterEachCall(fitLabels);
  connect(mod);
  call('start');
  page.ready = true;
  planWake();
}

start();
