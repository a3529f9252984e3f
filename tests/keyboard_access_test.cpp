// Played without a mouse: Tab reaches what takes clicks, Space and Return press it, and
// every control a listener can reach has a name that tells it from the others.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "harness.h"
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
  void Tab(int form, int times = 1) {
    for (int i = 0; i < times; ++i) ASSERT_TRUE(g.app.Rt().UserTab(g.F(form)));
  }
  Game g;
};

TEST_F(KeyboardTest, TheBoardComesFirstInTheTabOrderThenTheButtons) {
  EXPECT_EQ(
      Names(g.F(5).TabOrder()),
      (std::vector<std::string>{"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7", "Label8",
                                "Label9", "Command1", "Command2", "Command3", "Command4", "Command5", "Command6"}));
}

TEST_F(KeyboardTest, NoughtsAndCrossesIsWonWithTabSpaceAndReturnAlone) {
  g.F(5).Show();
  // ○ top left (Space), × left (Return), ○ top, × centre, ○ top right wins.
  Tab(5);
  EXPECT_EQ(Focused()->SpokenName(), "マス（左上）、空き");
  g.Key(ui::kKeySpace);
  EXPECT_EQ(g.Caption(5, "Label1"), "○");
  EXPECT_EQ(Focused()->SpokenName(), "マス（左上）、○");
  EXPECT_EQ(g.platform.announcements.back(), "マス（左上）、○、の順番です");
  Tab(5, 3);
  EXPECT_EQ(Focused()->QualifiedName(), "Label4");
  g.Key(ui::kKeyReturn);
  g.app.Rt().UserTab(g.F(5), true);
  g.app.Rt().UserTab(g.F(5), true);
  EXPECT_EQ(Focused()->QualifiedName(), "Label2");
  g.Key(ui::kKeySpace);
  Tab(5, 3);
  g.Key(ui::kKeyReturn);  // Label5
  g.app.Rt().UserTab(g.F(5), true);
  g.app.Rt().UserTab(g.F(5), true);
  g.Key(ui::kKeySpace);  // Label3
  EXPECT_EQ(g.Caption(5, "Label4"), "×");
  EXPECT_EQ(g.Caption(5, "Label5"), "×");
  EXPECT_EQ(g.TakeMessages(), std::vector<std::string>{"「」の勝ち!!"});
}

TEST_F(KeyboardTest, TheSpinKeysWorkAsSoonAsTheMainScreenOpens) {
  // START on the title (Space on a button is the toolkit's click), then B and Space spin.
  g.Click(6, "Command1");
  ASSERT_TRUE(g.F(1).Visible());
  EXPECT_EQ(Focused(), &g.C(1, "Picture1"));
  g.Key(ui::kKeyB);
  EXPECT_EQ(g.S().BetDirections, 1);
  g.Key(ui::kKeySpace);
  EXPECT_TRUE(g.C(1, "Timer1").Enabled()) << "Space started the spin";
  for (const int key : {ui::kKeyLeft, ui::kKeyDown, ui::kKeyRight}) g.Key(key);
  // Back from the shop the keys work again; Tab still walks the form's own order.
  g.Click(1, "Command8");
  g.Click(2, "Command2");
  EXPECT_EQ(Focused(), &g.C(1, "Picture1"));
  const std::vector<ui::Control*> order = g.F(1).TabOrder();
  const auto bar = std::find(order.begin(), order.end(), &g.C(1, "Picture1"));
  ASSERT_NE(bar, order.end());
  Tab(1);
  EXPECT_EQ(Focused(), bar + 1 == order.end() ? order.front() : *(bar + 1));
}

TEST_F(KeyboardTest, OtherKeysOnACellAndHiddenControlsDoNothing) {
  g.F(5).Show();
  Tab(5);
  g.Key(ui::kKeyB);
  EXPECT_EQ(g.Caption(5, "Label1"), "");
  // The exploration's polish buttons are hidden until a stone is found: Tab skips them.
  g.F(9).Show();
  std::set<std::string> reached;
  for (int i = 0; i < 10; ++i) {
    Tab(9);
    reached.insert(Focused()->QualifiedName());
  }
  EXPECT_EQ(reached, (std::set<std::string>{"Command6", "Text2", "Command9", "Command1"}));
}

TEST_F(KeyboardTest, TheCompleteLabelIsPressedFromTheKeyboard) {
  g.F(9).Show();
  ui::Control& complete = g.C(9, "Label19");
  complete.SetVisible(true);
  ASSERT_TRUE(complete.Focusable());
  g.app.Rt().SetFocus(complete);
  g.Key(ui::kKeyReturn);
  EXPECT_TRUE(g.F(8).Visible()) << "COMPLETE leads on to the hell level";
}

// Two controls that a listener reaches under the same name cannot be told apart.
TEST_F(KeyboardTest, EveryReachableControlHasANameOfItsOwn) {
  for (int n = 1; n <= 9; ++n) {
    std::set<std::string> seen;
    for (const ui::Control* c : g.F(n).TabOrder()) {
      const std::string name = c->SpokenName();
      EXPECT_FALSE(name.empty()) << "Form" << n << "." << c->QualifiedName();
      EXPECT_TRUE(seen.insert(name).second) << "Form" << n << "." << c->QualifiedName() << " is named " << name;
    }
  }
  EXPECT_EQ(g.C(1, "Label7").SpokenName(), "中段 中");
  EXPECT_EQ(g.C(9, "Command3").SpokenName(), "研磨（エメラルド）");
  EXPECT_EQ(g.C(5, "Command5").SpokenName(), "プレイヤー２の名前の入力");
}

}  // namespace
}  // namespace tarnivo::testing
