// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// ロード: what a save file brings back, and what a bad or missing file leaves alone.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game/main/main_form.h"
#include "game/settings/settings_form.h"
#include "game/shop/shop_form.h"
#include "game/shop/shop_screen.h"
#include "state/save_codec.h"
#include "support/economy_helpers.h"
#include "support/probe.h"
#include "support/save_cases.h"

namespace tarnivo::testing {
namespace {

using Msgs = std::vector<std::string>;

// A file in file order: PurchaseCount, Money, SecretStage, TicTacToeOwned, ReelMax,
// red, blue, yellow, green, purple, aqua, spare, white, BetDirections, BetUnit,
// BetLimitLevel, HowToOwned, PasswordOwned, the five gems.
std::string File(const std::string& values) { return values + "\r\n"; }

// Each test gets a Game of its own, already on the main screen. Tests either click the load button
// themselves, to try a missing or unreadable file, or go through Load, which supplies the file's
// text first.
class LoadTest : public ::testing::Test {
 protected:
  void SetUp() override { InMain(g); }
  void Load(const std::string& file) {
    // A successful load hides the load button, so a second Load in one test would have nothing to
    // click. Showing the intro and hiding it again brings the button back.
    if (!g.Ui<MainForm>().load.Visible()) {  // hidden by an earlier load: the intro shown and hidden again
      g.Click(g.Ui<MainForm>().intro_button);
      g.Click(g.Ui<MainForm>().intro_button);
    }
    // The content has to be in the slot before the click, as the click is what reads it.
    g.slot.SetContent(file);
    g.Click(g.Ui<MainForm>().load);
  }
  Game g;
};

TEST_F(LoadTest, WithoutAFileNothingChanges) {
  // A copy, not a reference, so the comparison after the click covers every field that PlayerState
  // compares.
  const PlayerState before = g.S();
  g.Click(g.Ui<MainForm>().load);
  EXPECT_EQ(g.TakeMessages(), Msgs{"セーブデータがありません"});
  EXPECT_EQ(g.S(), before);
  EXPECT_TRUE(g.Ui<MainForm>().load.Visible());
  // With no file the load ends before its screen refresh, so the shop is not even created. A good
  // file does create it, as the next test shows.
  EXPECT_FALSE(g.app.Exists(Place::Shop));
}

TEST_F(LoadTest, ShowsThePlainAmountInTheShopAndGroupedOnTheMainScreen) {
  Load(File("0,80000,0,0,7,0,0,0,0,0,0,0,0,0,100,0,0,0,0,0,0,0,0"));
  EXPECT_EQ(g.TakeMessages(), Msgs{"ロードしました"});
  // The refresh after a load writes the shop's label without grouping, while the main screen
  // groups thousands. The same 80000 therefore reads two ways, and both forms are pinned here.
  EXPECT_EQ(g.Ui<ShopForm>().money.Caption(), "$80000");
  EXPECT_EQ(g.Ui<MainForm>().money.Caption(), "$80,000");
  EXPECT_FALSE(g.Ui<MainForm>().load.Visible());
  EXPECT_FALSE(g.F(Place::Shop).Visible());  // created for the refresh, not shown
}

// The range label is filled in when the shop is created, not by the load. The first file creates
// the shop at 12; the second sets ReelMax to 30, but the label of the shop that already exists
// still says 12.
TEST_F(LoadTest, ACreatedShopReadsTheLoadedReelRangeAndAnOpenOneKeepsItsOwn) {
  Load(File("0,5,0,0,12,0,0,0,0,0,0,0,0,0,100,0,0,0,0,0,0,0,0"));
  EXPECT_EQ(g.Ui<ShopForm>().reel_range.Caption(), "1～12");
  Load(File("0,5,0,0,30,0,0,0,0,0,0,0,0,0,100,0,0,0,0,0,0,0,0"));
  EXPECT_EQ(g.S().ReelMax, 30);
  EXPECT_EQ(g.Ui<ShopForm>().reel_range.Caption(), "1～12");
}

// A 1 in a colour's field does not come back as a tick. Red is 1 in the file and yellow 0, both
// were ticked in this run, and after the load both are stored as not owned, with no tick left.
TEST_F(LoadTest, RedAtOneIsForSaleUntickedAndStoredAsZero) {
  g.Click(g.Ui<MainForm>().shop);
  g.Click(g.Ui<ShopForm>().ticks[0]);  // ticked in this run too
  g.Click(g.Ui<ShopForm>().ticks[2]);
  g.Click(g.Ui<ShopForm>().leave);
  Load(File("0,80000,0,0,7,1,0,0,0,0,0,0,0,0,100,0,0,0,0,0,0,0,0"));
  EXPECT_EQ(g.S().BgRed, kBgNotOwned);
  EXPECT_EQ(g.S().BgYellow, kBgNotOwned);
  // The screen's own count of ticks is kept apart from the boxes' values, so both are checked: a
  // box cleared without the count, or the reverse, would fail here.
  EXPECT_EQ(Probe::TickedCount(g.app.Get<ShopScreen>()), 0);
  for (ui::Control* box : {&g.Ui<ShopForm>().ticks[0], &g.Ui<ShopForm>().ticks[2]}) {
    EXPECT_TRUE(box->Visible());
    EXPECT_EQ(box->Value(), 0) << box->QualifiedName();
  }
  EXPECT_TRUE(g.Ui<ShopForm>().prices[0].Visible());
  EXPECT_FALSE(g.Ui<ShopForm>().names[0].Visible());
  // The themes on the settings screen run one ahead of the shop's rows: red is row 0 in the shop
  // and themes[1] here.
  EXPECT_FALSE(g.Ui<SettingsForm>().themes[1].Visible());
  g.Click(g.Ui<MainForm>().shop);
  g.Click(g.Ui<ShopForm>().purchase);
  g.TakeMessages();
  EXPECT_EQ(g.S().Money, 80000);  // nothing left ticked to buy
}

// The file wins over the run in both directions. Blue, row 1, was bought but is 0 in the file, so
// its price and tick return and its theme goes. Green, row 3, is 2 in the file, so its name and
// sold-out mark show.
TEST_F(LoadTest, OwnedColoursAreSoldOutAndAColourBoughtThisRunButNotInTheFileIsForSaleAgain) {
  g.Click(g.Ui<MainForm>().shop);
  g.Click(g.Ui<ShopForm>().ticks[1]);
  g.Click(g.Ui<ShopForm>().purchase);  // blue bought
  g.Click(g.Ui<ShopForm>().leave);
  Load(File("0,80000,0,0,7,0,0,0,2,0,0,0,0,0,100,0,0,0,0,0,0,0,0"));
  EXPECT_TRUE(g.Ui<ShopForm>().prices[1].Visible());
  EXPECT_TRUE(g.Ui<ShopForm>().ticks[1].Visible());
  EXPECT_FALSE(g.Ui<ShopForm>().sold_outs[1].Visible());
  EXPECT_FALSE(g.Ui<SettingsForm>().themes[2].Visible());
  EXPECT_FALSE(g.Ui<ShopForm>().prices[3].Visible());  // green owned
  EXPECT_TRUE(g.Ui<ShopForm>().names[3].Visible());
  EXPECT_TRUE(g.Ui<ShopForm>().sold_outs[3].Visible());
  EXPECT_FALSE(g.Ui<ShopForm>().ticks[3].Visible());
  EXPECT_TRUE(g.Ui<SettingsForm>().themes[4].Visible());
}

// Loading level 1 shows the level 2 offer and hides the level 1 offer, but does not undo what
// levels 2 and 3 revealed. The buttons then show more than BetLimitLevel, which is 1, and that
// mismatch is the expected result.
TEST_F(LoadTest, ALevelOneFileAfterLevelThreeOnlySetsTheFirstLevelsButtons) {
  g.S().Money = 1000000;
  g.Click(g.Ui<MainForm>().shop);
  for (std::size_t k = 0; k < 3; ++k) g.Click(g.Ui<ShopForm>().bet_limits[k]);
  g.Click(g.Ui<ShopForm>().leave);
  ASSERT_TRUE(g.Ui<ShopForm>().bet_limits[3].Visible());
  Load(File("0,80000,0,0,7,0,0,0,0,0,0,0,0,0,100,1,0,0,0,0,0,0,0"));
  EXPECT_TRUE(g.Ui<ShopForm>().bet_limits[1].Visible());  // the 300 offer
  EXPECT_FALSE(g.Ui<ShopForm>().bet_limits[0].Visible());
  EXPECT_TRUE(g.Ui<ShopForm>().bet_limits[3].Visible());  // the 1000 offer stays
  EXPECT_TRUE(g.Ui<SettingsForm>().units[1].Visible());   // 200
  EXPECT_TRUE(g.Ui<SettingsForm>().units[2].Visible());   // 300, from earlier
  EXPECT_TRUE(g.Ui<SettingsForm>().units[3].Visible());   // 500, from earlier
  EXPECT_FALSE(g.Ui<SettingsForm>().units[4].Visible());
  EXPECT_EQ(g.S().BetLimitLevel, 1);
}

// A level of 7 matches none of the four levels, so the buttons stay as a new run has them. The
// number itself is stored as read, neither clamped nor refused.
TEST_F(LoadTest, ALevelBeyondTheLadderChangesNoButton) {
  Load(File("0,80000,0,0,7,0,0,0,0,0,0,0,0,0,100,7,0,0,0,0,0,0,0"));
  EXPECT_TRUE(g.Ui<ShopForm>().bet_limits[0].Visible());
  EXPECT_FALSE(g.Ui<SettingsForm>().units[1].Visible());
  EXPECT_EQ(g.S().BetLimitLevel, 7);
}

// The first file leaves the offer showing, so the second has something to hide. The second file
// also has TicTacToeOwned at 1, which is why the settings screen gets its button.
TEST_F(LoadTest, TheTenthPurchaseInTheFileOffersTheSideGameAndTheEleventhNever) {
  Load(File("10,80000,0,0,7,0,0,0,0,0,0,0,0,0,100,0,0,0,0,0,0,0,0"));
  EXPECT_TRUE(g.Ui<ShopForm>().tictactoe.Visible());
  Load(File("11,80000,0,1,7,0,0,0,0,0,0,0,0,0,100,0,0,0,0,0,0,0,0"));
  EXPECT_FALSE(g.Ui<ShopForm>().tictactoe.Visible());
  EXPECT_TRUE(g.Ui<SettingsForm>().tictactoe.Visible());
}

// A load in mid-spin swaps the state but does not stop the reels. The eight directions bet become
// the file's 2, the money is exactly the file's 500 with no stake given back, and the reel timer
// runs on.
TEST_F(LoadTest, DuringASpinTheLoadedBetReplacesTheRunningOne) {
  g.Click(g.Ui<MainForm>().max);  // MAX: eight directions
  g.Click(g.Ui<MainForm>().start);
  g.Advance(3);
  Load(File("0,500,0,0,7,0,0,0,0,0,0,0,0,2,100,0,0,0,0,0,0,0,0"));
  EXPECT_EQ(g.S().BetDirections, 2);
  EXPECT_EQ(g.S().Money, 500);
  EXPECT_TRUE(g.Ui<MainForm>().reel_timers[1].Enabled());
}

// Loaded states over screens that showed something else before: what each branch of
// the load leaves on the shop and the settings screen.
PlayerState Fresh() {
  // Fields not set here keep PlayerState's own defaults, so a test changes only what it is about
  // before encoding the file.
  PlayerState s;
  s.Money = 80000;
  s.ReelMax = 7;
  s.BetUnit = 100;
  return s;
}

TEST_F(LoadTest, AColourUnownedAfterAllSevenWereOwnedOffersThePurchaseAgain) {
  g.S().Money = 1000000;
  g.Click(g.Ui<MainForm>().shop);
  // Buying all seven colours hides the purchase button, which gives the load something to bring
  // back.
  for (ui::Control& box : g.Ui<ShopForm>().ticks) g.Click(box);
  g.Click(g.Ui<ShopForm>().purchase);
  g.Click(g.Ui<ShopForm>().leave);
  ASSERT_FALSE(g.Ui<ShopForm>().purchase.Visible());
  PlayerState file = Fresh();
  // Six of the seven colours are marked owned. Aqua is left out on purpose: it is row 5 in the
  // shop and themes[6] in the settings.
  for (std::int32_t PlayerState::*code : {&PlayerState::BgRed, &PlayerState::BgBlue, &PlayerState::BgYellow,
                                          &PlayerState::BgGreen, &PlayerState::BgPurple, &PlayerState::BgWhite}) {
    file.*code = kBgOwned;
  }
  Load(EncodeSave(file));  // aqua unowned
  EXPECT_TRUE(g.Ui<ShopForm>().purchase.Visible());
  EXPECT_TRUE(g.Ui<ShopForm>().prices[5].Visible());
  EXPECT_TRUE(g.Ui<ShopForm>().ticks[5].Visible());
  EXPECT_FALSE(g.Ui<ShopForm>().names[5].Visible());
  EXPECT_FALSE(g.Ui<SettingsForm>().themes[6].Visible());
  EXPECT_FALSE(g.Ui<ShopForm>().ticks[0].Visible());
  EXPECT_TRUE(g.Ui<SettingsForm>().themes[1].Visible());
}

// A code the game never writes is kept, and the load leaves that colour's row alone.
TEST_F(LoadTest, AColourCodeOutsideTheThreeIsKeptAndItsRowLeftAsItWas) {
  g.Click(g.Ui<MainForm>().shop);
  g.Click(g.Ui<ShopForm>().ticks[0]);
  g.Click(g.Ui<ShopForm>().purchase);  // red bought
  g.Click(g.Ui<ShopForm>().ticks[1]);  // blue ticked
  g.Click(g.Ui<ShopForm>().leave);
  g.TakeMessages();
  const auto shop_before = Snapshot(g.F(Place::Shop));
  const auto settings_before = Snapshot(g.F(Place::Settings));
  PlayerState file = Fresh();
  // Money and the purchase count are carried over from the run, so that the comparison of the
  // screens turns on the colour codes and not on these.
  file.Money = g.S().Money;
  file.BgRed = 3;
  file.BgBlue = 3;
  file.PurchaseCount = g.S().PurchaseCount;
  Load(EncodeSave(file));
  EXPECT_EQ(g.S().BgRed, 3);
  EXPECT_EQ(g.S().BgBlue, 3);
  // The count of ticks is reset although blue's box keeps its mark, since the load does not touch
  // a row whose code it does not know.
  EXPECT_EQ(Probe::TickedCount(g.app.Get<ShopScreen>()), 0);
  auto shop_after = Snapshot(g.F(Place::Shop));
  const std::string money = g.Ui<ShopForm>().money.QualifiedName();
  // The load rewrites the money label in its plain form, so that one entry is taken from the
  // earlier snapshot. Everything else on the shop must match exactly.
  shop_after[money] = shop_before.at(money);
  EXPECT_EQ(shop_after, shop_before);
  EXPECT_EQ(Snapshot(g.F(Place::Settings)), settings_before);
  EXPECT_EQ(g.Ui<ShopForm>().ticks[1].Value(), 1);  // still ticked, but nothing to pay for
  g.TakeMessages();
  g.Click(g.Ui<MainForm>().shop);
  g.Click(g.Ui<ShopForm>().purchase);
  EXPECT_EQ(g.TakeMessages(), Msgs{"購入したい商品にチェックをいれてください"});
}

struct LimitCase {
  // Used as the test's name suffix, so it must be unique within the suite and hold only letters,
  // digits and underscores.
  const char* name;
  int before;                  // levels bought in this run before the load
  std::int32_t loaded;         // BetLimitLevel in the file
  std::array<bool, 4> offers;  // the shop's bet limits, levels 1..4
  std::array<bool, 5> units;   // settings 100, 200, 300, 500, 1000
};

class LoadedLimitTest : public ::testing::TestWithParam<LimitCase> {};

// OneOverThree, traced: buying three levels leaves offer 4 and the units up to 500 showing.
// Loading level 1 then shows offer 2 and hides offer 1, so offers 2 and 4 both show and the units
// are unchanged.
TEST_P(LoadedLimitTest, OffersTheNextLevelAndTheUnitsOwned) {
  const LimitCase& p = GetParam();
  Game g;
  InMain(g);
  g.S().Money = 1000000;
  g.Click(g.Ui<MainForm>().shop);
  // Bought from the lowest level up, the order in which the shop offers them. With before at 0
  // nothing is clicked, but the shop has still been opened ahead of the load.
  for (int k = 0; k < p.before; ++k) g.Click(g.Ui<ShopForm>().bet_limits[static_cast<std::size_t>(k)]);
  g.Click(g.Ui<ShopForm>().leave);
  g.TakeMessages();
  PlayerState file = Fresh();
  file.BetLimitLevel = p.loaded;
  g.slot.SetContent(EncodeSave(file));
  g.Click(g.Ui<MainForm>().load);
  EXPECT_EQ(g.TakeMessages(), Msgs{"ロードしました"});
  EXPECT_EQ(g.S().BetLimitLevel, p.loaded);
  const auto& offers = g.Ui<ShopForm>().bet_limits;
  for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(offers[k].Visible(), p.offers[k]) << offers[k].QualifiedName();
  const auto& units = g.Ui<SettingsForm>().units;
  for (std::size_t k = 0; k < 5; ++k) EXPECT_EQ(units[k].Visible(), p.units[k]) << units[k].QualifiedName();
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
  // Both conditions hold in one file and pull the offer opposite ways. The order of the two steps
  // in the load decides the result, so swapping them would fail this test.
  PlayerState file = Fresh();
  file.TicTacToeOwned = 1;
  file.PurchaseCount = 10;
  Load(EncodeSave(file));
  EXPECT_TRUE(g.Ui<ShopForm>().tictactoe.Visible());
  EXPECT_TRUE(g.Ui<SettingsForm>().tictactoe.Visible());
}

TEST_F(LoadTest, AFileThatCannotBeReadSaysSoAndChangesNothing) {
  g.S().Money = 1234;
  const PlayerState before = g.S();
  // The content is well formed, so the failure can come only from reading it. That is reported
  // apart from a missing file and from a damaged one.
  g.slot.SetContent(File(kFreshSave));
  g.slot.SetUnreadable(true);
  g.Click(g.Ui<MainForm>().load);
  EXPECT_EQ(g.TakeMessages(), Msgs{"セーブデータを読み込めませんでした"});
  EXPECT_EQ(g.S(), before);
  EXPECT_TRUE(g.Ui<MainForm>().load.Visible());
  // Putting content in the slot from a test does not count as a write, so zero means the load
  // itself wrote nothing.
  EXPECT_EQ(g.slot.Writes(), 0);
}

// A refused file changes nothing anywhere: the state, every screen, the file itself.
class RefusedLoadTest : public ::testing::TestWithParam<FileCase> {};

// The run is first moved away from its starting values: a colour owned, another ticked, a bet
// level bought. A refusal that reset anything, or applied the file halfway, would then show up in
// a snapshot.
TEST_P(RefusedLoadTest, ChangesNothing) {
  Game g;
  InMain(g);
  g.S().Money = 1000000;
  g.Click(g.Ui<MainForm>().shop);
  g.Click(g.Ui<ShopForm>().ticks[4]);
  g.Click(g.Ui<ShopForm>().purchase);       // purple bought
  g.Click(g.Ui<ShopForm>().ticks[5]);       // light blue ticked
  g.Click(g.Ui<ShopForm>().bet_limits[0]);  // level 1
  g.Click(g.Ui<ShopForm>().leave);
  // This field is not among those in the file, so it would reveal a state replaced wholesale.
  g.S().InfiniteFever = 1;
  g.TakeMessages();
  const PlayerState state = g.S();
  const auto main = Snapshot(g.F(Place::Main)), shop = Snapshot(g.F(Place::Shop)),
             settings = Snapshot(g.F(Place::Settings));
  g.slot.SetContent(GetParam().file);

  g.Click(g.Ui<MainForm>().load);

  EXPECT_EQ(g.TakeMessages(), Msgs{"セーブデータが壊れています"});
  EXPECT_EQ(g.S(), state);
  // The tick on light blue survives. A load that is accepted clears the count, so 1 shows that the
  // refusal came before that step.
  EXPECT_EQ(Probe::TickedCount(g.app.Get<ShopScreen>()), 1);
  EXPECT_EQ(Snapshot(g.F(Place::Main)), main);
  EXPECT_EQ(Snapshot(g.F(Place::Shop)), shop);
  EXPECT_EQ(Snapshot(g.F(Place::Settings)), settings);
  EXPECT_EQ(g.slot.Content(), GetParam().file);
  EXPECT_EQ(g.slot.Writes(), 0);
}

INSTANTIATE_TEST_SUITE_P(Malformed, RefusedLoadTest, ::testing::ValuesIn(MalformedSaves()), CaseName);

TEST(LoadRoundTripTest, ASavedGameComesBackWholeInANewRun) {
  Game a;
  InMain(a);
  // A reference to the live state, so the values assigned through it further down are what the
  // save writes.
  PlayerState& s = a.S();
  s.Money = 2000000;
  a.Click(a.Ui<MainForm>().shop);
  for (ui::Control& box : a.Ui<ShopForm>().ticks) a.Click(box);
  a.Click(a.Ui<ShopForm>().purchase);
  a.Click(a.Ui<ShopForm>().bet_limits[0]);
  a.Click(a.Ui<ShopForm>().bet_limits[1]);
  a.Click(a.Ui<ShopForm>().hint_buys[0]);
  a.Click(a.Ui<ShopForm>().hint_buys[1]);
  // Five steps take the reel range from 7 to 12, which the second run's shop must show.
  for (int i = 0; i < 5; ++i) a.Click(a.Ui<ShopForm>().reel_plus);
  a.Click(a.Ui<ShopForm>().leave);
  s.SecretStage = 10;
  // A negative value, to see the minus sign through the save and back. The gem levels below all
  // differ, so two fields swapped in the file would be noticed.
  s.SpareField = -3;
  s.BetUnit = 300;
  s.RubyLevel = 5;
  s.SapphireLevel = 4;
  s.EmeraldLevel = 3;
  s.SugiliteLevel = 2;
  s.AmethystLevel = 1;
  a.Click(a.Ui<MainForm>().bet);  // one direction bet
  a.Click(a.Ui<MainForm>().save);
  // Copied after the bet and the save, so it holds the money and bet direction that went into the
  // file.
  const PlayerState saved = a.S();
  // One short of the tenth purchase, at which a load shows the side game's offer. The checks below
  // expect that offer hidden.
  ASSERT_EQ(saved.PurchaseCount, 9);

  Game b;
  InMain(b);
  // Neither field is in the file. They are given values of their own here so that a load which
  // reset them would fail the comparison.
  b.S().LimitBreak = 1;
  b.S().StartCount = 5;
  b.slot.SetContent(a.slot.Content());
  b.Click(b.Ui<MainForm>().load);

  PlayerState expected = saved;
  // Fields outside the file belong to the second run, so their expected values come from b and not
  // from the saved state.
  expected.InfiniteFever = b.S().InfiniteFever;
  expected.PocketMoney = b.S().PocketMoney;
  expected.LimitBreak = 1;
  expected.StartCount = 5;
  EXPECT_EQ(b.S(), expected);
  EXPECT_EQ(b.TakeMessages(), Msgs{"ロードしました"});
  // The shop as the player left it in the first run, but for the money label's form.
  ShopForm& shop = b.Ui<ShopForm>();
  for (std::size_t k = 0; k < ShopForm::kColourRows; ++k) {
    EXPECT_FALSE(shop.prices[k].Visible()) << k;
    EXPECT_FALSE(shop.ticks[k].Visible()) << k;
    EXPECT_TRUE(shop.names[k].Visible()) << k;
  }
  EXPECT_FALSE(shop.purchase.Visible());
  // Level 2 is owned, so offers 1 and 2 are gone and offer 4 is not reached yet; only offer 3
  // shows. Each hint bought trades its buy button for its reveal button.
  for (ui::Control* c : {&shop.bet_limits[0], &shop.bet_limits[1], &shop.bet_limits[3], &shop.hint_buys[0],
                         &shop.hint_buys[1], &shop.tictactoe}) {
    EXPECT_FALSE(c->Visible()) << c->QualifiedName();
  }
  for (ui::Control* c : {&shop.bet_limits[2], &shop.hint_reveals[0], &shop.hint_reveals[1]}) {
    EXPECT_TRUE(c->Visible()) << c->QualifiedName();
  }
  EXPECT_EQ(b.Ui<ShopForm>().reel_range.Caption(), "1～12");
  EXPECT_EQ(b.Ui<ShopForm>().money.Caption(), "$" + std::to_string(saved.Money));
  // The settings screen offers what was bought.
  SettingsForm& settings = b.Ui<SettingsForm>();
  for (std::size_t k = 1; k < settings.themes.size(); ++k) {
    EXPECT_TRUE(settings.themes[k].Visible()) << settings.themes[k].QualifiedName();
  }
  for (ui::Control* c : {&settings.units[1], &settings.units[2]}) EXPECT_TRUE(c->Visible()) << c->QualifiedName();
  for (ui::Control* c : {&settings.units[3], &settings.units[4], &settings.tictactoe}) {
    EXPECT_FALSE(c->Visible()) << c->QualifiedName();
  }
  // What the load does not restore.
  EXPECT_EQ(b.Ui<MainForm>().unit.Caption(), "100");
  // The state holds SecretStage 10 and both hints, but what the player had opened on screen does
  // not come back with them. Likewise the unit label above reads 100 while BetUnit is 300.
  EXPECT_FALSE(b.Ui<MainForm>().code_box.Visible());
  EXPECT_FALSE(b.Ui<ShopForm>().hint_texts[0].Visible());
}

}  // namespace
}  // namespace tarnivo::testing
