// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// Every message the module sends the page, by name: the object it reads as Module.page
// (web_platform.cpp and web_save_slot.cpp call these, with named fields).
import { createForm, formState, raiseForm, hideAll } from './windows.js';
import { showControl, focusControl } from './controls.js';
import { openBox } from './boxes.js';
import { slotRead, slotWrite } from './save_slot.js';
import { end } from './game.js';
import { text } from './texts.js';

const desk = document.getElementById('desk');
const live = document.getElementById('live');

// The formats made once: making one is most of what a clock's tick costs.
const clockFormats = new Map();
function clockText(date) {
  const locale = document.documentElement.lang === 'ja' ? 'ja-JP' : 'en-US';
  const key = `${locale} ${date}`;
  if (!clockFormats.has(key)) {
    clockFormats.set(key, new Intl.DateTimeFormat(locale, date
      ? { year: 'numeric', month: '2-digit', day: '2-digit' }
      : { hour: '2-digit', minute: '2-digit', second: '2-digit', hour12: false }));
  }
  return clockFormats.get(key).format(new Date());
}

export function announce(s) {
  // Emptied first, so the same outcome twice is heard twice.
  live.textContent = '';
  setTimeout(() => { live.textContent = s; }, 50);
}

// The run is over: the windows go, and a button plays again (a fresh page, a fresh game).
function quit() {
  end();
  hideAll();
  const note = document.createElement('div');
  note.className = 'ended';
  const p = document.createElement('p');
  p.textContent = text('ended');
  const again = document.createElement('button');
  again.type = 'button';
  again.id = 'play-again';
  again.textContent = text('playAgain');
  again.addEventListener('click', () => location.reload());
  note.append(p, again);
  desk.append(note);
  again.focus();
}

export const messages = {
  createForm, // (id, { name, caption, width, height, left, top, centred, border, closeBox, controls })
  formState, // (id, { visible, back })
  raise: raiseForm, // (id)
  control: showControl, // (id, { caption, visible, enabled, fore, back, border, value, spoken })
  focus: focusControl, // (id)
  tabOut: null, // (backwards): Tab went past the window's last (first) control; set at start
  box: openBox, // (kind, text) -> Promise
  quit,
  announce, // (text)
  clockText, // (date) -> the date or the time, in the page's language
  slotRead, // () -> { status, bytes }
  slotWrite, // (bytes) -> stored
};
