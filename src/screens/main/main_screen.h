#pragma once
// The main reel screen (Form1): reels, betting, payout and fever, pocket money and
// clock, the commands around the reels and the hidden command. The behaviour is split
// over several files by topic; the form-level variables are shared here.
#include <array>
#include <cstdint>

#include "app/app.h"

namespace tarnivo {

class MainScreen final : public Screen {
 public:
  MainScreen(App& app, ui::Form& form);

  // --- Form-level variables ---
  std::array<std::array<std::int32_t, 3>, 3> ReelValue{};  // [row][column]
  bool FirstSpinDone = false;
  std::int32_t MaxUsed = 0;
  std::int32_t SequenceStep = 0;
  std::int32_t MoneyAtStop = 0;
  std::int16_t WinDirection = 0;
  std::int32_t MatchedNumber = 0;
  std::int32_t ZeroMoneyWarned = 0;
  std::int32_t IntroClicks = 0;
  std::int32_t PasswordStage = 0;

  // --- Handlers and procedures (reels, betting, payout: main_screen.cpp) ---
  void Load();
  void StartClick();             // Command1
  void ReelTick(int column);     // Timer1..3, column 0..2
  void StopClick(int column);    // Command2..4
  void KeyDown(int keyCode);     // Picture1
  void BetClick();               // Command5
  void MaxClick();               // Command6
  void ClearClick();             // Command14
  void JudgeSpin();
  void PayWin();
  void PayJackpot();
  void SettleMiss();
  void FeverTick();              // Timer4
  void FeverEndTick();           // Timer5
  void PocketPayTick();          // Timer6
  void PocketChainTick();        // Timer7
  void PocketStartTick();        // Timer8
  void ClockTick();              // Timer9
  // Label5 in the "###,##0" form.
  void ShowMoney();

  // --- Commands around the reels, save and load (main_commands.cpp) ---
  bool SaveGame();               // false when the file could not be written
  void SaveClick();              // Command12
  void LoadClick();              // Command18
  void EndClick();               // Command7
  void ShopClick();              // Command8
  void SettingsClick();          // Command9
  void IntroClick();             // Command10
  void TravelClick();            // Command13

  // --- Hidden command (hidden_command.cpp) ---
  void TitleClick();             // Label12
  void MarkerClick(int index);   // Label15(index)
  void DecideClick();            // Command11
  void AdvanceSequenceOnMax();   // MAX's step 1

  ui::Form& form() { return form_; }

 private:
  void WireReels();
  void WireCommands();
  void WireHiddenCommand();
  // Reels and betting helpers (main_screen.cpp).
  // The controls a 1 ms tick touches, looked up once.
  ui::Control* cell_[3][3] = {};
  ui::Control* reel_timer_[3] = {};
  ui::Control* fever_timer_ = nullptr;
  ui::Control* date_label_ = nullptr;
  ui::Control* time_label_ = nullptr;

  void ShowMarkers(bool shown);
  void ShowMarker(std::int64_t index);  // only markers 0..7 exist
  void ShowBetting();
  void PayOut(const char* result, std::int64_t multiple, bool startsFever);
  void StopPocketChain();

  App& app_;
  ui::Form& form_;
};

}  // namespace tarnivo
