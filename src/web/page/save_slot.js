// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// The save slot in localStorage: the exact bytes of SaveDate.txt, one character per byte,
// so a save moves to and from the desktop game unchanged; and its export to a file and
// import from one.
import { module, whenIdle, hold } from './game.js';
import { openBox } from './boxes.js';
import { text } from './texts.js';

const kSlotKey = 'tarnivo.SaveDate.txt';
const kSaveFileName = 'SaveDate.txt';
const kSaveMaxBytes = 4096;

const status = document.getElementById('status');
const say = (s) => { status.textContent = s; };

function stored() {
  try {
    return { s: localStorage.getItem(kSlotKey) };
  } catch (e) {
    return null;  // storage refused (blocked by the browser's settings)
  }
}

// { status: 'read', bytes }, or 'missing', 'unreadable', 'corrupt': a character above
// U+00FF is no byte of a file (the storage was edited by hand), not read by its low byte.
export function slotRead() {
  const got = stored();
  if (!got) return { status: 'unreadable' };
  if (got.s === null) return { status: 'missing' };
  const bytes = new Uint8Array(got.s.length);
  for (let i = 0; i < got.s.length; ++i) {
    const c = got.s.charCodeAt(i);
    if (c > 0xff) return { status: 'corrupt' };
    bytes[i] = c;
  }
  return { status: 'read', bytes };
}

// False when the storage refuses: its quota, or a private window.
export function slotWrite(bytes) {
  let s = '';
  for (const b of bytes) s += String.fromCharCode(b);
  try {
    localStorage.setItem(kSlotKey, s);
    return true;
  } catch (e) {
    return false;
  }
}

function exportSave() {
  const slot = slotRead();
  if (slot.status !== 'read') {
    say(text('noSave'));
    return;
  }
  const a = document.createElement('a');
  a.href = URL.createObjectURL(new Blob([slot.bytes], { type: 'text/plain' }));
  a.download = kSaveFileName;
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(a.href), 10000);
  say('');
}

async function importSave(file) {
  await whenIdle();
  const bytes = file.size <= kSaveMaxBytes ? new Uint8Array(await file.arrayBuffer()) : null;
  // Only a file the game can load replaces the stored save, and a stored one only when
  // the player says so.
  if (!bytes || !module().saveValid(bytes)) {
    say(text('notASave'));
    return;
  }
  if (stored()?.s != null) {
    const replace = await hold(() => openBox('question', text('replaceSave')));
    if (!replace) {
      say('');
      return;
    }
  }
  say(text(slotWrite(bytes) ? 'imported' : 'saveFailed'));
}

export function setUpSaveButtons() {
  const exportButton = document.getElementById('export');
  const importButton = document.getElementById('import');
  const fileInput = document.getElementById('file');
  exportButton.textContent = text('exportSave');
  importButton.textContent = text('importSave');
  exportButton.addEventListener('click', exportSave);
  importButton.addEventListener('click', () => fileInput.click());
  fileInput.addEventListener('change', () => {
    if (fileInput.files.length) importSave(fileInput.files[0]);
    fileInput.value = '';
  });
  return [exportButton, importButton];
}
