#pragma once
#include <string>

#include "state/save_slot.h"

namespace tarnivo {

// "SaveDate.txt" (or another name) in the current directory, replaced atomically.
class DiskSaveSlot final : public SaveSlot {
 public:
  explicit DiskSaveSlot(std::string path = "SaveDate.txt") : path_(std::move(path)) {}
  bool Exists() override;
  std::optional<std::string> Read(std::size_t maxBytes) override;
  bool Write(std::string_view bytes) override;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace tarnivo
