#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the Tarnivo developers
# SPDX-License-Identifier: MIT
"""End-to-end cases of the game as a listener who cannot see it meets it: what a bet, a
spin, a win and a fever announce (in Japanese and English), heard by a listener on the
accessibility bus that keeps what a screen reader speaks (selected text inserted into the
control holding the focus); a purchase, a settings choice and a polish heard with what they
changed; the hidden command entered by keyboard alone; and noughts and crosses played to a
win with Tab, Space and Return alone, and again through AT-SPI actions alone.

With TARNIVO_E2E_ORCA=1 the real Orca listens too (its speech server off, its speech read
from its debug log) and must say the same texts; each case then prints what Orca said
(TARNIVO_E2E_ORCA_LOGS=DIR keeps its debug logs there).

Usage: heard_e2e.py PATH/TO/tarnivo [CASE-NAME...]
"""
import json
import os
import shutil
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
WORDS = {
    "ja": {"miss": "はずれ", "jackpot": "大当たり!!", "sep": "／", "comma": "、", "bet": "{}方向に賭け、{}、{}",
           "no_bet": "賭けなし、{}", "fever_end": "Fever 終了", "setup": "設定", "spinning": "回転",
           "columns": ["左の列、{}", "中の列、{}", "右の列、{}"], "endless": "無限Ｆ", "back": "戻る",
           "secret": SECRET, "args": []},
    "en": {"miss": "Miss", "jackpot": "Big win!!", "sep": " / ", "comma": ", ", "bet": "Lines bet: {}, stake {}, {}",
           "no_bet": "No bet, {}", "fever_end": "Fever over", "setup": "Setup", "spinning": "Spinning",
           "columns": ["Left column, {}", "Middle column, {}", "Right column, {}"], "endless": "Endless fever",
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

    def changes(self, since=0, until=None):
        """Name and description changes from event number since to until."""
        return [e for e in self.events()[since:until] if e["type"].startswith("object:property-change:")]

    def wait_spoken(self, expect, since, timeout=5.0):
        """Waits until the text expect (or one passing the predicate) is spoken after since."""
        ok = expect if callable(expect) else (lambda t: t == expect)
        try:
            return wait_for(lambda: next((t for t in self.spoken(since) if ok(t)), None), timeout,
                            f"{expect!r} to be spoken")
        except E2EFailure:
            raise E2EFailure(f"never heard {expect!r}; heard {self.spoken(since)}")


class Orca:
    """The real Orca on the private desktop, its speech server off (there is no audio
    device): what it would say is read from its debug log's SPEECH OUTPUT lines."""

    def __init__(self, d, workdir):
        name = os.path.basename(workdir)
        prefs = os.path.join(d.root, name + ".orca-prefs")
        self.path = os.path.join(d.root, name + ".orca.debug")
        self.proc = d._spawn(["/usr/bin/python3", os.path.join(HERE, "orca_private.py"), prefs, self.path],
                             name + ".orca.log")
        wait_for(lambda: "Screen reader on." in " ".join(self.said()), 30, "Orca to start")

    def close(self):
        _kill_group(self.proc)
        keep = os.environ.get("TARNIVO_E2E_ORCA_LOGS")
        if keep and os.path.exists(self.path):
            shutil.copy(self.path, keep)

    def said(self):
        try:
            with open(self.path, encoding="utf-8", errors="replace") as f:
                lines = f.read().splitlines()
        except OSError:
            return []
        out = []
        for line in lines:
            at = line.find("SPEECH OUTPUT: '")
            if at >= 0:
                out.append(line[at + 16:line.rfind("'")])
        return out

    def wait_said(self, expect, timeout=15.0):
        """Orca writes its log late and in bursts: waits until expect is among what it said."""
        ok = expect if callable(expect) else (lambda t: expect in t)
        try:
            return wait_for(lambda: next((t for t in self.said() if ok(t)), None), timeout, f"Orca to say {expect!r}")
        except E2EFailure:
            raise E2EFailure(f"Orca never said {expect!r}; it said {self.said()[-30:]}")


class Ears:
    """The listener, and Orca beside it when asked for: a text heard is checked with both."""

    def __init__(self, t):
        self.lst = Listener(t.d, t.workdir)
        t.games.append(self.lst)
        self.orca = None
        if os.environ.get("TARNIVO_E2E_ORCA") == "1":
            self.orca = Orca(t.d, t.workdir)
            t.games.append(self)

    def __getattr__(self, name):
        return getattr(self.lst, name)

    def wait_spoken(self, expect, since, timeout=5.0):
        said = self.lst.wait_spoken(expect, since, timeout)
        if self.orca is not None:
            self.orca.wait_said(said)
        return said

    def close(self):
        if self.orca is not None:
            print("  Orca said:\n    " + "\n    ".join(self.orca.said()), flush=True)
            self.orca.close()


def _listen(t):
    return Ears(t)


def _rows_spoken(win, lang):
    """The three rows as the game speaks them, from the numbers the reel cells show: each
    number its own word in ASCII digits."""
    values = [win.at_twips(x, y).description() for x, y in REEL_CELLS]
    rows = [" ".join(values[r * 3:r * 3 + 3]) for r in range(3)]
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
    for spin in range(40):
        since = lst.mark()
        g.click(MAIN, "MAX")
        lst.wait_spoken(lambda s: s.startswith(w["bet"].format(8, 800, "")), since)
        # START gives the reels the keys; the spin is stopped from the keyboard.
        since = lst.mark()
        g.click(MAIN, "START")
        wait_for(lambda: "BET" not in g.showing_buttons(MAIN), 5, "the reels to spin")
        if spin == 0:
            # The start is said once; the spinning cells tell nothing until they stop; each
            # column that stops says its numbers, top to bottom.
            lst.wait_spoken(w["spinning"], since)
            spinning = lst.mark()
            time.sleep(1.0)
            told = lst.changes(spinning)
            check(len(told) <= 2, f"{len(told)} changes told in a second of spinning: {told[:5]}")
            for c, key in enumerate(("Left", "Down")):
                at = lst.mark()
                g.keys(MAIN, key)
                win = g.window(MAIN)
                column = " ".join(win.at_twips(REEL_CELLS[r * 3 + c][0], REEL_CELLS[r * 3 + c][1]).description()
                                  for r in range(3))
                lst.wait_spoken(w["columns"][c].format(column), at)
            g.keys(MAIN, "Right")
        else:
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
    # The fever ends thirty seconds after it started, in its box, whose text is heard once:
    # not announced beside it, not repeated as the box's description.
    since = lst.mark()
    check_eq(g.box_text(timeout=40), w["fever_end"], "the fever's end box")
    _heard_once(g, lst, since, w["fever_end"])
    g.close_box()


def _heard_once(g, lst, since, text):
    """A box's text is its label's alone: neither announced nor its description."""
    box = wait_for(g._box, 5, "a message box")
    check_eq(box.acc.description or "", "", "the box's description")
    check(text not in lst.spoken(since), f"{text!r} announced beside its box: {lst.spoken(since)}")
    if lst.orca is not None:
        lst.orca.wait_said(text)
        time.sleep(1.0)
        times = sum(line.count(text) for line in lst.orca.said())
        check_eq(times, 1, f"how often Orca said {text!r}")


def _tab_to(g, title, name, lst=None, limit=60, node=True):
    """Tab (and nothing else) until the control called name holds the focus; returns it.
    With a listener, each step waits for its focus event rather than reading the window."""
    # Without a window manager nothing gives a window the focus back when a box closes: as a
    # window manager would, the window is given it.
    g.d.focus(g.wait_x_window(title)[0])
    n = wait_for(lambda: _focused(g, title), 5, f"a focused control in {title!r}")
    now = n.name
    for _ in range(limit):
        if now == name:
            return _focused(g, title) if node else None
        if lst is None:
            g.keys(title, "Tab")
            m = wait_for(lambda: (lambda f: f is not None and f.name != now and f)(_focused(g, title)), 5,
                         f"Tab to move the focus on from {now!r}")
            now = m.name
            continue
        at = lst.mark()
        g.d.key("Tab")
        now = wait_for(lambda: next((e.get("name") for e in lst.events()[at:]
                                     if e["type"] == "object:state-changed:focused" and e["detail"] == 1
                                     and "name" in e), None), 5, f"Tab to move the focus on from {now!r}")
    raise E2EFailure(f"Tab never reached {name!r} in {title!r}")


def _to_main_with(t, **values):
    """The main screen with a save of the given fields loaded (by the keyboard: Tab, Space)."""
    line = fields(FRESH_LINE)
    for index, v in values.items():
        line[int(index[1:])] = v
    with open(os.path.join(t.workdir, "SaveDate.txt"), "wb") as f:
        f.write((",".join(map(str, line)) + "\r\n").encode())
    g = t.to_main()
    _tab_to(g, MAIN, "ロード")
    g.keys(MAIN, "space")
    g.expect_box("ロードしました")
    return g


SHOP, GEMS = "Shop", "探索"


def case_shop_purchase_is_heard_with_the_new_money(t):
    lst = _listen(t)
    g = t.to_main()
    _tab_to(g, MAIN, "Shop")
    g.keys(MAIN, "space")
    g.window(SHOP)
    # The colour's box carries the price a sighted player reads beside it.
    blue = _tab_to(g, SHOP, "背景（青）")
    check_eq(blue.description(), "背景（青）…$4500", "the blue box's description")
    g.keys(SHOP, "space")
    _tab_to(g, SHOP, "色の購入")
    since = lst.mark()
    g.keys(SHOP, "space")
    check_eq(g.box_text(), "購入を完了しました", "the purchase's box")
    _heard_once(g, lst, since, "購入を完了しました")
    g.close_box()
    g.d.focus(g.wait_x_window(SHOP)[0])  # as a window manager does when a box closes
    lst.wait_spoken("所持金 $75,500", since)


def case_settings_choice_is_heard(t):
    lst = _listen(t)
    g = t.to_main()
    _tab_to(g, MAIN, "設定")
    g.keys(MAIN, "space")
    g.window(SETTINGS)
    # The current choice is heard with its button: the SET beside it.
    unit = _tab_to(g, SETTINGS, "100")
    check_eq(unit.description(), "SET", "the chosen unit's description")
    black = _tab_to(g, SETTINGS, "黒")
    since = lst.mark()
    g.keys(SETTINGS, "space")
    lst.wait_spoken("背景色：黒", since)
    check_eq(black.description(), "SET", "the chosen theme's description")


def case_polish_is_heard_with_its_gem_and_level(t):
    lst = _listen(t)
    g = _to_main_with(t, f18=1)  # the ruby's stone is a rough gem
    _tab_to(g, MAIN, "旅に出る")
    g.keys(MAIN, "space")
    g.window(GEMS)
    polish = _tab_to(g, GEMS, "研磨（ルビー）")
    check_eq(polish.description(), "Lｖ.1 原石", "the ruby's polish button's description")
    since = lst.mark()
    g.keys(GEMS, "space")
    check_eq(g.box_text(), "Lｖ.1 原石の研磨度が上がった！", "the polish's box")
    g.close_box()
    g.d.focus(g.wait_x_window(GEMS)[0])
    lst.wait_spoken("ルビー、Lｖ.1 原石、研磨度 1/10、780pt", since)


def case_hidden_command_entered_by_keyboard_alone(t):
    lst = _listen(t)
    g = t.to_main()
    for _ in range(3):
        _tab_to(g, MAIN, "MAX", lst, node=False)
        g.d.key("space")
    _tab_to(g, MAIN, "Tarnivo", lst, node=False)
    g.d.key("space")
    for number in (3, 6, 1, 8, 4, 7, 2, 5):
        _tab_to(g, MAIN, f"方向{'１２３４５６７８'[number - 1]}", lst, node=False)
        g.d.key("Return")
    since = lst.mark()
    check_eq(g.box_text(), "隠しコマンド入力画面解放", "the hidden command's box")
    _heard_once(g, lst, since, "隠しコマンド入力画面解放")
    g.close_box()
    # The box is reached by Tab, and its focus is heard.
    box = _tab_to(g, MAIN, "コマンド入力")
    check_eq(box.role, "text", "the command box's role")
    if lst.orca is not None:
        lst.orca.wait_said(lambda s: s.startswith("コマンド入力"))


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

    # The players' names, typed into the input boxes from the keyboard.
    for button, name in (("プレイヤー１の名前の入力", "Aki"), ("プレイヤー２の名前の入力", "Ben")):
        _tab_to(g, TICTACTOE, button)
        g.keys(TICTACTOE, "space")
        wait_for(g.box_open, 5, "the name's input box")
        t.d.key(*name, "Return")
        wait_for(lambda: not g.box_open(), 5, "the input box to close")
    cell = _tab_to(g, TICTACTOE, "マス（左上）、空き")
    check_eq(cell.role, "table cell", "a board cell's role")
    since = lst.mark()
    g.keys(TICTACTOE, "space")
    focus_is("マス（左上）、○")
    lst.wait_spoken("マス（左上）、○、Benの順番です", since)
    g.keys(TICTACTOE, "Tab", "Tab", "Tab", "Return")  # × on the left
    focus_is("マス（左）、×")
    g.keys(TICTACTOE, "shift+Tab", "shift+Tab", "space")  # ○ at the top
    focus_is("マス（上）、○")
    # Back on the left: the cell is heard with the turn as it is now, and what was announced
    # when its move was played is no longer part of it.
    g.keys(TICTACTOE, "Tab", "Tab")
    left = focus_is("マス（左）、×")
    check_eq(left.description(), "Benの順番です", "the revisited cell's description")
    stale = [_text(n.acc) for n in left.walk() if n is not left and _text(n.acc)]
    check(not stale, f"the revisited cell still reads {stale}")
    if lst.orca is not None:
        def revisit_heard():
            said = lst.orca.said()
            return any(a.startswith("マス（左）、×") and "Aki" not in a and "Benの順番です" in b
                       for a, b in zip(said, said[1:]))
        wait_for(revisit_heard, 15, f"Orca to read the revisited cell with Ben's turn; it said {lst.orca.said()[-8:]}")
    g.keys(TICTACTOE, "Tab", "Return")  # × in the centre
    focus_is("マス（中央）、×")
    g.keys(TICTACTOE, "shift+Tab", "shift+Tab", "space")  # ○ top right: a row
    g.expect_box("「Aki」の勝ち!!")


RULES = "遊び方とルール"


def case_rules_are_read_as_they_open_and_escape_closes_them(t):
    lst = _listen(t)
    g = _to_tictactoe(t)
    _tab_to(g, TICTACTOE, RULES, lst, node=False)
    g.d.key("space")
    # A window only to read: a dialog whose description is its text, read out as it opens.
    g.wait_x_window(RULES)
    rules = wait_for(lambda: next((w for w in g.tops() if w.name == RULES), None), 10, "the rules in the tree")
    check_eq(rules.role, "dialog", "the rules window's role")
    check("・交互に○と×を入れていき、先に３つ揃えた人が勝ちです。" in (rules.acc.description or ""),
          f"the rules' text in their description: {rules.acc.description!r}")
    if lst.orca is not None:
        lst.orca.wait_said(lambda s: "先に３つ揃えた人が勝ちです" in s)
    g.keys(RULES, "Escape")
    wait_for(lambda: not any(w.name == RULES for w in g.tops()), 5, "the rules to close")


def _text(acc):
    try:
        t = acc.queryText()
        return t.getText(0, t.characterCount)
    except NotImplementedError:
        return ""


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
    case_shop_purchase_is_heard_with_the_new_money,
    case_settings_choice_is_heard,
    case_polish_is_heard_with_its_gem_and_level,
    case_hidden_command_entered_by_keyboard_alone,
    case_bet_spins_win_and_fever_are_heard,
    case_bet_spins_win_and_fever_are_heard_in_english,
    case_noughts_and_crosses_won_with_tab_space_and_return,
    case_noughts_and_crosses_won_through_accessibility_actions,
    case_rules_are_read_as_they_open_and_escape_closes_them,
]

if __name__ == "__main__":
    sys.exit(run_e2e.main(sys.argv, CASES))
