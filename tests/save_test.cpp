// セーブ: the line written, saving mid-spin, and a slot that refuses the write.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/main/main_form.h"
#include "state/save_codec.h"
#include "support/economy_helpers.h"

namespace tarnivo::testing {
namespace {

using Msgs = std::vector<std::string>;
const std::string kFreshLine = "0,80000,0,0,7,0,0,0,0,0,0,0,0,0,100,0,0,0,0,0,0,0,0\r\n";

class SaveTest : public ::testing::Test {
 protected:
  void SetUp() override { InMain(g); }
  Game g;
};

TEST_F(SaveTest, RightAfterTheStartWritesTheFreshLine) {
  g.Click(g.Ui<MainForm>().save);
  EXPECT_EQ(g.slot.Content(), kFreshLine);
  EXPECT_EQ(g.TakeMessages(), Msgs{"セーブしました"});
}

TEST_F(SaveTest, SavingTwiceLeavesTheSecondSaveAlone) {
  g.Click(g.Ui<MainForm>().save);
  g.S().Money = -8000;
  g.Click(g.Ui<MainForm>().save);
  EXPECT_EQ(g.slot.Content(), "0,-8000,0,0,7,0,0,0,0,0,0,0,0,0,100,0,0,0,0,0,0,0,0\r\n");
}

TEST_F(SaveTest, SavingShowsTheLoadButtonAgain) {
  g.slot.SetContent(kFreshLine);
  g.Click(g.Ui<MainForm>().load);
  ASSERT_FALSE(g.Ui<MainForm>().load.Visible());
  g.Click(g.Ui<MainForm>().save);
  EXPECT_TRUE(g.Ui<MainForm>().load.Visible());
}

TEST_F(SaveTest, DuringASpinStoresTheRunningBetWithItsStakeTaken) {
  g.Click(g.Ui<MainForm>().bet);
  g.Click(g.Ui<MainForm>().bet);
  g.Click(g.Ui<MainForm>().start);
  g.Advance(5);
  ASSERT_TRUE(g.Ui<MainForm>().reel_timers[0].Enabled());
  g.Click(g.Ui<MainForm>().save);
  EXPECT_EQ(g.slot.Content(), "0,79800,0,0,7,0,0,0,0,0,0,0,0,2,100,0,0,0,0,0,0,0,0\r\n");
  EXPECT_TRUE(g.Ui<MainForm>().reel_timers[0].Enabled());  // the reels go on
  EXPECT_TRUE(g.Ui<MainForm>().stops[0].Visible());
}

TEST_F(SaveTest, AFailedWriteIsReportedAndTheOldFileKept) {
  g.slot.SetContent(std::string("earlier"));
  g.Ui<MainForm>().load.SetVisible(false);
  g.slot.SetFailWrites(true);
  g.Click(g.Ui<MainForm>().save);
  EXPECT_EQ(g.TakeMessages(), Msgs{"セーブに失敗しました"});
  EXPECT_EQ(g.slot.Content(), "earlier");
  EXPECT_FALSE(g.Ui<MainForm>().load.Visible());
}

}  // namespace
}  // namespace tarnivo::testing
