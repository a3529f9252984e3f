// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// Played without a mouse: Tab reaches what takes clicks, Space and Return press it, and
// every control a listener can reach has a name that tells it from the others.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/gems/gems_form.h"
#include "game/main/main_form.h"
#include "game/tictactoe/tictactoe_form.h"
#include "support/harness.h"
#include "ui/keys.h"

namespace tarnivo::testing {
namespace {

std::vector<std::string> Names(const std::vector<ui::Control*>& controls) {
  std::vector<std::string> names;
  for (const ui::Control* c : controls) names.push_back(c->QualifiedName());
  return names;
}

class KeyboardTest : public ::testing::Test {
 protected:
  KeyboardTest() { g.Start(); }
  ui::Control* Focused() { return g.app.Rt().Focused(); }
  void Tab(Place place, int times = 1) {
    for (int i = 0; i < times; ++i) ASSERT_TRUE(g.app.Rt().UserTab(g.F(place)));
  }
  Game g;
};

TEST_F(KeyboardTest, TheBoardComesFirstInTheTabOrderThenTheButtons) {
  TicTacToeForm& t = g.Ui<TicTacToeForm>();
  std::vector<ui::Control*> expected;
  for (ui::Control& cell : t.cells) expected.push_back(&cell);
  for (ui::Control* b : {&t.clear, &t.end, &t.lots, &t.name_one_button, &t.name_two_button, &t.rules}) {
    expected.push_back(b);
  }
  EXPECT_EQ(Names(t.form.TabOrder()), Names(expected));
}

TEST_F(KeyboardTest, NoughtsAndCrossesIsWonWithTabSpaceAndReturnAlone) {
  g.F(Place::TicTacToe).Show();
  // ○ top left (Space), × left (Return), ○ top, × centre, ○ top right wins.
  Tab(Place::TicTacToe);
  EXPECT_EQ(Focused()->SpokenName(), "マス（左上）、空き");
  g.Key(ui::kKeySpace);
  EXPECT_EQ(g.Ui<TicTacToeForm>().cells[0].Caption(), "○");
  EXPECT_EQ(Focused()->SpokenName(), "マス（左上）、○");
  EXPECT_EQ(g.platform.announcements.back(), "マス（左上）、○、の順番です");
  Tab(Place::TicTacToe, 3);
  EXPECT_EQ(Focused(), &g.Ui<TicTacToeForm>().cells[3]);
  g.Key(ui::kKeyReturn);
  g.app.Rt().UserTab(g.F(Place::TicTacToe), true);
  g.app.Rt().UserTab(g.F(Place::TicTacToe), true);
  EXPECT_EQ(Focused(), &g.Ui<TicTacToeForm>().cells[1]);
  g.Key(ui::kKeySpace);
  Tab(Place::TicTacToe, 3);
  g.Key(ui::kKeyReturn);  // the centre
  g.app.Rt().UserTab(g.F(Place::TicTacToe), true);
  g.app.Rt().UserTab(g.F(Place::TicTacToe), true);
  g.Key(ui::kKeySpace);  // top right
  EXPECT_EQ(g.Ui<TicTacToeForm>().cells[3].Caption(), "×");
  EXPECT_EQ(g.Ui<TicTacToeForm>().cells[4].Caption(), "×");
  EXPECT_EQ(g.TakeMessages(), std::vector<std::string>{"「」の勝ち!!"});
}

TEST_F(KeyboardTest, TheSpinKeysWorkAsSoonAsTheMainScreenOpens) {
  MainForm& m = g.Ui<MainForm>();
  // START on the title (Space on a button is the toolkit's click), then B and Space spin.
  g.Click(g.Ui<TitleForm>().start);
  ASSERT_TRUE(m.form.Visible());
  EXPECT_EQ(Focused(), &m.keys);
  g.Key(ui::kKeyB);
  EXPECT_EQ(g.S().BetDirections, 1);
  g.Key(ui::kKeySpace);
  EXPECT_TRUE(m.reel_timers[0].Enabled()) << "Space started the spin";
  for (const int key : {ui::kKeyLeft, ui::kKeyDown, ui::kKeyRight}) g.Key(key);
  // Back from the shop the keys work again; Tab still walks the form's own order.
  g.Click(m.shop);
  g.Click(g.Ui<ShopForm>().leave);
  EXPECT_EQ(Focused(), &m.keys);
  const std::vector<ui::Control*> order = m.form.TabOrder();
  const auto bar = std::find(order.begin(), order.end(), &m.keys);
  ASSERT_NE(bar, order.end());
  Tab(Place::Main);
  EXPECT_EQ(Focused(), bar + 1 == order.end() ? order.front() : *(bar + 1));
}

TEST_F(KeyboardTest, OtherKeysOnACellAndHiddenControlsDoNothing) {
  g.F(Place::TicTacToe).Show();
  Tab(Place::TicTacToe);
  g.Key(ui::kKeyB);
  EXPECT_EQ(g.Ui<TicTacToeForm>().cells[0].Caption(), "");
  // The exploration's polish buttons are hidden until a stone is found: Tab skips them.
  g.F(Place::Gems).Show();
  std::set<ui::Control*> reached;
  for (int i = 0; i < 10; ++i) {
    Tab(Place::Gems);
    reached.insert(Focused());
  }
  GemsForm& gems = g.Ui<GemsForm>();
  EXPECT_EQ(reached, (std::set<ui::Control*>{&gems.explain, &gems.question, &gems.search, &gems.exit}));
}

TEST_F(KeyboardTest, TheCompleteLabelIsPressedFromTheKeyboard) {
  g.F(Place::Gems).Show();
  ui::Control& complete = g.Ui<GemsForm>().complete;
  complete.SetVisible(true);
  ASSERT_TRUE(complete.Focusable());
  g.app.Rt().SetFocus(complete);
  g.Key(ui::kKeyReturn);
  EXPECT_TRUE(g.F(Place::Hell).Visible()) << "COMPLETE leads on to the hell level";
}

// Two controls that a listener reaches under the same name cannot be told apart.
TEST_F(KeyboardTest, EveryReachableControlHasANameOfItsOwn) {
  for (const FormEntry& e : FormTable()) {
    std::set<std::string> seen;
    for (const ui::Control* c : g.F(e.place).TabOrder()) {
      const std::string name = c->SpokenName();
      EXPECT_FALSE(name.empty()) << e.id << "." << c->QualifiedName();
      EXPECT_TRUE(seen.insert(name).second) << e.id << "." << c->QualifiedName() << " is named " << name;
    }
  }
  EXPECT_EQ(g.Ui<MainForm>().cells[1][1].SpokenName(), "中段 中");
  EXPECT_EQ(g.Ui<GemsForm>().polish[2].SpokenName(), "研磨（エメラルド）");
  EXPECT_EQ(g.Ui<TicTacToeForm>().name_two_button.SpokenName(), "プレイヤー２の名前の入力");
}

}  // namespace
}  // namespace tarnivo::testing
