// ロード: what a save file brings back, and what a bad or missing file leaves alone.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "economy_helpers.h"
#include "game/shop/shop_screen.h"
#include "probe.h"
#include "save_cases.h"
#include "state/save_codec.h"

namespace tarnivo::testing {
namespace {

using Msgs = std::vector<std::string>;

// A file in file order: PurchaseCount, Money, SecretStage, TicTacToeOwned, ReelMax,
// red, blue, yellow, green, purple, aqua, spare, white, BetDirections, BetUnit,
// BetLimitLevel, HowToOwned, PasswordOwned, the five gems.
std::string File(const std::string& values) { return values + "\r\n"; }

class LoadTest : public ::testing::Test {
 protected:
  void SetUp() override { InMain(g); }
  void Load(const std::string& file) {
    if (!g.Shown(1, "Command18")) {  // hidden by an earlier load: the intro shown and hidden again
      g.Click(1, "Command10");
      g.Click(1, "Command10");
    }
    g.slot.SetContent(file);
    g.Click(1, "Command18");
  }
  Game g;
};

TEST_F(LoadTest, WithoutAFileNothingChanges) {
  const PlayerState before = g.S();
  g.Click(1, "Command18");
  EXPECT_EQ(g.TakeMessages(), Msgs{"セーブデータがありません"});
  EXPECT_EQ(g.S(), before);
  EXPECT_TRUE(g.Shown(1, "Command18"));
  EXPECT_FALSE(g.app.Exists(2));
}

TEST_F(LoadTest, ShowsThePlainAmountInTheShopAndGroupedOnTheMainScreen) {
  Load(File("0,80000,0,0,7,0,0,0,0,0,0,0,0,0,100,0,0,0,0,0,0,0,0"));
  EXPECT_EQ(g.TakeMessages(), Msgs{"ロードしました"});
  EXPECT_EQ(g.Caption(2, "Label10"), "$80000");
  EXPECT_EQ(g.Caption(1, "Label5"), "$80,000");
  EXPECT_FALSE(g.Shown(1, "Command18"));
  EXPECT_FALSE(g.F(2).Visible());  // created for the refresh, not shown
}

TEST_F(LoadTest, ACreatedShopReadsTheLoadedReelRangeAndAnOpenOneKeepsItsOwn) {
  Load(File("0,5,0,0,12,0,0,0,0,0,0,0,0,0,100,0,0,0,0,0,0,0,0"));
  EXPECT_EQ(g.Caption(2, "Label14"), "1～12");
  Load(File("0,5,0,0,30,0,0,0,0,0,0,0,0,0,100,0,0,0,0,0,0,0,0"));
  EXPECT_EQ(g.S().ReelMax, 30);
  EXPECT_EQ(g.Caption(2, "Label14"), "1～12");
}

TEST_F(LoadTest, RedAtOneIsForSaleUntickedAndStoredAsZero) {
  g.Click(1, "Command8");
  g.Click(2, "Check1");  // ticked in this run too
  g.Click(2, "Check3");
  g.Click(2, "Command2");
  Load(File("0,80000,0,0,7,1,0,0,0,0,0,0,0,0,100,0,0,0,0,0,0,0,0"));
  EXPECT_EQ(g.S().BgRed, kBgNotOwned);
  EXPECT_EQ(g.S().BgYellow, kBgNotOwned);
  EXPECT_EQ(Probe::TickedCount(g.app.Get<ShopScreen>()), 0);
  for (const char* box : {"Check1", "Check3"}) {
    EXPECT_TRUE(g.Shown(2, box));
    EXPECT_EQ(g.C(2, box).Value(), 0) << box;
  }
  EXPECT_TRUE(g.Shown(2, "Label1"));
  EXPECT_FALSE(g.Shown(2, "Label8", 0));
  EXPECT_FALSE(g.Shown(3, "Command3"));
  g.Click(1, "Command8");
  g.Click(2, "Command1");
  g.TakeMessages();
  EXPECT_EQ(g.S().Money, 80000);  // nothing left ticked to buy
}

TEST_F(LoadTest, OwnedColoursAreSoldOutAndAColourBoughtThisRunButNotInTheFileIsForSaleAgain) {
  g.Click(1, "Command8");
  g.Click(2, "Check2");
  g.Click(2, "Command1");  // blue bought
  g.Click(2, "Command2");
  Load(File("0,80000,0,0,7,0,0,0,2,0,0,0,0,0,100,0,0,0,0,0,0,0,0"));
  EXPECT_TRUE(g.Shown(2, "Label2"));
  EXPECT_TRUE(g.Shown(2, "Check2"));
  EXPECT_FALSE(g.Shown(2, "Label9", 6));
  EXPECT_FALSE(g.Shown(3, "Command5"));
  EXPECT_FALSE(g.Shown(2, "Label4"));  // green owned
  EXPECT_TRUE(g.Shown(2, "Label8", 3));
  EXPECT_TRUE(g.Shown(2, "Label9", 3));
  EXPECT_FALSE(g.Shown(2, "Check4"));
  EXPECT_TRUE(g.Shown(3, "Command7"));
}

TEST_F(LoadTest, ALevelOneFileAfterLevelThreeOnlySetsTheFirstLevelsButtons) {
  g.S().Money = 1000000;
  g.Click(1, "Command8");
  for (const char* b : {"Command8", "Command9", "Command10"}) g.Click(2, b);
  g.Click(2, "Command2");
  ASSERT_TRUE(g.Shown(2, "Command11"));
  Load(File("0,80000,0,0,7,0,0,0,0,0,0,0,0,0,100,1,0,0,0,0,0,0,0"));
  EXPECT_TRUE(g.Shown(2, "Command9"));  // the 300 offer
  EXPECT_FALSE(g.Shown(2, "Command8"));
  EXPECT_TRUE(g.Shown(2, "Command11"));  // the 1000 offer stays
  EXPECT_TRUE(g.Shown(3, "Command11"));  // 200
  EXPECT_TRUE(g.Shown(3, "Command13"));  // 300, from earlier
  EXPECT_TRUE(g.Shown(3, "Command14"));  // 500, from earlier
  EXPECT_FALSE(g.Shown(3, "Command15"));
  EXPECT_EQ(g.S().BetLimitLevel, 1);
}

TEST_F(LoadTest, ALevelBeyondTheLadderChangesNoButton) {
  Load(File("0,80000,0,0,7,0,0,0,0,0,0,0,0,0,100,7,0,0,0,0,0,0,0"));
  EXPECT_TRUE(g.Shown(2, "Command8"));
  EXPECT_FALSE(g.Shown(3, "Command11"));
  EXPECT_EQ(g.S().BetLimitLevel, 7);
}

TEST_F(LoadTest, TheTenthPurchaseInTheFileOffersTheSideGameAndTheEleventhNever) {
  Load(File("10,80000,0,0,7,0,0,0,0,0,0,0,0,0,100,0,0,0,0,0,0,0,0"));
  EXPECT_TRUE(g.Shown(2, "Command12"));
  Load(File("11,80000,0,1,7,0,0,0,0,0,0,0,0,0,100,0,0,0,0,0,0,0,0"));
  EXPECT_FALSE(g.Shown(2, "Command12"));
  EXPECT_TRUE(g.Shown(3, "Command16"));
}

TEST_F(LoadTest, DuringASpinTheLoadedBetReplacesTheRunningOne) {
  g.Click(1, "Command6");  // MAX: eight directions
  g.Click(1, "Command1");
  g.Advance(3);
  Load(File("0,500,0,0,7,0,0,0,0,0,0,0,0,2,100,0,0,0,0,0,0,0,0"));
  EXPECT_EQ(g.S().BetDirections, 2);
  EXPECT_EQ(g.S().Money, 500);
  EXPECT_TRUE(g.C(1, "Timer2").Enabled());
}

// Loaded states over screens that showed something else before: what each branch of
// the load leaves on the shop and the settings screen.
PlayerState Fresh() {
  PlayerState s;
  s.Money = 80000;
  s.ReelMax = 7;
  s.BetUnit = 100;
  return s;
}

TEST_F(LoadTest, AColourUnownedAfterAllSevenWereOwnedOffersThePurchaseAgain) {
  g.S().Money = 1000000;
  g.Click(1, "Command8");
  for (int k = 1; k <= 7; ++k) g.Click(2, "Check" + std::to_string(k));
  g.Click(2, "Command1");
  g.Click(2, "Command2");
  ASSERT_FALSE(g.Shown(2, "Command1"));
  PlayerState file = Fresh();
  for (std::int32_t PlayerState::*code : {&PlayerState::BgRed, &PlayerState::BgBlue, &PlayerState::BgYellow,
                                          &PlayerState::BgGreen, &PlayerState::BgPurple, &PlayerState::BgWhite}) {
    file.*code = kBgOwned;
  }
  Load(EncodeSave(file));  // aqua unowned
  EXPECT_TRUE(g.Shown(2, "Command1"));
  EXPECT_TRUE(g.Shown(2, "Label6"));
  EXPECT_TRUE(g.Shown(2, "Check6"));
  EXPECT_FALSE(g.Shown(2, "Label8", 1));
  EXPECT_FALSE(g.Shown(3, "Command9"));
  EXPECT_FALSE(g.Shown(2, "Check1"));
  EXPECT_TRUE(g.Shown(3, "Command3"));
}

// A code the game never writes is kept, and the load leaves that colour's row alone.
TEST_F(LoadTest, AColourCodeOutsideTheThreeIsKeptAndItsRowLeftAsItWas) {
  g.Click(1, "Command8");
  g.Click(2, "Check1");
  g.Click(2, "Command1");  // red bought
  g.Click(2, "Check2");    // blue ticked
  g.Click(2, "Command2");
  g.TakeMessages();
  const auto shop_before = Snapshot(g.F(2));
  const auto settings_before = Snapshot(g.F(3));
  PlayerState file = Fresh();
  file.Money = g.S().Money;
  file.BgRed = 3;
  file.BgBlue = 3;
  file.PurchaseCount = g.S().PurchaseCount;
  Load(EncodeSave(file));
  EXPECT_EQ(g.S().BgRed, 3);
  EXPECT_EQ(g.S().BgBlue, 3);
  EXPECT_EQ(Probe::TickedCount(g.app.Get<ShopScreen>()), 0);
  auto shop_after = Snapshot(g.F(2));
  shop_after["Label10"] = shop_before.at("Label10");
  EXPECT_EQ(shop_after, shop_before);
  EXPECT_EQ(Snapshot(g.F(3)), settings_before);
  EXPECT_EQ(g.C(2, "Check2").Value(), 1);  // still ticked, but nothing to pay for
  g.TakeMessages();
  g.Click(1, "Command8");
  g.Click(2, "Command1");
  EXPECT_EQ(g.TakeMessages(), Msgs{"購入したい商品にチェックをいれてください"});
}

struct LimitCase {
  const char* name;
  int before;                  // levels bought in this run before the load
  std::int32_t loaded;         // BetLimitLevel in the file
  std::array<bool, 4> offers;  // shop Command8..Command11
  std::array<bool, 5> units;   // settings 100, 200, 300, 500, 1000
};

class LoadedLimitTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(LoadedLimitTest, OffersTheNextLevelAndTheUnitsOwned) {
  const LimitCase& p = GetParam();
  Game g;
  InMain(g);
  g.S().Money = 1000000;
  g.Click(1, "Command8");
  for (int k = 0; k < p.before; ++k) g.Click(2, "Command" + std::to_string(8 + k));
  g.Click(2, "Command2");
  g.TakeMessages();
  PlayerState file = Fresh();
  file.BetLimitLevel = p.loaded;
  g.slot.SetContent(EncodeSave(file));
  g.Click(1, "Command18");
  EXPECT_EQ(g.TakeMessages(), Msgs{"ロードしました"});
  EXPECT_EQ(g.S().BetLimitLevel, p.loaded);
  const char* const offers[] = {"Command8", "Command9", "Command10", "Command11"};
  for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(g.Shown(2, offers[k]), p.offers[k]) << offers[k];
  const char* const units[] = {"Command12", "Command11", "Command13", "Command14", "Command15"};
  for (std::size_t k = 0; k < 5; ++k) EXPECT_EQ(g.Shown(3, units[k]), p.units[k]) << units[k];
}

// Level 0 sets nothing; a level sets its own offer and units and hides the offers below
// it, but the units and offers above it that this run reached stay.
INSTANTIATE_TEST_SUITE_P(
    Levels, LoadedLimitTest,
    ::testing::Values(LimitCase{"ZeroOverTwo", 2, 0, {false, false, true, false}, {true, true, true, false, false}},
                      LimitCase{"OneOverThree", 3, 1, {false, true, false, true}, {true, true, true, true, false}},
                      LimitCase{"TwoOverNone", 0, 2, {false, false, true, false}, {true, true, true, false, false}},
                      LimitCase{"TwoOverOne", 1, 2, {false, false, true, false}, {true, true, true, false, false}},
                      LimitCase{"ThreeOverOne", 1, 3, {false, false, false, true}, {true, true, true, true, false}},
                      LimitCase{"FourOverTwo", 2, 4, {false, false, false, false}, {true, true, true, true, true}}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

// The side game owned hides the shop's offer, then the tenth purchase shows it again.
TEST_F(LoadTest, TheSideGameOwnedAtTheTenthPurchaseEndsWithItsOfferShown) {
  PlayerState file = Fresh();
  file.TicTacToeOwned = 1;
  file.PurchaseCount = 10;
  Load(EncodeSave(file));
  EXPECT_TRUE(g.Shown(2, "Command12"));
  EXPECT_TRUE(g.Shown(3, "Command16"));
}

TEST_F(LoadTest, AFileThatCannotBeReadSaysSoAndChangesNothing) {
  g.S().Money = 1234;
  const PlayerState before = g.S();
  g.slot.SetContent(File(kFreshSave));
  g.slot.SetUnreadable(true);
  g.Click(1, "Command18");
  EXPECT_EQ(g.TakeMessages(), Msgs{"セーブデータを読み込めませんでした"});
  EXPECT_EQ(g.S(), before);
  EXPECT_TRUE(g.Shown(1, "Command18"));
  EXPECT_EQ(g.slot.Writes(), 0);
}

// A refused file changes nothing anywhere: the state, every screen, the file itself.
class RefusedLoadTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(RefusedLoadTest, ChangesNothing) {
  Game g;
  InMain(g);
  g.S().Money = 1000000;
  g.Click(1, "Command8");
  g.Click(2, "Check5");
  g.Click(2, "Command1");  // purple bought
  g.Click(2, "Check6");    // light blue ticked
  g.Click(2, "Command8");  // level 1
  g.Click(2, "Command2");
  g.S().InfiniteFever = 1;
  g.TakeMessages();
  const PlayerState state = g.S();
  const auto main = Snapshot(g.F(1)), shop = Snapshot(g.F(2)), settings = Snapshot(g.F(3));
  g.slot.SetContent(GetParam().file);

  g.Click(1, "Command18");

  EXPECT_EQ(g.TakeMessages(), Msgs{"セーブデータが壊れています"});
  EXPECT_EQ(g.S(), state);
  EXPECT_EQ(Probe::TickedCount(g.app.Get<ShopScreen>()), 1);
  EXPECT_EQ(Snapshot(g.F(1)), main);
  EXPECT_EQ(Snapshot(g.F(2)), shop);
  EXPECT_EQ(Snapshot(g.F(3)), settings);
  EXPECT_EQ(g.slot.Content(), GetParam().file);
  EXPECT_EQ(g.slot.Writes(), 0);
}

INSTANTIATE_TEST_SUITE_P(Malformed, RefusedLoadTest, ::testing::ValuesIn(MalformedSaves()), CaseName);

TEST(LoadRoundTripTest, ASavedGameComesBackWholeInANewRun) {
  Game a;
  InMain(a);
  PlayerState& s = a.S();
  s.Money = 2000000;
  a.Click(1, "Command8");
  for (int k = 1; k <= 7; ++k) a.Click(2, "Check" + std::to_string(k));
  a.Click(2, "Command1");
  a.Click(2, "Command8");
  a.Click(2, "Command9");
  a.Click(2, "Command4");
  a.Click(2, "Command5");
  for (int i = 0; i < 5; ++i) a.Click(2, "Command13");
  a.Click(2, "Command2");
  s.SecretStage = 10;
  s.SpareField = -3;
  s.BetUnit = 300;
  s.RubyLevel = 5;
  s.SapphireLevel = 4;
  s.EmeraldLevel = 3;
  s.SugiliteLevel = 2;
  s.AmethystLevel = 1;
  a.Click(1, "Command5");  // one direction bet
  a.Click(1, "Command12");
  const PlayerState saved = a.S();
  ASSERT_EQ(saved.PurchaseCount, 9);

  Game b;
  InMain(b);
  b.S().LimitBreak = 1;
  b.S().StartCount = 5;
  b.slot.SetContent(a.slot.Content());
  b.Click(1, "Command18");

  PlayerState expected = saved;
  expected.InfiniteFever = b.S().InfiniteFever;
  expected.PocketMoney = b.S().PocketMoney;
  expected.LimitBreak = 1;
  expected.StartCount = 5;
  EXPECT_EQ(b.S(), expected);
  EXPECT_EQ(b.TakeMessages(), Msgs{"ロードしました"});
  // The shop as the player left it in the first run, but for the money label's form.
  for (int k = 1; k <= 7; ++k) {
    EXPECT_FALSE(b.Shown(2, "Label" + std::to_string(k))) << k;
    EXPECT_FALSE(b.Shown(2, "Check" + std::to_string(k))) << k;
    EXPECT_TRUE(b.Shown(2, "Label8", k - 1)) << k;
  }
  EXPECT_FALSE(b.Shown(2, "Command1"));
  for (const char* n : {"Command8", "Command9", "Command11", "Command4", "Command5", "Command12"}) {
    EXPECT_FALSE(b.Shown(2, n)) << n;
  }
  for (const char* n : {"Command10", "Command6", "Command7"}) EXPECT_TRUE(b.Shown(2, n)) << n;
  EXPECT_EQ(b.Caption(2, "Label14"), "1～12");
  EXPECT_EQ(b.Caption(2, "Label10"), "$" + std::to_string(saved.Money));
  // The settings screen offers what was bought.
  for (const char* n : {"Command3", "Command5", "Command6", "Command7", "Command8", "Command9", "Command10",
                        "Command11", "Command13"}) {
    EXPECT_TRUE(b.Shown(3, n)) << n;
  }
  for (const char* n : {"Command14", "Command15", "Command16"}) EXPECT_FALSE(b.Shown(3, n)) << n;
  // What the load does not restore.
  EXPECT_EQ(b.Caption(1, "Label34"), "100");
  EXPECT_FALSE(b.Shown(1, "Text1"));
  EXPECT_FALSE(b.Shown(2, "Label11"));
}

}  // namespace
}  // namespace tarnivo::testing
