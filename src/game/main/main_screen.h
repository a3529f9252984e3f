// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// The main reel screen (Form1): reels, betting, payout and fever, pocket money and
// clock, the commands around the reels and the hidden command. The behaviour is split
// over several files by topic; the form-level variables are shared here.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "game/main/main_form.h"
#include "game/screen.h"
#include "ui/control_array.h"

namespace tarnivo {

// The colours a settings theme paints on the main screen.
struct Theme {
  ui::Color background;
  ui::Color result_and_money;
  ui::Color title_and_heading;
  ui::Color markers;
  ui::Color row_guides;
  ui::Color diagonal_guides;
  ui::Color stop_buttons;
  ui::Color clock;
  ui::Color fever;
};

class MainScreen final : public Screen {
 public:
  static constexpr Place kPlace = Place::Main;

  MainScreen(Services& game, MainForm& ui);

  // --- Handlers and procedures (reels, betting, payout: main_screen.cpp) ---
  void Load();
  void StartClick();
  void ReelTick(int column);  // column 0..2
  void StopClick(int column);
  void KeyDown(int key_code);
  void BetClick();
  void MaxClick();
  void ClearClick();
  void JudgeSpin();
  void PayWin();
  void PayJackpot();
  void SettleMiss();
  void FeverTick();
  void FeverEndTick();
  void PocketPayTick();
  void PocketChainTick();
  void PocketStartTick();
  void ClockTick();

  // --- What the other screens ask of this one ---
  void ShowBetUnit(std::int32_t unit);
  void ApplyTheme(const Theme& theme);
  // Starts or stops the pocket money's chain with its flag.
  void SwitchPocketMoney(bool on);

  // --- Commands around the reels, save and load (main_commands.cpp) ---
  bool SaveGame();  // false when the file could not be written
  void SaveClick();
  void LoadClick();
  void EndClick();
  // The session ends (logout, shutdown, the display lost): saves as END would, without
  // its boxes, since nobody is there to answer them. Nothing is saved where END would
  // not save: before the game has started, and once a game-over has ended it. Nor does
  // a save the player did not ask for replace a file this run has not loaded or written
  // (a fresh game over an earlier save, or over one another game wrote since).
  enum class UnaskedSave { Saved, NotNeeded, KeptOthers, Failed };
  UnaskedSave SaveForLogout();
  void ShopClick();
  void SettingsClick();
  void IntroClick();
  void TravelClick();

  // --- Hidden command (hidden_command.cpp) ---
  void TitleClick();
  void MarkerClick(int index);
  void DecideClick();
  void AdvanceSequenceOnMax();  // MAX's step 1

 private:
  friend struct testing::Probe;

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
  bool game_over_ = false;  // a loss beyond the debt limit is ending the game unsaved
  // The save file's bytes as this run last loaded or wrote them.
  std::optional<std::string> own_file_;

  void WireReels();
  void WireCommands();
  void WireHiddenCommand();

  // The money in the "###,##0" form.
  void ShowMoney();
  void ShowMarkers(bool shown);
  void ShowMarker(std::int64_t index);  // only markers 0..7 exist
  void ShowBetting();
  void PayOut(const char* result, std::int64_t multiple, bool starts_fever);
  void StopPocketChain();
  // Tells a listener the stopped reels, the result and the money (and the gain of a win).
  void AnnounceSpin(bool won, bool fever_starts);
  void AnnounceStake();
  void ShowCodeBox();

  MainForm& ui_;  // its window's controls
};

}  // namespace tarnivo
