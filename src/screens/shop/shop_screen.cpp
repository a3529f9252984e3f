/*
 * Sells colours, bet limits, reel numbers, a game and hints against the player's Money. A sale
 * takes the price, records the goods in PlayerState and shows or hides the buttons concerned, here
 * and on Form3. Colours are sold in two steps: ticking a box marks the colour, and PurchaseClick
 * charges for the marked ones together. The other goods take one click. Selling handlers end with
 * RefreshMoney, so both forms show the same amount.
 */
#include "screens/shop/shop_screen.h"

#include "i18n/i18n.h"
#include "screens/shop/shop_items.h"
#include "state/money_format.h"
#include "state/numbers.h"

namespace tarnivo {

using shop::kColours;

ShopScreen::ShopScreen(App& app, ui::Form& form) : app_(app), form_(form) {
  form_.onLoad = [this] { Load(); };
  for (int k = 0; k < static_cast<int>(kColours.size()); ++k) {
    form_[kColours[static_cast<std::size_t>(k)].check].onClick = [this, k] { TickToggle(k); };
  }
  form_["Command1"].onClick = [this] { PurchaseClick(); };
  form_["Command2"].onClick = [this] { LeaveClick(); };
  form_["Command3"].onClick = [this] { SettingsClick(); };
  for (int level = 1; level <= 4; ++level) {
    form_[shop::kBetLimits[static_cast<std::size_t>(level - 1)].shopButton].onClick = [this, level] {
      BetLimitClick(level);
    };
  }
  form_["Command13"].onClick = [this] { ReelPlusClick(); };
  form_["Command14"].onClick = [this] { ReelResetClick(); };
  form_["Command12"].onClick = [this] { TicTacToeClick(); };
  for (int h = 0; h < 2; ++h) {
    const shop::Hint& hint = shop::kHints[static_cast<std::size_t>(h)];
    form_[hint.buyButton].onClick = [this, h] { HintBuyClick(h); };
    form_[hint.revealButton].onClick = [this, h] { HintRevealClick(h); };
  }
}

void ShopScreen::Load() {
  ShowReelRange();
  RefreshMoney();
}

// Form1 is written too, so LeaveClick can show it without refreshing its money.
void ShopScreen::ShowMoneyAs(const std::string& text) {
  app_.Form1()["Label5"].SetCaption(text);
  form_["Label10"].SetCaption(text);
}

void ShopScreen::RefreshMoney() { ShowMoneyAs(Dollars(app_.State().Money)); }

void ShopScreen::ShowReelRange() { form_["Label14"].SetCaption(i18n::Fill(i18n::Tr("1～{}"), {FormatPlain(app_.State().ReelMax)})); }

void ShopScreen::CountPurchase() {
  PlayerState& s = app_.State();
  SatAdd(s.PurchaseCount, 1);
  // The equality makes the offer appear at the step from 9 to 10; later purchases pass it by.
  if (s.PurchaseCount == shop::kOfferAt) {
    form_["Command12"].SetVisible(true);
    app_.Rt().MsgBox("○×ゲームが購入できるようになりました");
  }
}

// The handler reads the ownership code, not the box's mark: the toolkit has toggled the
// mark already, and mark and code move together.
void ShopScreen::TickToggle(int colour) {
  std::int32_t& code = app_.State().*kColours[static_cast<std::size_t>(colour)].code;
  // Keeps TickedCount equal to the number of colours at kBgTicked, which PurchaseClick relies on
  // for the price. An owned colour matches neither branch and stays as it is.
  if (code == kBgNotOwned) {
    code = kBgTicked;
    SatAdd(TickedCount, 1);
  } else if (code == kBgTicked) {
    code = kBgNotOwned;
    SatAdd(TickedCount, -1);
  }
}

void ShopScreen::PurchaseClick() {
  PlayerState& s = app_.State();
  // The sale is all or nothing: three ticked colours need 3 * 4500 = 13500, and with less none is
  // sold and the ticks stay.
  if (TickedCount >= 1 && s.Money >= SatMul(shop::kColourPrice, TickedCount)) {
    ui::Form& settings = app_.Form3();
    for (const shop::Colour& c : kColours) {
      if (s.*c.code != kBgTicked) continue;
      form_[c.priceLabel].SetVisible(false);
      form_("Label8", c.soldOut).SetVisible(true);
      form_("Label9", c.soldOut).SetVisible(true);
      form_[c.check].SetVisible(false);
      s.*c.code = kBgOwned;
      SatAdd(s.Money, -shop::kColourPrice);
      SatAdd(s.PurchaseCount, 1);
      settings[c.themeButton].SetVisible(true);
    }
    // Shown while the messages are up; RefreshMoney at the end replaces it with the usual form.
    ShowMoneyAs(DollarsBlankZero(s.Money));
    app_.Rt().MsgBox("購入を完了しました");
    TickedCount = 0;
    if (shop::AllColoursOwned(s)) form_["Command1"].SetVisible(false);
    if (s.PurchaseCount == shop::kOfferAt) {
      form_["Command12"].SetVisible(true);
      app_.Rt().MsgBox("○×ゲームが購入できるようになりました");
    }
  } else if (TickedCount >= 1) {
    app_.Rt().MsgBox("金額が不足しています");
  } else {
    app_.Rt().MsgBox("購入したい商品にチェックをいれてください");
  }
  RefreshMoney();
}

void ShopScreen::LeaveClick() {
  app_.Form1().Show();
  form_.Hide();
}

void ShopScreen::SettingsClick() {
  form_.Hide();
  app_.Form3().Show();
}

void ShopScreen::BetLimitClick(int level) {
  PlayerState& s = app_.State();
  // Level L takes its price and button from kBetLimits[L - 1], the next rung from kBetLimits[L]
  // and the unit it unlocks from kUnits[L]. Level 1 costs 8000, shows Command9 and unlocks unit
  // 200.
  const shop::BetLimit& item = shop::kBetLimits[static_cast<std::size_t>(level - 1)];
  // A level already reached is not charged again; its button is just hidden.
  if (s.BetLimitLevel >= level) {
    form_[item.shopButton].SetVisible(false);
  } else if (s.Money < item.price) {
    app_.Rt().MsgBox("お金が不足しています");
  } else {
    // The top level has no next rung, and index 4 would run past the four entries of kBetLimits.
    if (level < 4) form_[shop::kBetLimits[static_cast<std::size_t>(level)].shopButton].SetVisible(true);
    app_.Form3()[shop::kUnits[static_cast<std::size_t>(level)].button].SetVisible(true);
    form_[item.shopButton].SetVisible(false);
    SatAdd(s.Money, -item.price);
    RefreshMoney();
    app_.Rt().MsgBox(item.message);
    s.BetLimitLevel = level;
    // Of the bet limits, only the last rung counts toward the offer of the game.
    if (level == 4) CountPurchase();
  }
  RefreshMoney();
}

void ShopScreen::ReelPlusClick() {
  PlayerState& s = app_.State();
  if (s.Money < shop::kReelPrice) {
    app_.Rt().MsgBox("お金が不足しています");
  } else if (s.ReelMax == shop::kReelMaxTop) {
    app_.Rt().MsgBox("最大値の上限に達しました。");
  } else {
    // A wider range makes a match rarer but allows a higher one, and PayWin pays twice the matched
    // number.
    SatAdd(s.ReelMax, 1);
    SatAdd(s.Money, -shop::kReelPrice);
    RefreshMoney();
    ShowReelRange();
  }
  RefreshMoney();
}

// Free, but only while the player holds the price of one number.
void ShopScreen::ReelResetClick() {
  PlayerState& s = app_.State();
  if (s.Money >= shop::kReelPrice && s.ReelMax != shop::kReelMaxStart) {
    s.ReelMax = shop::kReelMaxStart;
    RefreshMoney();
    ShowReelRange();
  }
  RefreshMoney();
}

void ShopScreen::TicTacToeClick() {
  PlayerState& s = app_.State();
  if (s.Money < shop::kTicTacToePrice) {
    app_.Rt().MsgBox("お金が不足しています");
  } else {
    app_.Rt().MsgBox("設定画面に○×ゲームが追加されました");
    SatAdd(s.Money, -shop::kTicTacToePrice);
    RefreshMoney();
    // Puts the count past kOfferAt, so that loading this state does not show the buy button again.
    s.PurchaseCount = shop::kOfferBought;
    s.TicTacToeOwned = 1;
    app_.Form3()["Command16"].SetVisible(true);
    form_["Command12"].SetVisible(false);
  }
  RefreshMoney();
}

// No money test: a hint is sold on credit.
void ShopScreen::HintBuyClick(int hint) {
  PlayerState& s = app_.State();
  const shop::Hint& item = shop::kHints[static_cast<std::size_t>(hint)];
  // Money may fall below zero here. Hiding the buy button further down keeps the hint from being
  // charged twice.
  SatAdd(s.Money, -item.price);
  RefreshMoney();
  s.*item.owned = 1;
  CountPurchase();
  form_[item.revealButton].SetVisible(true);
  form_[item.buyButton].SetVisible(false);
  RefreshMoney();
}

void ShopScreen::HintRevealClick(int hint) {
  ui::Control& label = form_[shop::kHints[static_cast<std::size_t>(hint)].label];
  label.SetVisible(!label.Visible());
  RefreshMoney();
}

}  // namespace tarnivo
