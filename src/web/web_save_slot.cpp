/*
 * Carries the save between C++ byte strings and the page's storage through three JavaScript
 * bridges. A read asks for the length first, which settles the outcome and sizes the buffer before
 * any byte is copied.
 */
#include "web/web_save_slot.h"

#include <emscripten.h>

#include <string>

// clang-format off
// The stored save's length; -1 when there is none, -2 when the storage cannot be read.
EM_JS(int, JsSlotSize, (), { return tarnivoPage.slotSize(); });
// Writes no terminator, and reads the storage anew, so out needs room for the length JsSlotSize
// gave.
EM_JS(void, JsSlotCopy, (char* out), {
  const s = tarnivoPage.slotRead();
  for (let i = 0; i < s.length; ++i) HEAPU8[out + i] = s.charCodeAt(i) & 255;
});
EM_JS(int, JsSlotWrite, (const char* bytes, int size), {
  let s = "";
  for (let i = 0; i < size; ++i) s += String.fromCharCode(HEAPU8[bytes + i]);
  return tarnivoPage.slotWrite(s) ? 1 : 0;
});
// clang-format on

namespace tarnivo {

SlotContent WebSaveSlot::Read(std::size_t maxBytes) {
  const int size = JsSlotSize();
  if (size == -1) return {};
  if (size < 0) return {SlotContent::Status::Unreadable, {}};
  // Checked before the buffer is allocated; a save of exactly maxBytes still passes.
  if (static_cast<std::size_t>(size) > maxBytes) return {SlotContent::Status::TooLarge, {}};
  std::string bytes(static_cast<std::size_t>(size), '\0');
  if (size > 0) JsSlotCopy(bytes.data());
  return {SlotContent::Status::Read, std::move(bytes)};
}

bool WebSaveSlot::Write(std::string_view bytes) {
  return JsSlotWrite(bytes.data(), static_cast<int>(bytes.size())) == 1;
}

}  // namespace tarnivo
