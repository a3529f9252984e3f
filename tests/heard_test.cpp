// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// What a listener hears beyond the reels: with each control what a sighted player reads
// beside it, and after each act of the shop, the settings, the exploration and the intro
// what changed; the hidden command is reached from the keyboard alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/settings/settings_form.h"
#include "game/shop/shop_form.h"
#include "game/tictactoe/tictactoe_form.h"
#include "i18n/i18n.h"
#include "support/economy_helpers.h"
#include "support/harness.h"
#include "support/roles.h"
#include "ui/keys.h"

namespace tarnivo::testing {
namespace {

using Said = std::vector<std::string>;

class HeardTest : public ::testing::Test {
 protected:
  Said Take() {
    Said a;
    a.swap(g.platform.announcements);
    return a;
  }
  Game g;
  ShopRoles shop{g};
  MainRoles main{g};
  SettingsRoles settings{g};
  GemsRoles gems{g};
};

TEST_F(HeardTest, ShopControlsCarryTheirPriceAndRange) {
  OpenShop(g);
  EXPECT_EQ(shop.Colour(kRed).Get().Description(), "背景（赤）…$4500");
  EXPECT_EQ(shop.ReelPlus().Get().Description(), "スロットの目増($100)、1～7");
  EXPECT_EQ(shop.ReelReset().Get().Description(), "1～7");
  // Sold out: the price is gone from the row and from what the box says.
  g.S().Money = 10000;
  shop.Colour(kRed).Click();
  shop.BuyColours().Click();
  EXPECT_EQ(shop.Colour(kRed).Get().Description(), "");
}

TEST_F(HeardTest, APurchaseIsHeardWithTheMoneyLeftAfterItsBox) {
  OpenShop(g);
  Take();
  shop.Colour(kBlue).Click();
  shop.BuyColours().Click();
  EXPECT_EQ(g.TakeMessages(), Said{"購入を完了しました"});
  EXPECT_EQ(Take(), Said{"所持金 $75,500"});
  shop.BetLimit(1).Click();
  g.TakeMessages();
  EXPECT_EQ(Take(), Said{"所持金 $67,500"});
  // A refused purchase changes nothing and says only its box.
  g.S().Money = 10;
  shop.BetLimit(2).Click();
  EXPECT_EQ(Take(), Said{});
}

TEST_F(HeardTest, ReelNumbersAndHintsAreHeard) {
  OpenShop(g);
  Take();
  shop.ReelPlus().Click();
  EXPECT_EQ(Take(), Said{"スロットの目 1～8、$79,900"});
  shop.ReelReset().Click();
  EXPECT_EQ(Take(), Said{"スロットの目 1～7、$79,900"});
  shop.HintBuy(0).Click();
  EXPECT_EQ(Take(), Said{"隠しコマンド出現方法を購入、所持金 $44,900"});
  // The hint is read without the padding that lays it out, its digits as a speech engine
  // says them; hiding it again says nothing.
  shop.HintReveal(0).Click();
  EXPECT_EQ(Take(), Said{"隠しコマンド入力欄出現方法 クリック MAX×3→Tarnivoロゴ→BET●印3→6→1→8→4→7→2→5"});
  shop.HintReveal(0).Click();
  EXPECT_EQ(Take(), Said{});
}

TEST_F(HeardTest, TheSettingsSayTheChoiceAndItsMarkIsHeardOnItsButton) {
  InMain(g);
  g.S().BetLimitLevel = 1;
  main.Settings().Click();
  g.app.Rt().Run([&] { settings.Unit(1).Get().SetVisible(true); });  // the 200 unit, as the shop offers it
  Take();
  EXPECT_EQ(settings.Unit(0).Get().Description(), "SET");
  EXPECT_EQ(settings.Unit(1).Get().Description(), "");
  settings.Unit(1).Click();
  EXPECT_EQ(Take(), Said{"1BETあたり：200"});
  EXPECT_EQ(settings.Unit(0).Get().Description(), "");
  EXPECT_EQ(settings.Unit(1).Get().Description(), "SET");
  g.Click(g.Ui<SettingsForm>().themes[0]);  // 黒, always there
  EXPECT_EQ(Take(), Said{"背景色：黒"});
}

TEST_F(HeardTest, SearchAndPolishSayTheGemItsStageItsPolishAndThePoints) {
  InMain(g);
  main.Travel().Click();
  Take();
  g.platform.randoms.push_back(0.095);  // search number 10: the ruby's stone
  gems.Search().Click();
  EXPECT_EQ(g.TakeMessages(), Said{"石ころを見つけた！"});
  EXPECT_EQ(Take(), Said{"ルビー、石ころ、研磨度 0/10、790pt"});
  EXPECT_EQ(gems.Polish(0).Get().Description(), "石ころ");
  gems.Polish(0).Click();
  g.TakeMessages();
  EXPECT_EQ(Take(), Said{"ルビー、石ころ、研磨度 1/10、770pt"});
  // Nothing found: the points left.
  g.platform.randoms.push_back(0.005);  // search number 1
  gems.Search().Click();
  EXPECT_EQ(Take(), Said{"760pt"});
}

TEST_F(HeardTest, TheIntroIsReadAsItIsShown) {
  InMain(g);
  Take();
  main.IntroButton().Click();
  const Said said = Take();
  ASSERT_EQ(said.size(), 1U);
  EXPECT_EQ(said[0].rfind("「ＢＥＴ」を押すと、 最大8方向へ賭けることができます。 「ＭＡＸ」", 0), 0U) << said[0];
  EXPECT_EQ(said[0].find("\u3000"), std::string::npos);
  main.IntroButton().Click();
  EXPECT_EQ(Take(), Said{});
}

TEST_F(HeardTest, ABoardCellIsHeardWithTheTurnAsItIsNow) {
  InMain(g);
  g.F(Place::TicTacToe).Show();
  TicTacToeForm& board = g.Ui<TicTacToeForm>();
  ui::Control& left = board.cells[3];
  g.Click(board.cells[0]);
  EXPECT_EQ(left.Description(), "の順番です");
  g.Click(left);
  EXPECT_EQ(left.SpokenName(), "マス（左）、×");
  EXPECT_EQ(left.Description(), "の順番です");
  g.Click(board.clear);  // 消去: no turn to tell
  EXPECT_EQ(left.Description(), "");
}

// MAX three times, the title, the markers 3, 6, 1, 8, 4, 7, 2, 5: all by Tab and Space.
TEST_F(HeardTest, TheHiddenCommandIsEnteredByKeyboardAlone) {
  InMain(g);
  ui::Runtime& rt = g.app.Rt();
  const auto tab_to = [&](const ui::Control& target) {
    for (int i = 0; i < 60 && rt.Focused() != &target; ++i) rt.UserTab(g.F(Place::Main));
    ASSERT_EQ(rt.Focused(), &target) << target.QualifiedName() << " is not reached by Tab";
  };
  for (int i = 0; i < 3; ++i) {
    tab_to(main.Max().Get());
    rt.UserClick(*rt.Focused());  // Space on a button is the window system's click
  }
  tab_to(main.Title().Get());
  rt.UserKey(ui::kKeyReturn);
  for (int marker : {2, 5, 0, 7, 3, 6, 1, 4}) {
    tab_to(main.Marker(marker).Get());
    rt.UserKey(ui::kKeySpace);
  }
  EXPECT_EQ(g.TakeMessages(), Said{"隠しコマンド入力画面解放"});
  EXPECT_TRUE(main.CodeBox().Shown());
  // The markers and the title come after every button in the Tab order.
  const std::vector<ui::Control*> order = g.F(Place::Main).TabOrder();
  const auto at = [&](const ui::Control& c) { return std::find(order.begin(), order.end(), &c) - order.begin(); };
  EXPECT_GT(at(main.Marker(0).Get()), at(main.Settings().Get()));
  EXPECT_GT(at(main.Title().Get()), at(main.Decide().Get()));
}

TEST_F(HeardTest, InEnglish) {
  ASSERT_TRUE(i18n::SetLanguage("en"));
  Game en;
  en.StartToMain();
  en.Click(en.Ui<MainForm>().shop);
  en.platform.announcements.clear();
  ShopForm& shop_en = en.Ui<ShopForm>();
  en.Click(shop_en.ticks[1]);  // blue
  en.Click(shop_en.purchase);
  en.Click(shop_en.reel_plus);
  EXPECT_EQ(en.platform.announcements, (Said{"Money $75,500", "Reel numbers 1-8, $75,400"}));
  i18n::SetLanguage("ja");
}

}  // namespace
}  // namespace tarnivo::testing
