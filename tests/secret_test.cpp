// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "game/main/main_form.h"
#include "game/secret/secret_form.h"
#include "game/title/title_form.h"
#include "support/harness.h"

namespace tarnivo::testing {
namespace {

// Opens the secret settings as the title screen's off-window 設定 button does.
class SecretSettingsTest : public ::testing::Test {
 protected:
  // The settings are opened from the title, so the main screen is still hidden when a test begins;
  // several tests rely on that.
  void SetUp() override {
    g.Start();
    g.Click(g.Ui<TitleForm>().settings);
  }
  // ＯＦＦ is drawn over ＯＮ: a row reads ＯＦＦ while its ＯＦＦ label is shown.
  std::string Reads(int k) {
    // Both labels can be visible at once, so the order of the two checks matters. "nothing" stands
    // for a row that shows neither.
    if (g.Ui<SecretForm>().off_marks[k].Visible()) return "ＯＦＦ";
    return g.Ui<SecretForm>().on_marks[k].Visible() ? "ＯＮ" : "nothing";
  }
  Game g;
};

// Starts the game without opening the settings, which is why the form is expected to be hidden
// here.
TEST(SecretSettingsFormTest, WindowAndDrawingOrder) {
  Game g;
  g.Start();
  const ui::Form& f = g.F(Place::Secret);

  std::string ideographic;
  for (int i = 0; i < 28; ++i) ideographic += "\u3000";
  EXPECT_EQ(f.Caption(), "シュイィィィィィィィィィィィィィンwwwwシュポwwwww  " + ideographic + " 作者紹介");
  EXPECT_EQ(f.Border(), ui::BorderStyle::Sizable);
  EXPECT_FALSE(f.CloseBox());
  EXPECT_FALSE(f.Centred());
  EXPECT_EQ(f.Left(), 18585);
  EXPECT_EQ(f.Top(), 14790);
  EXPECT_EQ(f.Width(), 4260);
  EXPECT_EQ(f.Height(), 3765);
  EXPECT_FALSE(f.Visible());

  // Later added is drawn on top: each ＯＦＦ label must come after its ＯＮ label.
  auto position = [&f](const ui::Control& control) {
    // The place in the form's list is found by address, not by name; -1 means the control is not
    // on this form.
    int i = 0;
    for (const ui::Control& c : f.Controls()) {
      if (&c == &control) return i;
      ++i;
    }
    return -1;
  };
  SecretForm& secret = g.Ui<SecretForm>();
  for (std::size_t k = 0; k < 3; ++k) {
    const ui::Control& on = secret.on_marks[k];
    const ui::Control& off = secret.off_marks[k];
    EXPECT_LT(position(on), position(off)) << k;
    // With the same corner and at least the same size, a shown ＯＦＦ covers the ＯＮ beneath it
    // completely.
    EXPECT_EQ(on.Left(), off.Left());
    EXPECT_EQ(on.Top(), off.Top());
    EXPECT_GE(off.Width(), on.Width());
    EXPECT_GE(off.Height(), on.Height());
  }

  // The credits lie right of the first visible area and wrap in their narrow column.
  const ui::Control& credits = secret.credits;
  // Starting at or past the form's width, the credits come into view only when the window is
  // widened, which the sizable border allows.
  EXPECT_GE(credits.Left(), f.Width());
  EXPECT_FALSE(credits.Caption().empty());
  EXPECT_DOUBLE_EQ(credits.GetFont().points, 48);
}

struct SwitchCase {
  const char* name;
  int row;  // its switch and marks
  // A pointer to member lets one test body read whichever flag belongs to the row, as g.S().*flag.
  std::int32_t PlayerState::*flag;
};
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class SwitchTest : public SecretSettingsTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchTest, TogglesItsFlagAndItsRowOnly) {
  const SwitchCase& c = GetParam();
  const std::vector<std::string> all_off = {"ＯＦＦ", "ＯＦＦ", "ＯＦＦ"};
  // A lambda, so that the labels are read afresh after each click.
  auto rows = [this] { return std::vector<std::string>{Reads(0), Reads(1), Reads(2)}; };
  EXPECT_EQ(rows(), all_off);

  g.Click(g.Ui<SecretForm>().switches[static_cast<std::size_t>(c.row)]);
  EXPECT_EQ(g.S().*c.flag, 1);
  std::vector<std::string> expected = all_off;
  expected[static_cast<std::size_t>(c.row)] = "ＯＮ";
  EXPECT_EQ(rows(), expected);
  // The row's own flag is known to be 1 here, so a sum of 1 means that the click set no other
  // flag.
  EXPECT_EQ(g.S().InfiniteFever + g.S().PocketMoney + g.S().LimitBreak, 1);

  // The same switch again must undo the first click in both the flag and the labels.
  g.Click(g.Ui<SecretForm>().switches[static_cast<std::size_t>(c.row)]);
  EXPECT_EQ(g.S().*c.flag, 0);
  EXPECT_EQ(rows(), all_off);
  // Switched off, the ＯＮ label is hidden rather than merely covered.
  EXPECT_FALSE(g.Ui<SecretForm>().on_marks[c.row].Visible());
}

INSTANTIATE_TEST_SUITE_P(Switches, SwitchTest,
                         ::testing::Values(SwitchCase{"InfiniteFever", 0, &PlayerState::InfiniteFever},
                                           SwitchCase{"PocketMoney", 1, &PlayerState::PocketMoney},
                                           SwitchCase{"LimitBreak", 2, &PlayerState::LimitBreak}),
                         [](const ::testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.name); });

TEST_F(SecretSettingsTest, PocketMoneySwitchDrivesOnlyTimer8WhileTheMainScreenIsHidden) {
  ASSERT_FALSE(g.F(Place::Main).Visible());
  ui::Control& timer8 = g.Ui<MainForm>().pocket_start_timer;
  ui::Control& timer7 = g.Ui<MainForm>().pocket_chain_timer;
  ui::Control& timer6 = g.Ui<MainForm>().pocket_pay_timer;
  // Noted before the switch is used, so the payment is checked as a difference of 1000 and not
  // against a fixed balance.
  const std::int32_t money = g.S().Money;

  g.Click(g.Ui<SecretForm>().switches[1]);
  EXPECT_TRUE(timer8.Enabled());
  g.Advance(5000);  // the first payment comes 5 seconds after Timer8 starts
  EXPECT_EQ(g.S().Money, money + 1000);
  ASSERT_TRUE(timer6.Enabled());
  ASSERT_TRUE(timer8.Enabled());
  // Whether Timer7 runs after the first payment is left open; its state is only noted, to show
  // that switching off does not change it.
  const bool chain_link = timer7.Enabled();

  // Switching off clears the flag and stops Timer8, while Timer6, already running since the
  // payment, has to go on.
  g.Click(g.Ui<SecretForm>().switches[1]);
  EXPECT_EQ(g.S().PocketMoney, 0);
  EXPECT_FALSE(timer8.Enabled());
  EXPECT_TRUE(timer6.Enabled());  // the switch touches no other timer
  EXPECT_EQ(timer7.Enabled(), chain_link);
}

TEST_F(SecretSettingsTest, BackFromTheTitleScreenOpeningShowsTheMainScreen) {
  EXPECT_TRUE(g.F(Place::Secret).Visible());
  EXPECT_FALSE(g.F(Place::Title).Visible());
  EXPECT_FALSE(g.F(Place::Main).Visible());

  // Back leads to the main screen even though the settings were opened from the title, which stays
  // hidden.
  g.Click(g.Ui<SecretForm>().back);
  EXPECT_FALSE(g.F(Place::Secret).Visible());
  EXPECT_TRUE(g.F(Place::Main).Visible());
  EXPECT_FALSE(g.F(Place::Title).Visible());
  EXPECT_EQ(g.S().StartCount, 0);
  EXPECT_EQ(g.S().PocketMoney, 0);
  // The money switch was never touched, so showing the main screen must not start its timer.
  EXPECT_FALSE(g.Ui<MainForm>().pocket_start_timer.Enabled());
}

TEST_F(SecretSettingsTest, CloseRequestIsIgnoredAndRowsSurviveReopening) {
  g.Click(g.Ui<SecretForm>().switches[2]);
  // A close request, as from the window system, must leave the form open; it is left through its
  // back button instead.
  g.app.Rt().UserClose(g.F(Place::Secret));
  EXPECT_TRUE(g.F(Place::Secret).Visible());

  g.Click(g.Ui<SecretForm>().back);
  // Shown directly, since back leads to the main screen and not to the title with its settings
  // button. The row must still agree with the flag, with no new click to refresh it.
  g.F(Place::Secret).Show();
  EXPECT_EQ(Reads(2), "ＯＮ");
  EXPECT_EQ(g.S().LimitBreak, 1);
}

}  // namespace
}  // namespace tarnivo::testing
