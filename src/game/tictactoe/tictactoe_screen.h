// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// Form5 noughts and crosses for two players on one screen; its 終了 leads on to the
// hell level.
#include <array>
#include <cstdint>
#include <string>

#include "game/screen.h"
#include "game/tictactoe/tictactoe_form.h"
#include "ui/control_array.h"

namespace tarnivo {

class TicTacToeScreen final : public Screen {
 public:
  static constexpr Place kPlace = Place::TicTacToe;

  static constexpr std::int32_t kCircle = 1;
  static constexpr std::int32_t kCross = -1;

  TicTacToeScreen(Services& game, TicTacToeForm& ui);

  void Load();
  void CellClick(int k);  // cell 1..9
  void ClearClick();
  void EndClick();
  void LotsClick();
  void NameOneClick();
  void NameTwoClick();
  void RulesClick();

 private:
  friend struct testing::Probe;

  // --- Form-level variables ---
  std::array<std::int32_t, 10> BoardCell{};  // 1..9; 0 empty, 1 ○, -1 ×
  std::int32_t Turn = 0;                     // 1 ○ moves next, 2 × moves next
  std::int32_t CircleWon = 0;
  std::int32_t CrossWon = 0;
  std::int32_t Drawn = 0;
  std::string PlayerOneName;
  std::string PlayerTwoName;

  // The result message after a click on cell k, or nothing.
  void CheckResult(int k);
  bool AnyLineSums(std::int32_t sum) const;
  ui::Control& Cell(int k) const { return ui_.cells[static_cast<std::size_t>(k - 1)]; }

  TicTacToeForm& ui_;  // its window's controls
};

}  // namespace tarnivo
