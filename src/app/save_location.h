// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// Which folder holds the save slot, and a slot that makes its folder on the first save.
#include <optional>
#include <string>

#include "app/command_line.h"
#include "state/disk_save_slot.h"

namespace tarnivo {

struct SaveLocation {
  std::string folder;           // empty: the current directory
  bool create_on_save = false;  // the per-user folder appears with the first save
};

// The folder for options, or a message when a given folder is missing or is no folder.
struct SaveLocationResult {
  SaveLocation location;
  std::optional<std::string> error;
};
SaveLocationResult LocateSave(const Options& options);

// "SaveDate.txt" in the location's folder.
class FolderSaveSlot final : public SaveSlot {
 public:
  explicit FolderSaveSlot(SaveLocation location);
  SlotContent Read(std::size_t max_bytes) override { return file_.Read(max_bytes); }
  // A folder that cannot be made fails the save like any other write.
  bool Write(std::string_view bytes) override;
  const std::string& Path() const { return file_.Path(); }

 private:
  SaveLocation location_;
  DiskSaveSlot file_;
};

}  // namespace tarnivo
