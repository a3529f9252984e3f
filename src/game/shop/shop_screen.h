// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// Form2 shop: background colours, bet-limit levels, reel numbers, the
// noughts-and-crosses game and the hidden-command hints.
#include <cstdint>
#include <string>

#include "game/screen.h"
#include "game/shop/shop_form.h"
#include "ui/control_array.h"

namespace tarnivo {

class ShopScreen final : public Screen {
 public:
  static constexpr Place kPlace = Place::Shop;

  ShopScreen(Services& game, ShopForm& ui);

  void Load();
  void TickToggle(int colour);  // colour 0..6 in kColours order
  void PurchaseClick();
  void LeaveClick();
  void SettingsClick();
  void BetLimitClick(int level);  // level 1..4
  void ReelPlusClick();
  void ReelResetClick();
  void TicTacToeClick();
  void HintBuyClick(int hint);  // 0 how to, 1 password
  void HintRevealClick(int hint);

  // The offers as a loaded game leaves them; codes 1 become 0 and the ticks are cleared.
  void ShowLoaded() override;

 private:
  // The main screen's money and this screen's in the "###,##0" form; the end of every
  // shop handler.
  void RefreshMoney();
  // "1～" and ReelMax.
  void ShowReelRange();
  // What a listener hears after a purchase: the money left; after ＋ and リセット the range too.
  void AnnounceMoney();
  void AnnounceReelRange();
  friend struct testing::Probe;

  // Colours ticked and not yet paid for (codes 1).
  std::int32_t TickedCount = 0;

  // A counted purchase: the tenth one opens the noughts-and-crosses offer.
  void CountPurchase();
  void OfferTicTacToe();
  // A colour's row sold out, or for sale with its box unticked.
  void ShowColourRow(int colour, bool owned);
  // The bet-limit offer after `level` levels bought; the offers below it hidden.
  void ShowBetLimitOffer(int level);
  void ShowHintBought(int hint);

  ShopForm& ui_;  // its window's controls
};

}  // namespace tarnivo
