#!/usr/bin/env python3
"""The game under Wayland, Debian's default session: weston's headless compositor and
Qt's Wayland plugin. One run: the title, a spin, セーブ (the file written), END (status 0).

Usage: wayland_smoke.py PATH/TO/tarnivo

A Wayland client cannot be driven by synthetic pointer events from outside, so the
buttons are pressed through their accessibility actions (AT-SPI), as a switch user's
tools press them; the texts are read there too.
"""
import os
import re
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
    """weston on the headless backend in place of Xvfb; the D-Bus and AT-SPI buses as for X."""

    def _start_x(self):
        if shutil.which("weston") is None:
            raise E2EFailure("weston not found (tools/setup.sh installs it)")
        socket = "tarnivo-wayland"
        self._spawn(["weston", "--backend=headless-backend.so", "--use-pixman", f"--socket={socket}",
                     "--width=1280", "--height=1024", "--idle-time=0", "--no-config"], "weston.log")
        path = os.path.join(self.env["XDG_RUNTIME_DIR"], socket)
        wait_for(lambda: os.path.exists(path), 15, "weston's socket")
        self.env["WAYLAND_DISPLAY"] = socket
        self.env.pop("DISPLAY", None)

    def activate_env(self):
        for k in ("DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR", "HOME"):
            os.environ[k] = self.env[k]
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)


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
        self.log_path = os.path.join(workdir, "..", "game.log")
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
        g.press(TITLE, "START")
        g.window(MAIN)
        wait_for(lambda: "$80,000" in g.labels(MAIN), 5, "$80,000 on the main screen")
        g.press(MAIN, "BET")
        wait_for(lambda: "$79,900" in g.labels(MAIN), 5, "the stake taken")
        g.press(MAIN, "START")
        for stop in STOPS:
            g.press(MAIN, stop)
        wait_for(lambda: g.labels(MAIN) & set(RESULTS), 5, "the spin's result")
        wait_for(lambda: "BET" in g.showing_buttons(MAIN), 5, "BET for the next spin")
        g.press_for_box(MAIN, "セーブ")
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
        print(f"wayland smoke: title, a spin, a save ({line.strip().decode()}), END with status 0")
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
