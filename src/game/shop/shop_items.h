// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// The goods of the shop as the shop, the settings screen and the load all see them.
#include <array>
#include <cstdint>

#include "i18n/i18n.h"
#include "state/player_state.h"

namespace tarnivo::shop {

inline constexpr std::int64_t kColourPrice = 4500;
inline constexpr std::int64_t kTicTacToePrice = 300000;
inline constexpr std::int64_t kReelPrice = 100;
inline constexpr std::int32_t kReelMaxStart = 7;
inline constexpr std::int32_t kReelMaxTop = 99;
// PurchaseCount at which the noughts-and-crosses offer appears, and after buying it.
inline constexpr std::int32_t kOfferAt = 10;
inline constexpr std::int32_t kOfferBought = 11;

// The background colours, in the order a purchase and a load handle them and the
// shop lists its rows.
inline constexpr std::array<std::int32_t PlayerState::*, 7> kColours = {
    &PlayerState::BgRed,    &PlayerState::BgBlue, &PlayerState::BgYellow, &PlayerState::BgGreen,
    &PlayerState::BgPurple, &PlayerState::BgAqua, &PlayerState::BgWhite,
};

inline bool AllColoursOwned(const PlayerState& s) {
  for (std::int32_t PlayerState::*code : kColours) {
    if (s.*code != kBgOwned) return false;
  }
  return true;
}

// The bet-limit ladder: level L (1..4) is bought with kBetLimits[L - 1].
struct BetLimit {
  std::int64_t price;
  const char* message;
};
inline constexpr std::array<BetLimit, 4> kBetLimits = {{
    {8000, N_("賭けBET1回の上限が200まで増やせるようになりました")},
    {12000, N_("賭けBET1回の上限が300まで増やせるようになりました")},
    {20000, N_("賭けBET1回の上限が500まで増やせるようになりました")},
    {45000, N_("賭けBET1回の上限が1000まで増やせるようになりました")},
}};

// The bet units; unit k is offered once BetLimitLevel >= k.
inline constexpr std::array<std::int32_t, 5> kUnits = {100, 200, 300, 500, 1000};

// The two hidden-command hints.
struct Hint {
  std::int64_t price;
  std::int32_t PlayerState::*owned;
};
inline constexpr std::array<Hint, 2> kHints = {{
    {35000, &PlayerState::HowToOwned},
    {45000, &PlayerState::PasswordOwned},
}};

}  // namespace tarnivo::shop
