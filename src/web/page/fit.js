// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// A label one line high keeps its caption on that line, condensed where it is wider than
// the label (the IPA faces run a little wider than the originals). Labels whose caption
// changed are measured together once the module's call is done, so the page is laid out
// once; a caption measured before reuses its scale.
import { isBusy } from './game.js';

const toFit = new Set();
const fitted = new Set();  // every one-line label, for a refit once a font is in

function applyFit(ctl, scale) {
  ctl.text.style.transform = scale < 1 ? `scaleX(${scale})` : '';
}

export function fitLater(ctl) {
  fitted.add(ctl);
  const known = ctl.fits.get(ctl.caption);
  if (known !== undefined) {
    applyFit(ctl, known);
    return;
  }
  // The clock's captions never come back: a label keeps the scales of a few only.
  if (ctl.fits.size > 64) ctl.fits.clear();
  toFit.add(ctl);
}

export function fitLabels() {
  if (!toFit.size) return;
  // A hidden label or window has no layout: its labels wait until they are shown (asked
  // without laying the page out, which every call would pay for otherwise).
  const pending = [...toFit].filter((ctl) => !ctl.el.hidden && !ctl.form.el.hidden);
  for (const ctl of pending) toFit.delete(ctl);
  for (const ctl of pending) ctl.text.style.transform = '';
  const scales = pending.map((ctl) => {
    // The part of the label inside its window: a clock running off the edge is condensed too.
    const room = Math.min(ctl.el.clientWidth, ctl.el.parentElement.clientWidth - ctl.el.offsetLeft);
    const need = ctl.text.getBoundingClientRect().width / (ctl.form.scale || 1);
    // Condensed by whole per cents with one to spare, as the desktop's labels are, so a
    // fitted caption stops short of its neighbour (the date beside the time).
    return need > room && need > 0 ? Math.max(0.01, Math.floor((100 * room) / (need + 1)) / 100 - 0.01) : 1;
  });
  pending.forEach((ctl, i) => {
    ctl.fits.set(ctl.caption, scales[i]);
    applyFit(ctl, scales[i]);
  });
}

// Measured in a fallback face while a font loads, a caption is measured again once it is in.
document.fonts.addEventListener('loadingdone', () => {
  for (const ctl of fitted) {
    ctl.fits.clear();
    toFit.add(ctl);
  }
  if (!isBusy()) fitLabels();
});
