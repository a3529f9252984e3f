// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// The save slot in the page's storage (localStorage): the exact bytes of SaveDate.txt, one
// character per byte, so a save moves to and from the desktop game unchanged.
#include "state/save_slot.h"

namespace tarnivo {

class WebSaveSlot final : public SaveSlot {
 public:
  SlotContent Read(std::size_t maxBytes) override;
  // False when the storage refuses (its quota, a private window): the old save stays.
  bool Write(std::string_view bytes) override;
};

}  // namespace tarnivo
