// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// Reads and sets the form-level variables that a player cannot see, for tests that
// pin them; everything a player sees is tested through the controls.
#include "game/gems/gems_screen.h"
#include "game/hell/hell_screen.h"
#include "game/main/main_screen.h"
#include "game/shop/shop_screen.h"
#include "game/tictactoe/tictactoe_screen.h"

namespace tarnivo::testing {

struct Probe {
  static auto& ReelValue(MainScreen& s) { return s.ReelValue; }
  static auto& MaxUsed(MainScreen& s) { return s.MaxUsed; }
  static auto& SequenceStep(MainScreen& s) { return s.SequenceStep; }
  static auto& IntroClicks(MainScreen& s) { return s.IntroClicks; }
  static auto& PasswordStage(MainScreen& s) { return s.PasswordStage; }
  static auto& TickedCount(ShopScreen& s) { return s.TickedCount; }
  static auto& RunSpend(HellScreen& s) { return s.RunSpend; }
  static auto& GemFound(GemsScreen& s) { return s.GemFound; }
  static auto& PolishCount(GemsScreen& s) { return s.PolishCount; }
  static auto& StoneDraw(GemsScreen& s) { return s.StoneDraw; }
  static auto& BoardCell(TicTacToeScreen& s) { return s.BoardCell; }
  static auto& Turn(TicTacToeScreen& s) { return s.Turn; }
  static auto& CircleWon(TicTacToeScreen& s) { return s.CircleWon; }
  static auto& CrossWon(TicTacToeScreen& s) { return s.CrossWon; }
  static auto& Drawn(TicTacToeScreen& s) { return s.Drawn; }
  static auto& PlayerOneName(TicTacToeScreen& s) { return s.PlayerOneName; }
};

}  // namespace tarnivo::testing
