// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// The save file "SaveDate.txt": one line of 23 comma-separated signed decimal integers,
// ending in CR LF. Encoding and parsing are pure; the parser accepts a file only when
// all of it is well formed, so a load either replaces every saved field or none.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "state/player_state.h"

namespace tarnivo {

inline constexpr const char* kSaveFileName = "SaveDate.txt";
inline constexpr std::size_t kSaveValueCount = 23;
// Larger than any well-formed line by far; a bigger file is not a save of this game.
inline constexpr std::size_t kSaveFileMaxBytes = 4096;

// The 23 saved fields in file order, as one line ending in CR LF.
std::string EncodeSave(const PlayerState& s);

// `current` with its 23 saved fields replaced by the file's values, or nothing when
// the file is malformed. Accepted: exactly 23 values separated by commas, each an
// optional sign and decimal digits with optional blanks around it; the first 18 within
// 32 bits and the last five within 16 bits; the line ending in CR LF, LF or nothing,
// and only empty lines after it; at most kSaveFileMaxBytes bytes.
// Values inside their width are taken as stored, whatever the field's usual range.
std::optional<PlayerState> ParseSave(std::string_view file, const PlayerState& current);

}  // namespace tarnivo
