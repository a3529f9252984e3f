// The shop: colours, bet limits, reel numbers, the side game and the hints.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy_helpers.h"
#include "game/shop/shop_screen.h"
#include "probe.h"

namespace tarnivo::testing {
namespace {

using Msgs = std::vector<std::string>;

// Each test starts inside the shop with $80,000 and nothing bought. Prices are probed by setting
// Money directly, which leaves the labels as they were until a handler refreshes them.
class ShopTest : public ::testing::Test {
 protected:
  void SetUp() override { OpenShop(g); }
  // This is a click and not a set, so a second call on the same box unticks it.
  void Tick(int check) { g.Click(2, "Check" + std::to_string(check)); }
  // The count is read from the screen object and not from PlayerState, which lets a test compare
  // it with the colour flags.
  std::int32_t Ticked() { return Probe::TickedCount(g.app.Get<ShopScreen>()); }
  // Label5 of the main screen and Label10 of the shop, which always agree.
  void ExpectMoneyShown(const std::string& text) {
    EXPECT_EQ(g.Caption(2, "Label10"), text);
    EXPECT_EQ(g.Caption(1, "Label5"), text);
  }
  Game g;
};

TEST_F(ShopTest, OpensWithTheReelRangeAndTheMoney) {
  EXPECT_TRUE(g.F(2).Visible());
  EXPECT_FALSE(g.F(1).Visible());
  EXPECT_EQ(g.Caption(2, "Label14"), "1～7");
  ExpectMoneyShown("$80,000");
}

// Lengths of the runs of ideographic spaces, which decide where the label wraps.
std::vector<int> IdeographicRuns(const std::string& s) {
  const std::string space = "\u3000";
  std::vector<int> runs;
  // The outer loop jumps to the next run and the inner one counts it while moving i past it, so
  // the next search starts after the run. The step is the byte length of the character, three in
  // UTF-8. Two spaces, a letter and one space give {2, 1}. When a run ends the string, i equals
  // its size, which compare accepts and reports as unequal.
  for (std::size_t i = s.find(space); i != std::string::npos; i = s.find(space, i)) {
    int n = 0;
    for (; s.compare(i, space.size(), space) == 0; i += space.size()) ++n;
    runs.push_back(n);
  }
  return runs;
}

TEST_F(ShopTest, TheWindowAndItsWrappedHelpTexts) {
  const ui::Form& f = g.F(2);
  EXPECT_EQ(f.Caption(), "Shop");
  EXPECT_EQ(f.BackColor(), 0x00004080U);
  EXPECT_EQ(f.Border(), ui::BorderStyle::FixedToolWindow);
  EXPECT_EQ(std::make_tuple(f.Left(), f.Top(), f.Width(), f.Height()), std::make_tuple(5940, 4200, 7755, 7575));
  EXPECT_EQ(IdeographicRuns(g.Caption(2, "Label16")), (std::vector<int>{2, 9, 1}));
  EXPECT_EQ(IdeographicRuns(g.Caption(2, "Label11")), (std::vector<int>{12, 1}));
}

TEST_F(ShopTest, EachSoldOutPairLiesOverItsColoursRow) {
  // Label8(i)/Label9(i) indices do not follow the rows; a wrong index shows the wrong
  // colour as sold out.
  const int sold_out[7] = {0, 6, 4, 3, 2, 1, 5};
  // k counts the rows from 0: for k = 1 the price is Label2, the box is Check2 and the sold-out
  // pair has index 6.
  for (int k = 0; k < 7; ++k) {
    const ui::Control& price = g.C(2, "Label" + std::to_string(k + 1));
    const ui::Control& name = g.C(2, "Label8", sold_out[k]);
    const ui::Control& tag = g.C(2, "Label9", sold_out[k]);
    EXPECT_EQ(name.Top(), price.Top()) << k;
    EXPECT_EQ(tag.Top(), price.Top()) << k;
    EXPECT_EQ(name.BackColor(), price.BackColor()) << k;
    // The box sits 120 below the top of its price label, so moving a row means moving the box with
    // it.
    EXPECT_EQ(g.C(2, "Check" + std::to_string(k + 1)).Top(), price.Top() + 120) << k;
  }
}

TEST_F(ShopTest, TickingAndUntickingLeavesNothingToBuy) {
  Tick(3);
  EXPECT_EQ(g.S().BgYellow, kBgTicked);
  EXPECT_EQ(Ticked(), 1);
  Tick(3);
  EXPECT_EQ(g.S().BgYellow, kBgNotOwned);
  EXPECT_EQ(Ticked(), 0);
  // With the count back at 0 the button only asks for a tick and takes no money.
  g.Click(2, "Command1");
  EXPECT_EQ(g.TakeMessages(), Msgs{"購入したい商品にチェックをいれてください"});
  EXPECT_EQ(g.S().Money, 80000);
}

TEST_F(ShopTest, ExactlyThePriceBuysAllTickedAndShowsBlankZeroDuringTheMessage) {
  // Three colours at 4500 cost 13,500, which is just enough; the test with one less covers the
  // other side of the limit.
  g.S().Money = 3 * 4500;
  Tick(1);
  Tick(2);
  Tick(7);
  std::vector<std::string> shown_during_message;
  // The callback runs while the message is up, so it sees the labels in the middle of the
  // purchase. At that moment a zero balance reads "$" and only afterwards "$0".
  g.platform.on_message = [&](const std::string&) {
    shown_during_message = {g.Caption(1, "Label5"), g.Caption(2, "Label10")};
  };
  g.Click(2, "Command1");
  EXPECT_EQ(g.TakeMessages(), Msgs{"購入を完了しました"});
  EXPECT_EQ(shown_during_message, (Msgs{"$", "$"}));
  ExpectMoneyShown("$0");
  EXPECT_EQ(g.S().Money, 0);
  // The count grows by one for each colour bought, not for each click on the button.
  EXPECT_EQ(g.S().PurchaseCount, 3);
  EXPECT_EQ(Ticked(), 0);
  EXPECT_EQ(g.S().BgRed, kBgOwned);
  EXPECT_EQ(g.S().BgBlue, kBgOwned);
  EXPECT_EQ(g.S().BgWhite, kBgOwned);
  EXPECT_EQ(g.S().BgYellow, kBgNotOwned);
  // Blue's row: sold out in place of the price, no box, its theme on the hidden settings screen.
  EXPECT_FALSE(g.Shown(2, "Label2"));
  EXPECT_TRUE(g.Shown(2, "Label8", 6));
  EXPECT_TRUE(g.Shown(2, "Label9", 6));
  EXPECT_FALSE(g.Shown(2, "Check2"));
  EXPECT_FALSE(g.F(3).Visible());
  EXPECT_TRUE(g.Shown(3, "Command3"));
  EXPECT_TRUE(g.Shown(3, "Command5"));
  EXPECT_TRUE(g.Shown(3, "Command10"));
  EXPECT_FALSE(g.Shown(3, "Command6"));
  EXPECT_TRUE(g.Shown(2, "Command1"));  // colours are left
}

TEST_F(ShopTest, OneBelowThePriceBuysNothingAndKeepsTheTicks) {
  g.S().Money = 3 * 4500 - 1;
  Tick(1);
  Tick(2);
  Tick(7);
  g.Click(2, "Command1");
  EXPECT_EQ(g.TakeMessages(), Msgs{"金額が不足しています"});
  EXPECT_EQ(g.S().Money, 3 * 4500 - 1);
  EXPECT_EQ(g.S().PurchaseCount, 0);
  // A refusal leaves the flag at ticked and the count at 3, so the player can try again without
  // ticking anew.
  EXPECT_EQ(g.S().BgRed, kBgTicked);
  EXPECT_EQ(Ticked(), 3);
  EXPECT_TRUE(g.Shown(2, "Label1"));
  EXPECT_FALSE(g.Shown(3, "Command3"));
}

TEST_F(ShopTest, TheTenthPurchaseByColourOpensTheSideGameAfterTheCompletionMessage) {
  // Seven colours on top of 3 make 10, the count that brings the offer.
  g.S().PurchaseCount = 3;  // the 1000 level and both hints bought
  for (int k = 1; k <= 7; ++k) Tick(k);
  // It starts as true so that the test fails if the completion message never arrives.
  bool offer_shown_during_first = true;
  g.platform.on_message = [&](const std::string& m) {
    // The text is compared because a second message follows, and only the state during the first
    // one matters here.
    if (m == "購入を完了しました") offer_shown_during_first = g.Shown(2, "Command12");
  };
  g.Click(2, "Command1");
  EXPECT_EQ(g.TakeMessages(), (Msgs{"購入を完了しました", "○×ゲームが購入できるようになりました"}));
  EXPECT_FALSE(offer_shown_during_first);
  EXPECT_EQ(g.S().PurchaseCount, 10);
  EXPECT_EQ(g.S().Money, 80000 - 7 * 4500);
  EXPECT_TRUE(g.Shown(2, "Command12"));
  EXPECT_FALSE(g.Shown(2, "Command1"));  // nothing left to colour
}

TEST_F(ShopTest, BetLimitAtExactlyThePriceChangesButtonsPaysTellsThenRaisesTheLevel) {
  g.S().Money = 8000;
  // Holds what is on screen and in the player state while the message is up. By then the buttons
  // have changed and the 8000 are paid, but the level is still 0; it rises to 1 only after the
  // message.
  struct Seen {
    bool next, own, unit;
    std::int32_t money, level;
    std::string label;
  } seen{};
  g.platform.on_message = [&](const std::string&) {
    seen = {g.Shown(2, "Command9"), g.Shown(2, "Command8"), g.Shown(3, "Command11"), g.S().Money,
            g.S().BetLimitLevel,    g.Caption(2, "Label10")};
  };
  g.Click(2, "Command8");
  EXPECT_EQ(g.TakeMessages(), Msgs{"賭けBET1回の上限が200まで増やせるようになりました"});
  EXPECT_TRUE(seen.next);
  EXPECT_FALSE(seen.own);
  EXPECT_TRUE(seen.unit);
  EXPECT_EQ(seen.money, 0);
  EXPECT_EQ(seen.label, "$0");
  EXPECT_EQ(seen.level, 0);
  EXPECT_EQ(g.S().BetLimitLevel, 1);
  // The first level does not count as a purchase.
  EXPECT_EQ(g.S().PurchaseCount, 0);
}

TEST_F(ShopTest, BetLimitOneBelowThePriceIsRefused) {
  g.S().Money = 7999;
  g.Click(2, "Command8");
  EXPECT_EQ(g.TakeMessages(), Msgs{"お金が不足しています"});
  EXPECT_EQ(g.S().BetLimitLevel, 0);
  EXPECT_TRUE(g.Shown(2, "Command8"));
  EXPECT_FALSE(g.Shown(2, "Command9"));
  ExpectMoneyShown("$7,999");
}

TEST_F(ShopTest, TheLadderOffersOneLevelAtATimeAndOnlyTheLastCounts) {
  // The four prices add up to 85,000, so the money reaches exactly 0 with the last level and any
  // wrong price would show.
  g.S().Money = 8000 + 12000 + 20000 + 45000;
  // Starting from 9, the single count of the last level reaches 10, which adds the offer as the
  // fifth message.
  g.S().PurchaseCount = 9;
  const char* buttons[] = {"Command8", "Command9", "Command10", "Command11"};
  // These are the unit buttons on form 3 for 200, 300, 500 and 1000; 100 is missing because it is
  // not sold here.
  const char* units[] = {"Command11", "Command13", "Command14", "Command15"};
  for (int level = 1; level <= 4; ++level) {
    // Before each purchase only the button of the next level may be shown: at level 3 that is
    // Command10, the one with b = 2.
    for (int b = 0; b < 4; ++b) EXPECT_EQ(g.Shown(2, buttons[b]), b == level - 1) << level;
    g.Click(2, buttons[level - 1]);
    EXPECT_EQ(g.S().BetLimitLevel, level);
    EXPECT_TRUE(g.Shown(3, units[level - 1]));
  }
  EXPECT_EQ(g.S().Money, 0);
  for (const char* b : buttons) EXPECT_FALSE(g.Shown(2, b));
  EXPECT_EQ(
      g.TakeMessages(),
      (Msgs{"賭けBET1回の上限が200まで増やせるようになりました", "賭けBET1回の上限が300まで増やせるようになりました",
            "賭けBET1回の上限が500まで増やせるようになりました", "賭けBET1回の上限が1000まで増やせるようになりました",
            "○×ゲームが購入できるようになりました"}));
  EXPECT_EQ(g.S().PurchaseCount, 10);
  EXPECT_TRUE(g.Shown(2, "Command12"));
}

TEST_F(ShopTest, ABoughtLevelsButtonOnlyHidesItself) {
  // Command8 sells level 1, which is already held at level 2. The click must hide the button
  // without charging, telling or bringing out Command9.
  g.S().BetLimitLevel = 2;  // as after a load of a later game
  g.Click(2, "Command8");
  EXPECT_TRUE(g.TakeMessages().empty());
  EXPECT_FALSE(g.Shown(2, "Command8"));
  EXPECT_FALSE(g.Shown(2, "Command9"));
  EXPECT_EQ(g.S().Money, 80000);
}

TEST_F(ShopTest, PlusRaisesTheReelsToNinetyNineAndThenRefusesFree) {
  // The upper number starts at 7, and 92 steps at 100 each bring it to 99 for 9200.
  for (int i = 0; i < 92; ++i) g.Click(2, "Command13");
  EXPECT_EQ(g.S().ReelMax, 99);
  EXPECT_EQ(g.S().Money, 80000 - 9200);
  EXPECT_EQ(g.Caption(2, "Label14"), "1～99");
  EXPECT_TRUE(g.TakeMessages().empty());
  g.Click(2, "Command13");
  EXPECT_EQ(g.TakeMessages(), Msgs{"最大値の上限に達しました。"});
  EXPECT_EQ(g.S().Money, 80000 - 9200);
  EXPECT_EQ(g.S().PurchaseCount, 0);
}

TEST_F(ShopTest, PlusTestsTheMoneyBeforeTheCapAndMissesAReelMaxAboveTheCap) {
  // Both refusals would apply here, too little money and the cap reached, so the message shows
  // which test comes first.
  g.S().Money = 99;
  g.S().ReelMax = 99;
  g.Click(2, "Command13");
  EXPECT_EQ(g.TakeMessages(), Msgs{"お金が不足しています"});
  g.S().Money = 100;
  g.S().ReelMax = 120;  // only an edited save holds this
  g.Click(2, "Command13");
  EXPECT_EQ(g.S().ReelMax, 121);
  EXPECT_EQ(g.S().Money, 0);
}

TEST_F(ShopTest, ResetIsFreeButNeedsTheFeeInHand) {
  g.S().ReelMax = 12;
  // At 99 the click does nothing; at 100 it resets the number to 7, yet the 100 stay with the
  // player.
  g.S().Money = 99;
  g.Click(2, "Command14");
  EXPECT_EQ(g.S().ReelMax, 12);
  g.S().Money = 100;
  g.Click(2, "Command14");
  EXPECT_EQ(g.S().ReelMax, 7);
  EXPECT_EQ(g.S().Money, 100);
  EXPECT_EQ(g.Caption(2, "Label14"), "1～7");
  // The messages are read only at the end, so this covers the refused click as well: neither says
  // anything.
  EXPECT_TRUE(g.TakeMessages().empty());
}

TEST_F(ShopTest, TheSideGameTellsBeforeItTakesTheMoney) {
  g.S().Money = 300000;
  // In play this button appears at the tenth purchase; showing it by hand skips the nine others
  // and leaves PurchaseCount at 0.
  g.C(2, "Command12").SetVisible(true);
  std::string label_during_message;
  g.platform.on_message = [&](const std::string&) { label_during_message = g.Caption(2, "Label10"); };
  g.Click(2, "Command12");
  EXPECT_EQ(g.TakeMessages(), Msgs{"設定画面に○×ゲームが追加されました"});
  EXPECT_EQ(label_during_message, "$80,000");  // the shop showed 80,000 on entry
  EXPECT_EQ(g.S().Money, 0);
  // The count was 0 before the click, so this handler does more than add one.
  EXPECT_EQ(g.S().PurchaseCount, 11);
  EXPECT_EQ(g.S().TicTacToeOwned, 1);
  EXPECT_TRUE(g.Shown(3, "Command16"));
  EXPECT_FALSE(g.Shown(2, "Command12"));
  ExpectMoneyShown("$0");
}

TEST_F(ShopTest, TheSideGameOneBelowThePriceIsRefused) {
  g.S().Money = 299999;
  g.C(2, "Command12").SetVisible(true);
  g.Click(2, "Command12");
  EXPECT_EQ(g.TakeMessages(), Msgs{"お金が不足しています"});
  EXPECT_EQ(g.S().TicTacToeOwned, 0);
  EXPECT_TRUE(g.Shown(2, "Command12"));
}

TEST_F(ShopTest, AHintIsSoldOnCreditWithoutAWord) {
  // The hints have no money test, so the balance goes from 0 to -35,000. The label puts the minus
  // sign after the dollar sign.
  g.S().Money = 0;
  g.Click(2, "Command4");
  EXPECT_TRUE(g.TakeMessages().empty());
  EXPECT_EQ(g.S().Money, -35000);
  EXPECT_EQ(g.S().HowToOwned, 1);
  EXPECT_EQ(g.S().PurchaseCount, 1);
  EXPECT_TRUE(g.Shown(2, "Command6"));
  EXPECT_FALSE(g.Shown(2, "Command4"));
  ExpectMoneyShown("$-35,000");
}

TEST_F(ShopTest, AHintAsTheTenthPurchaseTellsBeforeItsRevealButtonAppears) {
  g.S().PurchaseCount = 9;
  // It starts as true so that a missing message fails the test. The reveal button must still be
  // hidden while the message is up.
  bool reveal_during_message = true;
  g.platform.on_message = [&](const std::string&) { reveal_during_message = g.Shown(2, "Command7"); };
  g.Click(2, "Command5");
  EXPECT_EQ(g.TakeMessages(), Msgs{"○×ゲームが購入できるようになりました"});
  EXPECT_FALSE(reveal_during_message);
  EXPECT_TRUE(g.Shown(2, "Command7"));
  EXPECT_TRUE(g.Shown(2, "Command12"));
  EXPECT_EQ(g.S().PasswordOwned, 1);
  EXPECT_EQ(g.S().Money, 80000 - 45000);
}

TEST_F(ShopTest, RevealButtonsToggleTheirHints) {
  // The two hints cost 35,000 and 45,000, which uses up the starting 80,000 exactly. Each purchase
  // brings out its own reveal button, Command6 and Command7.
  g.Click(2, "Command4");
  g.Click(2, "Command5");
  g.Click(2, "Command6");
  EXPECT_TRUE(g.Shown(2, "Label11"));
  EXPECT_FALSE(g.Shown(2, "Label12"));
  g.Click(2, "Command7");
  EXPECT_TRUE(g.Shown(2, "Label12"));
  EXPECT_EQ(g.Caption(2, "Label12"), "星門→517326");
  // The second click on the same button hides its text again; the other hint has its own button
  // and label.
  g.Click(2, "Command6");
  EXPECT_FALSE(g.Shown(2, "Label11"));
}

TEST_F(ShopTest, LeavingGoesBackToTheMainScreenOrOnToTheSettings) {
  g.Click(2, "Command2");
  EXPECT_TRUE(g.F(1).Visible());
  EXPECT_FALSE(g.F(2).Visible());
  // Command2 has led back to form 1, so the shop is entered again from there before the second way
  // out is tried.
  g.Click(1, "Command8");
  g.Click(2, "Command3");
  EXPECT_TRUE(g.F(3).Visible());
  EXPECT_FALSE(g.F(2).Visible());
  EXPECT_FALSE(g.F(1).Visible());
}

TEST_F(ShopTest, LeavingKeepsTheTicks) {
  Tick(4);
  g.Click(2, "Command2");
  g.Click(1, "Command8");
  EXPECT_EQ(g.C(2, "Check4").Value(), 1);
  EXPECT_EQ(g.S().BgGreen, kBgTicked);
  // Nothing is ticked again here: the purchase works from the tick made before leaving, which
  // needs the flag and the screen's own count to survive together.
  g.Click(2, "Command1");
  EXPECT_EQ(g.S().BgGreen, kBgOwned);
}

// Every shop handler but the boxes' and the two ways out ends by showing the money.
class ShopRefreshTest : public ShopTest, public ::testing::WithParamInterface<const char*> {};

// Money is changed directly, so both labels are stale before the click. The balance stays at 50
// because Command1 finds nothing ticked, Command8, Command13 and Command14 need more money, and
// Command6 only shows a text.
TEST_P(ShopRefreshTest, ShowsMoneyChangedElsewhere) {
  g.C(2, "Command6").SetVisible(true);  // a reveal button, as after buying the how-to
  g.S().Money = 50;                     // too little for anything, changed behind the shop's back
  g.Click(2, GetParam());
  ExpectMoneyShown("$50");
}

// A handler added to this list must leave a balance of 50 unchanged, or the expected text no
// longer fits. A hint's buy button would not do, as it sells on credit.
INSTANTIATE_TEST_SUITE_P(Handlers, ShopRefreshTest,
                         ::testing::Values("Command1", "Command8", "Command13", "Command14", "Command6"));

}  // namespace
}  // namespace tarnivo::testing
