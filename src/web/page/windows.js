// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// The forms as windows on the page: each opens wholly inside it (moved, then scaled down
// if it still does not fit) and is fitted again when the page changes size or the phone
// turns; it drags by its title bar and comes to the top when clicked. Tab moves in the
// game's order; past a window's last control it goes on to the page's own buttons.
import { call } from './game.js';
import { px, kTwipsPerPx } from './look.js';
import { createControl } from './controls.js';
import { fitLabels } from './fit.js';

const desk = document.getElementById('desk');
const forms = [];  // by the id the module gave
let topZ = 1;
let active = null;  // the window on top

export const shownForms = () => forms.filter((f) => f && !f.el.hidden);

const clamp = (v, least, most) => Math.max(least, Math.min(v, most));

// Where a window wants to be: where it was dragged to, else its desktop place (the middle
// of the page for a centred form).
function home(form, w, h) {
  if (form.home) return form.home;
  const d = form.desc;
  if (d.centred) return { x: (desk.clientWidth - w) / 2, y: (desk.clientHeight - h) / 2 };
  return { x: d.left / kTwipsPerPx, y: d.top / kTwipsPerPx };
}

// Scaled down only as far as the page needs, then moved as little as it takes to lie
// wholly on the page.
export function fit(form) {
  const { el } = form;
  el.style.transform = '';
  const w = el.offsetWidth;
  const h = el.offsetHeight;
  const scale = Math.min(1, desk.clientWidth / w, desk.clientHeight / h);
  form.scale = scale;
  el.style.transform = scale < 1 ? `scale(${scale})` : '';
  const at = home(form, w * scale, h * scale);
  setPlace(form, clamp(at.x, 0, desk.clientWidth - w * scale), clamp(at.y, 0, desk.clientHeight - h * scale));
}

function setPlace(form, x, y) {
  form.x = x;
  form.y = y;
  form.el.style.left = `${x}px`;
  form.el.style.top = `${y}px`;
}

function refitAll() {
  for (const f of shownForms()) fit(f);
  fitLabels();
}
window.addEventListener('resize', refitAll);
screen.orientation?.addEventListener('change', refitAll);

export function raise(form) {
  form.el.style.zIndex = String(++topZ);
  active = form;
  for (const f of forms) f?.el.classList.toggle('active', f === form);
}

function dragByTitle(form, bar) {
  bar.addEventListener('pointerdown', (e) => {
    if (e.button !== 0 || e.target.closest('button')) return;
    raise(form);
    const start = { x: e.clientX, y: e.clientY, fx: form.x, fy: form.y };
    bar.setPointerCapture(e.pointerId);
    // While dragged, the title bar stays on the page, so the window can always be dragged back.
    const move = (m) => {
      const w = form.el.offsetWidth * form.scale;
      const x = clamp(start.fx + m.clientX - start.x, 0, desk.clientWidth - w);
      const y = clamp(start.fy + m.clientY - start.y, 0, desk.clientHeight - 24);
      setPlace(form, x, y);
      form.home = { x, y };
    };
    const up = () => {
      bar.removeEventListener('pointermove', move);
      bar.removeEventListener('pointerup', up);
      bar.removeEventListener('pointercancel', up);
    };
    bar.addEventListener('pointermove', move);
    bar.addEventListener('pointerup', up);
    bar.addEventListener('pointercancel', up);
  });
}

function titleBar(id, d, form) {
  const bar = document.createElement('div');
  bar.className = 'titlebar';
  const title = document.createElement('span');
  title.className = 'title';
  title.id = `${d.name}-title`;
  title.textContent = d.caption;
  bar.append(title);
  if (d.closeBox) {
    const close = document.createElement('button');
    close.className = 'close';
    close.type = 'button';
    close.textContent = '×';
    close.setAttribute('aria-label', 'Close');
    close.addEventListener('click', () => call('close', id));
    bar.append(close);
  }
  // Every window moves, as on the desktop's window managers, fixed forms included.
  dragByTitle(form, bar);
  return bar;
}

// How the module's Tab moves the focus: on, back, to the first control, to the last.
const kTab = { next: 0, back: 1, first: 2, last: 3 };

export function createForm(id, d) {
  const el = document.createElement('section');
  el.className = `window border-${d.border}`;
  el.id = d.name;
  el.hidden = true;
  el.setAttribute('role', 'dialog');
  el.setAttribute('aria-modal', 'false');
  el.setAttribute('aria-labelledby', `${d.name}-title`);
  const form = { id, desc: d, el, scale: 1, x: 0, y: 0, home: null };
  const client = document.createElement('div');
  client.className = 'client';
  client.style.width = px(d.width);
  client.style.height = px(d.height);
  el.append(titleBar(id, d, form), client);
  el.addEventListener('pointerdown', () => raise(form), true);
  el.addEventListener('keydown', (e) => {
    if (e.key !== 'Tab' || e.altKey || e.ctrlKey || e.metaKey) return;
    e.preventDefault();
    call('tab', id, e.shiftKey ? kTab.back : kTab.next);
  });
  // Labels and lines lie beneath the controls that take input; within each layer a
  // later control lies on top.
  const graphical = (c) => c.kind === 'label' || c.kind === 'line';
  for (const pass of [true, false]) {
    for (const c of d.controls) {
      if (graphical(c) === pass) client.append(createControl(c, form));
    }
  }
  forms[id] = form;
  desk.append(el);
}

export const onFormShown = [];

// s: { visible, back (a CSS colour) }
export function formState(id, s) {
  const form = forms[id];
  form.el.querySelector('.client').style.background = s.back;
  if (s.visible === !form.el.hidden) return;
  form.el.hidden = !s.visible;
  if (s.visible) {
    fit(form);
    raise(form);
    fitLabels();
    for (const fn of onFormShown) fn(form);
  } else if (active === form) {
    active = shownForms().sort((a, b) => Number(b.el.style.zIndex) - Number(a.el.style.zIndex))[0] || null;
  }
}

export const raiseForm = (id) => raise(forms[id]);

export function hideAll() {
  for (const f of forms) if (f) f.el.hidden = true;
}

// The page's own buttons, first to last: Tab past a window's last control reaches them,
// and Tab past the last of them goes back into the window on top.
export function joinTabOrder(buttons) {
  const first = buttons[0];
  const last = buttons[buttons.length - 1];
  const into = (how) => (e) => {
    if (!active || e.key !== 'Tab' || e.altKey || e.ctrlKey || e.metaKey) return;
    if (e.shiftKey !== (how === kTab.last)) return;
    e.preventDefault();
    call('tab', active.id, how);
  };
  last.addEventListener('keydown', into(kTab.first));
  first.addEventListener('keydown', into(kTab.last));
  // The module's word that Tab went past the window's end.
  return (backwards) => (backwards ? last : first).focus();
}
