// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// The title screen: START, END, the off-window 設定, the lights and the logo.
#include <cstdint>
#include <limits>

#include "game/main/main_form.h"
#include "game/title/title_form.h"
#include "game/title/title_screen.h"
#include "support/harness.h"

namespace tarnivo::testing {
namespace {

// Checks the title screen's ways out and its animations. The fixture stops at the title, and tests
// then click a button or advance virtual time, which fires the timers for the lights and logos
// without real waiting. Starting also touches game state and a timer on the main form, so those
// tests look beyond the title window.
class TitleTest : public ::testing::Test {
 protected:
  TitleTest() { g.Start(); }
  ui::Control& Timer8() { return g.Ui<MainForm>().pocket_start_timer; }
  Game g;
};

TEST_F(TitleTest, FirstStartShowsTheMainScreenWithoutPocketMoney) {
  g.Click(g.Ui<TitleForm>().start);
  EXPECT_EQ(g.S().StartCount, 1);
  EXPECT_EQ(g.S().PocketMoney, 0);
  EXPECT_FALSE(Timer8().Enabled());
  EXPECT_TRUE(g.F(Place::Main).Visible());
  EXPECT_FALSE(g.F(Place::Title).Visible());
}

TEST_F(TitleTest, ALaterStartSwitchesPocketMoneyOn) {
  // Stands for one earlier start, so this click counts as a later one.
  g.S().StartCount = 1;
  g.Click(g.Ui<TitleForm>().start);
  EXPECT_EQ(g.S().PocketMoney, 1);
  EXPECT_TRUE(Timer8().Enabled());
  g.Advance(5000);
  // 1000 more than the 80000 of a fresh save, paid within the five seconds.
  EXPECT_EQ(g.S().Money, 81000);
}

TEST_F(TitleTest, StartCountStopsAtItsBound) {
  // One more start would overflow 16 bits at 32767. The count must stay there while pocket money
  // is still switched on.
  g.S().StartCount = std::numeric_limits<std::int16_t>::max();
  g.Click(g.Ui<TitleForm>().start);
  EXPECT_EQ(g.S().StartCount, std::numeric_limits<std::int16_t>::max());
  EXPECT_EQ(g.S().PocketMoney, 1);
}

TEST_F(TitleTest, EndAndTheCloseRequestEndAtOnceWithoutSavingOrMessage) {
  g.Click(g.Ui<TitleForm>().end);
  EXPECT_TRUE(g.Ended());
  EXPECT_TRUE(g.TakeMessages().empty());
  EXPECT_EQ(g.slot.Writes(), 0);

  // The first game has already ended, so the close request needs a game of its own.
  Game other;
  other.Start();
  other.app.Rt().UserClose(other.F(Place::Title));
  EXPECT_TRUE(other.Ended());
  EXPECT_EQ(other.slot.Writes(), 0);
}

TEST_F(TitleTest, TheHiddenSettingsButtonOpensTheSecretScreenOnly) {
  g.Click(g.Ui<TitleForm>().settings);
  EXPECT_TRUE(g.F(Place::Secret).Visible());
  EXPECT_FALSE(g.F(Place::Title).Visible());
  EXPECT_FALSE(g.F(Place::Main).Visible());
  EXPECT_EQ(g.S().StartCount, 0);
}

TEST_F(TitleTest, TheLightGroupsSwapEveryHalfSecond) {
  const auto expect_colours = [&](ui::Color label1, ui::Color label2) {
    for (int i = 0; i < 20; ++i) {
      EXPECT_EQ(g.Ui<TitleForm>().first_lights[i].ForeColor(), label1) << i;
      EXPECT_EQ(g.Ui<TitleForm>().second_lights[i].ForeColor(), label2) << i;
    }
  };
  expect_colours(ui::kDefaultColor, 0x0025FFFF);
  // One millisecond short of the deadline nothing may change; the next step reaches 500 exactly.
  g.Advance(499);
  expect_colours(ui::kDefaultColor, 0x0025FFFF);
  g.Advance(1);
  // The first group starts in the default colour but from here on alternates between 0x0025FFFF
  // and 0, so the opening state does not come back.
  expect_colours(0x0025FFFF, 0x00000000);
  g.Advance(500);
  expect_colours(0x00000000, 0x0025FFFF);
  g.Advance(500);
  expect_colours(0x0025FFFF, 0x00000000);
}

TEST_F(TitleTest, TheLogoAlternatesRedAndYellowEverySecond) {
  const auto red = [&] { return g.Ui<TitleForm>().logos[0].Visible(); };
  const auto yellow = [&] { return g.Ui<TitleForm>().logos[1].Visible(); };
  EXPECT_TRUE(g.Ui<TitleForm>().shadow.Visible());
  EXPECT_TRUE(red());
  EXPECT_FALSE(yellow());
  g.Advance(1000);
  EXPECT_FALSE(red());
  EXPECT_TRUE(yellow());
  g.Advance(1000);
  EXPECT_TRUE(red());
  EXPECT_FALSE(yellow());
  // A tick that simply flipped each logo would hide both here.
  g.Ui<TitleForm>().logos[1].SetVisible(true);  // both shown: the blink leaves them
  g.Advance(1000);
  EXPECT_TRUE(red());
  EXPECT_TRUE(yellow());
}

}  // namespace
}  // namespace tarnivo::testing
