// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// One builder for each kind of control: the element it becomes, the input it passes to
// the module, and how it shows its caption and state. controls.js does what all share.
import { call } from './game.js';
import { kTwipsPerPx } from './look.js';
import { fitLater } from './fit.js';

// Keys a picture box passes on, as the classic virtual-key codes.
const kKeys = { Control: 17, ' ': 32, ArrowLeft: 37, ArrowUp: 38, ArrowRight: 39, ArrowDown: 40 };

const button = {
  build(ctl) {
    const el = document.createElement('button');
    el.type = 'button';
    el.addEventListener('click', () => call('click', ctl.d.id));
    return el;
  },
  caption(ctl, text) { ctl.el.textContent = text; },
  state(ctl, s) { ctl.el.disabled = !s.enabled; },
};

const check = {
  build(ctl) {
    const el = document.createElement('label');
    const box = document.createElement('input');
    box.type = 'checkbox';
    const text = document.createElement('span');
    el.append(box, text);
    ctl.box = box;
    ctl.text = text;
    // The mark shown is the model's: the game toggles it and says so.
    box.addEventListener('change', () => {
      box.checked = ctl.value === 1;
      call('click', ctl.d.id);
    });
    box.addEventListener('focus', () => call('focus', ctl.d.id));
    return el;
  },
  caption(ctl, text) { ctl.text.textContent = text; },
  state(ctl, s) {
    ctl.value = s.value;
    ctl.box.checked = s.value === 1;
    ctl.box.disabled = !s.enabled;
  },
};

const text = {
  build(ctl) {
    const el = document.createElement(ctl.d.multiline ? 'textarea' : 'input');
    if (!ctl.d.multiline) el.type = 'text';
    el.spellcheck = false;
    el.autocomplete = 'off';
    const send = () => call('text', ctl.d.id, el.value);
    // Text being composed (an input method) reaches the game once it is committed.
    el.addEventListener('input', (e) => { if (!e.isComposing) send(); });
    el.addEventListener('compositionend', send);
    return el;
  },
  caption(ctl, caption) { if (ctl.el.value !== caption) ctl.el.value = caption; },
  state(ctl, s) { ctl.el.disabled = !s.enabled; },
};

const picture = {
  build(ctl) {
    const el = document.createElement('div');
    el.tabIndex = 0;
    el.addEventListener('click', () => call('click', ctl.d.id));
    el.addEventListener('keydown', (e) => {
      const vk = kKeys[e.key] ?? (/^[a-z]$/i.test(e.key) ? e.key.toUpperCase().charCodeAt(0) : undefined);
      if (vk === undefined || (e.repeat && vk === 32)) return;
      e.preventDefault();
      call('key', ctl.d.id, vk);
    });
    return el;
  },
  caption() {},
};

const line = {
  build(ctl) {
    const { d } = ctl;
    const el = document.createElementNS('http://www.w3.org/2000/svg', 'svg');
    el.setAttribute('width', '1');
    el.setAttribute('height', '1');
    const stroke = document.createElementNS('http://www.w3.org/2000/svg', 'line');
    stroke.setAttribute('x1', d.x1 / kTwipsPerPx);
    stroke.setAttribute('y1', d.y1 / kTwipsPerPx);
    stroke.setAttribute('x2', d.x2 / kTwipsPerPx);
    stroke.setAttribute('y2', d.y2 / kTwipsPerPx);
    stroke.setAttribute('stroke-width', String(d.lineWidth));
    el.append(stroke);
    ctl.line = stroke;
    return el;
  },
  caption() {},
  // A line shows only its colour: no face, no background.
  colours(ctl, s) { ctl.line.setAttribute('stroke', s.border || 'black'); },
};

const label = {
  build(ctl) {
    const { d } = ctl;
    const el = document.createElement('div');
    const span = document.createElement('span');
    el.append(span);
    ctl.text = span;
    ctl.oneLine = !d.autoSize && d.height / kTwipsPerPx < (2 * d.points * 96) / 72;
    if (ctl.oneLine) el.classList.add('one-line');
    ctl.fits = new Map();  // caption -> horizontal scale
    el.addEventListener('click', () => call('click', d.id));
    if (d.pressable) {
      // A label that takes clicks takes the focus; the model clicks it on Space and Return.
      el.tabIndex = 0;
      el.addEventListener('keydown', (e) => {
        const vk = { ' ': 32, Enter: 13 }[e.key];
        if (vk === undefined || e.repeat || e.altKey || e.ctrlKey || e.metaKey) return;
        e.preventDefault();
        call('key', d.id, vk);
      });
    }
    return el;
  },
  caption(ctl, caption) {
    ctl.text.textContent = caption;
    // Lines of a label of several broken as the desktop breaks them, where the page has
    // the means (lines.js).
    if (ctl.oneLine) fitLater(ctl);
    else if (!ctl.d.autoSize) globalThis.tarnivoLines?.wrap(ctl.el, ctl.text, caption);
  },
  appeared(ctl) { if (ctl.oneLine) fitLater(ctl); },
};

export const kKinds = { button, check, text, picture, line, label };
