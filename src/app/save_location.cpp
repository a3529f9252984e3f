#include "app/save_location.h"

#include "state/save_codec.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace tarnivo {
namespace {

std::string InFolder(const std::string& folder) {
  if (folder.empty()) return kSaveFileName;
  return QDir(QString::fromStdString(folder)).filePath(QString::fromLatin1(kSaveFileName)).toStdString();
}

}  // namespace

SaveLocationResult LocateSave(const Options& options) {
  SaveLocationResult r;
  switch (options.save_folder) {
    case SaveFolder::CurrentDirectory: break;
    case SaveFolder::Given: {
      const QFileInfo info(QString::fromStdString(options.save_dir));
      if (!info.exists())
        r.error = "tarnivo: --save-dir '" + options.save_dir + "': no such folder.";
      else if (!info.isDir())
        r.error = "tarnivo: --save-dir '" + options.save_dir + "': not a folder.";
      r.location.folder = options.save_dir;
      break;
    }
    case SaveFolder::UserData: {
      // The lower-case name is fixed here, not taken from the application name, which
      // is "Tarnivo" because it titles the message boxes.
      const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
      if (data.isEmpty()) r.error = "tarnivo: --user-data: no per-user data folder (is HOME set?).";
      r.location.folder = QDir(data).filePath(QStringLiteral("tarnivo")).toStdString();
      r.location.create_on_save = true;
      break;
    }
  }
  return r;
}

FolderSaveSlot::FolderSaveSlot(SaveLocation location)
    : location_(std::move(location)), file_(InFolder(location_.folder)) {}

bool FolderSaveSlot::Write(std::string_view bytes) {
  if (location_.create_on_save && !QDir().mkpath(QString::fromStdString(location_.folder))) return false;
  return file_.Write(bytes);
}

}  // namespace tarnivo
