/*
 * Drives the window on form 4 through clicks, a close request and simulated time, then reads back
 * its controls, the player state and the timers of form 1. One test inspects the window's text,
 * geometry and drawing order right after a start, while it is still hidden. The others enter it
 * from form 6 through a shared fixture and judge each row by its pair of stacked labels. A
 * parameterised test runs the same on and off cycle for three switches. The rest follow one switch
 * to its timer, the way out to form 1, and what stays set when the form is shown again.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "harness.h"

namespace tarnivo::testing {
namespace {

// Opens the secret settings as the title screen's off-window 設定 button does.
class SecretSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g.Start();
    g.Click(6, "Command3");
  }
  // ＯＦＦ is drawn over ＯＮ: a row reads ＯＦＦ while its ＯＦＦ label is shown.
  std::string Reads(int k) {
    if (g.Shown(4, "Label4", k)) return "ＯＦＦ";
    // The third answer, "nothing", keeps a row with both labels hidden from passing as either
    // state.
    return g.Shown(4, "Label3", k) ? "ＯＮ" : "nothing";
  }
  Game g;
};

TEST(SecretSettingsFormTest, WindowAndDrawingOrder) {
  Game g;
  g.Start();
  const ui::Form& f = g.F(4);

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
  auto position = [&f](const std::string& name, int index) {
    // A control's place in Controls() is its drawing order, so the smaller number lies beneath; -1
    // means not found.
    int i = 0;
    for (const ui::Control& c : f.Controls()) {
      if (c.Name() == name && c.Index() == index) return i;
      ++i;
    }
    return -1;
  };
  for (int k = 0; k < 3; ++k) {
    EXPECT_LT(position("Label3", k), position("Label4", k)) << k;
    const ui::Control& on = f.Get("Label3", k);
    const ui::Control& off = f.Get("Label4", k);
    EXPECT_EQ(on.Left(), off.Left());
    EXPECT_EQ(on.Top(), off.Top());
    // With the same corner and at least the same size, the upper label covers the lower one
    // completely when both are visible.
    EXPECT_GE(off.Width(), on.Width());
    EXPECT_GE(off.Height(), on.Height());
  }

  // The credits lie right of the first visible area and wrap in their narrow column.
  const ui::Control& credits = f.Get("Label2");
  // The window opens 4260 wide, so a control starting at or beyond that is out of view until the
  // player widens the sizable border.
  EXPECT_GE(credits.Left(), f.Width());
  EXPECT_FALSE(credits.Caption().empty());
  EXPECT_DOUBLE_EQ(credits.GetFont().points, 48);
}

// The pointer to member lets one test body read a different PlayerState field for each switch.
struct SwitchCase {
  const char* button;
  int row;
  std::int32_t PlayerState::*flag;
};
// GoogleTest finds this overload by argument type and prints the button name in failures instead
// of raw bytes.
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.button; }

class SwitchTest : public SecretSettingsTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchTest, TogglesItsFlagAndItsRowOnly) {
  const SwitchCase& c = GetParam();
  const std::vector<std::string> all_off = {"ＯＦＦ", "ＯＦＦ", "ＯＦＦ"};
  auto rows = [this] { return std::vector<std::string>{Reads(0), Reads(1), Reads(2)}; };
  EXPECT_EQ(rows(), all_off);

  g.Click(4, c.button);
  EXPECT_EQ(g.S().*c.flag, 1);
  std::vector<std::string> expected = all_off;
  expected[static_cast<std::size_t>(c.row)] = "ＯＮ";
  EXPECT_EQ(rows(), expected);
  // With the clicked flag at 1, a sum of 1 leaves 0 for the other two; a switch that also set a
  // second flag would give 2.
  EXPECT_EQ(g.S().InfiniteFever + g.S().PocketMoney + g.S().LimitBreak, 1);

  g.Click(4, c.button);
  EXPECT_EQ(g.S().*c.flag, 0);
  EXPECT_EQ(rows(), all_off);
  // Switched off, the ＯＮ label is hidden rather than merely covered.
  EXPECT_FALSE(g.Shown(4, "Label3", c.row));
}

INSTANTIATE_TEST_SUITE_P(Switches, SwitchTest,
                         ::testing::Values(SwitchCase{"Command1", 0, &PlayerState::InfiniteFever},
                                           SwitchCase{"Command2", 1, &PlayerState::PocketMoney},
                                           SwitchCase{"Command3", 2, &PlayerState::LimitBreak}),
                         [](const ::testing::TestParamInfo<SwitchCase>& info) {
                           return std::string(info.param.button);
                         });

TEST_F(SecretSettingsTest, PocketMoneySwitchDrivesOnlyTimer8WhileTheMainScreenIsHidden) {
  ASSERT_FALSE(g.F(1).Visible());
  ui::Control& timer8 = g.C(1, "Timer8");
  ui::Control& timer7 = g.C(1, "Timer7");
  ui::Control& timer6 = g.C(1, "Timer6");
  const std::int32_t money = g.S().Money;

  g.Click(4, "Command2");
  EXPECT_TRUE(timer8.Enabled());
  g.Advance(5000);  // the first payment comes 5 seconds after Timer8 starts
  EXPECT_EQ(g.S().Money, money + 1000);
  // Both timers must be running before the second click, or the checks after it would prove
  // nothing.
  ASSERT_TRUE(timer6.Enabled());
  ASSERT_TRUE(timer8.Enabled());
  // Timer7 may be on or off at this moment, so its state is remembered and compared rather than
  // assumed.
  const bool chain_link = timer7.Enabled();

  g.Click(4, "Command2");
  EXPECT_EQ(g.S().PocketMoney, 0);
  EXPECT_FALSE(timer8.Enabled());
  EXPECT_TRUE(timer6.Enabled());  // the switch touches no other timer
  EXPECT_EQ(timer7.Enabled(), chain_link);
}

TEST_F(SecretSettingsTest, BackFromTheTitleScreenOpeningShowsTheMainScreen) {
  EXPECT_TRUE(g.F(4).Visible());
  EXPECT_FALSE(g.F(6).Visible());
  EXPECT_FALSE(g.F(1).Visible());

  g.Click(4, "Command4");
  EXPECT_FALSE(g.F(4).Visible());
  EXPECT_TRUE(g.F(1).Visible());
  EXPECT_FALSE(g.F(6).Visible());
  EXPECT_EQ(g.S().StartCount, 0);
  EXPECT_EQ(g.S().PocketMoney, 0);
  EXPECT_FALSE(g.C(1, "Timer8").Enabled());
}

TEST_F(SecretSettingsTest, CloseRequestIsIgnoredAndRowsSurviveReopening) {
  g.Click(4, "Command3");
  g.app.Rt().UserClose(g.F(4));
  EXPECT_TRUE(g.F(4).Visible());

  g.Click(4, "Command4");
  // The form is shown directly because Command4 leads to form 1 and leaves form 6 hidden.
  g.F(4).Show();
  EXPECT_EQ(Reads(2), "ＯＮ");
  EXPECT_EQ(g.S().LimitBreak, 1);
}

}  // namespace
}  // namespace tarnivo::testing
