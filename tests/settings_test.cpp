// The settings screen: themes painted on the main screen, bet units, navigation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy_helpers.h"

namespace tarnivo::testing {
namespace {

// Each test begins on form 3, entered through Command9 of form 1, and checks what the buttons
// there do to form 1 and to the player state.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InMain(g);
    g.Click(1, "Command9");
  }
  // Marks of Label3 shown among [first, first + count).
  std::vector<int> MarksShown(int first, int count) {
    // The indices come back in ascending order, so comparing with a one-element vector proves both
    // that the right mark is shown and that the others in the range are hidden. Marks 0 to 4
    // belong to the bet units and 5 to 12 to the themes.
    std::vector<int> shown;
    for (int i = first; i < first + count; ++i) {
      if (g.Shown(3, "Label3", i)) shown.push_back(i);
    }
    return shown;
  }
  Game g;
};

// One theme's expected colours, copied from the colour table of the game's design.
struct SchemeCase {
  const char* name;
  const char* button;
  // Colours are written as 0xBBGGRR, so Red has the background 0x0000FF and Blue 0xFF0000.
  ui::Color background, result_money, title_heading, markers, rows, diagonals, stops, clock, fever;
};

class ThemeTest : public SettingsTest, public ::testing::WithParamInterface<std::pair<int, SchemeCase>> {};

TEST_P(ThemeTest, PaintsEveryElementOfTheMainScreenAndMovesTheMark) {
  const auto& [index, c] = GetParam();
  PlayerState& s = g.S();
  // A theme paints only when its colour is owned, so the seven flags are set first. Black has no
  // flag in this list and needs none.
  for (std::int32_t PlayerState::*f :
       {&PlayerState::BgRed, &PlayerState::BgBlue, &PlayerState::BgYellow, &PlayerState::BgGreen,
        &PlayerState::BgPurple, &PlayerState::BgAqua, &PlayerState::BgWhite}) {
    s.*f = kBgOwned;
  }
  // The button is revealed by hand, as a purchase in the shop would do, so the test needs no
  // money.
  g.C(3, c.button).SetVisible(true);
  g.Click(3, c.button);

  ui::Form& m = g.F(1);
  EXPECT_EQ(m.BackColor(), c.background);
  for (const char* n : {"Label4", "Label5"}) EXPECT_EQ(m[n].ForeColor(), c.result_money) << n;
  for (const char* n : {"Label12", "Label14"}) EXPECT_EQ(m[n].ForeColor(), c.title_heading) << n;
  for (int i = 0; i < 8; ++i) EXPECT_EQ(m("Label15", i).ForeColor(), c.markers) << i;
  // The row lines are listed one by one because Line9 is not among them.
  for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13}) {
    EXPECT_EQ(m["Line" + std::to_string(n)].BorderColor(), c.rows) << n;
  }
  // This name is spelt with a small l, so it cannot join the loop below, which builds names
  // starting with "Line".
  EXPECT_EQ(m["line26"].BorderColor(), c.diagonals);
  for (int n = 27; n <= 33; ++n) EXPECT_EQ(m["Line" + std::to_string(n)].BorderColor(), c.diagonals) << n;
  // These twelve lines have the same colour under every theme, so the expected value is a constant
  // and not a field of the case.
  for (int n = 14; n <= 25; ++n) EXPECT_EQ(m["Line" + std::to_string(n)].BorderColor(), 0x000080FFU) << n;
  for (const char* n : {"Command2", "Command3", "Command4"}) EXPECT_EQ(m[n].BackColor(), c.stops) << n;
  for (const char* n : {"Label35", "Label36"}) EXPECT_EQ(m[n].ForeColor(), c.clock) << n;
  EXPECT_EQ(m["Label23"].ForeColor(), c.fever);

  // Theme marks start at 5: Blue has index 2 and must show mark 7 alone. The unit mark stays at 0,
  // since a theme must not disturb the other group.
  EXPECT_EQ(MarksShown(5, 8), std::vector<int>{5 + index});
  EXPECT_EQ(MarksShown(0, 5), std::vector<int>{0});
}

// The first number of each pair is the theme's mark less 5. It does not follow the button numbers:
// Black is 0 on Command4 and Red is 1 on Command3.
INSTANTIATE_TEST_SUITE_P(
    AllEight, ThemeTest,
    ::testing::Values(std::pair{0, SchemeCase{"Black", "Command4", 0x404040, 0x0000FF, 0xFFFFFF, 0x404040, 0x00FFFF,
                                              0xFFFF00, 0x0000FF, 0x0000FF, 0xFFC0FF}},
                      std::pair{1, SchemeCase{"Red", "Command3", 0x0000FF, 0x404040, 0xFFFFFF, 0x404040, 0x00FFFF,
                                              0xFFFF00, 0xFF8080, 0x404040, 0xFFC0FF}},
                      std::pair{2, SchemeCase{"Blue", "Command5", 0xFF0000, 0x0000FF, 0xFFFFFF, 0x404040, 0x00FFFF,
                                              0xFFFF00, 0x0000FF, 0x0000FF, 0xFFC0FF}},
                      std::pair{3, SchemeCase{"Yellow", "Command6", 0x00FFFF, 0x404040, 0x404040, 0x404040, 0x404040,
                                              0xFFFF00, 0x0000FF, 0x404040, 0x00C000}},
                      std::pair{4, SchemeCase{"Green", "Command7", 0x00C000, 0xFFFFFF, 0xFFFFFF, 0x404040, 0x00FFFF,
                                              0xFFFF00, 0x0000FF, 0xFFFFFF, 0xFFC0FF}},
                      std::pair{5, SchemeCase{"Purple", "Command8", 0xC000C0, 0xFFFFFF, 0xFFFFFF, 0x404040, 0x00FFFF,
                                              0xFFFF00, 0x0000FF, 0xFFFFFF, 0xFFC0FF}},
                      std::pair{6, SchemeCase{"Aqua", "Command9", 0xFFFF00, 0x0000FF, 0xFFFFFF, 0x404040, 0x00FFFF,
                                              0xFF0000, 0x0000FF, 0x0000FF, 0x0000FF}},
                      std::pair{7, SchemeCase{"White", "Command10", 0xFFFFFF, 0x404040, 0x404040, 0x404040, 0x404040,
                                              0xFFFF00, 0x0000FF, 0x404040, 0x00C000}}),
    [](const auto& info) { return std::string(info.param.second.name); });

TEST_F(SettingsTest, BlackFirstOnlyDarkensTheMarkers) {
  ui::Form& m = g.F(1);
  EXPECT_EQ(m("Label15", 0).ForeColor(), 0x0000FFU);  // red before any theme
  // The snapshot is keyed by control name, with the index in brackets for arrays, as in
  // "Label15(0)".
  const auto before = Snapshot(m);
  g.Click(3, "Command4");
  auto after = Snapshot(m);
  // Each marker's new colour is checked first, and then its whole entry is put back to the old
  // one. After the loop the two snapshots can be equal only if nothing but the markers changed.
  for (int i = 0; i < 8; ++i) {
    const std::string n = "Label15(" + std::to_string(i) + ")";
    EXPECT_EQ(std::get<3>(after[n]), 0x404040U);
    after[n] = before.at(n);
  }
  EXPECT_EQ(after, before);
}

TEST_F(SettingsTest, AColourNotOwnedMovesTheMarkButPaintsNothing) {
  g.S().BgWhite = kBgTicked;  // ticked in the shop, not paid
  g.C(3, "Command10").SetVisible(true);
  const auto before = Snapshot(g.F(1));
  g.Click(3, "Command10");
  EXPECT_EQ(Snapshot(g.F(1)), before);
  // White has theme index 7, so its mark is 5 + 7 = 12.
  EXPECT_EQ(MarksShown(5, 8), std::vector<int>{12});
}

TEST_F(SettingsTest, AThemeChosenWhileTheMainScreenIsHiddenShowsOnReturn) {
  g.S().BgAqua = kBgOwned;
  g.C(3, "Command9").SetVisible(true);
  g.Click(3, "Command9");
  g.Click(3, "Command1");
  EXPECT_TRUE(g.F(1).Visible());
  EXPECT_FALSE(g.F(3).Visible());
  EXPECT_EQ(g.F(1).BackColor(), 0xFFFF00U);
}

TEST_F(SettingsTest, AUnitSetsTheBetUnitItsLabelAndItsMarkOnly) {
  // A position k means the same unit in both arrays and is also the number of its mark. The
  // buttons are not in numeric order: Command12 is 100 and Command11 is 200.
  const char* buttons[] = {"Command12", "Command11", "Command13", "Command14", "Command15"};
  const char* values[] = {"100", "200", "300", "500", "1000"};
  for (const char* b : buttons) g.C(3, b).SetVisible(true);  // all levels bought
  // Choosing Red first moves the theme mark to 6, away from its starting place, so a unit button
  // that reset the theme marks would be noticed.
  g.S().BgRed = kBgOwned;
  g.C(3, "Command3").SetVisible(true);
  g.Click(3, "Command3");
  // The order goes down, up, repeats 1000 and ends at 100, so the result must not depend on the
  // previous unit.
  for (int k : {3, 1, 4, 4, 0}) {
    g.Click(3, buttons[k]);
    EXPECT_EQ(g.S().BetUnit, std::stoi(values[k]));
    EXPECT_EQ(g.Caption(1, "Label34"), values[k]);
    EXPECT_EQ(MarksShown(0, 5), std::vector<int>{k});
    EXPECT_EQ(MarksShown(5, 8), std::vector<int>{6});
  }
}

TEST_F(SettingsTest, AUnitChangedWhileBetRefundsAtTheNewUnit) {
  g.Click(3, "Command1");
  for (int i = 0; i < 3; ++i) g.Click(1, "Command5");
  ASSERT_EQ(g.S().Money, 80000 - 300);
  g.Click(1, "Command9");
  g.C(3, "Command15").SetVisible(true);
  g.Click(3, "Command15");
  g.Click(3, "Command1");
  g.Click(1, "Command14");
  // Three bets at unit 100 cost 300. The refund counts the three bets at the unit now in force, 3
  // × 1000, so the balance ends at 82,700.
  EXPECT_EQ(g.S().Money, 80000 - 300 + 3000);
}

TEST_F(SettingsTest, TheShopButtonShowsTheCurrentMoney) {
  // The first visit creates the form, so the later click meets an existing shop whose label still
  // holds the old amount and has to be refreshed.
  g.Click(3, "Command2");  // creates the shop
  g.Click(2, "Command3");
  g.S().Money = 1234567;  // changed while away from the shop
  g.Click(3, "Command2");
  EXPECT_TRUE(g.F(2).Visible());
  EXPECT_FALSE(g.F(3).Visible());
  EXPECT_EQ(g.Caption(2, "Label10"), "$1,234,567");
}

TEST_F(SettingsTest, TheSideGameButtonLeavesForNoughtsAndCrosses) {
  g.C(3, "Command16").SetVisible(true);
  g.Click(3, "Command16");
  EXPECT_TRUE(g.F(5).Visible());
  EXPECT_FALSE(g.F(3).Visible());
}

}  // namespace
}  // namespace tarnivo::testing
