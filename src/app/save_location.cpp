#include "app/save_location.h"

#include "i18n/i18n.h"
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
  switch (options.saveFolder) {
    case SaveFolder::CurrentDirectory: break;
    case SaveFolder::Given: {
      const QFileInfo info(QString::fromStdString(options.saveDir));
      if (!info.exists())
        r.error =
            "tarnivo: " + i18n::Fill(i18n::Tr(N_("--save-dir '{}': そのフォルダーはありません。")), {options.saveDir});
      else if (!info.isDir())
        r.error =
            "tarnivo: " + i18n::Fill(i18n::Tr(N_("--save-dir '{}': フォルダーではありません。")), {options.saveDir});
      r.location.folder = options.saveDir;
      break;
    }
    case SaveFolder::UserData: {
      // The lower-case name is fixed here, not taken from the application name, which
      // is "Tarnivo" because it titles the message boxes.
      const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
      if (data.isEmpty())
        r.error = std::string("tarnivo: ") +
                  i18n::Tr(N_("--user-data: ユーザーのデータフォルダーがありません（HOME は設定されていますか？）。"));
      r.location.folder = QDir(data).filePath(QStringLiteral("tarnivo")).toStdString();
      r.location.createOnSave = true;
      break;
    }
  }
  return r;
}

FolderSaveSlot::FolderSaveSlot(SaveLocation location)
    : location_(std::move(location)), file_(InFolder(location_.folder)) {}

bool FolderSaveSlot::Write(std::string_view bytes) {
  if (location_.createOnSave && !QDir().mkpath(QString::fromStdString(location_.folder))) return false;
  return file_.Write(bytes);
}

}  // namespace tarnivo
