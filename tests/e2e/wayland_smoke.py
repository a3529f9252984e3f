#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the Tarnivo developers
# SPDX-License-Identifier: MIT
"""The game under Wayland, Debian's default session: weston and Qt's Wayland plugin.
One run: the title, a spin, セーブ (the file written), END (status 0); the maximise
button of Qt's title bar on a fixed window and on a box (the game goes on, the window
keeps its size); then a second game and the compositor killed under it (saved, status 0).

Usage: wayland_smoke.py PATH/TO/tarnivo

A Wayland client cannot be driven by synthetic pointer events from outside, so the
buttons are pressed through their accessibility actions (AT-SPI), as a switch user's
tools press them; the texts are read there too. Only Qt's title bar, which has no
accessible buttons, is clicked with the pointer: weston runs in a window of its own on
an Xvfb, which passes X pointer events on, and its picture is taken from the X server.
"""
import os
import re
import signal
import struct
import zlib
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import run_e2e  # noqa: E402
from desktop import Desktop, E2EFailure, _kill_group, die_with_parent, wait_for  # noqa: E402
import game as game_mod  # noqa: E402

TITLE, MAIN = "START", "Tarnivo"
STOPS = ("STOP（左）", "STOP（中）", "STOP（右）")
RESULTS = ("はずれ", "当たり!!", "大当たり!!")


class WaylandDesktop(Desktop):
    """weston in an Xvfb window in place of a bare Xvfb; the D-Bus and AT-SPI buses as for X."""

    def _start_x(self):
        for tool in ("weston", "scrot"):
            if shutil.which(tool) is None:
                raise E2EFailure(f"{tool} not found (tools/setup.sh installs it)")
        super()._start_x()
        self.start_compositor()

    def start_compositor(self):
        socket = "tarnivo-wayland"
        self.compositor = self._spawn(["weston", "--backend=x11-backend.so", "--use-pixman", f"--socket={socket}",
                                       f"--width={self.screen[0]}", f"--height={self.screen[1]}", "--idle-time=0",
                                       "--no-config"], "weston.log")
        path = os.path.join(self.env["XDG_RUNTIME_DIR"], socket)
        wait_for(lambda: os.path.exists(path), 15, "weston's socket")
        self.env["WAYLAND_DISPLAY"] = socket

    def kill_compositor(self):
        self.compositor.kill()
        self.compositor.wait()
        os.unlink(os.path.join(self.env["XDG_RUNTIME_DIR"], self.env["WAYLAND_DISPLAY"]))

    def activate_env(self):
        for k in ("DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR", "HOME"):
            os.environ[k] = self.env[k]
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)

    # ---- the compositor's picture and pointer ----------------------------------

    def picture(self):
        """The screen as rows of RGB bytes, from a PNG that scrot takes of the X server."""
        path = os.path.join(self.root, "screen.png")
        subprocess.run(["scrot", "-o", path], env=self.env, check=True, timeout=20)
        return read_png(path)

    def pointer_click(self, x, y):
        """weston takes X pointer motion as relative moves: to the corner, then by x, y."""
        w, h = self.screen
        for at in ((w - 1, h - 1), (0, 0), (x, y)):
            self.xdo("mousemove", *at)
            time.sleep(0.2)
        self.xdo("click", "1")


def read_png(path):
    """width, height and rows of RGB bytes of an 8-bit RGB or RGBA PNG."""
    data = open(path, "rb").read()
    pos, idat = 8, b""
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, _depth, ctype = struct.unpack(">IIBB", body[:10])
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    bpp = {2: 3, 6: 4}[ctype]
    raw, stride = zlib.decompress(idat), w * bpp
    rows, prev = [], bytearray(stride)
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], (prev[i - bpp] if i >= bpp else 0)
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line) if bpp == 3 else bytes(v for k, v in enumerate(line) if k % 4 != 3))
        prev = line
    return w, h, rows


def client_area(rows, rgb=(64, 64, 64), least=100):
    """left, top, right, bottom of the rows holding at least `least` pixels of the colour:
    the client area of a window of that background (the title and main screens')."""
    pat = bytes(rgb)
    found = []
    for y, row in enumerate(rows):
        xs = [i // 3 for i in range(0, len(row), 3) if row[i:i + 3] == pat] if row.count(pat) >= least else []
        if len(xs) >= least:
            found.append((xs[0], y, xs[-1]))
    if not found:
        raise E2EFailure("no window of the game's background on the screen")
    return min(f[0] for f in found), found[0][1], max(f[2] for f in found), found[-1][1]


def changed_area(before, after, skip):
    """The bounding box of the pixels that differ, outside the rectangle skip."""
    sl, st, sr, sb = skip
    box = None
    for y, (a, b) in enumerate(zip(before, after)):
        if a == b:
            continue
        xs = [i // 3 for i in range(0, len(a), 3) if a[i:i + 3] != b[i:i + 3]
              and not (st <= y <= sb and sl <= i // 3 <= sr)]
        if xs:
            box = (xs[0], y, xs[-1], y) if box is None else (min(box[0], xs[0]), box[1], max(box[2], xs[-1]), y)
    if box is None:
        raise E2EFailure("nothing new on the screen")
    return box


# Qt's own Wayland title bar: 30 pixels high over the client area, 3 at the sides, and
# its maximise button 40 pixels left of the frame's right edge, 15 below its top.
TITLE_BAR, SIDE, MAXIMISE_FROM_RIGHT = 30, 3, 40


def press_maximise(d, frame_right, frame_top):
    d.pointer_click(frame_right - MAXIMISE_FROM_RIGHT, frame_top + TITLE_BAR // 2)


def live(acc, role, name, depth=0):
    """The showing accessible below acc with this role and name, as a live object."""
    if acc is None or depth > 12:
        return None
    for i in range(acc.childCount):
        c = acc.getChildAtIndex(i)
        if c is None or not game_mod._states(c)[0]:
            continue
        if c.getRoleName() == role and (name is None or c.name == name):
            return c
        hit = live(c, role, name, depth + 1)
        if hit is not None:
            return hit
    return None


class WaylandGame(game_mod.Game):
    def __init__(self, desktop, binary, workdir):
        self.d, self.workdir, self.main_wid = desktop, workdir, None
        env = dict(desktop.env, QT_QPA_PLATFORM="wayland", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   QT_ACCESSIBILITY="1", LANG="ja_JP.UTF-8",
                   WAYLAND_DEBUG="client")  # the protocol in the log: the app id the windows send
        env.pop("DISPLAY")  # Wayland only: the X server is weston's
        self.log_path = os.path.join(workdir, "..", os.path.basename(workdir) + ".log")
        with open(self.log_path, "wb") as log:
            self.proc = subprocess.Popen([binary, "--save-dir", workdir], cwd=workdir, env=env,
                                         stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                                         start_new_session=True, preexec_fn=die_with_parent)

    def tops(self, showing=True):
        # A box's window may leave the tree while it is read.
        app = wait_for(self._app, 10, "the game on the accessibility bus")
        kids = (app.getChildAtIndex(i) for i in range(app.childCount))
        return [t for t in (game_mod.Top(k) for k in kids if k is not None) if t.showing == showing]

    def log_tail(self, lines=15):
        # The game's own lines, without the protocol dump.
        with open(self.log_path, "rb") as f:
            own = [l for l in f.read().splitlines() if not re.match(rb"^\[ *[0-9.]+\] ", l)]
        return b"\n".join(own[-lines:]).decode(errors="replace")

    def wait_x_window(self, title, timeout=10.0):
        # No X here: the window is there once the accessibility bus shows it.
        wait_for(lambda: any(t.name == title for t in self.tops()), timeout, f"a window titled {title!r}")
        return [0]

    def _top(self, title, roles=None):
        for t in self.tops():
            if (roles is None and t.role not in game_mod.BOX_ROLES and t.name == title) or \
               (roles is not None and t.role in roles):
                return t.acc
        return None

    def press(self, title, caption, timeout=5.0):
        """Presses a showing button through its accessibility action."""
        def probe():
            top = self._top(title)
            return live(top, "push button", caption) if top is not None else None
        b = wait_for(probe, timeout, f"button {caption!r} in {title!r}")
        b.queryAction().doAction(0)

    def press_for_box(self, title, caption, tries=3):
        """Presses a button that opens a message box. A press that arrives while the last
        box's modal loop is still ending is lost, so it is pressed again, only if no box came."""
        for _ in range(tries):
            self.press(title, caption)
            try:
                return wait_for(self._box, 3, f"a message box from {caption!r}")
            except E2EFailure:
                continue
        raise E2EFailure(f"{caption!r} opened no message box")

    def box(self, expect, timeout=10.0):
        """Waits for the message box saying expect and presses its button."""
        text = self.box_text(timeout)
        if text != expect:
            raise E2EFailure(f"message box says {text!r}, expected {expect!r}")
        b = wait_for(lambda: live(self._top(None, game_mod.BOX_ROLES), "push button", None), timeout,
                     "the message box's button")
        b.queryAction().doAction(0)
        wait_for(lambda: not self.box_open(), timeout, "the message box to close")

    def labels(self, title):
        return set(self.window(title).names("label"))


def told_fixed(g):
    """Whether each window's last size limits, as sent to the compositor, are min = max."""
    with open(g.log_path, "rb") as f:
        log = f.read().decode(errors="replace")
    last = {}
    for obj, kind, w, h in re.findall(r"(xdg_toplevel@\d+)\.set_(min|max)_size\((\d+), (\d+)\)", log):
        last.setdefault(obj, {})[kind] = (w, h)
    return bool(last) and all(v.get("min") == v.get("max") and v.get("min") != ("0", "0") for v in last.values())


def maximise_requests(g):
    with open(g.log_path, "rb") as f:
        return f.read().count(b".set_maximized()")


def still_playing(g, what, asked_before):
    time.sleep(1.5)
    if g.proc.poll() is not None:
        raise E2EFailure(f"maximise on {what} ended the game with status {g.proc.returncode}\n{g.log_tail()}")
    # The press reached the button: the window asked the compositor to maximise it.
    if maximise_requests(g) != asked_before + 1:
        raise E2EFailure(f"the pointer missed the maximise button of {what}")


def shown_client_area(d):
    def probe():
        try:
            return client_area(d.picture()[2])
        except E2EFailure:
            return None
    return wait_for(probe, 10, "a window of the game's background on the screen")


def maximise_a_fixed_window(d, g, title):
    """The title bar's maximise on a form: the game goes on and the window keeps its size."""
    before = shown_client_area(d)
    left, top, right, _ = before
    asked = maximise_requests(g)
    press_maximise(d, right + SIDE + 1, top - TITLE_BAR)
    still_playing(g, f"the {title!r} window", asked)
    after = client_area(d.picture()[2])
    if (after[2] - after[0], after[3] - after[1]) != (right - left, before[3] - top):
        raise E2EFailure(f"the {title!r} window went from {before} to {after} after maximise")
    if not told_fixed(g):
        raise E2EFailure("the compositor was not told that the windows' sizes are fixed (min = max)")
    return before


def maximise_a_box(d, g, main, press):
    """The same on a message box, found as what changes on the screen when it opens."""
    before = d.picture()[2]
    press()
    time.sleep(0.5)
    left, top, right, _ = main
    # The main window's clock and its title bar (drawn inactive under the box) change too.
    box = changed_area(before, d.picture()[2], (left - SIDE, top - TITLE_BAR, right + SIDE, top + 50))
    asked = maximise_requests(g)
    press_maximise(d, box[2] + 1, box[1])
    still_playing(g, "a message box", asked)
    if not g.box_open():
        raise E2EFailure("the message box went away after maximise")


def compositor_killed(d, binary, root):
    """A second game, START and BET, then weston killed under it: saved, status 0."""
    workdir = os.path.join(root, "killed")
    os.makedirs(workdir)
    g = WaylandGame(d, binary, workdir)
    try:
        g.window(TITLE, timeout=20)
        g.press(TITLE, "START")
        g.window(MAIN)
        g.press(MAIN, "BET")
        wait_for(lambda: "$79,900" in g.labels(MAIN), 5, "the stake taken")
        d.kill_compositor()
        status = g.wait_exit(15)
        if status != 0:
            raise E2EFailure(f"the game ended with status {status} when weston was killed\n{g.log_tail()}")
        line = g.read_save()
        if not line.startswith(b"0,79900,") or not line.endswith(b"\r\n"):
            raise E2EFailure(f"the save after weston was killed holds {line!r}")
        return line
    finally:
        g.close()


def smoke(binary):
    d = WaylandDesktop()
    root = tempfile.mkdtemp(prefix="tarnivo-wayland-")
    workdir = os.path.join(root, "run")
    os.makedirs(workdir)
    g = None
    try:
        d.activate_env()
        game_mod.init_accessibility()
        g = WaylandGame(d, binary, workdir)
        g.window(TITLE, timeout=20)
        # The window names its desktop entry, which ties it to the menu entry and its icon.
        app_id = "io.github.tarnivo.Tarnivo"
        with open(g.log_path, "rb") as f:
            if f'set_app_id("{app_id}")'.encode() not in f.read():
                raise E2EFailure(f"the title window sent no app id {app_id!r}")
        maximise_a_fixed_window(d, g, TITLE)
        g.press(TITLE, "START")
        g.window(MAIN)
        wait_for(lambda: "$80,000" in g.labels(MAIN), 5, "$80,000 on the main screen")
        time.sleep(0.5)
        main = maximise_a_fixed_window(d, g, MAIN)
        g.press(MAIN, "BET")
        wait_for(lambda: "$79,900" in g.labels(MAIN), 5, "the stake taken")
        g.press(MAIN, "START")
        for stop in STOPS:
            g.press(MAIN, stop)
        wait_for(lambda: g.labels(MAIN) & set(RESULTS), 5, "the spin's result")
        wait_for(lambda: "BET" in g.showing_buttons(MAIN), 5, "BET for the next spin")
        maximise_a_box(d, g, main, lambda: g.press_for_box(MAIN, "セーブ"))
        g.box("セーブしました")
        line = g.read_save()
        if not line.startswith(b"0,") or not line.endswith(b"\r\n"):
            raise E2EFailure(f"the save holds {line!r}")
        g.press_for_box(MAIN, "END")
        # END tells the money in yen, then saves and quits.
        text = g.box_text()
        if "円" not in text:
            raise E2EFailure(f"END's box says {text!r}")
        b = wait_for(lambda: live(g._top(None, game_mod.BOX_ROLES), "push button", None), 5, "END's box button")
        b.queryAction().doAction(0)
        status = g.wait_exit(10)
        if status != 0:
            raise E2EFailure(f"the game ended with status {status}\n{g.log_tail()}")
        g.close()
        g = None
        killed = compositor_killed(d, binary, root)
        print(f"wayland smoke: title, a spin, a save ({line.strip().decode()}), END with status 0; maximise on "
              f"the title, the main window and a box; weston killed: saved ({killed.strip().decode()}), status 0")
        return 0
    except E2EFailure as e:
        print(f"FAIL wayland smoke: {e}")
        if g is not None:
            print(g.log_tail())
            try:
                print("windows:", [(t.role, t.name) for t in g.tops()], "buttons:", g.showing_buttons(MAIN))
            except Exception as why:  # the game may be gone
                print("windows: unreadable:", why)
        with open(os.path.join(d.root, "weston.log"), "rb") as f:
            print(f.read().decode(errors="replace")[-2000:])
        return 1
    finally:
        if g is not None:
            g.close()
        d.close()
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    run_e2e._ensure_pyatspi()
    sys.exit(smoke(os.path.abspath(sys.argv[1])))
