// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// The one save slot, "SaveDate.txt" in the current directory, behind an interface so
// the rules can be tested against a slot in memory (and a slot that refuses writes).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tarnivo {

// What reading the slot found.
struct SlotContent {
  enum class Status {
    Read,        // bytes holds the whole file
    Missing,     // nothing of that name
    Unreadable,  // something is there but cannot be read: no permission, not a regular file
    TooLarge,    // a regular file larger than the limit: not a save of this game
    Corrupt,     // holds what no file's bytes can be (a browser's storage edited by hand)
  };
  Status status = Status::Missing;
  std::string bytes;
};

class SaveSlot {
 public:
  virtual ~SaveSlot() = default;
  virtual SlotContent Read(std::size_t max_bytes) = 0;
  // Replaces the whole file; false when any byte could not be written, in which case
  // the previous file is left as it was.
  virtual bool Write(std::string_view bytes) = 0;
};

// A slot in memory: for tests and for the soak run.
class MemorySaveSlot final : public SaveSlot {
 public:
  SlotContent Read(std::size_t max_bytes) override {
    if (!content_) return {};
    if (unreadable_) return {SlotContent::Status::Unreadable, {}};
    if (content_->size() > max_bytes) return {SlotContent::Status::TooLarge, {}};
    return {SlotContent::Status::Read, *content_};
  }
  bool Write(std::string_view bytes) override {
    ++writes_;
    if (fail_writes_) return false;
    content_ = std::string(bytes);
    return true;
  }
  const std::optional<std::string>& Content() const { return content_; }
  void SetContent(std::optional<std::string> c) { content_ = std::move(c); }
  void SetFailWrites(bool f) { fail_writes_ = f; }
  // The content is there but reading it fails (a file without read permission).
  void SetUnreadable(bool u) { unreadable_ = u; }
  int Writes() const { return writes_; }

 private:
  std::optional<std::string> content_;
  bool fail_writes_ = false;
  bool unreadable_ = false;
  int writes_ = 0;
};

}  // namespace tarnivo
