// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// The calls into the module, declared once: each player's event and each frame goes in
// through call(). Only one call runs at a time: one that waits in a box holds the others
// off, as a modal box holds off input and timers on the desktop.
//
// Between calls the page sleeps: it asks for an animation frame only while a timer is due
// within one, and otherwise waits on one timeout for the timers' next wake (a clock's
// second, the title's lights), so an idle page costs next to nothing.

// name: [the module's function, its argument types]
const kCalls = {
  start: ['tv_start', []],
  frame: ['tv_frame', []],
  click: ['tv_click', ['number']],
  text: ['tv_text', ['number', 'string']],
  key: ['tv_key', ['number', 'number']],
  focus: ['tv_focus', ['number']],
  tab: ['tv_tab', ['number', 'number']],
  close: ['tv_close', ['number']],
};

let mod = null;
let busy = false;
let ended = false;
const afterCalls = [];

export const stats = { frames: 0 };

export function connect(module) {
  mod = module;
}
export const module = () => mod;
export const isBusy = () => busy;
export const hasEnded = () => ended;

// A function run after every call, once the module has returned (or its box closed).
export function afterEachCall(fn) {
  afterCalls.push(fn);
}

export function end() {
  ended = true;
  cancelWake();
}

// Resolves once no call runs: for the page's own work that reads the module.
export async function whenIdle() {
  while (busy) await new Promise((resolve) => setTimeout(resolve, 50));
}

// Runs the page's own box with every call held off, as the module's boxes hold them.
export async function hold(open) {
  await whenIdle();
  busy = true;
  try {
    return await open();
  } finally {
    finished();
  }
}

function finished() {
  busy = false;
  for (const fn of afterCalls) fn();
  planWake();
}

// False when the call could not go in (no module yet, another call running, the run over).
export function call(name, ...args) {
  if (!mod || busy || ended) return false;
  const [fn, types] = kCalls[name];
  busy = true;
  let result;
  try {
    result = mod.ccall(fn, null, types, args, { async: true });
  } catch (e) {
    busy = false;
    throw e;
  }
  for (const after of afterCalls) after();
  Promise.resolve(result).finally(finished);
  return true;
}

// ------------------------------------------------------------ waking for the timers

// A frame is asked for when the next wake falls within this; a longer sleep ends on its
// timeout at the wake, and then asks for the frame the tick is drawn in.
const kFrameMs = 4;
let frameAsked = 0;
let timeout = 0;
let timeoutAt = Infinity;

function cancelWake() {
  if (frameAsked) cancelAnimationFrame(frameAsked);
  if (timeout) clearTimeout(timeout);
  frameAsked = 0;
  timeout = 0;
  timeoutAt = Infinity;
}

function askFrame() {
  if (timeout) clearTimeout(timeout);
  timeout = 0;
  timeoutAt = Infinity;
  if (!frameAsked) frameAsked = requestAnimationFrame(frame);
}

function frame() {
  frameAsked = 0;
  if (ended) return;
  ++stats.frames;
  // Refused while a call runs: its end plans the next wake.
  call('frame');
}

// Plans the next wake from the module's timers: none while a box holds them, nor while a
// call runs (its end plans again).
export function planWake() {
  if (!mod || busy || ended || frameAsked) return;
  const ms = mod.untilNextWake();
  if (ms < 0) {
    cancelWake();
    return;
  }
  if (ms < kFrameMs) {
    askFrame();
    return;
  }
  const at = performance.now() + ms;
  if (timeout && timeoutAt <= at) return;
  if (timeout) clearTimeout(timeout);
  timeoutAt = at;
  timeout = setTimeout(() => {
    timeout = 0;
    timeoutAt = Infinity;
    askFrame();
  }, ms);
}
