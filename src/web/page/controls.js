// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// A control's element from its description, and the model's state shown on it: what every
// kind shares (place, face, colours, the name a screen reader hears); kinds.js the rest.
import { call } from './game.js';
import { px, applyFont } from './look.js';
import { kKinds } from './kinds.js';

export const controls = [];  // by the id the module gave

// The role a screen reader hears, from the model's: a label that takes clicks is a
// button; the holder of the reels' keys an application, so a reader passes them on; a
// named label (a reel cell, the exploration's texts) a group, whose name is heard
// before its caption, the cell's number.
function ariaRole(d) {
  if (d.role === 'button' || d.role === 'cell') return 'button';
  if (d.role === 'keys') return 'application';
  if (d.kind === 'label' && d.accessibleName) return 'group';
  return '';
}

function placeAndStyle(el, d) {
  el.style.left = px(d.left);
  el.style.top = px(d.top);
  if (!(d.kind === 'label' && d.autoSize)) {
    el.style.width = px(d.width);
    el.style.height = px(d.height);
  }
  applyFont(el, d);
  if (d.kind !== 'button') {
    el.style.textAlign = d.align;
    el.classList.add(`align-${d.align}`);
  }
  if (d.border) el.classList.add('bordered');
  if (d.transparent) el.classList.add('transparent');
  if (d.autoSize) el.classList.add('autosize');
  if (d.kind === 'button' && d.graphical) el.classList.add('graphical');
}

export function createControl(d, form) {
  const kind = kKinds[d.kind] || kKinds.label;
  const ctl = { d, form, kind, value: 0, caption: null, spoken: '' };
  const el = kind.build(ctl);
  ctl.el = el;
  el.classList.add('ctl', d.kind);
  el.dataset.name = d.name;
  if (d.kind !== 'line') placeAndStyle(el, d);
  if (d.decorative) {
    el.setAttribute('aria-hidden', 'true');
  } else {
    const role = ariaRole(d);
    if (role) el.setAttribute('role', role);
    if (d.accessibleName) el.setAttribute('aria-label', d.accessibleName);
  }
  if (d.role === 'keys') el.classList.add('keys');
  if (d.pressable) el.classList.add('pressable');
  if (d.kind === 'button' || d.kind === 'text' || d.kind === 'picture' || d.pressable) {
    el.addEventListener('focus', () => call('focus', d.id));
  }
  controls[d.id] = ctl;
  return el;
}

// s: { caption, visible, enabled, fore, back, border (CSS colours), value, spoken }
export function showControl(id, s) {
  const ctl = controls[id];
  const { el, d, kind } = ctl;
  if (s.spoken && s.spoken !== ctl.spoken) {
    ctl.spoken = s.spoken;
    el.setAttribute('aria-label', s.spoken);
  }
  const appears = el.hidden && s.visible;
  el.hidden = !s.visible;
  if (kind.colours) {
    kind.colours(ctl, s);
    return;
  }
  if (s.caption !== ctl.caption) {
    ctl.caption = s.caption;
    kind.caption(ctl, s.caption);
  } else if (appears && kind.appeared) {
    kind.appeared(ctl);
  }
  el.style.color = s.fore;
  // A button shows its own colour only where its description asks for it.
  if (d.kind !== 'button' || d.graphical) el.style.backgroundColor = d.transparent ? '' : s.back;
  kind.state?.(ctl, s);
}

// The focus the model moved, unless a box holds it.
export function focusControl(id) {
  const ctl = controls[id];
  const target = ctl.box || ctl.el;
  if (document.activeElement !== target && !document.getElementById('modal-layer').open) {
    target.focus({ preventScroll: true });
  }
}
