// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#include "web/web_save_slot.h"

#include <emscripten/val.h>

#include <string>

// The slot lives in the page (page/save_slot.js): Module.page.slotRead() and slotWrite().
using emscripten::val;

namespace tarnivo {

namespace {

val Page() { return val::module_property("page"); }

}  // namespace

SlotContent WebSaveSlot::Read(std::size_t maxBytes) {
  // {status: "read", bytes: Uint8Array}, or "missing", "unreadable" (the storage refused),
  // "corrupt" (a character no byte of a file can be).
  const val slot = Page().call<val>("slotRead");
  const std::string status = slot["status"].as<std::string>();
  if (status == "missing") return {};
  if (status == "unreadable") return {SlotContent::Status::Unreadable, {}};
  if (status == "corrupt") return {SlotContent::Status::Corrupt, {}};
  const val bytes = slot["bytes"];
  const auto size = bytes["length"].as<std::size_t>();
  if (size > maxBytes) return {SlotContent::Status::TooLarge, {}};
  std::string out(size, '\0');
  val(emscripten::typed_memory_view(size, reinterpret_cast<unsigned char*>(out.data()))).call<void>("set", bytes);
  return {SlotContent::Status::Read, std::move(out)};
}

bool WebSaveSlot::Write(std::string_view bytes) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  return Page().call<bool>("slotWrite", val(emscripten::typed_memory_view(bytes.size(), data)));
}

}  // namespace tarnivo
