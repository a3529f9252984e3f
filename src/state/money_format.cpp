// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#include "state/money_format.h"

#include <cstdlib>

#include "i18n/i18n.h"

namespace tarnivo {

namespace {
// Magnitude as unsigned so INT64_MIN renders too.
std::uint64_t Magnitude(std::int64_t v) {
  return v < 0 ? ~static_cast<std::uint64_t>(v) + 1U : static_cast<std::uint64_t>(v);
}
}  // namespace

std::string FormatPlain(std::int64_t v) {
  std::string digits = std::to_string(Magnitude(v));
  return v < 0 ? "-" + digits : digits;
}

std::string FormatGrouped(std::int64_t v) {
  const std::string digits = std::to_string(Magnitude(v));
  std::string out;
  out.reserve(digits.size() + digits.size() / 3 + 1);
  if (v < 0) out.push_back('-');
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in when the digits still to come are a multiple of three: 1234567 gets one at i
    // = 1 and i = 4.
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return out;
}

std::string FormatGroupedBlankZero(std::int64_t v) { return v == 0 ? std::string() : FormatGrouped(v); }

std::string FormatPoints(std::int64_t money) {
  // Round half away from zero in integers: |m| / 100 with the remainder deciding.
  const std::uint64_t mag = Magnitude(money);
  constexpr auto kPer = static_cast<std::uint64_t>(kDollarsPerPoint);
  std::uint64_t q = mag / kPer;
  // 149 gives 1 and 150 gives 2; the sign returns afterwards, so -150 gives -2.
  if (mag % kPer >= kPer / 2) ++q;
  const std::int64_t signed_q = money < 0 ? -static_cast<std::int64_t>(q) : static_cast<std::int64_t>(q);
  return i18n::Fill(i18n::Tr("{}pt"), {FormatGrouped(signed_q)});
}

}  // namespace tarnivo
