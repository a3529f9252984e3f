#!/usr/bin/env python3
"""End-to-end cases of the game as a listener who cannot see it meets it: what a bet, a
spin, a win and a fever announce (in Japanese and English), heard by a listener on the
accessibility bus that keeps what a screen reader speaks (selected text inserted into the
control holding the focus); and noughts and crosses played to a win with Tab, Space and Return
alone, and again through AT-SPI actions alone.

Usage: heard_e2e.py PATH/TO/tarnivo [CASE-NAME...]
"""
import json
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import run_e2e  # noqa: E402
from run_e2e import MAIN, MONEY, TITLE, SECRET, check, check_eq, dollars, fields, FRESH_LINE  # noqa: E402
from desktop import E2EFailure, _kill_group, wait_for  # noqa: E402
import game as game_mod  # noqa: E402

TICTACTOE, SETTINGS = "○×ゲーム", "設定"
# The reel cells, row by row from the top left, at their places in twips.
REEL_CELLS = [(left, top) for top in (2040, 3600, 5160) for left in (1440, 2880, 4320)]
SPOKEN_DIGITS = {"ja": "０１２３４５６７８９", "en": "0123456789"}
WORDS = {
    "ja": {"miss": "はずれ", "jackpot": "大当たり!!", "sep": "／", "comma": "、", "bet": "{}方向に賭け、{}、{}",
           "no_bet": "賭けなし、{}", "fever_end": "Fever 終了", "setup": "設定", "endless": "無限Ｆ", "back": "戻る",
           "secret": SECRET, "args": []},
    "en": {"miss": "Miss", "jackpot": "Big win!!", "sep": " / ", "comma": ", ", "bet": "Lines bet: {}, stake {}, {}",
           "no_bet": "No bet, {}", "fever_end": "Fever over", "setup": "Setup", "endless": "Endless fever",
           "back": "Back", "secret": "Whoooooooooooosh wwww pop wwwww" + "  " + "\u3000" * 28 + " " + "About the author",
           "args": ["--lang", "en"]},
}


class Listener:
    """listener.py on the private desktop, subscribed before the game starts."""

    def __init__(self, d, workdir):
        name = os.path.basename(workdir)
        self.path = os.path.join(workdir, "..", name + ".heard")
        self.log_path = os.path.join(d.root, name + ".listener.log")
        self.proc = d._spawn([sys.executable, os.path.join(HERE, "listener.py"), self.path],
                             os.path.basename(self.log_path))
        wait_for(lambda: "ready" in self.log_tail(), 15, "the listener to subscribe")

    def log_tail(self, lines=15):
        try:
            with open(self.log_path, encoding="utf-8", errors="replace") as f:
                return "".join(f.readlines()[-lines:])
        except OSError:
            return ""

    def close(self):
        _kill_group(self.proc)

    def events(self):
        try:
            with open(self.path, encoding="utf-8") as f:
                return [json.loads(line) for line in f if line.endswith("\n")]
        except OSError:
            return []

    def spoken(self, since=0):
        """What a screen reader speaks of the game's announcements, in order, from event
        number since on: selected text inserted into the focused control or its child."""
        return [e["text"] for e in self.events()[since:]
                if e["type"] == "object:text-changed:insert" and e.get("focused") and e.get("selected")]

    def mark(self):
        return len(self.events())

    def wait_spoken(self, expect, since, timeout=5.0):
        """Waits until the text expect (or one passing the predicate) is spoken after since."""
        ok = expect if callable(expect) else (lambda t: t == expect)
        try:
            return wait_for(lambda: next((t for t in self.spoken(since) if ok(t)), None), timeout,
                            f"{expect!r} to be spoken")
        except E2EFailure:
            raise E2EFailure(f"never heard {expect!r}; heard {self.spoken(since)}")


def _listen(t):
    lst = Listener(t.d, t.workdir)
    t.games.append(lst)
    return lst


def _rows_spoken(win, lang):
    """The three rows as the game speaks them, from the numbers the reel cells show."""
    values = [int(win.at_twips(x, y).description()) for x, y in REEL_CELLS]
    digits = SPOKEN_DIGITS[lang]
    wide = any(v > 9 for v in values)
    spoken = ["".join(digits[int(ch)] for ch in str(v)) for v in values]
    rows = [(" " if wide else "").join(spoken[r * 3:r * 3 + 3]) for r in range(3)]
    return WORDS[lang]["sep"].join(rows)


def _heard_spin(g, lst, since, lang):
    """Checks what the last spin announced against what the screen shows; returns the result word."""
    win = g.window(MAIN)
    w = WORDS[lang]
    rows = _rows_spoken(win, lang)
    said = lst.wait_spoken(lambda s: s.startswith(rows + w["comma"]), since)
    money = win.at_twips(*MONEY).name
    result = win.at_twips(*run_e2e.RESULT).name
    gain = win.at_twips(*run_e2e.GAIN).name
    want = w["comma"].join([rows, result, money] if result == w["miss"] else [rows, result, gain, money])
    # A jackpot starts a fever, unless one is running.
    if result == w["jackpot"] and said.endswith(w["comma"] + "Fever!!!"):
        want += w["comma"] + "Fever!!!"
    check_eq(said, want, "what the spin announced")
    return result


def _to_main_by_keyboard_with_infinite_fever(t, w):
    """Title, the hidden 設定 by Tab, 無限Ｆ on, 戻る: the main screen, the reels drawing 5 to 7."""
    g = t.launch(w["args"])
    g.window(TITLE)
    g.tab_to(TITLE, w["setup"])
    g.keys(TITLE, "space")
    g.window(w["secret"])
    g.tab_to(w["secret"], w["endless"])
    g.keys(w["secret"], "space")
    g.tab_to(w["secret"], w["back"])
    g.keys(w["secret"], "space")
    g.window(MAIN)
    g.main_wid = g.wait_x_window(MAIN)[0]
    return g


def _bet_spins_win_and_fever_are_heard(t, lang):
    w = WORDS[lang]
    lst = _listen(t)
    g = _to_main_by_keyboard_with_infinite_fever(t, w)
    since = lst.mark()
    g.click(MAIN, "BET")
    lst.wait_spoken(w["bet"].format(1, 100, dollars(79900)), since)
    since = lst.mark()
    g.click(MAIN, "CLEAR")
    lst.wait_spoken(w["no_bet"].format(dollars(80000)), since)
    results = []
    for _ in range(40):
        since = lst.mark()
        g.click(MAIN, "MAX")
        lst.wait_spoken(lambda s: s.startswith(w["bet"].format(8, 800, "")), since)
        # START gives the reels the keys; the spin is stopped from the keyboard.
        since = lst.mark()
        g.click(MAIN, "START")
        wait_for(lambda: "BET" not in g.showing_buttons(MAIN), 5, "the reels to spin")
        g.keys(MAIN, "Left", "Down", "Right")
        wait_for(lambda: "BET" in g.showing_buttons(MAIN), 5, "the spin to be judged")
        results.append(_heard_spin(g, lst, since, lang))
        if results[-1] == w["jackpot"]:
            break
    else:
        raise E2EFailure(f"forty spins without a jackpot (results {results})")
    check(lst.spoken(since)[-1].endswith(w["comma"] + "Fever!!!"), f"the jackpot said no fever: {lst.spoken(since)}")
    if lang != "ja":
        heard = [s for s in lst.spoken() if run_e2e.JAPANESE.search(s)]
        check(not heard, f"Japanese heard in the {lang} game: {heard}")
    # The fever ends thirty seconds after it started, aloud and in its box.
    since = lst.mark()
    lst.wait_spoken(w["fever_end"], since, timeout=40)
    check_eq(g.box_text(), w["fever_end"], "the fever's end box")
    g.close_box()


def case_bet_spins_win_and_fever_are_heard(t):
    _bet_spins_win_and_fever_are_heard(t, "ja")


def case_bet_spins_win_and_fever_are_heard_in_english(t):
    _bet_spins_win_and_fever_are_heard(t, "en")


def _to_tictactoe(t):
    line = fields(FRESH_LINE)
    line[3] = 1  # the game is bought
    with open(os.path.join(t.workdir, "SaveDate.txt"), "wb") as f:
        f.write((",".join(map(str, line)) + "\r\n").encode())
    g = t.to_main()
    g.click(MAIN, "ロード")
    g.expect_box("ロードしました")
    g.click(MAIN, "設定")
    g.window(SETTINGS)
    g.click(SETTINGS, "○×ゲーム")
    g.window(TICTACTOE)
    return g


def _focused(g, title):
    hits = [n for n in g.window(title).walk() if n.focused]
    return hits[0] if hits else None


def case_noughts_and_crosses_won_with_tab_space_and_return(t):
    lst = _listen(t)
    g = _to_tictactoe(t)

    def focus_is(name):
        return wait_for(lambda: (lambda n: n is not None and n.name == name and n)(_focused(g, TICTACTOE)), 5,
                        f"the focus on {name!r}")

    # Tab from wherever the window put the focus until the top-left cell holds it.
    for _ in range(20):
        n = _focused(g, TICTACTOE)
        if n is not None and n.name.startswith("マス（左上）"):
            break
        g.keys(TICTACTOE, "Tab")
        time.sleep(0.05)
    cell = focus_is("マス（左上）、空き")
    check_eq(cell.role, "table cell", "a board cell's role")
    since = lst.mark()
    g.keys(TICTACTOE, "space")
    focus_is("マス（左上）、○")
    lst.wait_spoken("マス（左上）、○、の順番です", since)  # no names were entered
    g.keys(TICTACTOE, "Tab", "Tab", "Tab", "Return")  # × on the left
    focus_is("マス（左）、×")
    g.keys(TICTACTOE, "shift+Tab", "shift+Tab", "space")  # ○ at the top
    focus_is("マス（上）、○")
    g.keys(TICTACTOE, "Tab", "Tab", "Tab", "Return")  # × in the centre
    focus_is("マス（中央）、×")
    g.keys(TICTACTOE, "shift+Tab", "shift+Tab", "space")  # ○ top right: a row
    g.expect_box("「」の勝ち!!")


def _action(acc, name):
    act = acc.queryAction()
    names = [act.getName(i) for i in range(act.nActions)]
    if name not in names:
        raise E2EFailure(f"{acc.name!r} has the actions {names}, not {name!r}")
    act.doAction(names.index(name))


def case_noughts_and_crosses_won_through_accessibility_actions(t):
    g = _to_tictactoe(t)
    win = g.window(TICTACTOE)
    cells = {n.name.split("、")[0]: n for n in win.find(role="table cell")}
    check_eq(len(cells), 9, "board cells")
    for name in ("マス（左上）", "マス（左）", "マス（上）", "マス（中央）", "マス（右上）"):
        _action(cells[name].acc, "Press")
        wait_for(lambda: not any(n.name == name + "、空き" for n in g.window(TICTACTOE).find(role="table cell")),
                 5, f"a mark in {name}")
    box = wait_for(g._box, 5, "the result's box")
    check_eq(game_mod.Game._text_of(box), "「」の勝ち!!", "the result")
    ok = box.tree().find(role="push button")
    check_eq(len(ok), 1, "the box's buttons")
    _action(ok[0].acc, "Press")
    wait_for(lambda: not g.box_open(), 5, "the box to close")
    # 消去 through its action empties the board.
    _action(g.button(TICTACTOE, "消去").acc, "Press")
    wait_for(lambda: all(n.name.endswith("、空き") for n in g.window(TICTACTOE).find(role="table cell")), 5,
             "an empty board")


CASES = [
    case_bet_spins_win_and_fever_are_heard,
    case_bet_spins_win_and_fever_are_heard_in_english,
    case_noughts_and_crosses_won_with_tab_space_and_return,
    case_noughts_and_crosses_won_through_accessibility_actions,
]

if __name__ == "__main__":
    sys.exit(run_e2e.main(sys.argv, CASES))
