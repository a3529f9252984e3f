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

// One background colour, in the order a purchase and a load handle them.
struct Colour {
  std::int32_t PlayerState::*code;
  const char* check;        // Form2 check box
  const char* priceLabel;   // Form2
  int soldOut;              // index of Label8 / Label9 on Form2
  const char* themeButton;  // Form3
};
inline constexpr std::array<Colour, 7> kColours = {{
    {&PlayerState::BgRed, "Check1", "Label1", 0, "Command3"},
    {&PlayerState::BgBlue, "Check2", "Label2", 6, "Command5"},
    {&PlayerState::BgYellow, "Check3", "Label3", 4, "Command6"},
    {&PlayerState::BgGreen, "Check4", "Label4", 3, "Command7"},
    {&PlayerState::BgPurple, "Check5", "Label5", 2, "Command8"},
    {&PlayerState::BgAqua, "Check6", "Label6", 1, "Command9"},
    {&PlayerState::BgWhite, "Check7", "Label7", 5, "Command10"},
}};

inline bool AllColoursOwned(const PlayerState& s) {
  for (const Colour& c : kColours) {
    if (s.*c.code != kBgOwned) return false;
  }
  return true;
}

// The bet-limit ladder: level L (1..4) is bought with kBetLimits[L - 1].
struct BetLimit {
  const char* shopButton;  // Form2
  std::int64_t price;
  const char* message;
};
inline constexpr std::array<BetLimit, 4> kBetLimits = {{
    {"Command8", 8000, N_("賭けBET1回の上限が200まで増やせるようになりました")},
    {"Command9", 12000, N_("賭けBET1回の上限が300まで増やせるようになりました")},
    {"Command10", 20000, N_("賭けBET1回の上限が500まで増やせるようになりました")},
    {"Command11", 45000, N_("賭けBET1回の上限が1000まで増やせるようになりました")},
}};

// Bet units on Form3; unit k is offered once BetLimitLevel >= k.
struct Unit {
  const char* button;
  std::int32_t value;
};
inline constexpr std::array<Unit, 5> kUnits = {{
    {"Command12", 100}, {"Command11", 200}, {"Command13", 300}, {"Command14", 500}, {"Command15", 1000},
}};

// The two hidden-command hints.
struct Hint {
  const char* buyButton;
  std::int64_t price;
  std::int32_t PlayerState::*owned;
  const char* revealButton;
  const char* label;
};
inline constexpr std::array<Hint, 2> kHints = {{
    {"Command4", 35000, &PlayerState::HowToOwned, "Command6", "Label11"},
    {"Command5", 45000, &PlayerState::PasswordOwned, "Command7", "Label12"},
}};

}  // namespace tarnivo::shop
