// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// The shop: colours, bet limits, reel numbers, the side game and the hints.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/shop/shop_items.h"
#include "game/shop/shop_screen.h"
#include "support/economy_helpers.h"
#include "support/probe.h"
#include "support/roles.h"

namespace tarnivo::testing {
namespace {

using Msgs = std::vector<std::string>;
using shop::kColourPrice;

// Drives the shop through role objects and checks together the player's state, the money labels on
// the shop and main screens, and which buttons show. Tests set money or counters straight in the
// state, click, then read the message queue, which TakeMessages empties. Several hook on_message,
// which runs inside the click while the box is open, to pin the order of a handler's steps. Price
// limits are tried at exactly the price and at one below it. The refresh suite repeats one check
// for five handlers.
class ShopTest : public ::testing::Test {
 protected:
  void SetUp() override { OpenShop(g); }
  std::int32_t Ticked() { return Probe::TickedCount(g.app.Get<ShopScreen>()); }
  // The main screen's money and the shop's, which always agree.
  void ExpectMoneyShown(const std::string& text) {
    EXPECT_EQ(shop.Money().Caption(), text);
    EXPECT_EQ(main.Money().Caption(), text);
  }
  // Must stay above the role objects: members are initialised in declaration order and each of
  // those three is built from the game.
  Game g;
  ShopRoles shop{g};
  MainRoles main{g};
  SettingsRoles settings{g};
};

// The amounts the shop charges, pinned once; every other test takes them from the rules.
TEST(ShopPrices, AreTheGames) {
  EXPECT_EQ(kColourPrice, 4500);
  EXPECT_EQ(shop::kReelPrice, 100);
  EXPECT_EQ(shop::kTicTacToePrice, 300000);
  std::vector<std::int64_t> limits, hints;
  for (const shop::BetLimit& l : shop::kBetLimits) limits.push_back(l.price);
  for (const shop::Hint& h : shop::kHints) hints.push_back(h.price);
  EXPECT_EQ(limits, (std::vector<std::int64_t>{8000, 12000, 20000, 45000}));
  EXPECT_EQ(hints, (std::vector<std::int64_t>{35000, 45000}));
}

TEST_F(ShopTest, OpensWithTheReelRangeAndTheMoney) {
  EXPECT_TRUE(shop.Window().Visible());
  EXPECT_FALSE(main.Window().Visible());
  EXPECT_EQ(shop.ReelRange().Caption(), "1～7");
  ExpectMoneyShown("$80,000");
}

// Lengths of the runs of ideographic spaces, which decide where the label wraps.
std::vector<int> IdeographicRuns(const std::string& s) {
  // U+3000 takes three bytes in UTF-8, so the scan steps by the size of this string and not by
  // one.
  const std::string space = "\u3000";
  std::vector<int> runs;
  // The inner loop leaves i just past the run, where the next search starts. Text with two such
  // spaces, a letter and one more space gives {2, 1}; text without any gives an empty list.
  for (std::size_t i = s.find(space); i != std::string::npos; i = s.find(space, i)) {
    int n = 0;
    for (; s.compare(i, space.size(), space) == 0; i += space.size()) ++n;
    runs.push_back(n);
  }
  return runs;
}

TEST_F(ShopTest, TheWindowAndItsWrappedHelpTexts) {
  const ui::Form& f = shop.Window();
  EXPECT_EQ(f.Caption(), "Shop");
  EXPECT_EQ(f.BackColor(), 0x00004080U);
  EXPECT_EQ(f.Border(), ui::BorderStyle::FixedToolWindow);
  EXPECT_EQ(std::make_tuple(f.Left(), f.Top(), f.Width(), f.Height()), std::make_tuple(5940, 4200, 7755, 7575));
  EXPECT_EQ(IdeographicRuns(shop.ReelHelp().Caption()), (std::vector<int>{2, 9, 1}));
  EXPECT_EQ(IdeographicRuns(shop.HintText(0).Caption()), (std::vector<int>{12, 1}));
}

TEST_F(ShopTest, EachSoldOutPairLiesOverItsColoursRow) {
  // The sold-out pairs' indices do not follow the rows; a wrong index shows the wrong
  // colour as sold out.
  for (int k = 0; k < kColourCount; ++k) {
    const ui::Control& price = shop.ColourPrice(k).Get();
    const ui::Control& name = shop.SoldName(k).Get();
    const ui::Control& tag = shop.SoldOut(k).Get();
    EXPECT_EQ(name.Top(), price.Top()) << k;
    EXPECT_EQ(tag.Top(), price.Top()) << k;
    EXPECT_EQ(name.BackColor(), price.BackColor()) << k;
    EXPECT_EQ(shop.Colour(k).Get().Top(), price.Top() + 120) << k;
  }
}

TEST_F(ShopTest, TickingAndUntickingLeavesNothingToBuy) {
  shop.Colour(kYellow).Click();
  EXPECT_TRUE(shop.Colour(kYellow).Ticked());
  EXPECT_EQ(g.S().BgYellow, kBgTicked);
  EXPECT_EQ(Ticked(), 1);
  shop.Colour(kYellow).Click();
  EXPECT_FALSE(shop.Colour(kYellow).Ticked());
  EXPECT_EQ(g.S().BgYellow, kBgNotOwned);
  EXPECT_EQ(Ticked(), 0);
  shop.BuyColours().Click();
  // With nothing ticked the shop asks the player to tick something first and takes no money.
  EXPECT_EQ(g.TakeMessages(), Msgs{"購入したい商品にチェックをいれてください"});
  EXPECT_EQ(g.S().Money, 80000);
}

TEST_F(ShopTest, ExactlyThePriceBuysAllTickedAndShowsBlankZeroDuringTheMessage) {
  // Three colours at 4,500 cost 13,500, so a shop that asked for more than the price, and not at
  // least the price, would refuse this sale.
  g.S().Money = 3 * kColourPrice;
  for (int colour : {kRed, kBlue, kWhite}) shop.Colour(colour).Click();
  std::vector<std::string> shown_during_message;
  // ShowMessage calls this before the handler goes on, so it sees both labels halfway through the
  // purchase.
  g.platform.on_message = [&](const std::string&) {
    shown_during_message = {main.Money().Caption(), shop.Money().Caption()};
  };
  shop.BuyColours().Click();
  EXPECT_EQ(g.TakeMessages(), Msgs{"購入を完了しました"});
  // While the box is open a balance of zero shows as a bare dollar sign; the digit appears only
  // once the handler has finished.
  EXPECT_EQ(shown_during_message, (Msgs{"$", "$"}));
  ExpectMoneyShown("$0");
  EXPECT_EQ(g.S().Money, 0);
  EXPECT_EQ(g.S().PurchaseCount, 3);
  EXPECT_EQ(Ticked(), 0);
  EXPECT_EQ(g.S().BgRed, kBgOwned);
  EXPECT_EQ(g.S().BgBlue, kBgOwned);
  EXPECT_EQ(g.S().BgWhite, kBgOwned);
  EXPECT_EQ(g.S().BgYellow, kBgNotOwned);
  // Blue's row: sold out in place of the price, no box, its theme on the hidden settings screen.
  EXPECT_FALSE(shop.ColourPrice(kBlue).Shown());
  EXPECT_TRUE(shop.SoldName(kBlue).Shown());
  EXPECT_TRUE(shop.SoldOut(kBlue).Shown());
  EXPECT_FALSE(shop.Colour(kBlue).Shown());
  EXPECT_FALSE(settings.Window().Visible());
  EXPECT_TRUE(settings.Theme(kRed).Shown());
  EXPECT_TRUE(settings.Theme(kBlue).Shown());
  EXPECT_TRUE(settings.Theme(kWhite).Shown());
  EXPECT_FALSE(settings.Theme(kYellow).Shown());
  EXPECT_TRUE(shop.BuyColours().Shown());  // colours are left
}

TEST_F(ShopTest, OneBelowThePriceBuysNothingAndKeepsTheTicks) {
  // 13,499 in hand would pay for two colours, yet the whole batch is refused and the ticks stay
  // for another try.
  g.S().Money = 3 * kColourPrice - 1;
  for (int colour : {kRed, kBlue, kWhite}) shop.Colour(colour).Click();
  shop.BuyColours().Click();
  EXPECT_EQ(g.TakeMessages(), Msgs{"金額が不足しています"});
  EXPECT_EQ(g.S().Money, 3 * kColourPrice - 1);
  EXPECT_EQ(g.S().PurchaseCount, 0);
  EXPECT_EQ(g.S().BgRed, kBgTicked);
  EXPECT_TRUE(shop.Colour(kRed).Ticked());
  EXPECT_EQ(Ticked(), 3);
  EXPECT_TRUE(shop.ColourPrice(kRed).Shown());
  EXPECT_FALSE(settings.Theme(kRed).Shown());
}

TEST_F(ShopTest, TheTenthPurchaseByColourOpensTheSideGameAfterTheCompletionMessage) {
  g.S().PurchaseCount = 3;  // the 1000 level and both hints bought
  for (int colour = 0; colour < kColourCount; ++colour) shop.Colour(colour).Click();
  // Starts as true so that the test fails if the callback never runs.
  bool offer_shown_during_first = true;
  g.platform.on_message = [&](const std::string& m) {
    // The hook also runs for the second message, which would overwrite the sample, so only the
    // completion message is taken.
    if (m == "購入を完了しました") offer_shown_during_first = shop.TicTacToe().Shown();
  };
  shop.BuyColours().Click();
  EXPECT_EQ(g.TakeMessages(), (Msgs{"購入を完了しました", "○×ゲームが購入できるようになりました"}));
  EXPECT_FALSE(offer_shown_during_first);
  // 3 + 7 colours = 10, the count that brings the offer. The seven cost 31,500 and leave 48,500.
  EXPECT_EQ(g.S().PurchaseCount, 10);
  EXPECT_EQ(g.S().Money, 80000 - 7 * kColourPrice);
  EXPECT_TRUE(shop.TicTacToe().Shown());
  EXPECT_FALSE(shop.BuyColours().Shown());  // nothing left to colour
}

TEST_F(ShopTest, BetLimitAtExactlyThePriceChangesButtonsPaysTellsThenRaisesTheLevel) {
  g.S().Money = shop::kBetLimits[0].price;
  struct AtTheMessage {
    bool next, own, unit;
    std::int32_t money, level;
    std::string label;
  } seen{};
  // Copies the state seen while the box is open. By then the buttons have changed and the money is
  // gone, but the level is still 0; it rises to 1 only after the box closes.
  g.platform.on_message = [&](const std::string&) {
    seen = {shop.BetLimit(2).Shown(), shop.BetLimit(1).Shown(), settings.Unit(1).Shown(), g.S().Money,
            g.S().BetLimitLevel,      shop.Money().Caption()};
  };
  shop.BetLimit(1).Click();
  EXPECT_EQ(g.TakeMessages(), Msgs{"賭けBET1回の上限が200まで増やせるようになりました"});
  EXPECT_TRUE(seen.next);
  EXPECT_FALSE(seen.own);
  EXPECT_TRUE(seen.unit);
  EXPECT_EQ(seen.money, 0);
  EXPECT_EQ(seen.label, "$0");
  EXPECT_EQ(seen.level, 0);
  EXPECT_EQ(g.S().BetLimitLevel, 1);
  // The first level does not count as a purchase; the ladder test shows that the last one does.
  EXPECT_EQ(g.S().PurchaseCount, 0);
}

TEST_F(ShopTest, BetLimitOneBelowThePriceIsRefused) {
  g.S().Money = static_cast<std::int32_t>(shop::kBetLimits[0].price - 1);
  shop.BetLimit(1).Click();
  EXPECT_EQ(g.TakeMessages(), Msgs{"お金が不足しています"});
  EXPECT_EQ(g.S().BetLimitLevel, 0);
  EXPECT_TRUE(shop.BetLimit(1).Shown());
  EXPECT_FALSE(shop.BetLimit(2).Shown());
  ExpectMoneyShown("$7,999");
}

TEST_F(ShopTest, TheLadderOffersOneLevelAtATimeAndOnlyTheLastCounts) {
  g.S().Money = 0;
  // The four prices add up to 85,000, so ending at 0 shows that the whole ladder was charged, no
  // more and no less.
  for (const shop::BetLimit& l : shop::kBetLimits) g.S().Money += static_cast<std::int32_t>(l.price);
  // If each level counted, the total would end at 13. It must end at 10, with the offer message
  // after the four level messages.
  g.S().PurchaseCount = 9;
  for (int level = 1; level <= 4; ++level) {
    for (int b = 1; b <= 4; ++b) EXPECT_EQ(shop.BetLimit(b).Shown(), b == level) << level;
    shop.BetLimit(level).Click();
    EXPECT_EQ(g.S().BetLimitLevel, level);
    EXPECT_TRUE(settings.Unit(level).Shown());
  }
  EXPECT_EQ(g.S().Money, 0);
  for (int b = 1; b <= 4; ++b) EXPECT_FALSE(shop.BetLimit(b).Shown());
  EXPECT_EQ(
      g.TakeMessages(),
      (Msgs{"賭けBET1回の上限が200まで増やせるようになりました", "賭けBET1回の上限が300まで増やせるようになりました",
            "賭けBET1回の上限が500まで増やせるようになりました", "賭けBET1回の上限が1000まで増やせるようになりました",
            "○×ゲームが購入できるようになりました"}));
  EXPECT_EQ(g.S().PurchaseCount, 10);
  EXPECT_TRUE(shop.TicTacToe().Shown());
}

TEST_F(ShopTest, ABoughtLevelsButtonOnlyHidesItself) {
  g.S().BetLimitLevel = 2;  // as after a load of a later game
  // Level 1 is below the level held, so the click charges nothing, says nothing and does not bring
  // up the button for level 2.
  shop.BetLimit(1).Click();
  EXPECT_TRUE(g.TakeMessages().empty());
  EXPECT_FALSE(shop.BetLimit(1).Shown());
  EXPECT_FALSE(shop.BetLimit(2).Shown());
  EXPECT_EQ(g.S().Money, 80000);
}

TEST_F(ShopTest, PlusRaisesTheReelsToNinetyNineAndThenRefusesFree) {
  // From 7, 92 steps of 100 each reach 99 and cost 9,200, leaving 70,800.
  for (int i = 0; i < 92; ++i) shop.ReelPlus().Click();
  EXPECT_EQ(g.S().ReelMax, 99);
  EXPECT_EQ(g.S().Money, 80000 - 92 * shop::kReelPrice);
  EXPECT_EQ(shop.ReelRange().Caption(), "1～99");
  EXPECT_TRUE(g.TakeMessages().empty());
  // The money suffices here, so this refusal comes from the cap and costs nothing.
  shop.ReelPlus().Click();
  EXPECT_EQ(g.TakeMessages(), Msgs{"最大値の上限に達しました。"});
  EXPECT_EQ(g.S().Money, 80000 - 92 * shop::kReelPrice);
  EXPECT_EQ(g.S().PurchaseCount, 0);
}

TEST_F(ShopTest, PlusTestsTheMoneyBeforeTheCapAndMissesAReelMaxAboveTheCap) {
  g.S().Money = shop::kReelPrice - 1;
  g.S().ReelMax = 99;
  shop.ReelPlus().Click();
  // Both refusals apply, with 99 in hand and 99 on the reels. The money message wins, so the money
  // test has to stay ahead of the cap test.
  EXPECT_EQ(g.TakeMessages(), Msgs{"お金が不足しています"});
  g.S().Money = shop::kReelPrice;
  g.S().ReelMax = 120;  // only an edited save holds this
  shop.ReelPlus().Click();
  EXPECT_EQ(g.S().ReelMax, 121);
  EXPECT_EQ(g.S().Money, 0);
}

TEST_F(ShopTest, ResetIsFreeButNeedsTheFeeInHand) {
  g.S().ReelMax = 12;
  g.S().Money = shop::kReelPrice - 1;
  shop.ReelReset().Click();
  EXPECT_EQ(g.S().ReelMax, 12);
  g.S().Money = shop::kReelPrice;
  shop.ReelReset().Click();
  EXPECT_EQ(g.S().ReelMax, 7);
  // The fee is a threshold and is not taken: 100 before and 100 after.
  EXPECT_EQ(g.S().Money, shop::kReelPrice);
  EXPECT_EQ(shop.ReelRange().Caption(), "1～7");
  // The queue was not emptied after the refusal above, so this covers both clicks: neither says a
  // word.
  EXPECT_TRUE(g.TakeMessages().empty());
}

TEST_F(ShopTest, TheSideGameTellsBeforeItTakesTheMoney) {
  g.S().Money = shop::kTicTacToePrice;
  shop.TicTacToe().Get().SetVisible(true);
  std::string label_during_message;
  g.platform.on_message = [&](const std::string&) { label_during_message = shop.Money().Caption(); };
  shop.TicTacToe().Click();
  EXPECT_EQ(g.TakeMessages(), Msgs{"設定画面に○×ゲームが追加されました"});
  EXPECT_EQ(label_during_message, "$80,000");  // the shop showed 80,000 on entry
  EXPECT_EQ(g.S().Money, 0);
  // The count goes from 0 to 11, not to 1, and so ends past the ten that triggers the offer.
  EXPECT_EQ(g.S().PurchaseCount, 11);
  EXPECT_EQ(g.S().TicTacToeOwned, 1);
  EXPECT_TRUE(settings.TicTacToe().Shown());
  EXPECT_FALSE(shop.TicTacToe().Shown());
  ExpectMoneyShown("$0");
}

TEST_F(ShopTest, TheSideGameOneBelowThePriceIsRefused) {
  g.S().Money = shop::kTicTacToePrice - 1;
  shop.TicTacToe().Get().SetVisible(true);
  shop.TicTacToe().Click();
  EXPECT_EQ(g.TakeMessages(), Msgs{"お金が不足しています"});
  EXPECT_EQ(g.S().TicTacToeOwned, 0);
  EXPECT_TRUE(shop.TicTacToe().Shown());
}

TEST_F(ShopTest, AHintIsSoldOnCreditWithoutAWord) {
  g.S().Money = 0;
  // A hint has no money check, unlike the other goods: from 0 the balance drops to -35,000.
  shop.HintBuy(0).Click();
  EXPECT_TRUE(g.TakeMessages().empty());
  EXPECT_EQ(g.S().Money, -shop::kHints[0].price);
  EXPECT_EQ(g.S().HowToOwned, 1);
  EXPECT_EQ(g.S().PurchaseCount, 1);
  EXPECT_TRUE(shop.HintReveal(0).Shown());
  EXPECT_FALSE(shop.HintBuy(0).Shown());
  ExpectMoneyShown("$-35,000");
}

TEST_F(ShopTest, AHintAsTheTenthPurchaseTellsBeforeItsRevealButtonAppears) {
  g.S().PurchaseCount = 9;
  // True at first, so a message that never came would fail the test.
  bool reveal_during_message = true;
  g.platform.on_message = [&](const std::string&) { reveal_during_message = shop.HintReveal(1).Shown(); };
  shop.HintBuy(1).Click();
  EXPECT_EQ(g.TakeMessages(), Msgs{"○×ゲームが購入できるようになりました"});
  EXPECT_FALSE(reveal_during_message);
  EXPECT_TRUE(shop.HintReveal(1).Shown());
  EXPECT_TRUE(shop.TicTacToe().Shown());
  EXPECT_EQ(g.S().PasswordOwned, 1);
  EXPECT_EQ(g.S().Money, 80000 - shop::kHints[1].price);
}

TEST_F(ShopTest, RevealButtonsToggleTheirHints) {
  shop.HintBuy(0).Click();
  shop.HintBuy(1).Click();
  shop.HintReveal(0).Click();
  EXPECT_TRUE(shop.HintText(0).Shown());
  EXPECT_FALSE(shop.HintText(1).Shown());
  shop.HintReveal(1).Click();
  EXPECT_TRUE(shop.HintText(1).Shown());
  EXPECT_EQ(shop.HintText(1).Caption(), "星門→517326");
  // A second click on the same button hides the text again; each hint has its own switch.
  shop.HintReveal(0).Click();
  EXPECT_FALSE(shop.HintText(0).Shown());
}

TEST_F(ShopTest, LeavingGoesBackToTheMainScreenOrOnToTheSettings) {
  shop.Leave().Click();
  EXPECT_TRUE(main.Window().Visible());
  EXPECT_FALSE(shop.Window().Visible());
  main.Shop().Click();
  shop.Settings().Click();
  EXPECT_TRUE(settings.Window().Visible());
  EXPECT_FALSE(shop.Window().Visible());
  EXPECT_FALSE(main.Window().Visible());
}

TEST_F(ShopTest, LeavingKeepsTheTicks) {
  shop.Colour(kGreen).Click();
  shop.Leave().Click();
  main.Shop().Click();
  EXPECT_TRUE(shop.Colour(kGreen).Ticked());
  EXPECT_EQ(g.S().BgGreen, kBgTicked);
  // The kept tick must still count as a choice and not just as a mark in the box, so buying right
  // after the return has to succeed.
  shop.BuyColours().Click();
  EXPECT_EQ(g.S().BgGreen, kBgOwned);
}

// Every shop handler but the boxes' and the two ways out ends by showing the money.
struct Handler {
  const char* name;
  // A function and not a button, because the parameters are built before a fixture has made its
  // game.
  std::function<Seen(const ShopRoles&)> button;
};
class ShopRefreshTest : public ShopTest, public ::testing::WithParamInterface<Handler> {};

TEST_P(ShopRefreshTest, ShowsMoneyChangedElsewhere) {
  shop.HintReveal(0).Get().SetVisible(true);  // as after buying the how-to
  g.S().Money = 50;                           // too little for anything, changed behind the shop's back
  // Whatever the handler does, 50 must survive: the lowest price is 100, the reset is free and
  // nothing is ticked. The labels stood at $80,000 on entry, so only a repaint can give $50. A
  // hint purchase would not fit here, since it sells on credit.
  GetParam().button(shop).Click();
  ExpectMoneyShown("$50");
}

INSTANTIATE_TEST_SUITE_P(Handlers, ShopRefreshTest,
                         ::testing::Values(Handler{"BuyColours", [](const ShopRoles& s) { return s.BuyColours(); }},
                                           Handler{"BetLimit", [](const ShopRoles& s) { return s.BetLimit(1); }},
                                           Handler{"ReelPlus", [](const ShopRoles& s) { return s.ReelPlus(); }},
                                           Handler{"ReelReset", [](const ShopRoles& s) { return s.ReelReset(); }},
                                           Handler{"HintReveal", [](const ShopRoles& s) { return s.HintReveal(0); }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarnivo::testing
