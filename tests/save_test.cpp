// セーブ: the line written, saving mid-spin, and a slot that refuses the write.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy_helpers.h"
#include "state/save_codec.h"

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
  g.Click(1, "Command12");
  EXPECT_EQ(g.slot.Content(), kFreshLine);
  EXPECT_EQ(g.TakeMessages(), Msgs{"セーブしました"});
}

TEST_F(SaveTest, SavingTwiceLeavesTheSecondSaveAlone) {
  g.Click(1, "Command12");
  // Set straight in the state, without play. The whole content is compared, so a second line
  // appended to the first would fail.
  g.S().Money = -8000;
  g.Click(1, "Command12");
  EXPECT_EQ(g.slot.Content(), "0,-8000,0,0,7,0,0,0,0,0,0,0,0,0,100,0,0,0,0,0,0,0,0\r\n");
}

TEST_F(SaveTest, SavingShowsTheLoadButtonAgain) {
  g.slot.SetContent(kFreshLine);
  // A successful load hides its own button; the assertion below makes sure of that, or the final
  // check would prove nothing.
  g.Click(1, "Command18");
  ASSERT_FALSE(g.Shown(1, "Command18"));
  g.Click(1, "Command12");
  EXPECT_TRUE(g.Shown(1, "Command18"));
}

TEST_F(SaveTest, DuringASpinStoresTheRunningBetWithItsStakeTaken) {
  g.Click(1, "Command5");
  g.Click(1, "Command5");
  g.Click(1, "Command1");
  g.Advance(5);
  ASSERT_TRUE(g.C(1, "Timer1").Enabled());
  g.Click(1, "Command12");
  // Two bets at a unit of 100 take 200 from 80000, which leaves 79800. The 2 in 14th place is the
  // number of directions bet on, stored along with the reduced money.
  EXPECT_EQ(g.slot.Content(), "0,79800,0,0,7,0,0,0,0,0,0,0,0,2,100,0,0,0,0,0,0,0,0\r\n");
  EXPECT_TRUE(g.C(1, "Timer1").Enabled());  // the reels go on
  EXPECT_TRUE(g.Shown(1, "Command2"));
}

TEST_F(SaveTest, AFailedWriteIsReportedAndTheOldFileKept) {
  g.slot.SetContent(std::string("earlier"));
  // Hidden beforehand, because a successful save shows this button again; after the failed write
  // it has to be hidden still.
  g.C(1, "Command18").SetVisible(false);
  g.slot.SetFailWrites(true);
  g.Click(1, "Command12");
  EXPECT_EQ(g.TakeMessages(), Msgs{"セーブに失敗しました"});
  EXPECT_EQ(g.slot.Content(), "earlier");
  EXPECT_FALSE(g.Shown(1, "Command18"));
}

}  // namespace
}  // namespace tarnivo::testing
