// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// Noughts and crosses: moves, the result check after every click, clearing, drawing
// lots, names, the rules window and the way on to the hell level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/hell/hell_form.h"
#include "game/tictactoe/tictactoe_form.h"
#include "game/tictactoe/tictactoe_screen.h"
#include "support/harness.h"
#include "support/probe.h"

namespace tarnivo::testing {
namespace {

// Plays noughts and crosses through clicks on the form's controls and checks captions, message
// boxes and the screen's internal variables. The fixture starts a game and shows the board
// directly, and gtest builds a new one for each test, so no moves carry over. Names scripts the
// two input boxes, Play clicks cells in order, and T gives Probe the screen whose hidden state is
// read. Two parameterised suites cover the result check and the way out through the end button.
// Messages pile up until TakeMessages collects them, so tests drain them before checking a later
// step.
class TicTacToeTest : public ::testing::Test {
 protected:
  TicTacToeTest() {
    g.Start();
    g.F(Place::TicTacToe).Show();
  }
  void Names(const std::string& one, const std::string& two) {
    // Replaces the whole queue of answers. Each name button opens one input box and takes one
    // answer, so player one's button must be clicked first.
    g.platform.answers = {one, two};
    g.Click(g.Ui<TicTacToeForm>().name_one_button);
    g.Click(g.Ui<TicTacToeForm>().name_two_button);
  }
  void Play(const std::vector<int>& cells) {
    // Cells are numbered 1 to 9 row by row, as in 1-2-3 for a row, 1-4-7 for a column and 3-5-7
    // for a diagonal, while the array starts at 0.
    for (int k : cells) g.Click(g.Ui<TicTacToeForm>().cells[static_cast<std::size_t>(k - 1)]);
  }
  TicTacToeScreen& T() { return g.app.Get<TicTacToeScreen>(); }

  Game g;
};

// One game and the state expected after its last click. The label becomes part of the test name,
// so it must be unique and alphanumeric.
struct Board {
  const char* label;
  std::vector<int> clicks;   // cells in click order; ○ moves first
  std::string last_message;  // empty: the last click showed nothing
  int circle_won, cross_won, drawn;
};

class TicTacToeBoardTest : public TicTacToeTest, public ::testing::WithParamInterface<Board> {};

TEST_P(TicTacToeBoardTest, TheResultCheckAfterTheLastClick) {
  const Board& b = GetParam();
  Names("A", "B");
  Play(b.clicks);
  const auto messages = g.TakeMessages();
  // Earlier clicks' messages belong to shorter cases; the last click decides.
  const std::string last = messages.empty() ? "" : messages.back();
  // Only the text of the last message is compared. In BothLines the fifth click already announces
  // a win, and the sixth must not replace it with one for ×.
  EXPECT_EQ(last, b.last_message);
  EXPECT_EQ(Probe::CircleWon(T()), b.circle_won);
  EXPECT_EQ(Probe::CrossWon(T()), b.cross_won);
  EXPECT_EQ(Probe::Drawn(T()), b.drawn);
}

// CrossColumnOnCellNine and CrossColumnOnCellThree complete the same column 3-6-9 and differ only
// in the closing cell, which changes the wording. In FullBoardLastMoveWins the ninth click fills
// the board and also completes 1-5-9 for ○, so the win must come before the draw and drawn stays
// 0.
INSTANTIATE_TEST_SUITE_P(
    Boards, TicTacToeBoardTest,
    ::testing::Values(Board{"CircleRow", {1, 4, 2, 5, 3}, "「A」の勝ち!!", 1, 0, 0},
                      Board{"CircleDiagonal", {3, 1, 5, 2, 7}, "「A」の勝ち!!", 1, 0, 0},
                      Board{"CrossColumnOnCellNine", {1, 3, 2, 6, 8, 9}, "「B」の勝ち!!", 0, 1, 0},
                      Board{"CrossColumnOnCellThree", {1, 9, 2, 6, 8, 3}, "「B」×の勝ち!!", 0, 1, 0},
                      // ○ has a line, × completes one too: the ○ message stands.
                      Board{"BothLines", {1, 4, 2, 5, 3, 6}, "「A」の勝ち!!", 1, 0, 0},
                      Board{"FullBoardNoLine", {1, 2, 3, 5, 4, 6, 8, 7, 9}, "引き分け", 0, 0, 1},
                      Board{"FullBoardLastMoveWins", {1, 2, 3, 4, 5, 6, 8, 7, 9}, "「A」の勝ち!!", 1, 0, 0},
                      Board{"NoResultYet", {5, 1, 9}, "", 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.label); });

// The result check runs on every click, even one that places nothing, so a finished game announces
// its winner again.
TEST_F(TicTacToeTest, ATakenCellPlacesNothingButRepeatsTheResult) {
  Names("A", "B");
  Play({1, 3, 2, 6, 5, 9});  // × line 3-6-9 completed on cell 9
  EXPECT_EQ(g.TakeMessages(), std::vector<std::string>{"「B」の勝ち!!"});
  Play({3});  // cell 3's own wording, whoever completed the line
  EXPECT_EQ(g.TakeMessages(), std::vector<std::string>{"「B」×の勝ち!!"});
  Play({1});
  EXPECT_EQ(g.TakeMessages(), std::vector<std::string>{"「B」の勝ち!!"});
  EXPECT_EQ(g.Ui<TicTacToeForm>().cells[0].Caption(), "○");
  // Six moves were placed, so ○ is next. The two clicks on taken cells must not have passed the
  // turn.
  EXPECT_EQ(Probe::Turn(T()), 1);
}

TEST_F(TicTacToeTest, MovesAlternateAndTheStatusNamesWhoIsNext) {
  Play({5});
  EXPECT_EQ(g.Ui<TicTacToeForm>().cells[4].Caption(), "○");
  EXPECT_EQ(g.Ui<TicTacToeForm>().turn.Caption(), "の順番です");  // no names entered
  Names("Alice", "Bob");
  Play({1});
  EXPECT_EQ(g.Ui<TicTacToeForm>().cells[0].Caption(), "×");
  EXPECT_EQ(g.Ui<TicTacToeForm>().turn.Caption(), "Aliceの順番です");
  Play({2});
  EXPECT_EQ(g.Ui<TicTacToeForm>().turn.Caption(), "Bobの順番です");
  // Cells 4 and 7 go to × and cell 3 to ○, because the turn has alternated since the first click
  // on 5.
  Play({4, 3, 7});
  EXPECT_EQ(g.TakeMessages(), std::vector<std::string>{"「Bob」の勝ち!!"});  // × 1-4-7
}

TEST_F(TicTacToeTest, NoNamesLeaveTheBracketsEmpty) {
  Play({1, 4, 2, 5, 3});
  EXPECT_EQ(g.TakeMessages(), std::vector<std::string>{"「」の勝ち!!"});
}

TEST_F(TicTacToeTest, LotsChooseWhoStartsWithoutClearingTheBoard) {
  Names("A", "B");
  Play({5});
  g.platform.randoms = {0.5};  // Int(2 × 0.5 + 1) = 2
  // Compared as a difference, so reseeding done before this point does not matter.
  const int reseeds = g.platform.Reseeds();
  g.Click(g.Ui<TicTacToeForm>().lots);
  EXPECT_EQ(g.platform.Reseeds(), reseeds + 1);
  EXPECT_EQ(g.Ui<TicTacToeForm>().turn.Caption(), "Bからです");
  EXPECT_EQ(Probe::Turn(T()), 2);
  EXPECT_EQ(g.Ui<TicTacToeForm>().cells[4].Caption(), "○");
  // Int(2 × 0.49 + 1) = Int(1.98) = 1, just below the point where the draw changes to player two.
  g.platform.randoms = {0.49};
  g.Click(g.Ui<TicTacToeForm>().lots);
  EXPECT_EQ(g.Ui<TicTacToeForm>().turn.Caption(), "Aからです");
  EXPECT_EQ(Probe::Turn(T()), 1);
}

TEST_F(TicTacToeTest, ClearResetsBoardFlagsAndTurnButKeepsNames) {
  Names("A", "B");
  Play({1, 4, 2, 5, 3});
  // Int(2 × 0.9 + 1) = 2 puts the turn on player two, so the ○ placed after clearing shows that
  // the turn really was reset.
  g.platform.randoms = {0.9};
  g.Click(g.Ui<TicTacToeForm>().lots);
  ASSERT_EQ(Probe::Turn(T()), 2);
  g.Click(g.Ui<TicTacToeForm>().clear);
  for (const ui::Control& cell : g.Ui<TicTacToeForm>().cells) EXPECT_EQ(cell.Caption(), "") << cell.QualifiedName();
  EXPECT_EQ(g.Ui<TicTacToeForm>().turn.Caption(), "");
  EXPECT_EQ(Probe::CircleWon(T()), 0);
  // The empty braces give an array of ten zeros.
  EXPECT_EQ(Probe::BoardCell(T()), (std::array<std::int32_t, 10>{}));
  // Drops the win announced before clearing, so the check after the next move sees only what that
  // move caused.
  g.TakeMessages();
  Play({9});
  EXPECT_EQ(g.Ui<TicTacToeForm>().cells[8].Caption(), "○");  // player 1 again, whatever the lots said
  EXPECT_TRUE(g.TakeMessages().empty());
  EXPECT_EQ(g.Ui<TicTacToeForm>().name_one.Caption(), "A");
  EXPECT_EQ(g.Ui<TicTacToeForm>().name_two.Caption(), "B");
}

// The prompt asks for at most ten characters, but nothing is cut: a name of twenty full-width
// characters reaches both the variable and the label whole.
TEST_F(TicTacToeTest, NamesAreTakenUnchangedWhateverTheirLength) {
  const std::string twenty = "ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴ";
  Names(twenty, "");  // a cancelled box gives the empty name
  EXPECT_EQ(g.platform.prompts,
            (std::vector<std::string>{"名前を入力して下さい　※１０文字以内", "名前を入力して下さい　※１０文字以内"}));
  EXPECT_EQ(Probe::PlayerOneName(T()), twenty);
  EXPECT_EQ(g.Ui<TicTacToeForm>().name_one.Caption(), twenty);
  EXPECT_EQ(g.Ui<TicTacToeForm>().name_two.Caption(), "");
  Play({1});
  EXPECT_EQ(g.Ui<TicTacToeForm>().turn.Caption(), "の順番です");
  Play({4});
  EXPECT_EQ(g.Ui<TicTacToeForm>().turn.Caption(), twenty + "の順番です");
}

// A game played up to the end button, with an optional clear in between, and whether leaving
// announces the unlocked level.
struct Ending {
  const char* label;
  std::vector<int> clicks;
  bool clear_first;
  bool announces;
};

class TicTacToeEndTest : public TicTacToeTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(TicTacToeEndTest, EndAlwaysLeadsToTheHellLevel) {
  const Ending& e = GetParam();
  Play(e.clicks);
  if (e.clear_first) g.Click(g.Ui<TicTacToeForm>().clear);
  // Discards the win and draw messages from play, so what is left below comes from the end button
  // alone.
  g.TakeMessages();
  g.Click(g.Ui<TicTacToeForm>().end);
  const auto messages = g.TakeMessages();
  if (e.announces) {
    EXPECT_EQ(messages, std::vector<std::string>{"「Tarnivo：地獄級」が解放されました！"});
  } else {
    EXPECT_TRUE(messages.empty());
  }
  EXPECT_FALSE(g.F(Place::TicTacToe).Visible());
  EXPECT_TRUE(g.F(Place::Hell).Visible());
}

// Only a standing ○ win announces the level. A × win, a draw, an untouched board and a ○ win that
// was cleared lead to the same window silently.
INSTANTIATE_TEST_SUITE_P(Endings, TicTacToeEndTest,
                         ::testing::Values(Ending{"CircleWon", {1, 4, 2, 5, 3}, false, true},
                                           Ending{"CrossWon", {1, 3, 2, 6, 5, 9}, false, false},
                                           Ending{"Draw", {1, 2, 3, 5, 4, 6, 8, 7, 9}, false, false},
                                           Ending{"ClearedAfterCircleWon", {1, 4, 2, 5, 3}, true, false},
                                           Ending{"Untouched", {}, false, false}),
                         [](const auto& info) { return std::string(info.param.label); });

// Hiding the window must not reset the screen: after one move each, both marks are still there and
// it is ○'s turn again.
TEST_F(TicTacToeTest, LeavingAndComingBackKeepsTheGame) {
  Names("A", "B");
  Play({1, 5});
  g.Click(g.Ui<TicTacToeForm>().end);
  g.Click(g.Ui<HellForm>().back);
  g.F(Place::TicTacToe).Show();
  EXPECT_EQ(g.Ui<TicTacToeForm>().cells[0].Caption(), "○");
  EXPECT_EQ(g.Ui<TicTacToeForm>().cells[4].Caption(), "×");
  EXPECT_EQ(Probe::Turn(T()), 1);
}

// Closing the rules must only hide them, since the same button has to open them a second time.
TEST_F(TicTacToeTest, TheRulesWindowOpensBesideTheGameAndItsCloseBoxHidesIt) {
  g.Click(g.Ui<TicTacToeForm>().rules);
  EXPECT_TRUE(g.F(Place::Rules).Visible());
  EXPECT_TRUE(g.F(Place::TicTacToe).Visible());
  EXPECT_TRUE(g.app.Rt().UserClose(g.F(Place::Rules)));
  EXPECT_FALSE(g.F(Place::Rules).Visible());
  g.Click(g.Ui<TicTacToeForm>().rules);
  EXPECT_TRUE(g.F(Place::Rules).Visible());
  // The game's own close request leaves as 終了 does.
  g.app.Rt().UserClose(g.F(Place::TicTacToe));
  EXPECT_FALSE(g.F(Place::TicTacToe).Visible());
}

}  // namespace
}  // namespace tarnivo::testing
