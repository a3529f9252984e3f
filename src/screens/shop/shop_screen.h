#pragma once
// Form2 shop: background colours, bet-limit levels, reel numbers, the
// noughts-and-crosses game and the hidden-command hints.
#include <cstdint>

#include "app/app.h"

namespace tarnivo {

class ShopScreen final : public Screen {
 public:
  ShopScreen(App& app, ui::Form& form);

  // Colours ticked and not yet paid for (codes 1).
  std::int32_t TickedCount = 0;

  void Load();
  void TickToggle(int colour);     // Check1..Check7, colour 0..6 in kColours order
  void PurchaseClick();            // Command1
  void LeaveClick();               // Command2
  void SettingsClick();            // Command3
  void BetLimitClick(int level);   // Command8..Command11, level 1..4
  void ReelPlusClick();            // Command13
  void ReelResetClick();           // Command14
  void TicTacToeClick();           // Command12
  void HintBuyClick(int hint);     // Command4, Command5
  void HintRevealClick(int hint);  // Command6, Command7

  // Form1's Label5 and Label10 in the "###,##0" form; the end of every shop handler.
  void RefreshMoney();
  // "1～" and ReelMax into Label14.
  void ShowReelRange();

 private:
  void ShowMoneyAs(const std::string& text);
  // A counted purchase: the tenth one opens the noughts-and-crosses offer.
  void CountPurchase();

  App& app_;
  ui::Form& form_;
};

}  // namespace tarnivo
