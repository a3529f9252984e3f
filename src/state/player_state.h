// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>

namespace tarnivo {

// Background ownership codes.
enum : std::int32_t { kBgNotOwned = 0, kBgTicked = 1, kBgOwned = 2 };

// The one record of game variables, alive for the whole run. Every screen reads and
// writes it directly and refreshes the controls that show what it changed.
struct PlayerState {
  std::int32_t ReelMax = 0;
  std::int32_t SecretStage = 0;
  std::int32_t TicTacToeOwned = 0;
  std::int32_t BgRed = 0;
  std::int32_t BgBlue = 0;
  std::int32_t BgYellow = 0;
  std::int32_t BgGreen = 0;
  std::int32_t BgPurple = 0;
  std::int32_t BgAqua = 0;
  std::int32_t SpareField = 0;
  std::int32_t BgWhite = 0;
  std::int32_t BetDirections = 0;
  std::int32_t PurchaseCount = 0;
  std::int32_t BetUnit = 0;
  std::int32_t BetLimitLevel = 0;
  std::int32_t HowToOwned = 0;
  std::int32_t PasswordOwned = 0;
  std::int32_t InfiniteFever = 0;
  std::int32_t PocketMoney = 0;
  std::int32_t LimitBreak = 0;
  std::int32_t Money = 0;
  std::int16_t StartCount = 0;
  std::int16_t RubyLevel = 0;
  std::int16_t SapphireLevel = 0;
  std::int16_t EmeraldLevel = 0;
  std::int16_t SugiliteLevel = 0;
  std::int16_t AmethystLevel = 0;

  bool operator==(const PlayerState&) const = default;
};

}  // namespace tarnivo
