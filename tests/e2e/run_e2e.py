#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the Tarnivo developers
# SPDX-License-Identifier: MIT
"""End-to-end cases of the real game binary on a private X server.

Usage: run_e2e.py [--small-screen] PATH/TO/tarnivo [CASE-NAME...]

With --small-screen the cases of a small screen run instead: an 800x600 X server
with a window manager (openbox), where the larger forms are shown scaled down.

Each case starts the binary in a fresh working directory, drives it with real
pointer and key events and reads its texts through AT-SPI. Prints one line per
case and "N passed, M failed"; exits non-zero when a case fails.
"""
import copy
import os
import re
import signal
import stat
import subprocess
import sys
import time
import traceback

HERE = os.path.dirname(os.path.abspath(__file__))
SYSTEM_PYTHON = "/usr/bin/python3"


def _ensure_pyatspi():
    """pyatspi comes from Debian's python3-pyatspi, which only the system interpreter sees."""
    import importlib.util
    # Only looked up here: importing it would reach for a session bus that does not exist yet.
    if importlib.util.find_spec("pyatspi") is not None:
        return
    if os.path.realpath(sys.executable) != os.path.realpath(SYSTEM_PYTHON) and os.path.exists(SYSTEM_PYTHON):
        os.execv(SYSTEM_PYTHON, [SYSTEM_PYTHON, *sys.argv])
    sys.exit("pyatspi is missing: install python3-pyatspi (tools/setup.sh does)")


sys.path.insert(0, HERE)
from desktop import Desktop, E2EFailure, _kill_group, _read_line_from_fd, die_with_parent, wait_for  # noqa: E402
import game as game_mod  # noqa: E402
from game import Game  # noqa: E402

TITLE, MAIN, SHOP = "START", "Tarnivo", "Shop"
STOPS = ("STOP（左）", "STOP（中）", "STOP（右）")  # the STOP buttons, by their accessible names
SECRET = "シュイィィィィィィィィィィィィィンwwwwシュポwwwww" + "  " + "\u3000" * 28 + " " + "作者紹介"
FRESH_LINE = b"0,80000,0,0,7,0,0,0,0,0,0,0,0,0,100,0,0,0,0,0,0,0,0\r\n"

# Form1 controls, at their layout positions in twips.
MONEY = (6120, 7320)    # Label5
RESULT = (6120, 7920)   # Label4
GAIN = (6120, 6720)     # Label37
STAKE = (6000, 2640)    # Label13
MIDDLE_ROW = [(1440, 3600), (2880, 3600), (4320, 3600)]  # Label6, Label7, Label8
# Form2 controls.
SHOP_MONEY = (3480, 6240)   # Label10
RED_SOLD_OUT = (1560, 720)  # Label9(0)
RED_PRICE = (720, 720)      # Label1
BLUE_PRICE = (720, 1320)    # Label2


def dollars(n):
    return f"${n:,}"


def fields(line):
    assert line.endswith(b"\r\n"), f"save line {line!r} does not end in CR LF"
    return [int(v) for v in line[:-2].split(b",")]


def check(cond, msg):
    if not cond:
        raise E2EFailure(msg)


def check_eq(got, want, what):
    if got != want:
        raise E2EFailure(f"{what}: got {got!r}, expected {want!r}")


def check_size(d, wid, twips_w, twips_h, centred=True):
    x, y, w, h = d.geometry(wid)
    ew, eh = round(twips_w / 15), round(twips_h / 15)
    check(abs(w - ew) <= 1 and abs(h - eh) <= 1, f"window is {w}x{h}, expected {ew}x{eh}")
    if centred:
        sw, sh = 1280, 1024
        check(abs(x - (sw - w) // 2) <= 2 and abs(y - (sh - h) // 2) <= 2,
              f"window at {x},{y} is not centred on the {sw}x{sh} screen")


class Case:
    def __init__(self, desktop, binary, workdir):
        self.d, self.binary, self.workdir = desktop, binary, workdir
        self.games = []

    def launch(self, args=(), env=None):
        g = Game(self.d, self.binary, self.workdir, args, env)
        self.games.append(g)
        return g

    def to_main(self, args=(), env=None):
        """Starts the game and presses START on the title screen."""
        g = self.launch(args, env)
        g.window(TITLE)
        g.click(TITLE, "START")
        g.window(MAIN)
        g.main_wid = g.wait_x_window(MAIN)[0]
        g.wait_gone(TITLE)
        return g

    def close(self):
        for g in self.games:
            g.close()


# ---- cases --------------------------------------------------------------------

def case_title_window(t):
    g = t.launch()
    top = g.window(TITLE)
    check_size(t.d, g.wait_x_window(TITLE)[0], 11010, 9690)
    buttons = set(top.names("push button"))
    check({"START", "END"} <= buttons, f"title screen buttons {sorted(buttons)}")
    check(not t.d.windows(MAIN), "the main window is shown together with the title screen")


def case_start_shows_main(t):
    g = t.to_main()
    check_size(t.d, g.main_wid, 10725, 9600)
    g.wait_text(MAIN, *MONEY, "$80,000")
    buttons = g.showing_buttons(MAIN)
    check({"BET", "MAX", "CLEAR", "END", "Shop", "セーブ", "ロード"} <= buttons, f"main screen buttons {sorted(buttons)}")
    check("START" not in buttons and not buttons & set(STOPS), f"START or STOP shown before a bet: {sorted(buttons)}")


def case_save_writes_the_line(t):
    g = t.to_main()
    g.click(MAIN, "セーブ")
    g.expect_box("セーブしました")
    check_eq(g.read_save(), FRESH_LINE, "file after saving at the start")
    # A save right after BET holds the stake already taken and the direction bet; it replaces the file.
    g.click(MAIN, "BET")
    g.wait_text(MAIN, *MONEY, "$79,900")
    g.click(MAIN, "セーブ")
    g.expect_box("セーブしました")
    want = fields(FRESH_LINE)
    want[1], want[13] = 79900, 1
    check_eq(fields(g.read_save()), want, "file after BET and saving")


# What a spin shows, by language: the STOP buttons' accessible names and the result words.
JA_SPIN = {"stops": STOPS, "miss": "はずれ", "jackpot": "大当たり!!", "win": "当たり!!"}
EN_SPIN = {"stops": ("STOP (left)", "STOP (middle)", "STOP (right)"), "miss": "Miss", "jackpot": "Big win!!",
           "win": "Win!!"}


def _spinning(g, words=JA_SPIN):
    wait_for(lambda: set(words["stops"]) <= g.showing_buttons(MAIN) and "BET" not in g.showing_buttons(MAIN), 5,
             "the STOP buttons")


def _judged(g, money_before, results=JA_SPIN):
    """Waits for the judgement of a one-direction spin and checks it against the middle row;
    returns the money after it."""
    wait_for(lambda: "BET" in g.showing_buttons(MAIN), 5, "the spin to be judged")
    win = g.window(MAIN)
    check(not set(results["stops"]) & set(win.names("push button")), "STOP still shown after the third stop")
    middle = [win.at_twips(x, y) for x, y in MIDDLE_ROW]
    check_eq([c.name for c in middle], ["中段 左", "中段 中", "中段 右"] if results is JA_SPIN else
             ["Middle row, left", "Middle row, middle", "Middle row, right"], "the middle row's names")
    cells = [c.description() for c in middle]
    check(all(c.isdigit() and 1 <= int(c) <= 7 for c in cells), f"middle row shows {cells}")
    n = int(cells[0])
    if cells.count(cells[0]) != 3:
        payout, result = 0, results["miss"]
    elif n == 7:
        payout, result = 100 * 1 * 7, results["jackpot"]
    else:
        payout, result = 100 * 1 * n * 2, results["win"]
    money = money_before + payout
    check_eq(win.at_twips(*RESULT).name, result, f"result label for middle row {cells}")
    check_eq(win.at_twips(*MONEY).name, dollars(money), f"money label after the spin of {cells}")
    check_eq(win.at_twips(*GAIN).name, f"+{payout:,}", f"gain label after the spin of {cells}")
    check_eq(win.at_twips(*STAKE).name, "", "stake label after the spin")
    return money


def _bet_one(g, click):
    click()
    g.wait_text(MAIN, *STAKE, "100")
    g.wait_text(MAIN, *MONEY, dollars(79900))


def _saved_money_matches(g, money):
    g.click(MAIN, "セーブ")
    g.expect_box("セーブしました")
    saved = fields(g.read_save())
    check_eq((saved[1], saved[13]), (money, 0), "saved Money and BetDirections after the spin")


def _click_stops(g, words=JA_SPIN):
    win = g.window(MAIN)
    stops = [b for name in words["stops"] for b in win.find(role="push button", name=name)]
    check_eq(len(stops), 3, "STOP buttons shown")
    check(stops == sorted(stops, key=lambda b: b.x), "the STOP buttons are not named left to right")
    for b in stops:
        g.d.click(b.x + b.w // 2, b.y + b.h // 2)


def case_spin_stopped_by_buttons(t):
    g = t.to_main()
    _bet_one(g, lambda: g.click(MAIN, "BET"))
    g.click(MAIN, "START")
    _spinning(g)
    _click_stops(g)
    _saved_money_matches(g, _judged(g, 79900))


def case_miss_at_the_debt_limit_ends_without_saving(t):
    deep = fields(FRESH_LINE)
    deep[1] = -20000  # deep enough that no single win climbs above the limit
    line = (",".join(map(str, deep)) + "\r\n").encode()
    with open(os.path.join(t.workdir, "SaveDate.txt"), "wb") as f:
        f.write(line)
    g = t.to_main()
    g.click(MAIN, "ロード")
    g.expect_box("ロードしました")
    money = -20000
    g.wait_text(MAIN, *MONEY, "$-20,000")
    for _ in range(6):  # a win (one chance in 49) only postpones the end to the next miss
        g.click(MAIN, "BET")
        money -= 100
        g.wait_text(MAIN, *MONEY, dollars(money))
        g.click(MAIN, "START")
        _spinning(g)
        _click_stops(g)
        wait_for(lambda: g.box_open() or "BET" in g.showing_buttons(MAIN), 5, "the spin to be judged")
        if g.box_open():
            g.expect_box(f"実際の場合、約{(money - 8000) * 90}円損しています。気を付けましょう")
            check_eq(g.wait_exit(), 0, "exit status after the debt limit")
            check_eq(g.read_save(), line, "save file after the debt limit")
            return
        money = _judged(g, money)
    raise E2EFailure("six spins in a row paid out; the debt limit was never reached")


def case_spin_played_from_the_keyboard(t):
    g = t.to_main()
    _bet_one(g, lambda: g.click(MAIN, "BET"))
    g.click(MAIN, "START")  # gives the keyboard to the screen's focus holder
    _spinning(g)
    g.keys(MAIN, "Left", "Down", "Right")
    money = _judged(g, 79900)
    # The focus holder keeps the keyboard: M bets all eight, Ctrl clears, B bets one, Space starts.
    g.keys(MAIN, "m")
    g.wait_text(MAIN, *STAKE, "800")
    g.wait_text(MAIN, *MONEY, dollars(money - 800))
    g.keys(MAIN, "Control_L")
    g.wait_text(MAIN, *STAKE, "")
    g.wait_text(MAIN, *MONEY, dollars(money))
    g.keys(MAIN, "b")
    g.wait_text(MAIN, *STAKE, "100")
    g.keys(MAIN, "space")
    _spinning(g)
    g.keys(MAIN, "Right", "Left", "Down")
    _saved_money_matches(g, _judged(g, money - 100))


PREPARED = b"0,12345,0,0,7,2,0,0,0,0,0,0,0,0,100,1,0,0,0,0,0,0,0\r\n"  # red owned, bet level 1


def case_load_rebuilds_the_shop(t):
    with open(os.path.join(t.workdir, "SaveDate.txt"), "wb") as f:
        f.write(PREPARED)
    g = t.to_main()
    g.click(MAIN, "ロード")
    g.expect_box("ロードしました")
    g.wait_text(MAIN, *MONEY, "$12,345")
    check("ロード" not in g.showing_buttons(MAIN), "ロード still shown after a load")
    g.click(MAIN, "Shop")
    shop = g.window(SHOP)
    check(not t.d.windows(MAIN), "the main window stays shown with the shop")
    # Entering the shop writes its money label in the grouped form.
    g.wait_text(SHOP, *SHOP_MONEY, "$12,345")
    shop = g.window(SHOP)
    sold = shop.at_twips(*RED_SOLD_OUT)
    check(sold is not None and sold.name == "sold out", f"red row shows {sold!r}, expected 'sold out'")
    price = shop.at_twips(*RED_PRICE)
    check(price is None or price.name != "背景（赤）…$4500", "red price label still shown after loading it owned")
    blue = shop.at_twips(*BLUE_PRICE)
    check(blue is not None and blue.name == "背景（青）…$4500", f"blue row shows {blue!r}")
    offers = set(shop.names("push button"))
    check("賭けBET1回の上限（300）…$12000" in offers and "賭けBET1回の上限（200）…$8000" not in offers,
          f"bet-limit offers after loading level 1: {sorted(o for o in offers if 'BET' in o)}")
    g.click(SHOP, "出る")
    g.window(MAIN)
    g.wait_gone(SHOP)
    g.wait_text(MAIN, *MONEY, "$12,345")


def case_load_without_file(t):
    g = t.to_main()
    g.click(MAIN, "ロード")
    g.expect_box("セーブデータがありません")
    g.wait_text(MAIN, *MONEY, "$80,000")
    check("ロード" in g.showing_buttons(MAIN), "ロード hidden after a failed load")


def case_load_refuses_a_broken_file(t):
    broken = b"0,99999,0,zz,7\r\n"
    with open(os.path.join(t.workdir, "SaveDate.txt"), "wb") as f:
        f.write(broken)
    g = t.to_main()
    g.click(MAIN, "ロード")
    text = g.box_text()
    check(text and text != "ロードしました", f"a broken file was loaded: {text!r}")
    g.close_box()
    g.wait_text(MAIN, *MONEY, "$80,000")
    check("ロード" in g.showing_buttons(MAIN), "ロード hidden after a refused load")
    check_eq(g.read_save(), broken, "the broken file after the refused load")


def case_save_on_a_full_disk_fails_and_keeps_the_old_save(t):
    # A 64 KiB tmpfs as the working directory, filled to the last byte. Needs root.
    if subprocess.run(["mount", "-t", "tmpfs", "-o", "size=64k", "tmpfs", t.workdir],
                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode != 0:
        print("  (no tmpfs could be mounted: skipped)", flush=True)
        return
    try:
        old = b"3,123456,0,1,9,2,0,0,0,0,0,0,0,0,200,1,0,0,0,0,0,0,0\r\n"
        with open(os.path.join(t.workdir, "SaveDate.txt"), "wb") as f:
            f.write(old)
        with open(os.path.join(t.workdir, "filler"), "wb", buffering=0) as f:
            try:
                while True:
                    f.write(b"f" * 512)
            except OSError:
                pass
            try:
                while True:
                    f.write(b"f")
            except OSError:
                pass
        g = t.to_main()
        g.click(MAIN, "セーブ")
        g.expect_box("セーブに失敗しました")
        check_eq(g.read_save(), old, "the old save after a save on a full disk")
        check_eq(sorted(os.listdir(t.workdir)), ["SaveDate.txt", "filler"], "files left on the full disk")
    finally:
        t.close()
        subprocess.run(["umount", "-l", t.workdir], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def case_load_of_a_fifo_answers_at_once(t):
    os.mkfifo(os.path.join(t.workdir, "SaveDate.txt"))
    g = t.to_main()
    g.click(MAIN, "ロード")
    g.expect_box("セーブデータを読み込めませんでした")
    g.wait_text(MAIN, *MONEY, "$80,000")
    g.click(MAIN, "セーブ")
    g.expect_box("セーブに失敗しました")
    check(stat.S_ISFIFO(os.lstat(g.path()).st_mode), "the FIFO was replaced by a save")


def case_hidden_title_button_by_keyboard(t):
    # The title screen's 設定 lies outside its window: only Tab and Space reach it.
    g = t.launch()
    g.window(TITLE)
    g.tab_to(TITLE, "設定")
    g.keys(TITLE, "space")
    g.window(SECRET)
    g.wait_gone(TITLE)
    check(not t.d.windows(MAIN), "the main window is shown with the secret settings")
    g.tab_to(SECRET, "戻る")
    g.keys(SECRET, "space")
    g.window(MAIN)
    g.wait_gone(SECRET)
    g.wait_text(MAIN, *MONEY, "$80,000")


def case_user_data_save(t):
    """Started as the desktop entry starts it: the save goes to $XDG_DATA_HOME/tarnivo/,
    which the first save makes, and not to the current directory."""
    data_home = t.workdir + "-data"
    folder = os.path.join(data_home, "tarnivo")
    g = t.to_main(["--user-data"], {"XDG_DATA_HOME": data_home})
    check(not os.path.exists(folder), "the data folder was made before any save")
    g.click(MAIN, "ロード")
    g.expect_box("セーブデータがありません")
    g.click(MAIN, "セーブ")
    g.expect_box("セーブしました")
    with open(os.path.join(folder, "SaveDate.txt"), "rb") as f:
        check_eq(f.read(), FRESH_LINE, "file in the data folder")
    check(not os.path.exists(g.path()), "the save was also written to the current directory")
    g.click(MAIN, "ロード")
    g.expect_box("ロードしました")


def case_end_on_main_saves_and_exits(t):
    g = t.to_main()
    g.click(MAIN, "END")
    g.expect_box("実際の場合、日本円で約7200000円獲得しています。おめでとう!!")
    check_eq(g.wait_exit(), 0, "exit status after END")
    check_eq(g.read_save(), FRESH_LINE, "file written by END")


JAPANESE = re.compile("[\u3001-\u30ff\u3400-\u9fff\uf900-\ufaff\uff01-\uffef]")


def _no_japanese(node, where):
    shown = [n.name for n in node.walk() if n.name and JAPANESE.search(n.name)]
    check(not shown, f"Japanese on the {where} of the English game: {shown}")


def case_english(t):
    """An English locale, as the desktop sets it: the same game and save line, every text
    and Qt's box buttons in English; the windows tell the desktop which entry they are."""
    g = t.launch([], {"LANG": "en_US.UTF-8"})
    title = g.window(TITLE)
    check({"START", "END"} <= set(title.names("push button")), f"title buttons {sorted(title.names('push button'))}")
    g.click(TITLE, "START")
    g.window(MAIN)
    g.main_wid = g.wait_x_window(MAIN)[0]
    g.wait_gone(TITLE)
    buttons = g.showing_buttons(MAIN)
    check({"BET", "MAX", "CLEAR", "END", "Shop", "Explore", "Save", "Load", "Setup"} <= buttons,
          f"main screen buttons {sorted(buttons)}")
    # WM_CLASS's class is the desktop entry's StartupWMClass.
    r = subprocess.run(["xprop", "-id", str(g.main_wid), "WM_CLASS"], env=t.d.env, capture_output=True, text=True)
    with open(os.path.join(HERE, "..", "..", "data", "io.github.tarnivo.Tarnivo.desktop"), encoding="utf-8") as f:
        wm_class = re.search(r"^StartupWMClass=(.*)$", f.read(), re.M).group(1)
    check_eq(r.stdout.strip(), f'WM_CLASS(STRING) = "tarnivo", "{wm_class}"', "the main window's WM_CLASS")
    _bet_one(g, lambda: g.click(MAIN, "BET"))
    g.click(MAIN, "START")
    _spinning(g, EN_SPIN)
    _click_stops(g, EN_SPIN)
    money = _judged(g, 79900, EN_SPIN)
    _no_japanese(g.window(MAIN), "main screen")
    g.click(MAIN, "Save")
    box = wait_for(g._box, 5, "the save's message box").tree()
    check_eq(box.names("push button"), ["OK"], "the save box's buttons")
    _no_japanese(box, "save's box")
    g.expect_box("Saved")
    saved = fields(g.read_save())
    check_eq((saved[1], saved[13]), (money, 0), "saved Money and BetDirections after the spin")
    g.click(MAIN, "Load")
    g.expect_box("Loaded")
    g.wait_text(MAIN, *MONEY, dollars(money))


class Skip(Exception):
    """The case cannot run here (says why); counted apart from passes and failures."""


def _make_read_only(workdir):
    """Makes workdir unwritable for the game; returns the undo. Root writes through
    permissions, so for root it becomes a read-only tmpfs mount."""
    if os.geteuid() != 0:
        os.chmod(workdir, 0o555)
        return lambda: os.chmod(workdir, 0o755)
    r = subprocess.run(["mount", "-t", "tmpfs", "-o", "ro,size=64k", "tmpfs", workdir], capture_output=True, text=True)
    if r.returncode != 0:
        raise Skip(f"cannot mount a read-only directory: {r.stderr.strip()}")
    return lambda: subprocess.run(["umount", workdir], check=False)


def _question(g, expect):
    """Waits for the yes/no box saying expect; returns its buttons by caption."""
    text = g.box_text()
    check_eq(text, expect, "question box text")
    buttons = {b.name: b for b in g._box().tree().find(role="push button")}
    check_eq(sorted(buttons), ["いいえ", "はい"], "question box buttons")
    return buttons


def case_end_where_the_save_fails_asks_before_leaving(t):
    undo = _make_read_only(t.workdir)
    try:
        g = t.to_main()
        for answer in ("いいえ", "はい"):
            g.click(MAIN, "END")
            g.expect_box("実際の場合、日本円で約7200000円獲得しています。おめでとう!!")
            g.expect_box("セーブに失敗しました")
            buttons = _question(g, "セーブせずに終了しますか？")
            if answer == "いいえ":
                g.close_box()  # Return: いいえ is the default
                g.wait_text(MAIN, *MONEY, "$80,000")
                check(g.alive(), "いいえ ended the game")
                check("END" in g.showing_buttons(MAIN), "the main screen lost END after いいえ")
            else:
                b = buttons["はい"]
                t.d.click(b.x + b.w // 2, b.y + b.h // 2)
                check_eq(g.wait_exit(), 0, "exit status after はい")
        check(not os.path.exists(g.path()), "a save file appeared in the read-only directory")
    finally:
        for game in t.games:
            game.close()
        undo()


def _stacking(d):
    """Ids of the mapped top-level windows, bottom to top (no window manager runs, so
    the game's windows are the root's own children)."""
    r = subprocess.run(["xwininfo", "-root", "-children"], env=d.env, capture_output=True, text=True, timeout=10)
    ids = [int(line.split()[0], 16) for line in r.stdout.splitlines() if line.strip().startswith("0x")]
    return list(reversed(ids))  # xwininfo lists the top first


def _above(d, upper, lower):
    order = _stacking(d)
    return upper in order and lower in order and order.index(upper) > order.index(lower)


HELL, TRAVEL = "スロット　地獄編", "探索"


def _enter_hell_level(t, g, opened=False):
    """From the main screen with every gem finished, through the exploration's completion
    label; returns the hell level's X window."""
    if not opened:
        g.click(MAIN, "旅に出る")
        g.window(TRAVEL)
        g.click(TRAVEL, "出る")  # the exit after completion opens the way on
        g.window(MAIN)
    g.click(MAIN, "旅に出る")
    # Found by its text: on a small screen the exploration is shown scaled down.
    label = wait_for(lambda: next(iter(g.window(TRAVEL).find(name="コンプリートおめでとう")), None), 5,
                     "the completion label")
    t.d.click(label.x + label.w // 2, label.y + label.h // 2)
    g.wait_gone(TRAVEL)
    return g.wait_x_window(HELL)[0]


def case_hell_level_entered_again_lies_over_the_main_screen(t):
    done = fields(FRESH_LINE)
    done[18:23] = [5] * 5  # every gem finished
    with open(os.path.join(t.workdir, "SaveDate.txt"), "wb") as f:
        f.write((",".join(map(str, done)) + "\r\n").encode())
    g = t.to_main()
    g.click(MAIN, "ロード")
    g.expect_box("ロードしました")
    for entry in ("first", "second"):
        hell = _enter_hell_level(t, g, opened=entry == "second")
        # The main screen's X window as it is now: shown again, a window has a new one.
        main = g.wait_x_window(MAIN)[0]
        wait_for(lambda: _above(t.d, hell, main), 5, f"the hell level over the main screen ({entry} entry)")
        # The player brings the main screen forward, the hell level left open behind it.
        t.d.xdo("windowraise", main)
        wait_for(lambda: _above(t.d, main, hell), 5, "the main screen raised over the hell level")


def case_end_on_title_exits_without_saving(t):
    g = t.launch()
    g.window(TITLE)
    g.click(TITLE, "END")
    check_eq(g.wait_exit(), 0, "exit status after END on the title screen")
    check(not os.path.exists(g.path()), "END on the title screen wrote a save file")


def _dump(node):
    return "\n".join(f"{'  ' * depth}{n.role} {n.name!r}" for n, depth in _walk_depth(node))


def _walk_depth(node, depth=0):
    yield node, depth
    for c in node.children:
        yield from _walk_depth(c, depth + 1)


def _check_named_frame(top, what):
    """A game window: a frame whose showing controls all have names, with nothing
    decorative (the lines were unnamed fillers, the title's lights "●" labels)."""
    check_eq(top.role, "frame", f"role of {what}")
    nodes = [n for n in top.walk() if n is not top]
    unnamed = [n for n in nodes if not n.name and n.role in ("push button", "check box", "text", "filler")]
    check(not unnamed, f"unnamed controls in {what}: {unnamed}\n{_dump(top)}")
    check(not [n for n in nodes if n.name == "●"], f"lights in the tree of {what}:\n{_dump(top)}")


def case_screen_reader_names(t):
    g = t.launch()
    title = g.window(TITLE)
    _check_named_frame(title, "the title")
    check({"START", "END"} <= set(title.names("push button")), f"title buttons {title.names('push button')}")
    g.click(TITLE, "START")
    main = g.window(MAIN)
    g.main_wid = g.wait_x_window(MAIN)[0]
    _check_named_frame(main, "the main screen")
    # START, then the spin: the three STOP buttons by column, the keys' holder named.
    g.click(MAIN, "BET")
    g.wait_text(MAIN, *STAKE, "100")
    g.click(MAIN, "START")
    _spinning(g)
    spinning = g.window(MAIN)
    _check_named_frame(spinning, "the spinning main screen")
    focused = [n for n in spinning.walk() if n.focused]
    check(focused and focused[0].name.startswith("リール：Space") and focused[0].role == "canvas",
          f"focus during the spin: {focused}")
    _click_stops(g)
    _judged(g, 79900)
    # The shop: its colour check boxes by their rows.
    g.click(MAIN, "Shop")
    shop = g.window(SHOP)
    _check_named_frame(shop, "the shop")
    boxes = sorted(shop.names("check box"))
    want = sorted(["背景（赤）", "背景（青）", "背景（黄）", "背景（緑）", "背景（紫）", "背景（水）", "背景（白）"])
    check_eq(boxes, want, "the shop's check boxes")
    # A message box is an alert or a dialog, titled by the game.
    g.click(SHOP, "出る")
    g.window(MAIN)
    g.click(MAIN, "セーブ")
    box = wait_for(g._box, 5, "a message box")
    check(box.role in game_mod.BOX_ROLES, f"message box role {box.role!r}")
    g.expect_box("セーブしました")


# ---- a small screen -------------------------------------------------------------

SMALL_SCREEN = (800, 600)


def _inside_screen(d, wid, what, place=None):
    """The window's frame lies on the screen; a window with a place of its own (in pixels)
    keeps it where it fits and is moved onto the screen no further than needed."""
    sw, sh = SMALL_SCREEN

    def framed():
        # The window manager frames a window as it maps it; the game then settles it.
        x, y, w, h = d.frame(wid)
        inside = x >= 0 and y >= 0 and x + w <= sw and y + h <= sh
        return (x, y, w, h) if inside else None
    try:
        x, y, w, h = wait_for(framed, 5, f"{what} on the screen")
    except E2EFailure:
        x, y, w, h = d.frame(wid)
        raise E2EFailure(f"{what}'s frame at {x},{y} {w}x{h} runs off the {sw}x{sh} screen")
    if place is not None:
        want = (max(0, min(place[0], sw - w)), max(0, min(place[1], sh - h)))
        check_eq((x, y), want, f"{what}'s frame placed at {place}")


# Places of forms in pixels (their twips / 15) and their titles.
SETTINGS = "設定"
SHOP_PLACE, SETTINGS_PLACE, SECRET_PLACE = (396, 280), (609, 190), (1239, 986)


def case_small_screen_start_and_end(t):
    g = t.launch()
    g.window(TITLE)
    _inside_screen(t.d, g.wait_x_window(TITLE)[0], "the title")
    g.click(TITLE, "START")
    g.window(MAIN)
    g.main_wid = g.wait_x_window(MAIN)[0]
    _inside_screen(t.d, g.main_wid, "the main screen")
    g.wait_gone(TITLE)
    g.click(MAIN, "END")
    g.expect_box("実際の場合、日本円で約7200000円獲得しています。おめでとう!!")
    check_eq(g.wait_exit(), 0, "exit status after END")
    check_eq(g.read_save(), FRESH_LINE, "file written by END")


def case_small_screen_windows_lie_on_the_screen(t):
    # The shop, the settings and the secret settings are placed partly off 800x600.
    g = t.to_main()
    _inside_screen(t.d, g.main_wid, "the main screen")
    g.click(MAIN, "Shop")
    g.window(SHOP)
    _inside_screen(t.d, g.wait_x_window(SHOP)[0], "the shop", SHOP_PLACE)
    g.click(SHOP, "出る")
    g.wait_gone(SHOP)
    g.click(MAIN, "設定")
    g.window(SETTINGS)
    _inside_screen(t.d, g.wait_x_window(SETTINGS)[0], "the settings", SETTINGS_PLACE)
    g.close()
    g = t.launch()
    g.window(TITLE)
    g.tab_to(TITLE, "設定")
    g.keys(TITLE, "space")
    g.window(SECRET)
    _inside_screen(t.d, g.wait_x_window(SECRET)[0], "the secret settings", SECRET_PLACE)


def case_small_screen_hell_level_keeps_charging_behind_the_main_screen(t):
    # Its 1 ms timer ticks on hidden, at its own rate, while the main screen's clock shows.
    done = fields(FRESH_LINE)
    done[1] = 100_000_000
    done[18:23] = [5] * 5  # every gem finished
    with open(os.path.join(t.workdir, "SaveDate.txt"), "wb") as f:
        f.write((",".join(map(str, done)) + "\r\n").encode())
    g = t.to_main()
    g.click(MAIN, "ロード")
    g.expect_box("ロードしました")
    _enter_hell_level(t, g)
    g.click(HELL, "START")
    time.sleep(0.2)
    g.click(HELL, "戻る")
    g.wait_gone(HELL)
    g.click(MAIN, "セーブ")
    g.expect_box("セーブしました")
    before = fields(g.read_save())[1]
    started = time.monotonic()  # ticks wait while a box is open: count from its close
    time.sleep(5)
    g.click(MAIN, "セーブ")
    waited = time.monotonic() - started
    g.expect_box("セーブしました")
    ticks = (before - fields(g.read_save())[1]) // 1000
    check(ticks >= 4500, f"{ticks} ticks charged in {waited:.1f}s behind the main screen, expected at least 4500")


# ---- the end of the session: signals and a lost display -----------------------

def _fields_after_bet():
    want = fields(FRESH_LINE)
    want[1], want[13] = 79900, 1
    return want


def case_session_signals_save_the_game_of_the_moment(t):
    """What a desktop sends at logout and shutdown, and Ctrl+C: saved as the close box
    saves, without a box, and the game ends with status 0."""
    for sig in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
        if os.path.exists(os.path.join(t.workdir, "SaveDate.txt")):
            os.remove(os.path.join(t.workdir, "SaveDate.txt"))
        g = t.to_main()
        _bet_one(g, lambda: g.click(MAIN, "BET"))
        os.kill(g.proc.pid, sig)
        check_eq(g.wait_exit(), 0, f"exit status after {sig.name}")
        check_eq(fields(g.read_save()), _fields_after_bet(), f"file saved at {sig.name}")


def case_sigterm_while_a_box_is_open_saves_and_exits(t):
    g = t.to_main()
    _bet_one(g, lambda: g.click(MAIN, "BET"))
    g.click(MAIN, "ロード")
    check_eq(g.box_text(), "セーブデータがありません", "the box open at SIGTERM")
    os.kill(g.proc.pid, signal.SIGTERM)
    check_eq(g.wait_exit(), 0, "exit status after SIGTERM under a box")
    check_eq(fields(g.read_save()), _fields_after_bet(), "file saved at SIGTERM under a box")


def case_sigterm_on_the_title_exits_without_saving(t):
    """As END there: no game has started, so an earlier save is not replaced by a fresh one."""
    g = t.launch()
    g.window(TITLE)
    os.kill(g.proc.pid, signal.SIGTERM)
    check_eq(g.wait_exit(), 0, "exit status after SIGTERM on the title screen")
    check(not os.path.exists(g.path()), "SIGTERM on the title screen wrote a save file")


EARLIER_LINE = b"3,123456,0,1,9,2,0,0,0,0,0,0,0,0,200,1,0,0,0,0,0,0,0\r\n"
KEPT_NOTE = "そのままにしました"


def _put_earlier_save(t):
    with open(os.path.join(t.workdir, "SaveDate.txt"), "wb") as f:
        f.write(EARLIER_LINE)


def _log(g):
    with open(g.log_path, "rb") as f:
        return f.read().decode(errors="replace")


def _lose_display(t, play):
    """Starts a game on an X server of its own, plays on it, and ends that server under
    it; returns the game, ended. The shared accessibility bus still finds the buttons."""
    r, w = os.pipe()
    x = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                         pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                         start_new_session=True, preexec_fn=die_with_parent)
    os.close(w)
    try:
        # The same buses, another display.
        d = copy.copy(t.d)
        d.env = dict(t.d.env, DISPLAY=":" + _read_line_from_fd(r, 15, "the second Xvfb"))
        g = Game(d, t.binary, t.workdir)
        t.games.append(g)
        g.window(TITLE)
        g.click(TITLE, "START")
        g.window(MAIN)
        g.main_wid = g.wait_x_window(MAIN)[0]
        play(g)
    finally:
        _kill_group(x)
    check_eq(g.wait_exit(), 0, "exit status after the display went away")
    return g


def _bet(g):
    g.click(MAIN, "BET")
    g.wait_text(MAIN, *MONEY, dollars(79900))


def case_lost_display_saves_and_exits(t):
    """The X server goes away under the game (it ends with the session): the game is
    saved on the way out and ends with status 0."""
    g = _lose_display(t, _bet)
    check_eq(fields(g.read_save()), _fields_after_bet(), "file saved when the display went away")


def case_session_end_leaves_a_save_this_run_did_not_load(t):
    """A save on disk, START (a fresh game), then the session ends: a logout, a hang-up, the
    display lost. The fresh game replaces nothing; the file stays byte for byte, a line on
    stderr says why, and the game ends with status 0."""
    for sig in (signal.SIGTERM, signal.SIGHUP, None):
        _put_earlier_save(t)
        if sig is None:
            g, what = _lose_display(t, _bet), "the display lost"
        else:
            g, what = t.to_main(), sig.name
            _bet(g)
            os.kill(g.proc.pid, sig)
            check_eq(g.wait_exit(), 0, f"exit status after {what}")
        check_eq(g.read_save(), EARLIER_LINE, f"the earlier save after {what}")
        check(KEPT_NOTE in _log(g), f"no line on stderr says why the file was kept after {what}")


def case_session_end_saves_a_game_loaded_or_saved_in_this_run(t):
    """After ロード, or after セーブ, the file is this run's: a logout, a hang-up and a lost
    display save the game of the moment over it."""
    def loaded(g):
        g.click(MAIN, "ロード")
        g.expect_box("ロードしました")
        g.wait_text(MAIN, *MONEY, dollars(123456))

    def saved(g):
        g.click(MAIN, "セーブ")
        g.expect_box("セーブしました")

    for how, first, money in (("ロード", loaded, 123456), ("セーブ", saved, 80000)):
        for sig in (signal.SIGTERM, signal.SIGHUP, None):
            _put_earlier_save(t)

            def play(g):
                first(g)
                g.click(MAIN, "BET")  # a change after the load or save, seen in the file
                g.wait_text(MAIN, *STAKE, "200" if how == "ロード" else "100")
            if sig is None:
                g, what = _lose_display(t, play), "the display lost"
            else:
                g, what = t.to_main(), sig.name
                play(g)
                os.kill(g.proc.pid, sig)
                check_eq(g.wait_exit(), 0, f"exit status after {how} and {what}")
            saved_fields = fields(g.read_save())
            check_eq((saved_fields[1], saved_fields[13]), (money - (200 if how == "ロード" else 100), 1),
                     f"Money and BetDirections saved after {how} and {what}")


def case_signals_in_teardown_and_nohup(t):
    """A storm of SIGTERMs with a SIGHUP a few ms after: one save, status 0, not the
    signals' own 143 or 129 from the teardown. Then a game started under nohup (SIGHUP
    ignored) keeps playing through a SIGHUP and is saved by SIGTERM."""
    g = t.to_main()
    _bet(g)
    for _ in range(50):
        os.kill(g.proc.pid, signal.SIGTERM)
    time.sleep(0.005)
    os.kill(g.proc.pid, signal.SIGHUP)
    check_eq(g.wait_exit(), 0, "exit status after a storm of signals")
    check_eq(fields(g.read_save()), _fields_after_bet(), "file saved by the storm")
    os.remove(g.path())

    g = Game(t.d, t.binary, t.workdir, preexec=lambda: signal.signal(signal.SIGHUP, signal.SIG_IGN))
    t.games.append(g)
    g.window(TITLE)
    g.click(TITLE, "START")
    g.window(MAIN)
    _bet(g)
    os.kill(g.proc.pid, signal.SIGHUP)
    time.sleep(1)
    check(g.alive(), f"the game under nohup ended at SIGHUP with status {g.proc.poll()}")
    check(not os.path.exists(g.path()), "SIGHUP under nohup saved the game")
    os.kill(g.proc.pid, signal.SIGTERM)
    check_eq(g.wait_exit(), 0, "exit status after SIGTERM under nohup")
    check_eq(fields(g.read_save()), _fields_after_bet(), "file saved by SIGTERM under nohup")


def case_a_file_size_limit_never_ends_the_game(t):
    """A file-size limit of 20 bytes from the start, SIGXFSZ at its default and stderr
    going to a file: Qt's lines and the game's own only fail to be written, and SIGTERM
    ends the game with status 1 (its save failed), not by SIGXFSZ."""
    import resource

    def limited():
        signal.signal(signal.SIGXFSZ, signal.SIG_DFL)
        resource.setrlimit(resource.RLIMIT_FSIZE, (20, resource.getrlimit(resource.RLIMIT_FSIZE)[1]))
    # Qt's platform lines at start, to be sure stderr passes the limit early.
    g = Game(t.d, t.binary, t.workdir, env={"QT_LOGGING_RULES": "qt.qpa.*.debug=true"}, preexec=limited)
    t.games.append(g)
    g.window(TITLE)
    g.click(TITLE, "START")
    g.window(MAIN)
    os.kill(g.proc.pid, signal.SIGTERM)
    status = g.wait_exit()
    check(status != -signal.SIGXFSZ, "the game was ended by SIGXFSZ")
    check_eq(status, 1, "exit status after SIGTERM under a 20-byte limit")
    check_eq(sorted(os.listdir(t.workdir)), [], "files after the failed save")
    check_eq(os.path.getsize(g.log_path), 20, "bytes of stderr under the limit")


def case_file_size_limit_fails_the_save_and_the_game_goes_on(t):
    """A file-size limit of 20 bytes with SIGXFSZ at its default action, which would end
    the game: the save fails with its box, the old file stays, the play goes on."""
    import resource
    old = b"3,123456,0,1,9,2,0,0,0,0,0,0,0,0,200,1,0,0,0,0,0,0,0\r\n"
    with open(os.path.join(t.workdir, "SaveDate.txt"), "wb") as f:
        f.write(old)
    g = t.to_main()
    with open(f"/proc/{g.proc.pid}/status") as f:
        ignored = int(next(line for line in f if line.startswith("SigIgn:")).split()[1], 16)
    check(ignored & (1 << (signal.SIGXFSZ - 1)), "the game runs with SIGXFSZ at its default, which would end it")
    hard = resource.prlimit(g.proc.pid, resource.RLIMIT_FSIZE)[1]
    resource.prlimit(g.proc.pid, resource.RLIMIT_FSIZE, (20, hard))
    g.click(MAIN, "セーブ")
    g.expect_box("セーブに失敗しました")
    check_eq(g.read_save(), old, "file after the failed save")
    check_eq(sorted(os.listdir(t.workdir)), ["SaveDate.txt"], "files after the failed save")
    resource.prlimit(g.proc.pid, resource.RLIMIT_FSIZE, (hard, hard))
    g.click(MAIN, "セーブ")
    g.expect_box("セーブしました")
    check_eq(g.read_save(), FRESH_LINE, "file once the limit is lifted")


def case_save_in_a_folder_named_in_euc_jp(t):
    """A folder name that is no UTF-8 (セーブ in EUC-JP), given as --save-dir and as the
    current folder: the bytes reach the file calls unchanged."""
    folder = os.path.join(os.fsencode(t.workdir), b"\xa5\xbb\xa1\xbc\xa5\xd6")
    os.mkdir(folder)
    g = t.to_main([b"--save-dir", folder])
    g.click(MAIN, "セーブ")
    g.expect_box("セーブしました")
    with open(os.path.join(folder, b"SaveDate.txt"), "rb") as f:
        check_eq(f.read(), FRESH_LINE, "file in the EUC-JP folder")
    g.click(MAIN, "ロード")
    g.expect_box("ロードしました")
    g.close()
    os.remove(os.path.join(folder, b"SaveDate.txt"))
    g = Game(t.d, t.binary, os.fsdecode(folder))  # the same bytes, as Python names them
    t.games.append(g)
    g.window(TITLE)
    g.click(TITLE, "START")
    g.window(MAIN)
    g.main_wid = g.wait_x_window(MAIN)[0]
    g.click(MAIN, "セーブ")
    g.expect_box("セーブしました")
    check(os.path.isfile(os.path.join(folder, b"SaveDate.txt")), "no save in the EUC-JP current folder")


def case_load_through_a_dangling_link_finds_no_save(t):
    os.symlink("gone.txt", os.path.join(t.workdir, "SaveDate.txt"))
    g = t.to_main()
    g.click(MAIN, "ロード")
    g.expect_box("セーブデータがありません")


def case_a_data_folder_that_is_a_file_fails_the_save_with_a_box(t):
    data_home = t.workdir + "-data"
    with open(data_home, "wb"):
        pass
    g = t.to_main(["--user-data"], {"XDG_DATA_HOME": data_home})
    g.click(MAIN, "セーブ")
    g.expect_box("セーブに失敗しました")
    check(os.path.isfile(data_home), "the file in the data folder's place was changed")


SMALL_CASES = [case_small_screen_start_and_end, case_small_screen_windows_lie_on_the_screen,
               case_small_screen_hell_level_keeps_charging_behind_the_main_screen]

CASES = [
    case_title_window,
    case_start_shows_main,
    case_save_writes_the_line,
    case_spin_stopped_by_buttons,
    case_spin_played_from_the_keyboard,
    case_miss_at_the_debt_limit_ends_without_saving,
    case_load_rebuilds_the_shop,
    case_load_without_file,
    case_load_refuses_a_broken_file,
    case_save_on_a_full_disk_fails_and_keeps_the_old_save,
    case_load_of_a_fifo_answers_at_once,
    case_hidden_title_button_by_keyboard,
    case_end_on_main_saves_and_exits,
    case_end_on_title_exits_without_saving,
    case_screen_reader_names,
    case_user_data_save,
    case_english,
    case_end_where_the_save_fails_asks_before_leaving,
    case_hell_level_entered_again_lies_over_the_main_screen,
    case_session_signals_save_the_game_of_the_moment,
    case_sigterm_while_a_box_is_open_saves_and_exits,
    case_sigterm_on_the_title_exits_without_saving,
    case_lost_display_saves_and_exits,
    case_session_end_leaves_a_save_this_run_did_not_load,
    case_session_end_saves_a_game_loaded_or_saved_in_this_run,
    case_signals_in_teardown_and_nohup,
    case_a_file_size_limit_never_ends_the_game,
    case_file_size_limit_fails_the_save_and_the_game_goes_on,
    case_save_in_a_folder_named_in_euc_jp,
    case_load_through_a_dangling_link_finds_no_save,
    case_a_data_folder_that_is_a_file_fails_the_save_with_a_box,
]


def _terminated(signum, _frame):
    raise SystemExit(f"terminated by signal {signum}")


def main(argv, cases=None):
    if len(argv) < 2:
        sys.exit(__doc__)
    small = argv[1] == "--small-screen"
    if small:
        argv = argv[1:]
    if len(argv) < 2:
        sys.exit(__doc__)
    binary = os.path.abspath(argv[1])
    wanted = argv[2:]
    if not os.access(binary, os.X_OK):
        sys.exit(f"not an executable: {binary}")
    _ensure_pyatspi()
    # A terminated run still tears its desktop down (the finally clauses below).
    for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(sig, _terminated)
    cases = [c for c in (cases or (SMALL_CASES if small else CASES)) if not wanted or c.__name__[5:] in wanted]
    return run_cases(lambda: Desktop(screen=SMALL_SCREEN, window_manager="openbox") if small else Desktop(),
                     binary, cases, "e2e")


def run_cases(make_desktop, binary, cases, label):
    """Runs each case in a fresh working directory on one desktop; prints a line per case
    and the totals; returns the exit status."""
    started = time.monotonic()
    passed = failed = skipped = 0
    desktop = None
    try:
        desktop = make_desktop()
        desktop.activate_env()
        game_mod.init_accessibility()
        for c in cases:
            name = c.__name__[5:]
            workdir = os.path.join(desktop.root, "cases", name)
            os.makedirs(workdir)
            t = Case(desktop, binary, workdir)
            t0 = time.monotonic()
            try:
                c(t)
            except Skip as e:
                skipped += 1
                print(f"SKIP {name}: {e}", flush=True)
            except Exception as e:
                failed += 1
                detail = str(e) if isinstance(e, E2EFailure) else traceback.format_exc()
                print(f"FAIL {name} ({time.monotonic() - t0:.1f}s): {detail}", flush=True)
                for g in t.games:
                    tail = g.log_tail()
                    if tail:
                        print("  game output:\n  " + tail.replace("\n", "\n  "), flush=True)
            else:
                passed += 1
                print(f"PASS {name} ({time.monotonic() - t0:.1f}s)", flush=True)
            finally:
                t.close()
    except Exception:
        failed += 1
        print("FAIL desktop: " + traceback.format_exc(), flush=True)
    finally:
        if desktop is not None:
            desktop.close()
    print(f"took {time.monotonic() - started:.1f}s", flush=True)
    print(f"{label}: {passed} passed, {failed} failed, {skipped} skipped", flush=True)
    return 1 if failed or not passed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
