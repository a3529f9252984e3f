# SPDX-FileCopyrightText: 2026 the Tarnivo developers
# SPDX-License-Identifier: MIT
"""One run of the game binary on the private desktop: start it in its own working
directory, find its windows, click its buttons, read its texts through AT-SPI."""
import os
import subprocess
import time

from desktop import TWIPS_PER_PIXEL, E2EFailure, _kill_group, die_with_parent, wait_for

pyatspi = None  # imported by init_accessibility(), once the private buses exist

SAVE_FILE = "SaveDate.txt"
BOX_TITLE = "Tarnivo"
BOX_ROLES = ("alert", "dialog")


def init_accessibility():
    global pyatspi
    import pyatspi as mod
    pyatspi = mod
    # Without a running main loop the library never sees change events, so any
    # cached name would go stale: read every property from the application.
    from gi.repository import Atspi
    Atspi.Accessible.set_cache_mask(pyatspi.Registry.getDesktop(0), Atspi.Cache.NONE)


class Node:
    """A snapshot of one shown accessible object."""

    __slots__ = ("role", "name", "focused", "x", "y", "w", "h", "children", "acc")

    def __init__(self, role, name, focused, ext, children, acc=None):
        self.role, self.name, self.focused, self.acc = role, name, focused, acc
        self.x, self.y, self.w, self.h = ext
        self.children = children

    def walk(self):
        yield self
        for c in self.children:
            yield from c.walk()

    def find(self, role=None, name=None):
        return [n for n in self.walk() if (role is None or n.role == role) and (name is None or n.name == name)]

    def names(self, role):
        return [n.name for n in self.find(role=role)]

    def at_twips(self, left, top, role=None):
        """The shown control whose top-left corner lies at (left, top) twips from this window's origin."""
        px, py = self.x + round(left / TWIPS_PER_PIXEL), self.y + round(top / TWIPS_PER_PIXEL)
        hits = [n for n in self.walk() if n is not self and (role is None or n.role == role)
                and abs(n.x - px) <= 1 and abs(n.y - py) <= 1]
        return hits[0] if hits else None

    def description(self):
        """Read from the game when asked: a reel cell's number, a board cell's mark."""
        return self.acc.description or ""

    def __repr__(self):
        return f"{self.role} {self.name!r} at {self.x},{self.y} {self.w}x{self.h}"


def _states(acc):
    """(showing, focused) of acc."""
    try:
        st = acc.getState()
        return st.contains(pyatspi.STATE_SHOWING), st.contains(pyatspi.STATE_FOCUSED)
    except Exception:
        return False, False


def _snapshot(acc, depth=0, focused=False):
    """The showing part of the tree below acc (hidden controls are left out: each
    property is a round trip to the game, and checks only look at what is shown)."""
    if acc is None or depth > 12:
        return None
    role = acc.getRoleName()
    name = acc.name or ""
    try:
        e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        ext = (e.x, e.y, e.width, e.height)
    except NotImplementedError:
        ext = (0, 0, 0, 0)
    kids = []
    for i in range(acc.childCount):
        c = acc.getChildAtIndex(i)
        if c is None:
            continue
        showing, has_focus = _states(c)
        if showing:
            n = _snapshot(c, depth + 1, has_focus)
            if n is not None:
                kids.append(n)
    return Node(role, name, focused, ext, kids, acc)


class Top:
    """A top-level window of the game, as the accessibility bus lists it."""

    __slots__ = ("acc", "role", "name", "showing")

    def __init__(self, acc):
        self.acc, self.role, self.name, self.showing = acc, acc.getRoleName(), acc.name or "", _states(acc)[0]

    def tree(self):
        return _snapshot(self.acc)


class Game:
    def __init__(self, desktop, binary, workdir, args=(), env=None, preexec=None):
        self.d = desktop
        self.workdir = workdir
        env = dict(desktop.env, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
                   **(env or {}))
        self.log_path = os.path.join(workdir, "..", os.path.basename(workdir) + ".log")
        log = open(self.log_path, "wb")
        self.proc = subprocess.Popen([binary, *args], cwd=workdir, env=env, stdin=subprocess.DEVNULL, stdout=log,
                                     stderr=log, start_new_session=True,
                                     preexec_fn=lambda: (die_with_parent(), preexec and preexec()))
        log.close()
        self.main_wid = None

    def close(self):
        _kill_group(self.proc)

    def log_tail(self, lines=15):
        try:
            with open(self.log_path, "rb") as f:
                return b"\n".join(f.read().splitlines()[-lines:]).decode(errors="replace")
        except OSError:
            return ""

    # ---- process and files -----------------------------------------------------

    def alive(self):
        return self.proc.poll() is None

    def wait_exit(self, timeout=10.0):
        try:
            return self.proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise E2EFailure(f"the game did not exit within {timeout:.0f}s")

    def path(self, name=SAVE_FILE):
        return os.path.join(self.workdir, name)

    def read_save(self):
        with open(self.path(), "rb") as f:
            return f.read()

    # ---- accessibility tree ----------------------------------------------------

    def _app(self):
        self._check_alive()
        desk = pyatspi.Registry.getDesktop(0)
        for i in range(desk.childCount):
            a = desk.getChildAtIndex(i)
            if a is not None and a.get_process_id() == self.proc.pid:
                return a
        return None

    def _check_alive(self):
        if not self.alive():
            raise E2EFailure(f"the game exited with status {self.proc.returncode}\n{self.log_tail()}")

    def tops(self, showing=True):
        """The game's top-level windows, the showing ones or the hidden ones."""
        app = wait_for(self._app, 10, "the game on the accessibility bus")
        # A window that closes meanwhile leaves a hole in the list.
        kids = (app.getChildAtIndex(i) for i in range(app.childCount))
        tops = (Top(k) for k in kids if k is not None)
        return [t for t in tops if t.showing == showing]

    def wait_x_window(self, title, timeout=10.0):
        """Ids of the mapped X windows titled title; waits for one while the game runs."""
        def probe():
            self._check_alive()
            return self.d.windows(title)
        return wait_for(probe, timeout, f"a window titled {title!r}")

    def window(self, title, timeout=10.0):
        """Waits for the showing top-level window title, as X and AT-SPI both see it,
        and returns a snapshot of its shown controls."""
        wids = self.wait_x_window(title, timeout)
        # A hidden window lets go of its X window: shown again, it has a new id.
        if title == BOX_TITLE and self.main_wid is not None and len(wids) == 1:
            self.main_wid = wids[0]
        top = wait_for(lambda: next((t for t in self.tops() if t.name == title and t.role not in BOX_ROLES),
                                    None), timeout, f"window {title!r} in the accessibility tree")
        return top.tree()

    def wait_gone(self, title, timeout=5.0):
        wait_for(lambda: not any(t.name == title and t.role not in BOX_ROLES for t in self.tops()),
                 timeout, f"window {title!r} to close")

    def read(self, title, left, top, role="label"):
        """The name of the control of window title at (left, top) twips."""
        n = self.window(title).at_twips(left, top, role)
        if n is None:
            raise E2EFailure(f"no showing {role} at {left},{top} twips in {title!r}")
        return n.name

    def wait_text(self, title, left, top, expect, timeout=5.0, role="label"):
        """Polls a label until it shows expect (a string, or a predicate on the text)."""
        ok = expect if callable(expect) else (lambda t: t == expect)
        seen = []

        def probe():
            n = self.window(title).at_twips(left, top, role)
            seen[:] = [None if n is None else n.name]
            return n is not None and ok(n.name)
        try:
            wait_for(probe, timeout, f"text at {left},{top} in {title!r}")
        except E2EFailure:
            raise E2EFailure(f"{title!r} at {left},{top} shows {seen[0]!r}, expected {expect!r}")
        return seen[0]

    def button(self, title, caption, timeout=5.0):
        def probe():
            hits = self.window(title).find(role="push button", name=caption)
            return hits[0] if hits else None
        return wait_for(probe, timeout, f"button {caption!r} in {title!r}")

    def showing_buttons(self, title):
        return set(self.window(title).names("push button"))

    # ---- input -------------------------------------------------------------------

    def click(self, title, caption):
        """A real mouse click in the middle of a showing button found by its caption."""
        b = self.button(title, caption)
        self.d.click(b.x + b.w // 2, b.y + b.h // 2)

    def keys(self, title, *keys):
        wid = self.wait_x_window(title)[0]
        self.d.focus(wid)
        self.d.key(*keys)

    def _focus(self, title):
        """(role, name, x, y) of the control holding the keyboard focus in window title."""
        hits = [(n.role, n.name, n.x, n.y) for n in self.window(title).walk() if n.focused]
        return hits[0] if hits else None

    def tab_to(self, title, caption, limit=10):
        """Moves the keyboard focus with Tab until the button caption holds it."""
        for _ in range(limit):
            now = wait_for(lambda: self._focus(title), 5, f"a focused control in {title!r}")
            if now[:2] == ("push button", caption):
                return
            self.keys(title, "Tab")
            wait_for(lambda: self._focus(title) not in (None, now), 5, f"Tab to move the focus on from {now[1]!r}")
        raise E2EFailure(f"Tab never reached {caption!r} in {title!r}")

    # ---- message boxes -----------------------------------------------------------

    def _box(self):
        boxes = [t for t in self.tops() if t.role in BOX_ROLES]
        return boxes[0] if boxes else None

    def box_open(self):
        return self._box() is not None

    def box_text(self, timeout=5.0):
        """Waits for a message box and returns its text (the names of its labels)."""
        box = wait_for(self._box, timeout, "a message box")
        if box.name != BOX_TITLE:
            raise E2EFailure(f"message box titled {box.name!r}, expected {BOX_TITLE!r}")
        return self._text_of(box)

    @staticmethod
    def _text_of(box):
        return "\n".join(t for t in box.tree().names("label") if t)

    def close_box(self, timeout=5.0):
        """Closes the open message box with Return, as a player at the keyboard would."""
        wid = wait_for(self._box_window, timeout, "the message box's X window")
        before = self.box_text(timeout)
        self.d.focus(wid)
        self.d.key("Return")

        def closed():
            # Gone, or already followed by the next box (END's summary, then its failure).
            try:
                box = self._box()
                return box is None or self._text_of(box) != before
            except E2EFailure:  # the box's handler may end the game (END)
                return not self.alive()
        wait_for(closed, timeout, "the message box to close")

    def _box_window(self):
        main = self.main_wid
        others = [w for w in self.d.windows(BOX_TITLE) if w != main]
        return others[0] if others else None

    def expect_box(self, expect, timeout=5.0):
        text = self.box_text(timeout)
        if text != expect:
            raise E2EFailure(f"message box says {text!r}, expected {expect!r}")
        self.close_box()
