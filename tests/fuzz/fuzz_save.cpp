// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// libFuzzer target for the save-file parser: any bytes must be either refused or
// parsed into a state that writes back to a line which parses to the same state.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "state/save_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  tarnivo::PlayerState current;
  current.InfiniteFever = 1;
  current.StartCount = 3;
  const auto parsed = tarnivo::ParseSave(file, current);
  if (!parsed) return 0;
  if (parsed->InfiniteFever != 1 || parsed->StartCount != 3) std::abort();  // unsaved fields kept
  const auto again = tarnivo::ParseSave(tarnivo::EncodeSave(*parsed), current);
  if (!again || !(*again == *parsed)) std::abort();
  return 0;
}
