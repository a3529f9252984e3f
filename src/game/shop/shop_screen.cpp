// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#include "game/shop/shop_screen.h"

#include "game/settings/settings_screen.h"
#include "game/shop/shop_items.h"
#include "i18n/i18n.h"
#include "state/money_format.h"
#include "state/numbers.h"

namespace tarnivo {

using shop::kColours;

ShopScreen::ShopScreen(Services& game, ShopForm& ui) : Screen(game, ui.form), ui_(ui) {
  game_.Money().Attach(MoneyDisplay::Where::Shop, ui_.money);
  form_.on_load = [this] { Load(); };
  // A listener hears with each control what is read beside it: a colour's price, the
  // range of the reels' numbers and its price.
  for (std::size_t k = 0; k < kColours.size(); ++k) ui_.ticks[k].DescribedBy(ui_.prices[k]);
  ui_.reel_plus.DescribedBy(ui_.reel_price).DescribedBy(ui_.reel_range);
  ui_.reel_reset.DescribedBy(ui_.reel_range);
  for (int k = 0; k < static_cast<int>(kColours.size()); ++k) {
    ui_.ticks[static_cast<std::size_t>(k)].on_click = [this, k] { TickToggle(k); };
  }
  ui_.purchase.on_click = [this] { PurchaseClick(); };
  ui_.leave.on_click = [this] { LeaveClick(); };
  // The window's close box is the way out, 出る.
  form_.on_close_request = [this] { LeaveClick(); };
  ui_.settings.on_click = [this] { SettingsClick(); };
  for (int level = 1; level <= 4; ++level) {
    ui_.bet_limits[static_cast<std::size_t>(level - 1)].on_click = [this, level] { BetLimitClick(level); };
  }
  ui_.reel_plus.on_click = [this] { ReelPlusClick(); };
  ui_.reel_reset.on_click = [this] { ReelResetClick(); };
  ui_.tictactoe.on_click = [this] { TicTacToeClick(); };
  for (int h = 0; h < static_cast<int>(shop::kHints.size()); ++h) {
    ui_.hint_buys[static_cast<std::size_t>(h)].on_click = [this, h] { HintBuyClick(h); };
    ui_.hint_reveals[static_cast<std::size_t>(h)].on_click = [this, h] { HintRevealClick(h); };
  }
}

void ShopScreen::Load() {
  ShowReelRange();
  RefreshMoney();
}

void ShopScreen::RefreshMoney() { game_.Money().ShowEverywhere(); }

void ShopScreen::AnnounceMoney() {
  game_.Rt().Announce(i18n::Fill(i18n::Tr("所持金 {}"), {Dollars(game_.State().Money)}));
}

void ShopScreen::ShowReelRange() {
  ui_.reel_range.SetCaption(i18n::Fill(i18n::Tr("1～{}"), {FormatPlain(game_.State().ReelMax)}));
}

void ShopScreen::OfferTicTacToe() {
  ui_.tictactoe.SetVisible(true);
  game_.Rt().MsgBox("○×ゲームが購入できるようになりました");
}

// The equality makes the offer appear on the step from 9 to 10 and not again at 11 or later.
void ShopScreen::CountPurchase() {
  PlayerState& s = game_.State();
  SatAdd(s.PurchaseCount, 1);
  if (s.PurchaseCount == shop::kOfferAt) OfferTicTacToe();
}

void ShopScreen::ShowColourRow(int colour, bool owned) {
  const auto k = static_cast<std::size_t>(colour);
  ui_.prices[k].SetVisible(!owned);
  ui_.names[k].SetVisible(owned);
  ui_.sold_outs[k].SetVisible(owned);
  ui_.ticks[k].SetVisible(!owned);
  if (!owned) ui_.ticks[k].SetValue(0);  // raises the box's Click when it was ticked
}

// The handler reads the ownership code, not the box's mark: the toolkit has toggled the
// mark already, and mark and code move together.
void ShopScreen::TickToggle(int colour) {
  // An owned code matches neither branch, so a click on it changes nothing. Ticking two boxes and
  // clearing one leaves TickedCount at 1.
  std::int32_t& code = game_.State().*kColours[static_cast<std::size_t>(colour)];
  if (code == kBgNotOwned) {
    code = kBgTicked;
    SatAdd(TickedCount, 1);
  } else if (code == kBgTicked) {
    code = kBgNotOwned;
    SatAdd(TickedCount, -1);
  }
}

void ShopScreen::PurchaseClick() {
  PlayerState& s = game_.State();
  if (TickedCount >= 1 && s.Money >= SatMul(shop::kColourPrice, TickedCount)) {
    SettingsScreen& settings = game_.Nav().Get<SettingsScreen>();
    for (int k = 0; k < static_cast<int>(kColours.size()); ++k) {
      std::int32_t PlayerState::*code = kColours[static_cast<std::size_t>(k)];
      if (s.*code != kBgTicked) continue;
      ShowColourRow(k, true);
      s.*code = kBgOwned;
      SatAdd(s.Money, -shop::kColourPrice);
      SatAdd(s.PurchaseCount, 1);
      settings.OfferTheme(code, true);
    }
    game_.Money().ShowEverywhereAs(DollarsBlankZero(s.Money));
    game_.Rt().MsgBox("購入を完了しました");
    TickedCount = 0;
    if (shop::AllColoursOwned(s)) ui_.purchase.SetVisible(false);
    if (s.PurchaseCount == shop::kOfferAt) OfferTicTacToe();
    AnnounceMoney();
  } else if (TickedCount >= 1) {
    game_.Rt().MsgBox("金額が不足しています");
  } else {
    game_.Rt().MsgBox("購入したい商品にチェックをいれてください");
  }
  RefreshMoney();
}

void ShopScreen::LeaveClick() {
  game_.Nav().Show(Place::Main);
  form_.Hide();
}

void ShopScreen::SettingsClick() {
  form_.Hide();
  game_.Nav().Show(Place::Settings);
}

void ShopScreen::ShowBetLimitOffer(int level) {
  if (level < 4) ui_.bet_limits[static_cast<std::size_t>(level)].SetVisible(true);
  for (int k = 0; k < level; ++k) ui_.bet_limits[static_cast<std::size_t>(k)].SetVisible(false);
}

void ShopScreen::BetLimitClick(int level) {
  PlayerState& s = game_.State();
  const shop::BetLimit& item = shop::kBetLimits[static_cast<std::size_t>(level - 1)];
  ui::Control& offer = ui_.bet_limits[static_cast<std::size_t>(level - 1)];
  if (s.BetLimitLevel >= level) {
    offer.SetVisible(false);
  } else if (s.Money < item.price) {
    game_.Rt().MsgBox("お金が不足しています");
  } else {
    if (level < 4) ui_.bet_limits[static_cast<std::size_t>(level)].SetVisible(true);
    game_.Nav().Get<SettingsScreen>().OfferUnit(level);
    offer.SetVisible(false);
    SatAdd(s.Money, -item.price);
    RefreshMoney();
    game_.Rt().MsgBox(item.message);
    s.BetLimitLevel = level;
    if (level == 4) CountPurchase();
    AnnounceMoney();
  }
  RefreshMoney();
}

void ShopScreen::ReelPlusClick() {
  PlayerState& s = game_.State();
  if (s.Money < shop::kReelPrice) {
    game_.Rt().MsgBox("お金が不足しています");
  } else if (s.ReelMax == shop::kReelMaxTop) {
    game_.Rt().MsgBox("最大値の上限に達しました。");
  } else {
    SatAdd(s.ReelMax, 1);
    SatAdd(s.Money, -shop::kReelPrice);
    RefreshMoney();
    ShowReelRange();
    AnnounceReelRange();
  }
  RefreshMoney();
}

void ShopScreen::AnnounceReelRange() {
  game_.Rt().Announce(
      i18n::Fill(i18n::Tr("スロットの目 {}、{}"), {ui_.reel_range.Caption(), Dollars(game_.State().Money)}));
}

// Free, but only while the player holds the price of one number.
void ShopScreen::ReelResetClick() {
  PlayerState& s = game_.State();
  if (s.Money >= shop::kReelPrice && s.ReelMax != shop::kReelMaxStart) {
    s.ReelMax = shop::kReelMaxStart;
    RefreshMoney();
    ShowReelRange();
    AnnounceReelRange();
  }
  RefreshMoney();
}

void ShopScreen::TicTacToeClick() {
  PlayerState& s = game_.State();
  if (s.Money < shop::kTicTacToePrice) {
    game_.Rt().MsgBox("お金が不足しています");
  } else {
    game_.Rt().MsgBox("設定画面に○×ゲームが追加されました");
    SatAdd(s.Money, -shop::kTicTacToePrice);
    RefreshMoney();
    s.PurchaseCount = shop::kOfferBought;
    s.TicTacToeOwned = 1;
    game_.Nav().Get<SettingsScreen>().OfferTicTacToe();
    ui_.tictactoe.SetVisible(false);
    AnnounceMoney();
  }
  RefreshMoney();
}

void ShopScreen::ShowHintBought(int hint) {
  ui_.hint_reveals[static_cast<std::size_t>(hint)].SetVisible(true);
  ui_.hint_buys[static_cast<std::size_t>(hint)].SetVisible(false);
}

// No money test: a hint is sold on credit.
void ShopScreen::HintBuyClick(int hint) {
  PlayerState& s = game_.State();
  const shop::Hint& item = shop::kHints[static_cast<std::size_t>(hint)];
  SatAdd(s.Money, -item.price);
  RefreshMoney();
  s.*item.owned = 1;
  CountPurchase();
  ShowHintBought(hint);
  RefreshMoney();
  game_.Rt().Announce(i18n::Fill(i18n::Tr("{}を購入、{}"), {ui_.hint_reveals[static_cast<std::size_t>(hint)].Caption(),
                                                            i18n::Fill(i18n::Tr("所持金 {}"), {Dollars(s.Money)})}));
}

void ShopScreen::HintRevealClick(int hint) {
  ui::Control& text = ui_.hint_texts[static_cast<std::size_t>(hint)];
  text.SetVisible(!text.Visible());
  RefreshMoney();
  // The hint is read out as it is shown; the padding that lays it out on two lines is not.
  if (text.Visible()) game_.Rt().Announce(text.Caption());
}

void ShopScreen::ShowLoaded() {
  PlayerState& s = game_.State();
  game_.Money().ShowAs(MoneyDisplay::Where::Shop, DollarsPlain(s.Money));

  // A code the game never writes leaves its row as it is.
  for (int k = 0; k < static_cast<int>(kColours.size()); ++k) {
    std::int32_t& code = s.*kColours[static_cast<std::size_t>(k)];
    if (code == kBgNotOwned || code == kBgTicked) {
      ShowColourRow(k, false);  // the box's Click may move the code; the next line overrides it
      code = kBgNotOwned;
    } else if (code == kBgOwned) {
      ShowColourRow(k, true);
    }
  }
  TickedCount = 0;

  // Levels reached earlier in this run keep their offers; only this level's are set.
  if (s.BetLimitLevel >= 1 && s.BetLimitLevel <= static_cast<std::int32_t>(shop::kBetLimits.size())) {
    ShowBetLimitOffer(s.BetLimitLevel);
  }
  for (int h = 0; h < static_cast<int>(shop::kHints.size()); ++h) {
    if (s.*shop::kHints[static_cast<std::size_t>(h)].owned == 1) ShowHintBought(h);
  }
  // Owning the side game hides its offer, but a file at the tenth purchase shows it again.
  if (s.TicTacToeOwned == 1) ui_.tictactoe.SetVisible(false);
  if (s.PurchaseCount == shop::kOfferAt) ui_.tictactoe.SetVisible(true);
  ui_.purchase.SetVisible(!shop::AllColoursOwned(s));
}

}  // namespace tarnivo
