// The page around the game: windows and controls drawn from the form descriptions the
// module sends, the player's input passed back, modal boxes the module awaits, the save
// slot in localStorage and the frame loop. No rule of the game is here.
'use strict';

(() => {
  const kTwipsPerPx = 15;
  const kSlotKey = 'tarnivo.SaveDate.txt';
  const kSaveFileName = 'SaveDate.txt';
  const kSaveMaxBytes = 4096;
  // The page's texts by their place in main.cpp's kPageTexts.
  const kText = {
    exportSave: 0, importSave: 1, ended: 2, notASave: 3, imported: 4, yes: 5, no: 6, cancel: 7, noSave: 8,
    saveFailed: 9,
  };
  // The Windows faces the forms name, and the IPA faces that stand in for them.
  const kFaces = {
    'ＭＳ Ｐゴシック': ['IPAPGothic', false],
    'MS UI Gothic': ['IPAPGothic', false],
    'HGP明朝B': ['IPAPMincho', true],
  };
  const kSystemColours = {
    0x05: 'Canvas', 0x08: 'CanvasText', 0x0d: 'Highlight', 0x0e: 'HighlightText', 0x0f: 'ButtonFace',
    0x12: 'ButtonText',
  };
  // Keys a picture box passes on, as the classic virtual-key codes.
  const kKeys = { Control: 17, ' ': 32, ArrowLeft: 37, ArrowUp: 38, ArrowRight: 39, ArrowDown: 40 };

  const desk = document.getElementById('desk');
  const live = document.getElementById('live');
  const modalLayer = document.getElementById('modal-layer');
  const status = document.getElementById('status');

  let mod = null;
  let busy = false;  // a call into the module is running or waits in a box
  let ended = false;
  let topZ = 1;
  let answer = '';
  let texts = [];
  const forms = [];
  const controls = [];

  const page = {
    frames: 0,
    ready: false,
    titleShownAt: 0,
  };
  globalThis.tarnivoPage = page;

  // ------------------------------------------------------------ calls into the module

  // Every event goes in through here. Only one call runs at a time: one that waits in a
  // box holds the others off, as a modal box holds off input and timers on the desktop.
  function call(name, types, args) {
    if (!mod || busy || ended) return false;
    busy = true;
    let result;
    try {
      result = mod.ccall(name, null, types, args, { async: true });
    } catch (e) {
      busy = false;
      throw e;
    }
    fitLabels();
    Promise.resolve(result).finally(() => {
      busy = false;
      fitLabels();
    });
    return true;
  }

  // ------------------------------------------------------------ colours and fonts

  function colour(c) {
    if (c === 0xffffffff) return '';
    if (c & 0x80000000) return kSystemColours[c & 0xff] || '';
    return `rgb(${c & 255},${(c >>> 8) & 255},${(c >>> 16) & 255})`;
  }

  function applyFont(el, d) {
    const [family, boldFace] = kFaces[d.face] || ['IPAPGothic', false];
    el.style.fontFamily = `"${family}", "${family === 'IPAPMincho' ? 'IPA P明朝' : 'IPA Pゴシック'}", sans-serif`;
    el.style.fontSize = `${(d.points * 96) / 72}px`;
    if (d.bold || boldFace) el.style.fontWeight = 'bold';
    if (d.italic) el.style.fontStyle = 'italic';
    if (d.strike) el.style.textDecoration = 'line-through';
  }

  const px = (twips) => `${twips / kTwipsPerPx}px`;

  // ------------------------------------------------------------ windows

  function place(form) {
    // A form larger than the page is scaled down to fit; one that fits keeps its size.
    const el = form.el;
    el.style.transform = '';
    const w = el.offsetWidth;
    const h = el.offsetHeight;
    const scale = Math.min(1, desk.clientWidth / w, desk.clientHeight / h);
    form.scale = scale;
    el.style.transform = scale < 1 ? `scale(${scale})` : '';
    if (!form.placed) {
      form.placed = true;
      const d = form.desc;
      form.x = d.centred ? (desk.clientWidth - w * scale) / 2 : d.left / kTwipsPerPx;
      form.y = d.centred ? (desk.clientHeight - h * scale) / 2 : d.top / kTwipsPerPx;
    }
    moveTo(form, form.x, form.y);
  }

  function moveTo(form, x, y) {
    // The title bar stays on the page, so the window can always be dragged back.
    const w = form.el.offsetWidth * form.scale;
    const h = form.el.offsetHeight * form.scale;
    form.x = Math.max(0, Math.min(x, desk.clientWidth - w));
    form.y = Math.max(0, Math.min(y, desk.clientHeight - Math.min(h, 24)));
    form.el.style.left = `${form.x}px`;
    form.el.style.top = `${form.y}px`;
  }

  function raise(form) {
    form.el.style.zIndex = String(++topZ);
    for (const f of forms) f.el.classList.toggle('active', f === form);
  }

  function dragByTitle(form, bar) {
    bar.addEventListener('pointerdown', (e) => {
      if (e.button !== 0 || e.target.closest('button')) return;
      raise(form);
      const start = { x: e.clientX, y: e.clientY, fx: form.x, fy: form.y };
      bar.setPointerCapture(e.pointerId);
      const move = (m) => moveTo(form, start.fx + m.clientX - start.x, start.fy + m.clientY - start.y);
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

  page.createForm = (id, d) => {
    const el = document.createElement('section');
    el.className = `window border-${d.border}`;
    el.id = d.name;
    el.hidden = true;
    el.setAttribute('role', 'dialog');
    el.setAttribute('aria-modal', 'false');
    const bar = document.createElement('div');
    bar.className = 'titlebar';
    const title = document.createElement('span');
    title.className = 'title';
    title.id = `${d.name}-title`;
    title.textContent = d.caption;
    bar.append(title);
    el.setAttribute('aria-labelledby', title.id);
    const form = { id, desc: d, el, placed: false, scale: 1, x: 0, y: 0 };
    if (d.closeBox) {
      const close = document.createElement('button');
      close.className = 'close';
      close.type = 'button';
      close.textContent = '×';
      close.setAttribute('aria-label', 'Close');
      close.addEventListener('click', () => call('tv_close', ['number'], [id]));
      bar.append(close);
    }
    // Every window moves, as on the desktop's window managers, fixed forms included.
    dragByTitle(form, bar);
    const client = document.createElement('div');
    client.className = 'client';
    client.style.width = px(d.width);
    client.style.height = px(d.height);
    el.append(bar, client);
    el.addEventListener('pointerdown', () => raise(form), true);
    // Tab moves the focus in the model's order within the window, as on the desktop.
    el.addEventListener('keydown', (e) => {
      if (e.key !== 'Tab' || e.altKey || e.ctrlKey || e.metaKey) return;
      e.preventDefault();
      call('tv_tab', ['number', 'number'], [id, e.shiftKey ? 1 : 0]);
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
  };

  page.formState = (id, visible, back) => {
    const form = forms[id];
    form.el.querySelector('.client').style.background = colour(back);
    const show = !!visible;
    if (show === !form.el.hidden) return;
    form.el.hidden = !show;
    if (show) {
      place(form);
      raise(form);
      fitLabels();
      if (!page.titleShownAt && form.desc.name === 'Form6') page.titleShownAt = performance.now();
    }
  };

  page.raise = (id) => raise(forms[id]);

  // ------------------------------------------------------------ controls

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

  function createControl(d, form) {
    let el;
    const ctl = { d, form, value: 0, caption: null };
    switch (d.kind) {
      case 'button':
        el = document.createElement('button');
        el.type = 'button';
        el.addEventListener('click', () => call('tv_click', ['number'], [d.id]));
        break;
      case 'check': {
        el = document.createElement('label');
        const box = document.createElement('input');
        box.type = 'checkbox';
        const text = document.createElement('span');
        el.append(box, text);
        ctl.box = box;
        ctl.text = text;
        // The mark shown is the model's: the game toggles it and says so.
        box.addEventListener('change', () => {
          box.checked = ctl.value === 1;
          call('tv_click', ['number'], [d.id]);
        });
        box.addEventListener('focus', () => call('tv_focus', ['number'], [d.id]));
        break;
      }
      case 'text': {
        el = document.createElement(d.multiline ? 'textarea' : 'input');
        if (!d.multiline) el.type = 'text';
        el.spellcheck = false;
        el.autocomplete = 'off';
        const send = () => call('tv_text', ['number', 'string'], [d.id, el.value]);
        // Text being composed (an input method) reaches the game once it is committed.
        el.addEventListener('input', (e) => { if (!e.isComposing) send(); });
        el.addEventListener('compositionend', send);
        break;
      }
      case 'picture':
        el = document.createElement('div');
        el.tabIndex = 0;
        el.addEventListener('click', () => call('tv_click', ['number'], [d.id]));
        el.addEventListener('keydown', (e) => {
          const vk = kKeys[e.key] ?? (/^[a-z]$/i.test(e.key) ? e.key.toUpperCase().charCodeAt(0) : undefined);
          if (vk === undefined || e.repeat && vk === 32) return;
          e.preventDefault();
          call('tv_key', ['number', 'number'], [d.id, vk]);
        });
        break;
      case 'line': {
        el = document.createElementNS('http://www.w3.org/2000/svg', 'svg');
        el.setAttribute('width', '1');
        el.setAttribute('height', '1');
        const line = document.createElementNS('http://www.w3.org/2000/svg', 'line');
        line.setAttribute('x1', d.x1 / kTwipsPerPx);
        line.setAttribute('y1', d.y1 / kTwipsPerPx);
        line.setAttribute('x2', d.x2 / kTwipsPerPx);
        line.setAttribute('y2', d.y2 / kTwipsPerPx);
        line.setAttribute('stroke-width', String(d.lineWidth));
        el.append(line);
        ctl.line = line;
        break;
      }
      default: {
        el = document.createElement('div');
        const text = document.createElement('span');
        el.append(text);
        ctl.text = text;
        // A label one line high keeps its caption on that line, condensed where it is
        // wider than the label (the IPA faces run a little wider than the originals).
        ctl.oneLine = !d.autoSize && d.height / kTwipsPerPx < (2 * d.points * 96) / 72;
        if (ctl.oneLine) el.classList.add('one-line');
        ctl.fits = new Map();  // caption -> horizontal scale
        el.addEventListener('click', () => call('tv_click', ['number'], [d.id]));
        if (d.pressable) {
          // A label that takes clicks takes the focus; the model clicks it on Space and Return.
          el.tabIndex = 0;
          el.addEventListener('keydown', (e) => {
            const vk = { ' ': 32, Enter: 13 }[e.key];
            if (vk === undefined || e.repeat || e.altKey || e.ctrlKey || e.metaKey) return;
            e.preventDefault();
            call('tv_key', ['number', 'number'], [d.id, vk]);
          });
        }
      }
    }
    el.classList.add('ctl', d.kind);
    el.dataset.name = d.name;
    if (d.kind !== 'line') {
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
      el.addEventListener('focus', () => call('tv_focus', ['number'], [d.id]));
    }
    ctl.el = el;
    controls[d.id] = ctl;
    return el;
  }

  page.control = (id, caption, visible, enabled, fore, back, border, value, spoken) => {
    const ctl = controls[id];
    const { el, d } = ctl;
    if (spoken && spoken !== ctl.spoken) {
      ctl.spoken = spoken;
      el.setAttribute('aria-label', spoken);
    }
    const appears = el.hidden && !!visible;
    el.hidden = !visible;
    if (d.kind === 'line') {
      ctl.line.setAttribute('stroke', colour(border) || 'black');
      return;
    }
    if (caption !== ctl.caption) {
      ctl.caption = caption;
      if (d.kind === 'text') {
        if (el.value !== caption) el.value = caption;
      } else if (d.kind === 'check') {
        ctl.text.textContent = caption;
      } else if (d.kind === 'label') {
        ctl.text.textContent = caption;
        if (ctl.oneLine) fitLater(ctl); else if (!d.autoSize) globalThis.tarnivoLines?.wrap(el, ctl.text, caption);
      } else if (d.kind !== 'picture') {
        el.textContent = caption;
      }
    }
    if (appears && ctl.oneLine) fitLater(ctl);
    el.style.color = colour(fore);
    // A button shows its own colour only where its description asks for it.
    if (d.kind !== 'button' || d.graphical) el.style.backgroundColor = d.transparent ? '' : colour(back);
    if (d.kind === 'button' || d.kind === 'text') el.disabled = !enabled;
    if (d.kind === 'check') {
      ctl.value = value;
      ctl.box.checked = value === 1;
      ctl.box.disabled = !enabled;
    }
  };

  // Labels whose caption changed are measured together once the module's call is done,
  // so a frame lays the page out once; a caption measured before reuses its scale.
  const toFit = new Set();
  function fitLater(ctl) {
    const known = ctl.fits.get(ctl.caption);
    if (known !== undefined) {
      applyFit(ctl, known);
      return;
    }
    // The clock's captions never come back: a label keeps the scales of a few only.
    if (ctl.fits.size > 64) ctl.fits.clear();
    toFit.add(ctl);
  }
  // Measured in a fallback face while a font loads, a caption is measured again once it is in.
  function refitAll() {
    for (const ctl of controls) {
      if (!ctl || !ctl.oneLine) continue;
      ctl.fits.clear();
      toFit.add(ctl);
    }
    if (!busy) fitLabels();
  }
  document.fonts.addEventListener('loadingdone', refitAll);
  function applyFit(ctl, scale) {
    ctl.text.style.transform = scale < 1 ? `scaleX(${scale})` : '';
  }
  function fitLabels() {
    if (!toFit.size) return;
    // A hidden label or window has no layout: its labels wait until they are shown.
    const pending = [...toFit].filter((ctl) => ctl.el.getClientRects().length > 0);
    for (const ctl of pending) toFit.delete(ctl);
    for (const ctl of pending) ctl.text.style.transform = '';
    const scales = pending.map((ctl) => {
      // The part of the label inside its window: a clock running off the edge is condensed too.
      const room = Math.min(ctl.el.clientWidth, ctl.el.parentElement.clientWidth - ctl.el.offsetLeft);
      const need = ctl.text.getBoundingClientRect().width / (ctl.form.scale || 1);
      return need > room && need > 0 ? room / need : 1;
    });
    pending.forEach((ctl, i) => {
      ctl.fits.set(ctl.caption, scales[i]);
      applyFit(ctl, scales[i]);
    });
  }

  page.focus = (id) => {
    const ctl = controls[id];
    const target = ctl.box || ctl.el;
    if (document.activeElement !== target && !modalLayer.contains(document.activeElement)) {
      target.focus({ preventScroll: true });
    }
  };

  // ------------------------------------------------------------ boxes

  // A modal dialog over the page; resolves when the player has closed it. kind 0: a
  // message (OK), 1: a question (はい, いいえ: 1 for はい), 2: an input box (the answer's
  // length in UTF-8, -1 when cancelled; the answer itself through takeAnswer).
  page.box = (kind, text) => new Promise((resolve) => {
    const before = document.activeElement;
    const box = document.createElement('div');
    box.className = 'box';
    box.setAttribute('role', kind === 1 ? 'alertdialog' : 'dialog');
    box.setAttribute('aria-modal', 'true');
    const title = document.createElement('div');
    title.className = 'titlebar';
    title.id = 'box-title';
    title.textContent = 'Tarnivo';
    const body = document.createElement('p');
    body.className = 'box-text';
    body.id = 'box-text';
    body.textContent = text;
    box.setAttribute('aria-labelledby', 'box-title');
    box.setAttribute('aria-describedby', 'box-text');
    box.append(title, body);
    let input = null;
    if (kind === 2) {
      input = document.createElement('input');
      input.type = 'text';
      input.setAttribute('aria-labelledby', 'box-text');
      box.append(input);
    }
    const row = document.createElement('div');
    row.className = 'box-buttons';
    box.append(row);
    const finish = (result) => {
      modalLayer.hidden = true;
      modalLayer.replaceChildren();
      if (before && before.isConnected) before.focus({ preventScroll: true });
      resolve(result);
    };
    const button = (label, result) => {
      const b = document.createElement('button');
      b.type = 'button';
      b.textContent = label;
      b.addEventListener('click', () => finish(typeof result === 'function' ? result() : result));
      row.append(b);
      return b;
    };
    let focusFirst;
    let onEscape;
    if (kind === 0) {
      focusFirst = button('OK', 0);
      onEscape = () => finish(0);
    } else if (kind === 1) {
      button(texts[kText.yes], 1);
      focusFirst = button(texts[kText.no], 0);  // いいえ is the default
      onEscape = () => finish(0);
    } else {
      const ok = () => {
        answer = input.value;
        return new TextEncoder().encode(answer).length;
      };
      button('OK', ok);
      button(texts[kText.cancel], -1);
      input.addEventListener('keydown', (e) => {
        // Handled here only: the focus goes back to the window, whose button the key's
        // default action would press.
        if (e.key === 'Enter' && !e.isComposing) {
          e.preventDefault();
          finish(ok());
        }
      });
      focusFirst = input;
      onEscape = () => finish(-1);
    }
    box.addEventListener('keydown', (e) => {
      if (e.key === 'Escape') {
        e.preventDefault();
        onEscape();
      } else if (e.key === 'Tab') {
        // The focus stays in the box while it is open.
        const items = [...box.querySelectorAll('button, input')];
        const at = items.indexOf(document.activeElement);
        const next = (at + (e.shiftKey ? items.length - 1 : 1)) % items.length;
        e.preventDefault();
        items[next].focus();
      }
    });
    modalLayer.replaceChildren(box);
    modalLayer.hidden = false;
    focusFirst.focus();
  });

  page.takeAnswer = () => answer;

  // ------------------------------------------------------------ services

  page.clockText = (date) => {
    const now = new Date();
    const locale = document.documentElement.lang === 'ja' ? 'ja-JP' : 'en-US';
    return date
      ? now.toLocaleDateString(locale, { year: 'numeric', month: '2-digit', day: '2-digit' })
      : now.toLocaleTimeString(locale, { hour: '2-digit', minute: '2-digit', second: '2-digit', hour12: false });
  };

  page.announce = (text) => {
    // Emptied first, so the same outcome twice is heard twice.
    live.textContent = '';
    setTimeout(() => { live.textContent = text; }, 50);
  };

  page.quit = () => {
    ended = true;
    for (const f of forms) f.el.hidden = true;
    const note = document.createElement('p');
    note.className = 'ended';
    note.textContent = texts[kText.ended];
    desk.append(note);
  };

  // ------------------------------------------------------------ the save slot

  // The stored text holds one character per byte of the file.
  page.slotSize = () => {
    try {
      const s = localStorage.getItem(kSlotKey);
      return s === null ? -1 : s.length;
    } catch (e) {
      return -2;
    }
  };
  page.slotRead = () => localStorage.getItem(kSlotKey) || '';
  page.slotWrite = (bytes) => {
    try {
      localStorage.setItem(kSlotKey, bytes);
      return true;
    } catch (e) {
      return false;  // the quota, or storage refused (a private window)
    }
  };

  function say(text) {
    status.textContent = text;
  }

  function exportSave() {
    let s = null;
    try {
      s = localStorage.getItem(kSlotKey);
    } catch (e) { /* reported below as no save */ }
    if (s === null) {
      say(texts[kText.noSave]);
      return;
    }
    const bytes = Uint8Array.from(s, (ch) => ch.charCodeAt(0));
    const a = document.createElement('a');
    a.href = URL.createObjectURL(new Blob([bytes], { type: 'text/plain' }));
    a.download = kSaveFileName;
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 10000);
    say('');
  }

  async function importSave(file) {
    while (busy) await new Promise((resolve) => setTimeout(resolve, 50));
    const bytes = file.size <= kSaveMaxBytes ? new Uint8Array(await file.arrayBuffer()) : null;
    // Only a file the game can load replaces the stored save.
    if (!bytes || !mod || mod.ccall('tv_save_valid', 'number', ['array', 'number'], [bytes, bytes.length]) !== 1) {
      say(texts[kText.notASave]);
      return;
    }
    if (!page.slotWrite(String.fromCharCode(...bytes))) {
      say(texts[kText.saveFailed]);
      return;
    }
    say(texts[kText.imported]);
  }

  // ------------------------------------------------------------ start

  function chooseLanguage(known) {
    const asked = new URLSearchParams(location.search).get('lang');
    const wanted = asked ? [asked] : [...navigator.languages, 'ja'];
    for (const w of wanted) {
      const code = w.toLowerCase().split('-')[0];
      if (known.includes(code)) return code;
    }
    return 'ja';
  }

  function frame() {
    if (ended) return;
    requestAnimationFrame(frame);
    ++page.frames;
    call('tv_frame', [], []);
  }

  async function start() {
    mod = await TarnivoModule({ printErr: (s) => console.error(s) });
    const known = mod.UTF8ToString(mod.ccall('tv_languages', 'number', [], [])).split(' ');
    const lang = chooseLanguage(known);
    mod.ccall('tv_set_language', 'number', ['string'], [lang]);
    document.documentElement.lang = lang;
    for (let n = 0; ; ++n) {
      const p = mod.ccall('tv_page_text', 'number', ['number'], [n]);
      if (!p) break;
      texts.push(mod.UTF8ToString(p));
    }
    const exportButton = document.getElementById('export');
    const importButton = document.getElementById('import');
    const fileInput = document.getElementById('file');
    exportButton.textContent = texts[kText.exportSave];
    importButton.textContent = texts[kText.importSave];
    exportButton.addEventListener('click', exportSave);
    importButton.addEventListener('click', () => fileInput.click());
    fileInput.addEventListener('change', () => {
      if (fileInput.files.length) importSave(fileInput.files[0]);
      fileInput.value = '';
    });
    window.addEventListener('resize', () => {
      for (const f of forms) if (f && !f.el.hidden) place(f);
    });
    call('tv_start', [], []);
    page.ready = true;
    requestAnimationFrame(frame);
  }

  // Measurements read these.
  // A timer's ticks so far. The count's address is asked for once; afterwards it is read
  // from memory, also while a handler waits in a box (no call may go in then).
  const counters = new Map();
  page.ticksOf = (form, timer) => {
    const key = `${form}.${timer}`;
    if (!counters.has(key)) {
      if (!mod || busy) return null;
      const at = mod.ccall('tv_tick_counter', 'number', ['string', 'string'], [form, timer]);
      if (!at) return null;
      counters.set(key, at);
    }
    return mod.HEAPF64[counters.get(key) / 8];
  };
  page.busy = () => busy;

  start();
})();
