# SPDX-FileCopyrightText: 2026 the Tarnivo developers
# SPDX-License-Identifier: MIT
"""A private X desktop for driving the real game: Xvfb, a D-Bus session, the
accessibility bus, real pointer and key events through xdotool (XTEST), and the
game's widgets read back through AT-SPI.

Everything started here runs in its own process group and is torn down by
Desktop.close(), also after a failure. Every wait polls against a deadline.
"""
import ctypes
import os
import shutil
import signal
import subprocess
import tempfile
import time

TWIPS_PER_PIXEL = 15
BUS_LAUNCHER_PATHS = ("/usr/libexec/at-spi-bus-launcher", "/usr/lib/at-spi2-core/at-spi-bus-launcher")


class E2EFailure(AssertionError):
    pass


def wait_for(probe, timeout, what, interval=0.02):
    """Polls probe() until it returns something truthy; fails after timeout seconds."""
    deadline = time.monotonic() + timeout
    last = None
    while True:
        try:
            last = probe()
        except (OSError, RuntimeError, LookupError) as e:  # transient AT-SPI or X errors
            last = None
            err = e
        else:
            err = None
        if last:
            return last
        if time.monotonic() >= deadline:
            detail = f" (last error: {err})" if err else ""
            raise E2EFailure(f"timed out after {timeout:.1f}s waiting for {what}{detail}")
        time.sleep(interval)


def _kill_group(proc, grace=2.0):
    if proc is None or proc.poll() is not None:
        return
    for sig in (signal.SIGTERM, signal.SIGKILL):
        try:
            os.killpg(proc.pid, sig)
        except ProcessLookupError:
            return
        try:
            proc.wait(timeout=grace)
            return
        except subprocess.TimeoutExpired:
            continue


def die_with_parent():
    """In a child before exec: end it when the runner dies, even by SIGKILL (a test timeout)."""
    PR_SET_PDEATHSIG = 1
    try:
        ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM, 0, 0, 0)
    except (OSError, AttributeError):
        pass


def _become_subreaper():
    # Daemons that the buses spawn outlive their parents; as their subreaper this
    # process can reap them instead of leaving zombies behind.
    PR_SET_CHILD_SUBREAPER = 36
    try:
        ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)
    except (OSError, AttributeError):
        pass


def _reap_orphans(timeout=2.0):
    """Ends and reaps what was reparented to this process (all cases are over by then)."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return
        if pid == 0:
            if time.monotonic() >= deadline:
                return
            for child in _children():
                try:
                    os.kill(child, signal.SIGTERM)
                except ProcessLookupError:
                    pass
            time.sleep(0.02)


def _children():
    me = str(os.getpid())
    kids = []
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as f:
                    stat = f.read()
            except OSError:
                continue
            if stat.rsplit(")", 1)[1].split()[1] == me:
                kids.append(int(entry))
    return kids


def _read_line_from_fd(fd, timeout, what):
    """Reads one newline-terminated line that a child writes to fd."""
    deadline = time.monotonic() + timeout
    data = b""
    os.set_blocking(fd, False)
    while not data.endswith(b"\n"):
        try:
            chunk = os.read(fd, 512)
            if not chunk:
                raise E2EFailure(f"{what} closed its pipe before answering")
            data += chunk
        except BlockingIOError:
            if time.monotonic() >= deadline:
                raise E2EFailure(f"{what} did not answer within {timeout:.0f}s")
            time.sleep(0.01)
    os.close(fd)
    return data.decode().strip()


class Desktop:
    """Xvfb + D-Bus session + AT-SPI bus, shared by all cases of one run."""

    def __init__(self, screen=(1280, 1024), window_manager=None):
        self.screen, self.window_manager = screen, window_manager
        self.procs = []
        _become_subreaper()
        self.root = tempfile.mkdtemp(prefix="tarnivo-e2e-")
        self.env = dict(os.environ)
        # Private runtime and home dirs keep the accessibility bus socket and any
        # toolkit caches away from other sessions on the same machine.
        runtime = os.path.join(self.root, "runtime")
        home = os.path.join(self.root, "home")
        os.makedirs(runtime, mode=0o700)
        os.makedirs(home)
        self.env.update(XDG_RUNTIME_DIR=runtime, HOME=home, XDG_CACHE_HOME=os.path.join(home, ".cache"),
                        XDG_CONFIG_HOME=os.path.join(home, ".config"))
        # The game's language follows the locale: the cases expect Japanese unless they ask.
        for k in ("LANGUAGE", "LC_ALL", "LC_MESSAGES"):
            self.env.pop(k, None)
        self.env["LANG"] = "C.UTF-8"
        self.env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        self.env.pop("AT_SPI_BUS_ADDRESS", None)
        try:
            self._start_x()
            if window_manager:
                self._start_window_manager()
            self._start_dbus()
            self._start_atspi()
        except BaseException:
            self.close()
            raise

    def _spawn(self, argv, log, **kw):
        out = open(os.path.join(self.root, log), "ab")
        p = subprocess.Popen(argv, env=self.env, stdin=subprocess.DEVNULL, stdout=out, stderr=out,
                             start_new_session=True, preexec_fn=die_with_parent, **kw)
        out.close()
        self.procs.append(p)
        return p

    def _start_x(self):
        r, w = os.pipe()
        # -displayfd lets the server pick a free display itself: no race with other servers.
        size = f"{self.screen[0]}x{self.screen[1]}x24"
        self._spawn(["Xvfb", "-displayfd", str(w), "-screen", "0", size, "-nolisten", "tcp",
                     "-noreset"], "xvfb.log", pass_fds=(w,))
        os.close(w)
        self.env["DISPLAY"] = ":" + _read_line_from_fd(r, 15, "Xvfb")

    def _start_window_manager(self):
        """A real window manager frames the windows, as on a player's desktop."""
        if shutil.which(self.window_manager) is None:
            raise E2EFailure(f"{self.window_manager} not found (tools/setup.sh installs it)")
        self._spawn([self.window_manager], "wm.log")

        def managed():
            r = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                               capture_output=True, text=True, timeout=5)
            return r.returncode == 0 and "window id" in r.stdout
        wait_for(managed, 15, f"{self.window_manager} to manage the screen")

    def _start_dbus(self):
        r, w = os.pipe()
        self._spawn(["dbus-daemon", "--session", "--nofork", "--nopidfile", f"--print-address={w}"],
                    "dbus.log", pass_fds=(w,))
        os.close(w)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = _read_line_from_fd(r, 15, "dbus-daemon")

    def _start_atspi(self):
        launcher = next((p for p in BUS_LAUNCHER_PATHS if os.path.exists(p)), None)
        if launcher is None:
            raise E2EFailure("at-spi-bus-launcher not found (package at-spi2-core)")
        self._spawn([launcher, "--launch-immediately"], "atspi.log")
        # The launcher owns org.a11y.Bus once the accessibility bus is up.
        wait_for(lambda: self._a11y_bus_address(), 15, "the accessibility bus")

    def _a11y_bus_address(self):
        r = subprocess.run(["dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus",
                            "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                           env=self.env, capture_output=True, text=True, timeout=5)
        return r.returncode == 0 and r.stdout.strip()

    def activate_env(self):
        """Points this process at the private buses (before pyatspi is imported)."""
        for k in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR", "HOME"):
            os.environ[k] = self.env[k]
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)

    def close(self):
        for p in reversed(self.procs):
            _kill_group(p)
        self.procs = []
        _reap_orphans()
        shutil.rmtree(self.root, ignore_errors=True)

    # ---- X input -------------------------------------------------------------

    def xdo(self, *args, timeout=10):
        try:
            r = subprocess.run(["xdotool", *map(str, args)], env=self.env, capture_output=True, text=True,
                               timeout=timeout)
        except subprocess.TimeoutExpired:
            raise E2EFailure(f"xdotool {' '.join(map(str, args))} timed out after {timeout}s")
        return r.returncode, r.stdout

    def windows(self, title):
        """Ids of the mapped windows whose title is exactly title."""
        rc, out = self.xdo("search", "--onlyvisible", "--name", f"^{title}$")
        return [int(w) for w in out.split()] if rc == 0 else []

    def geometry(self, wid):
        rc, out = self.xdo("getwindowgeometry", "--shell", wid)
        if rc != 0:
            raise E2EFailure(f"window {wid} has no geometry")
        g = dict(line.split("=", 1) for line in out.split())
        return int(g["X"]), int(g["Y"]), int(g["WIDTH"]), int(g["HEIGHT"])

    def frame(self, wid):
        """The window's outer rectangle on the screen, x, y, width, height, with the frame a
        window manager drew around it (its _NET_FRAME_EXTENTS; none without one)."""
        try:
            info = subprocess.run(["xwininfo", "-id", str(wid)], env=self.env, capture_output=True, text=True,
                                  timeout=10).stdout
            extents = subprocess.run(["xprop", "-id", str(wid), "_NET_FRAME_EXTENTS"], env=self.env,
                                     capture_output=True, text=True, timeout=10).stdout
        except subprocess.TimeoutExpired:
            raise E2EFailure(f"window {wid} has no geometry (timed out)")
        v = {}
        for line in info.splitlines():
            key, _, value = line.strip().partition(":")
            if key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"):
                v[key] = int(value)
        if len(v) != 4:
            raise E2EFailure(f"window {wid} has no geometry")
        left = right = top = bottom = 0
        if "=" in extents:
            left, right, top, bottom = (int(e) for e in extents.split("=", 1)[1].split(","))
        x, y = v["Absolute upper-left X"] - left, v["Absolute upper-left Y"] - top
        return x, y, v["Width"] + left + right, v["Height"] + top + bottom

    def click(self, x, y):
        # One xdotool call: the server handles the motion before the press. (--sync would
        # wait forever when the pointer is already there.)
        self.xdo("mousemove", x, y, "click", "1")

    def focus(self, wid):
        # Without a window manager the input focus is set directly; with one, too.
        self.xdo("windowfocus", "--sync", wid)

    def key(self, *keys):
        self.xdo("key", "--delay", "30", *keys)
