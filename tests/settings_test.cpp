// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// The settings screen: themes painted on the main screen, bet units, navigation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/main/main_form.h"
#include "game/settings/settings_form.h"
#include "game/shop/shop_form.h"
#include "support/economy_helpers.h"

namespace tarnivo::testing {
namespace {

// Takes a fresh headless game from the title to the settings screen, clicks theme, unit and
// navigation buttons, and checks what changed in PlayerState, on the main form and among the
// marks. The tests raise ownership flags directly and show a button by hand before clicking it,
// since Game::Click fails on a control the player could not reach. The theme suite repeats one
// body for eight rows of colours. Where a click must leave things alone, snapshots of the main
// form are compared before and after.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InMain(g);
    g.Click(g.Ui<MainForm>().settings);
  }
  // Marks of Label3 shown among [first, first + count).
  std::vector<int> MarksShown(int first, int count) {
    // The result holds absolute indices in ascending order. Marks 0 to 4 belong to the bet units
    // and 5 to 12 to the themes, so MarksShown(5, 8) gives {12} when only the last theme is
    // marked.
    std::vector<int> shown;
    for (int i = first; i < first + count; ++i) {
      if (g.Ui<SettingsForm>().marks[i].Visible()) shown.push_back(i);
    }
    return shown;
  }
  Game g;
};

// One theme's expected colours, copied from the colour table of the game's design.
struct SchemeCase {
  const char* name;  // its button is the theme of the same index
  // Table rows fill these by position and all share one type, so reordering them would swap
  // colours without a compile error. The low byte is red: Red's background is 0x0000FF and Blue's
  // is 0xFF0000.
  ui::Color background, result_money, title_heading, markers, rows, diagonals, stops, clock, fever;
};

class ThemeTest : public SettingsTest, public ::testing::WithParamInterface<std::pair<int, SchemeCase>> {};

TEST_P(ThemeTest, PaintsEveryElementOfTheMainScreenAndMovesTheMark) {
  const auto& [index, c] = GetParam();
  PlayerState& s = g.S();
  // A theme paints only when its colour is owned, so all seven flags are raised at once; Black has
  // none.
  for (std::int32_t PlayerState::*f :
       {&PlayerState::BgRed, &PlayerState::BgBlue, &PlayerState::BgYellow, &PlayerState::BgGreen,
        &PlayerState::BgPurple, &PlayerState::BgAqua, &PlayerState::BgWhite}) {
    s.*f = kBgOwned;
  }
  ui::Control& button = g.Ui<SettingsForm>().themes[static_cast<std::size_t>(index)];
  // A purchase in the shop is what normally shows this button; here only the flags were written.
  button.SetVisible(true);
  g.Click(button);

  MainForm& m = g.Ui<MainForm>();
  EXPECT_EQ(m.form.BackColor(), c.background);
  for (ui::Control* l : {&m.result, &m.money}) EXPECT_EQ(l->ForeColor(), c.result_money) << l->QualifiedName();
  for (ui::Control* l : {&m.title, &m.heading}) EXPECT_EQ(l->ForeColor(), c.title_heading) << l->QualifiedName();
  for (const ui::Control& l : m.markers) EXPECT_EQ(l.ForeColor(), c.markers) << l.QualifiedName();
  for (const ui::Control& l : m.row_guides) EXPECT_EQ(l.BorderColor(), c.rows) << l.QualifiedName();
  for (const ui::Control& l : m.diagonal_guides) EXPECT_EQ(l.BorderColor(), c.diagonals) << l.QualifiedName();
  for (const ui::Control& l : m.column_guides) EXPECT_EQ(l.BorderColor(), 0x000080FFU) << l.QualifiedName();
  for (const ui::Control& b : m.stops) EXPECT_EQ(b.BackColor(), c.stops) << b.QualifiedName();
  for (ui::Control* l : {&m.date, &m.time}) EXPECT_EQ(l->ForeColor(), c.clock) << l->QualifiedName();
  EXPECT_EQ(m.fever_sign.ForeColor(), c.fever);

  // Comparing the whole list also proves that the previous theme's mark went out: theme 3 must
  // leave {8} and nothing more.
  EXPECT_EQ(MarksShown(5, 8), std::vector<int>{5 + index});
  EXPECT_EQ(MarksShown(0, 5), std::vector<int>{0});
}

// The last argument makes the theme name the test's suffix, so names must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(AllEight, ThemeTest,
                         ::testing::Values(std::pair{0, SchemeCase{"Black", 0x404040, 0x0000FF, 0xFFFFFF, 0x404040,
                                                                   0x00FFFF, 0xFFFF00, 0x0000FF, 0x0000FF, 0xFFC0FF}},
                                           std::pair{1, SchemeCase{"Red", 0x0000FF, 0x404040, 0xFFFFFF, 0x404040,
                                                                   0x00FFFF, 0xFFFF00, 0xFF8080, 0x404040, 0xFFC0FF}},
                                           std::pair{2, SchemeCase{"Blue", 0xFF0000, 0x0000FF, 0xFFFFFF, 0x404040,
                                                                   0x00FFFF, 0xFFFF00, 0x0000FF, 0x0000FF, 0xFFC0FF}},
                                           std::pair{3, SchemeCase{"Yellow", 0x00FFFF, 0x404040, 0x404040, 0x404040,
                                                                   0x404040, 0xFFFF00, 0x0000FF, 0x404040, 0x00C000}},
                                           std::pair{4, SchemeCase{"Green", 0x00C000, 0xFFFFFF, 0xFFFFFF, 0x404040,
                                                                   0x00FFFF, 0xFFFF00, 0x0000FF, 0xFFFFFF, 0xFFC0FF}},
                                           std::pair{5, SchemeCase{"Purple", 0xC000C0, 0xFFFFFF, 0xFFFFFF, 0x404040,
                                                                   0x00FFFF, 0xFFFF00, 0x0000FF, 0xFFFFFF, 0xFFC0FF}},
                                           std::pair{6, SchemeCase{"Aqua", 0xFFFF00, 0x0000FF, 0xFFFFFF, 0x404040,
                                                                   0x00FFFF, 0xFF0000, 0x0000FF, 0x0000FF, 0x0000FF}},
                                           std::pair{7, SchemeCase{"White", 0xFFFFFF, 0x404040, 0x404040, 0x404040,
                                                                   0x404040, 0xFFFF00, 0x0000FF, 0x404040, 0x00C000}}),
                         [](const auto& info) { return std::string(info.param.second.name); });

TEST_F(SettingsTest, BlackFirstOnlyDarkensTheMarkers) {
  MainForm& m = g.Ui<MainForm>();
  EXPECT_EQ(m.markers[0].ForeColor(), 0x0000FFU);  // red before any theme
  const auto before = Snapshot(m.form);
  g.Click(g.Ui<SettingsForm>().themes[0]);
  auto after = Snapshot(m.form);
  for (const ui::Control& marker : m.markers) {
    const std::string n = marker.QualifiedName();
    EXPECT_EQ(std::get<3>(after[n]), 0x404040U);
    // Putting each marker's old look back leaves the final comparison to cover the rest of the
    // form, its own background included.
    after[n] = before.at(n);
  }
  EXPECT_EQ(after, before);
}

TEST_F(SettingsTest, AColourNotOwnedMovesTheMarkButPaintsNothing) {
  g.S().BgWhite = kBgTicked;  // ticked in the shop, not paid
  g.Ui<SettingsForm>().themes[7].SetVisible(true);
  const auto before = Snapshot(g.F(Place::Main));
  g.Click(g.Ui<SettingsForm>().themes[7]);
  EXPECT_EQ(Snapshot(g.F(Place::Main)), before);
  // White is theme 7, hence mark 5 + 7 = 12.
  EXPECT_EQ(MarksShown(5, 8), std::vector<int>{12});
}

TEST_F(SettingsTest, AThemeChosenWhileTheMainScreenIsHiddenShowsOnReturn) {
  g.S().BgAqua = kBgOwned;
  g.Ui<SettingsForm>().themes[6].SetVisible(true);
  g.Click(g.Ui<SettingsForm>().themes[6]);
  g.Click(g.Ui<SettingsForm>().back);
  EXPECT_TRUE(g.F(Place::Main).Visible());
  EXPECT_FALSE(g.F(Place::Settings).Visible());
  EXPECT_EQ(g.F(Place::Main).BackColor(), 0xFFFF00U);
}

TEST_F(SettingsTest, AUnitSetsTheBetUnitItsLabelAndItsMarkOnly) {
  auto& buttons = g.Ui<SettingsForm>().units;
  const char* values[] = {"100", "200", "300", "500", "1000"};
  for (ui::Control& b : buttons) b.SetVisible(true);  // all levels bought
  g.S().BgRed = kBgOwned;
  g.Ui<SettingsForm>().themes[1].SetVisible(true);
  // A theme other than the first is picked so that its mark, 5 + 1 = 6, can be seen to stay put
  // through every unit change.
  g.Click(g.Ui<SettingsForm>().themes[1]);
  // The order goes down as well as up, and 4 comes twice to show that clicking the current unit
  // keeps its mark instead of toggling it off.
  for (int k : {3, 1, 4, 4, 0}) {
    g.Click(buttons[static_cast<std::size_t>(k)]);
    EXPECT_EQ(g.S().BetUnit, std::stoi(values[k]));
    EXPECT_EQ(g.Ui<MainForm>().unit.Caption(), values[k]);
    EXPECT_EQ(MarksShown(0, 5), std::vector<int>{k});
    EXPECT_EQ(MarksShown(5, 8), std::vector<int>{6});
  }
}

TEST_F(SettingsTest, AUnitChangedWhileBetRefundsAtTheNewUnit) {
  g.Click(g.Ui<SettingsForm>().back);
  for (int i = 0; i < 3; ++i) g.Click(g.Ui<MainForm>().bet);
  // Three bets at the starting unit of 100 take 300. The final sum builds on this, so the test
  // stops here if it fails.
  ASSERT_EQ(g.S().Money, 80000 - 300);
  g.Click(g.Ui<MainForm>().settings);
  g.Ui<SettingsForm>().units[4].SetVisible(true);
  g.Click(g.Ui<SettingsForm>().units[4]);
  g.Click(g.Ui<SettingsForm>().back);
  g.Click(g.Ui<MainForm>().clear);
  // The three bets come back at 1000 each though they were paid at 100: 79,700 + 3,000 = 82,700.
  // The refund follows the current unit, not the amount staked.
  EXPECT_EQ(g.S().Money, 80000 - 300 + 3000);
}

TEST_F(SettingsTest, TheShopButtonShowsTheCurrentMoney) {
  g.Click(g.Ui<SettingsForm>().shop);  // creates the shop
  g.Click(g.Ui<ShopForm>().settings);
  g.S().Money = 1234567;  // changed while away from the shop
  // The shop form already exists by now, so its label must be refreshed on each showing and not
  // just at creation.
  g.Click(g.Ui<SettingsForm>().shop);
  EXPECT_TRUE(g.F(Place::Shop).Visible());
  EXPECT_FALSE(g.F(Place::Settings).Visible());
  EXPECT_EQ(g.Ui<ShopForm>().money.Caption(), "$1,234,567");
}

TEST_F(SettingsTest, TheSideGameButtonLeavesForNoughtsAndCrosses) {
  g.Ui<SettingsForm>().tictactoe.SetVisible(true);
  g.Click(g.Ui<SettingsForm>().tictactoe);
  EXPECT_TRUE(g.F(Place::TicTacToe).Visible());
  EXPECT_FALSE(g.F(Place::Settings).Visible());
}

}  // namespace
}  // namespace tarnivo::testing
