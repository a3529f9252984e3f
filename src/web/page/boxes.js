// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// The modal boxes, as the browser's own modal dialogs (showModal: the rest of the page
// inert, Escape, the top layer). Each resolves when the player has closed it: a message
// with nothing, a question with true for はい, an input box with the text or null.
import { text } from './texts.js';

const layer = document.getElementById('modal-layer');  // a <dialog>

function content(body) {
  const box = document.createElement('div');
  box.className = 'box';
  const title = document.createElement('div');
  title.className = 'titlebar';
  title.id = 'box-title';
  title.textContent = 'Tarnivo';
  const p = document.createElement('p');
  p.className = 'box-text';
  p.id = 'box-text';
  p.textContent = body;
  box.append(title, p);
  return box;
}

let cancel = null;
// Escape: the box closes as by its last button, there and then, so that the module's call
// goes on before the page takes the next key.
layer.addEventListener('cancel', (e) => {
  e.preventDefault();
  cancel?.();
});
// A browser may close a dialog without asking (a second Escape with no click between). The
// event comes a task later: by then the next box may be open, which it leaves alone.
layer.addEventListener('close', () => {
  if (!layer.open) cancel?.();
});

// kind: 'message', 'question' or 'input'. One box at a time: the module opens one only
// from a call, and the page's own only while no call runs and holds the calls off.
export function openBox(kind, body) {
  return new Promise((resolve) => {
    const before = document.activeElement;
    const box = content(body);
    let input = null;
    if (kind === 'input') {
      input = document.createElement('input');
      input.type = 'text';
      input.setAttribute('aria-labelledby', 'box-text');
      box.append(input);
    }
    const row = document.createElement('div');
    row.className = 'box-buttons';
    box.append(row);
    let result;  // what Escape answers: the box's last button
    const finish = (value) => {
      cancel = null;
      layer.close();
      layer.replaceChildren();
      if (before && before.isConnected) before.focus({ preventScroll: true });
      resolve(value);
    };
    cancel = () => finish(result);
    const button = (label, value) => {
      const b = document.createElement('button');
      b.type = 'button';
      b.textContent = label;
      b.addEventListener('click', () => finish(typeof value === 'function' ? value() : value));
      row.append(b);
      return b;
    };
    let focusFirst;
    if (kind === 'message') {
      focusFirst = button('OK', undefined);
    } else if (kind === 'question') {
      result = false;
      button(text('yes'), true);
      focusFirst = button(text('no'), false);  // いいえ is the default
    } else {
      result = null;
      button('OK', () => input.value);
      button(text('cancel'), null);
      input.addEventListener('keydown', (e) => {
        // Handled here only: the focus goes back to the window, whose button the key's
        // default action would press.
        if (e.key === 'Enter' && !e.isComposing) {
          e.preventDefault();
          finish(input.value);
        }
      });
      focusFirst = input;
    }
    if (kind === 'question') layer.setAttribute('role', 'alertdialog');
    else layer.removeAttribute('role');
    layer.replaceChildren(box);
    layer.showModal();
    focusFirst.focus();
  });
}
