// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#include "state/save_codec.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>

#include "state/money_format.h"

namespace tarnivo {

namespace {

// File order. The first kWideCount are 32-bit fields, the rest 16-bit.
constexpr std::size_t kWideCount = 18;

using WideField = std::int32_t PlayerState::*;
using NarrowField = std::int16_t PlayerState::*;

// EncodeSave and ParseSave both walk this table of member pointers, so its order is the file
// format: moving an entry would load existing files into the wrong fields without an error, since
// ParseSave checks widths and not meanings. InfiniteFever, PocketMoney, LimitBreak and StartCount
// are in neither table and keep the values of `current` on a load.
constexpr std::array<WideField, kWideCount> kWide = {
    &PlayerState::PurchaseCount, &PlayerState::Money,         &PlayerState::SecretStage, &PlayerState::TicTacToeOwned,
    &PlayerState::ReelMax,       &PlayerState::BgRed,         &PlayerState::BgBlue,      &PlayerState::BgYellow,
    &PlayerState::BgGreen,       &PlayerState::BgPurple,      &PlayerState::BgAqua,      &PlayerState::SpareField,
    &PlayerState::BgWhite,       &PlayerState::BetDirections, &PlayerState::BetUnit,     &PlayerState::BetLimitLevel,
    &PlayerState::HowToOwned,    &PlayerState::PasswordOwned,
};
// The size comes out as 23 - 18 = 5. A sixth entry would not compile, but a dropped one would
// leave a null member pointer at the end.
constexpr std::array<NarrowField, kSaveValueCount - kWideCount> kNarrow = {
    &PlayerState::RubyLevel,     &PlayerState::SapphireLevel, &PlayerState::EmeraldLevel,
    &PlayerState::SugiliteLevel, &PlayerState::AmethystLevel,
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// One value between commas: blanks, an optional sign, digits, blanks. A number too
// large for 64 bits is refused here; the field's width is checked by the caller.
std::optional<std::int64_t> ParseValue(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  // from_chars takes a minus but not a plus, and after a plus no second sign.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    // Without this test "+-5" would pass, because from_chars would see "-5"; a lone "+" is refused
    // here too.
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  }
  std::int64_t v = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, v);
  // An empty piece or a value beyond 64 bits sets ec; ptr short of end means leftover characters,
  // as in "12x" or "1 2".
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return v;
}

template <typename T>
bool Fits(std::int64_t v) {
  // Compared in 64 bits before any narrowing: 32768 fails for a 16-bit field, where a bare cast
  // would give -32768.
  return v >= std::numeric_limits<T>::min() && v <= std::numeric_limits<T>::max();
}

}  // namespace

std::string EncodeSave(const PlayerState& s) {
  std::string line;
  for (std::size_t k = 0; k < kWideCount; ++k) {
    if (k > 0) line += ',';
    // FormatPlain, because the commas of the grouped form would read back as separators.
    line += FormatPlain(s.*kWide[k]);
  }
  for (const NarrowField f : kNarrow) {
    line += ',';
    line += FormatPlain(s.*f);
  }
  line += "\r\n";
  return line;
}

std::optional<PlayerState> ParseSave(std::string_view file, const PlayerState& current) {
  if (file.size() > kSaveFileMaxBytes) return std::nullopt;

  // The first line, then nothing but empty lines.
  const std::size_t lf = file.find('\n');
  std::string_view line = file.substr(0, lf);
  if (lf != std::string_view::npos) {
    // CR is dropped only before an LF. In a file that ends in a lone CR it stays on the last
    // value, which ParseValue then refuses.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::string_view rest = file.substr(lf + 1);
    while (!rest.empty()) {
      const std::size_t next = rest.find('\n');
      std::string_view extra = rest.substr(0, next);
      if (!extra.empty() && extra.back() == '\r' && next != std::string_view::npos) extra.remove_suffix(1);
      if (!extra.empty()) return std::nullopt;
      if (next == std::string_view::npos) break;
      rest.remove_prefix(next + 1);
    }
  }

  std::array<std::int64_t, kSaveValueCount> values{};
  std::size_t count = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = line.find(',', start);
    const std::string_view piece = line.substr(start, comma == std::string_view::npos ? line.npos : comma - start);
    if (count == kSaveValueCount) return std::nullopt;  // an extra value
    const std::optional<std::int64_t> v = ParseValue(piece);
    if (!v) return std::nullopt;
    // count is still the index of this value: 17 is the last checked against 32 bits, 18 the first
    // against 16.
    if (count < kWideCount ? !Fits<std::int32_t>(*v) : !Fits<std::int16_t>(*v)) return std::nullopt;
    values[count++] = *v;
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (count != kSaveValueCount) return std::nullopt;

  // Reached with all 23 values checked, so the casts below lose nothing and a refused file never
  // yields a partly filled state.
  PlayerState loaded = current;
  for (std::size_t k = 0; k < kWideCount; ++k) loaded.*kWide[k] = static_cast<std::int32_t>(values[k]);
  for (std::size_t k = 0; k < kNarrow.size(); ++k) {
    loaded.*kNarrow[k] = static_cast<std::int16_t>(values[kWideCount + k]);
  }
  return loaded;
}

}  // namespace tarnivo
