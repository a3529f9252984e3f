#pragma once
#include <string>

#include "state/save_codec.h"
#include "state/save_slot.h"

namespace tarnivo {

// "SaveDate.txt" (or another name) in the current directory. A save replaces the file
// atomically (QSaveFile) and only ever writes a regular file: a link is followed to
// its target, and a device, FIFO or directory in the file's place is refused.
class DiskSaveSlot final : public SaveSlot {
 public:
  explicit DiskSaveSlot(std::string path = kSaveFileName) : path_(std::move(path)) {}
  SlotContent Read(std::size_t max_bytes) override;
  bool Write(std::string_view bytes) override;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace tarnivo
