#pragma once
// The one save slot, "SaveDate.txt" in the current directory, behind an interface so
// the rules can be tested against a slot in memory (and a slot that refuses writes).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tarnivo {

class SaveSlot {
 public:
  virtual ~SaveSlot() = default;
  virtual bool Exists() = 0;
  // The file's bytes, or nothing when it cannot be read or is larger than maxBytes.
  virtual std::optional<std::string> Read(std::size_t maxBytes) = 0;
  // Replaces the whole file atomically; false when it could not be written, in which
  // case the previous file is left whole.
  virtual bool Write(std::string_view bytes) = 0;
};

// A slot in memory: for tests and for the soak run.
class MemorySaveSlot final : public SaveSlot {
 public:
  bool Exists() override { return content_.has_value(); }
  std::optional<std::string> Read(std::size_t maxBytes) override {
    if (!content_ || content_->size() > maxBytes) return std::nullopt;
    return content_;
  }
  bool Write(std::string_view bytes) override {
    ++writes_;
    if (failWrites_) return false;
    content_ = std::string(bytes);
    return true;
  }
  const std::optional<std::string>& Content() const { return content_; }
  void SetContent(std::optional<std::string> c) { content_ = std::move(c); }
  void SetFailWrites(bool f) { failWrites_ = f; }
  int Writes() const { return writes_; }

 private:
  std::optional<std::string> content_;
  bool failWrites_ = false;
  int writes_ = 0;
};

}  // namespace tarnivo
