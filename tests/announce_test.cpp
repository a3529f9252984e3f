// What a listener is told: the bet, the judged spin, the fever, the payments, in the
// chosen language, each once and at the moment it happens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/hell/hell_form.h"
#include "game/main/main_form.h"
#include "game/main/main_screen.h"
#include "i18n/i18n.h"
#include "support/harness.h"
#include "support/main_fixture.h"

namespace tarnivo::testing {
namespace {

class AnnounceTest : public MainTest {
 protected:
  ~AnnounceTest() override { i18n::SetLanguage("ja"); }
  std::vector<std::string> Take() {
    std::vector<std::string> a;
    a.swap(g.platform.announcements);
    return a;
  }
  using Said = std::vector<std::string>;
};

TEST_F(AnnounceTest, BetMaxAndClearSayTheStakeAndTheMoney) {
  Bet(1);
  EXPECT_EQ(Take(), Said{"1方向に賭け、100、$79,900"});
  g.Click(g.Ui<MainForm>().max);
  EXPECT_EQ(Take(), Said{"8方向に賭け、800、$79,200"});
  g.Click(g.Ui<MainForm>().clear);
  EXPECT_EQ(Take(), Said{"賭けなし、$80,000"});
}

TEST_F(AnnounceTest, OnlyTheLastStopSpeaksAndItSaysRowsResultAndMoney) {
  Bet(1);
  Take();
  g.Click(g.Ui<MainForm>().start);
  ScriptGrid({{{5, 7, 2}, {6, 6, 4}, {6, 7, 7}}});
  g.Advance(1);
  g.Click(g.Ui<MainForm>().stops[0]);
  g.Click(g.Ui<MainForm>().stops[1]);
  EXPECT_TRUE(Take().empty()) << "spoken before the spin was judged";
  g.Click(g.Ui<MainForm>().stops[2]);
  EXPECT_EQ(Take(), Said{"５７２／６６４／６７７、はずれ、$79,900"});
}

TEST_F(AnnounceTest, AWinSaysTheGainAndAJackpotTheFeverWhichEndsAloud) {
  Bet(1);
  Take();
  SpinTo({{{1, 2, 3}, {3, 3, 3}, {2, 1, 4}}});
  EXPECT_EQ(Take(), Said{"１２３／３３３／２１４、当たり!!、+600、$80,500"});
  Bet(1);
  Take();
  SpinTo({{{1, 2, 3}, {7, 7, 7}, {2, 1, 4}}});
  EXPECT_EQ(Take(), Said{"１２３／７７７／２１４、大当たり!!、+700、$81,100、Fever!!!"});
  // A jackpot within the fever starts none.
  g.Advance(10);
  Bet(1);
  Take();
  SpinTo({{{7, 7, 7}, {7, 7, 7}, {7, 7, 7}}});  // the fever draws its own numbers; seven stays seven
  EXPECT_EQ(Take(), Said{"７７７／７７７／７７７、大当たり!!、+700、$81,700"});
  g.Advance(31'000);
  EXPECT_EQ(Take(), Said{"Fever 終了"});
  EXPECT_EQ(g.TakeMessages().back(), "Fever 終了");
}

TEST_F(AnnounceTest, NumbersOfTwoDigitsAreSpokenApart) {
  g.S().ReelMax = 12;
  Bet(1);
  Take();
  SpinTo({{{10, 2, 3}, {4, 12, 6}, {7, 8, 11}}});
  EXPECT_EQ(Take(), Said{"１０ ２ ３／４ １２ ６／７ ８ １１、はずれ、$79,900"});
}

TEST_F(AnnounceTest, TheSpinThatEndsTheRunIsSpokenBeforeItsBox) {
  g.S().Money = -7900;
  Bet(1);
  Take();
  SpinTo(kMissGrid);
  EXPECT_EQ(Take(), Said{"１２３／４５６／２３１、はずれ、$-8,000"});
  EXPECT_TRUE(g.Ended());
}

TEST_F(AnnounceTest, InEnglish) {
  ASSERT_TRUE(i18n::SetLanguage("en"));
  Game en;
  en.StartToMain();
  en.Click(en.Ui<MainForm>().bet);
  EXPECT_EQ(en.platform.announcements, Said{"Lines bet: 1, stake 100, $79,900"});
  en.platform.announcements.clear();
  en.Click(en.Ui<MainForm>().start);
  for (int n : {5, 6, 6, 7, 6, 7, 2, 4, 7}) en.platform.randoms.push_back((n - 0.5) / 7);
  en.Advance(1);
  for (ui::Control& stop : en.Ui<MainForm>().stops) en.Click(stop);
  EXPECT_EQ(en.platform.announcements, Said{"572 / 664 / 677, Miss, $79,900"});
  en.platform.announcements.clear();
  en.Click(en.Ui<MainForm>().bet);
  en.platform.announcements.clear();
  en.Click(en.Ui<MainForm>().start);
  for (int n : {1, 7, 2, 2, 7, 1, 3, 7, 4}) en.platform.randoms.push_back((n - 0.5) / 7);
  en.Advance(1);
  for (ui::Control& stop : en.Ui<MainForm>().stops) en.Click(stop);
  EXPECT_EQ(en.platform.announcements, Said{"123 / 777 / 214, Big win!!, +700, $80,500, Fever!!!"});
}

TEST_F(AnnounceTest, PocketMoneySaysWhatItPaid) {
  M().SwitchPocketMoney(true);
  Take();
  std::vector<std::string> said;
  for (int i = 0; i < 200 && said.empty(); ++i) {
    g.Advance(1000);
    said = Take();
  }
  EXPECT_EQ(said, Said{"お小遣い +1,000、$81,000"});
}

TEST_F(AnnounceTest, TheHellLevelSaysItsReelsAndTheMoneyWhenStopped) {
  g.F(Place::Hell).Show();
  g.Click(g.Ui<HellForm>().start);
  for (int i = 0; i < 12; ++i) g.platform.randoms.push_back((i % 9 + 0.5) / 9);
  g.Advance(1);
  Take();
  g.Click(g.Ui<HellForm>().stop);
  EXPECT_EQ(Take(), Said{"1 2 3 4 5 6 7 8 9 1 2 3、$79,000"});
}

}  // namespace
}  // namespace tarnivo::testing
