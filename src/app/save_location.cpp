// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#include "app/save_location.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

#include "i18n/i18n.h"
#include "state/save_codec.h"

namespace tarnivo {
namespace {

// Paths stay the bytes the system gave: a folder named in an old encoding (EUC-JP,
// Shift_JIS) is no valid text, but a valid name all the same.
std::string InFolder(const std::string& folder) {
  if (folder.empty()) return kSaveFileName;
  return folder + (folder.back() == '/' ? "" : "/") + kSaveFileName;
}

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v == nullptr ? std::string() : std::string(v);
}

// Each missing folder on the way, private to the player as the XDG base directories
// ask for.
bool MakeFolders(const std::string& path) {
  for (std::size_t at = 1; at <= path.size(); ++at) {
    if (at != path.size() && path[at] != '/') continue;
    const std::string prefix = path.substr(0, at);
    if (::mkdir(prefix.c_str(), 0700) == 0 || errno == EEXIST) continue;
    return false;
  }
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

SaveLocationResult LocateSave(const Options& options) {
  SaveLocationResult r;
  switch (options.save_folder) {
    case SaveFolder::CurrentDirectory: break;
    case SaveFolder::Given: {
      struct stat st {};
      if (::stat(options.save_dir.c_str(), &st) != 0)
        r.error =
            "tarnivo: " + i18n::Fill(i18n::Tr(N_("--save-dir '{}': そのフォルダーはありません。")), {options.save_dir});
      else if (!S_ISDIR(st.st_mode))
        r.error =
            "tarnivo: " + i18n::Fill(i18n::Tr(N_("--save-dir '{}': フォルダーではありません。")), {options.save_dir});
      r.location.folder = options.save_dir;
      break;
    }
    case SaveFolder::UserData: {
      // As the XDG base directories say: XDG_DATA_HOME when it is an absolute path,
      // else ~/.local/share. Without either there is no per-user folder, and none is
      // made up (not "/.local/share").
      std::string data = Env("XDG_DATA_HOME");
      if (data.empty() || data.front() != '/') {
        const std::string home = Env("HOME");
        data = home.empty() ? std::string() : home + "/.local/share";
      }
      r.location.create_on_save = true;
      if (data.empty()) {
        r.error = std::string("tarnivo: ") +
                  i18n::Tr(N_("--user-data: ユーザーのデータフォルダーがありません（HOME は設定されていますか？）。"));
        break;
      }
      // The lower-case name is fixed here, not taken from the application name, which
      // is "Tarnivo" because it titles the message boxes.
      r.location.folder = data + (data.back() == '/' ? "" : "/") + "tarnivo";
      break;
    }
  }
  return r;
}

FolderSaveSlot::FolderSaveSlot(SaveLocation location)
    : location_(std::move(location)), file_(InFolder(location_.folder)) {}

bool FolderSaveSlot::Write(std::string_view bytes) {
  if (location_.create_on_save && !MakeFolders(location_.folder)) return false;
  return file_.Write(bytes);
}

}  // namespace tarnivo
