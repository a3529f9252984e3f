// A side window's close box does what its own way back does.
#include <gtest/gtest.h>

#include <vector>

#include "harness.h"

namespace tarnivo::testing {
namespace {

struct WayBack {
  const char* name;
  int form;
  const char* button;  // the window's own way back
  int lands_on;        // the form shown after it
};

class CloseBox : public ::testing::TestWithParam<WayBack> {
 protected:
  // Which forms are shown, from the player's side of the table.
  static std::vector<bool> ShownForms(Game& g) {
    std::vector<bool> shown;
    for (const FormEntry& e : FormTable()) shown.push_back(g.app.Exists(e.number) && g.F(e.number).Visible());
    return shown;
  }
  static void Open(Game& g, int form) {
    g.StartToMain();
    g.F(1).Hide();
    g.F(form).Show();
  }
};

TEST_P(CloseBox, LeavesAsItsWayBackDoes) {
  const WayBack& c = GetParam();
  Game by_button;
  Open(by_button, c.form);
  by_button.Click(c.form, c.button);
  Game by_close;
  Open(by_close, c.form);
  ASSERT_TRUE(by_close.app.Rt().UserClose(by_close.F(c.form)));
  EXPECT_FALSE(by_close.F(c.form).Visible());
  EXPECT_TRUE(by_close.F(c.lands_on).Visible());
  EXPECT_EQ(ShownForms(by_close), ShownForms(by_button));
  EXPECT_EQ(by_close.TakeMessages(), by_button.TakeMessages());
}

INSTANTIATE_TEST_SUITE_P(SideWindows, CloseBox,
                         ::testing::Values(WayBack{"Shop", 2, "Command2", 1}, WayBack{"Settings", 3, "Command1", 1},
                                           WayBack{"TicTacToe", 5, "Command2", 8}, WayBack{"Gems", 9, "Command1", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarnivo::testing
