// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// The renderings of money that the screens show.
#include <cstdint>
#include <string>

namespace tarnivo {

// "###,##0": digits grouped by three, at least one digit, minus sign before the first digit.
std::string FormatGrouped(std::int64_t v);
// "###,###": as FormatGrouped, but zero renders as nothing.
std::string FormatGroupedBlankZero(std::int64_t v);
// Plain decimal digits with a leading '-' when negative.
std::string FormatPlain(std::int64_t v);
// The exploration screen counts money in points.
inline constexpr std::int64_t kDollarsPerPoint = 100;
// money / kDollarsPerPoint rounded half away from zero, grouped, followed by "pt".
std::string FormatPoints(std::int64_t money);

// "$" + the form above, as the money labels show it.
inline std::string Dollars(std::int64_t v) { return "$" + FormatGrouped(v); }
inline std::string DollarsBlankZero(std::int64_t v) { return "$" + FormatGroupedBlankZero(v); }
inline std::string DollarsPlain(std::int64_t v) { return "$" + FormatPlain(v); }
// The gain label: "+" and the grouped amount.
inline std::string Gain(std::int64_t v) { return "+" + FormatGrouped(v); }

}  // namespace tarnivo
