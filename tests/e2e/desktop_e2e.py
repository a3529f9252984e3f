#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the Tarnivo developers
# SPDX-License-Identifier: MIT
"""The game as a desktop program under a real window manager.

Usage: desktop_e2e.py WINDOW-MANAGER PATH/TO/tarnivo [CASE-NAME...]

Each case starts the binary on a private X server framed by WINDOW-MANAGER (openbox,
xfwm4) and reads what the window manager and a task bar see: the windows' state and
icons, the close box, the keyboard focus. Prints one line per case; exits non-zero when
a case fails.
"""
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import run_e2e  # noqa: E402  (its cases' helpers and its way of finding pyatspi)
from desktop import Desktop, wait_for  # noqa: E402

check, check_eq = run_e2e.check, run_e2e.check_eq
TITLE, MAIN, SHOP = run_e2e.TITLE, run_e2e.MAIN, run_e2e.SHOP
SETTINGS, TICTACTOE, RULES, HELL, GEMS = "設定", "○×ゲーム", "遊び方とルール", "スロット　地獄編", "探索"
# Noughts and crosses owned, so that the settings offer it.
OWNS_TICTACTOE = b"0,80000,0,1,7,0,0,0,0,0,0,0,0,0,100,0,0,0,0,0,0,0,0\r\n"


def xprop(d, wid, prop):
    r = subprocess.run(["xprop", "-id", str(wid), prop], env=d.env, capture_output=True, text=True, timeout=5)
    return r.stdout.strip()


def check_listed(d, wid, what):
    """What a task bar and a pager read: no skip state, and the game's icon."""
    state = xprop(d, wid, "_NET_WM_STATE")
    check("SKIP_TASKBAR" not in state and "SKIP_PAGER" not in state, f"{what}: {state}")
    kind = xprop(d, wid, "_NET_WM_WINDOW_TYPE")
    check("_NET_WM_WINDOW_TYPE_NORMAL" in kind, f"{what}: {kind}")
    check("window id" not in xprop(d, wid, "WM_TRANSIENT_FOR"), f"{what} is transient: a task bar leaves it out")
    icon = wait_for(lambda: "_NET_WM_ICON(CARDINAL) = " in xprop(d, wid, "_NET_WM_ICON"), 5, f"{what}'s icon")
    check(icon, f"{what} has no icon")


def open_window(g, opener_title, button, title):
    g.click(opener_title, button)
    g.window(title)
    return g.wait_x_window(title)[0]


def close_box(d, wid):
    """The window manager's close, as the frame's close box or Alt+F4 asks for it."""
    subprocess.run(["wmctrl", "-i", "-c", hex(wid)], env=d.env, check=True, timeout=5)


def _to_main_with_tictactoe(t):
    with open(os.path.join(t.workdir, "SaveDate.txt"), "wb") as f:
        f.write(OWNS_TICTACTOE)
    g = t.to_main()
    g.click(MAIN, "ロード")
    g.expect_box("ロードしました")
    return g


# ---- cases --------------------------------------------------------------------

def case_the_spin_keys_work_once_the_main_screen_opens(t):
    g = t.launch()
    g.window(TITLE)
    g.tab_to(TITLE, "START")
    g.keys(TITLE, "space")
    g.window(MAIN)
    g.main_wid = g.wait_x_window(MAIN)[0]
    g.keys(MAIN, "b")
    g.wait_text(MAIN, *run_e2e.STAKE, "100")
    g.keys(MAIN, "space")
    run_e2e._spinning(g)
    g.keys(MAIN, "Left", "Down", "Right")
    run_e2e._judged(g, 79900)


def case_every_window_is_listed_with_the_icon(t):
    g = t.launch()
    g.window(TITLE)
    check_listed(t.d, g.wait_x_window(TITLE)[0], "the title")
    g.click(TITLE, "START")
    g.window(MAIN)
    g.main_wid = g.wait_x_window(MAIN)[0]
    g.wait_gone(TITLE)
    check_listed(t.d, g.main_wid, "the main screen")
    for opener, button, title, back in ((MAIN, "Shop", SHOP, "出る"), (MAIN, "設定", SETTINGS, "ゲームに戻る"),
                                        (MAIN, "旅に出る", GEMS, "出る")):
        check_listed(t.d, open_window(g, opener, button, title), title)
        g.click(title, back)
        g.wait_gone(title)


def case_side_games_are_listed_with_the_icon(t):
    g = _to_main_with_tictactoe(t)
    open_window(g, MAIN, "設定", SETTINGS)
    check_listed(t.d, open_window(g, SETTINGS, "○×ゲーム", TICTACTOE), TICTACTOE)
    # The rules window is read out as a dialog: found by its X window.
    g.click(TICTACTOE, "遊び方とルール")
    rules = g.wait_x_window(RULES)[0]
    check_listed(t.d, rules, RULES)
    close_box(t.d, rules)
    wait_for(lambda: not t.d.windows(RULES), 5, "the rules window to close")
    check_listed(t.d, open_window(g, TICTACTOE, "終了", HELL), HELL)


def case_close_boxes_go_back_as_their_windows_do(t):
    g = _to_main_with_tictactoe(t)
    for opener, button, title, lands in ((MAIN, "Shop", SHOP, MAIN), (MAIN, "設定", SETTINGS, MAIN),
                                         (MAIN, "旅に出る", GEMS, MAIN)):
        close_box(t.d, open_window(g, opener, button, title))
        g.wait_gone(title)
        g.window(lands)
    open_window(g, MAIN, "設定", SETTINGS)
    close_box(t.d, open_window(g, SETTINGS, "○×ゲーム", TICTACTOE))
    g.wait_gone(TICTACTOE)
    g.window(HELL)


def _active_window(d):
    out = subprocess.run(["xprop", "-root", "_NET_ACTIVE_WINDOW"], env=d.env, capture_output=True, text=True,
                         timeout=5).stdout
    return int(out.split()[-1], 16) if "window id" in out else None


def case_a_second_start_on_one_folder_brings_the_first_back(t):
    first = t.launch()
    first.window(TITLE)
    wid = first.wait_x_window(TITLE)[0]
    t.d.xdo("windowminimize", "--sync", wid)
    wait_for(lambda: not t.d.windows(TITLE), 5, "the title to be minimised")
    # Started again from the same folder, as the menu entry would be: no second window.
    second = t.launch()
    check_eq(second.wait_exit(), 0, "the second start's exit status")
    check("もう動いています" in second.log_tail(), f"the second start says nothing: {second.log_tail()!r}")
    wait_for(lambda: t.d.windows(TITLE) == [wid], 5, "the running game's title to come back, alone")
    if t.d.window_manager == "openbox":
        # xfwm4 keeps the focus where it is (its focus stealing prevention: the request
        # comes from the running game, not from the start the player made).
        wait_for(lambda: _active_window(t.d) == wid, 5, "the running game's title to be the active window")
    # Another save folder is another game.
    other = os.path.join(t.workdir, "other")
    os.makedirs(other)
    t.launch(["--save-dir", other])
    wait_for(lambda: len(t.d.windows(TITLE)) == 2, 10, "a second game on another folder")
    check(first.alive(), "the first game ended")


def case_f1_opens_the_help_and_escape_closes_it(t):
    g = t.to_main()
    for title in (MAIN, SHOP):
        if title == SHOP:
            open_window(g, MAIN, "Shop", SHOP)
        g.keys(title, "F1")
        help_wid = g.wait_x_window("Tarnivo のヘルプ")[0]
        t.d.focus(help_wid)
        t.d.key("Escape")
        wait_for(lambda: not t.d.windows("Tarnivo のヘルプ"), 5, "the help to close")


CASES = [v for k, v in list(globals().items()) if k.startswith("case_")]


def main(argv):
    if len(argv) < 3:
        sys.exit(__doc__)
    wm, binary, wanted = argv[1], os.path.abspath(argv[2]), argv[3:]
    run_e2e._ensure_pyatspi()
    cases = [c for c in CASES if not wanted or c.__name__[5:] in wanted]
    return run_e2e.run_cases(lambda: Desktop(window_manager=wm), binary, cases, f"desktop e2e under {wm}")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
