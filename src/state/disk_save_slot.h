// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
#include <string>

#include "state/save_codec.h"
#include "state/save_slot.h"

namespace tarnivo {

// "SaveDate.txt" (or another path, as the bytes the system names it by). A save
// replaces the file atomically and reports success only once the new bytes are on the
// disk; a failed save leaves the old file byte for byte. Only a regular file is ever
// written: a link is followed to its target, and a device, FIFO or directory in the
// file's place is refused.
class DiskSaveSlot final : public SaveSlot {
 public:
  explicit DiskSaveSlot(std::string path = kSaveFileName) : path_(std::move(path)) {}
  SlotContent Read(std::size_t max_bytes) override;
  bool Write(std::string_view bytes) override;
  const std::string& Path() const { return path_; }

  // The temporary file of a save is "<name>.tarnivo-unsaved-" and twelve random letters
  // or digits, beside the file and locked while it is written; only unlocked files of
  // this name are ever removed, as leftovers of an interrupted save.
  static constexpr const char* kTempInfix = ".tarnivo-unsaved-";

 private:
  std::string path_;
};

}  // namespace tarnivo
