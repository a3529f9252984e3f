#include "state/disk_save_slot.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace tarnivo {

bool DiskSaveSlot::Exists() {
  const QFileInfo info(QString::fromStdString(path_));
  return info.exists() && info.isFile();
}

std::optional<std::string> DiskSaveSlot::Read(std::size_t maxBytes) {
  QFile file(QString::fromStdString(path_));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  // Read one byte beyond the limit to tell an oversized file from one at the limit.
  const QByteArray bytes = file.read(static_cast<qint64>(maxBytes) + 1);
  if (bytes.size() > static_cast<qsizetype>(maxBytes)) return std::nullopt;
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

bool DiskSaveSlot::Write(std::string_view bytes) {
  QSaveFile file(QString::fromStdString(path_));
  if (!file.open(QIODevice::WriteOnly)) return false;
  const auto size = static_cast<qint64>(bytes.size());
  if (file.write(bytes.data(), size) != size) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

}  // namespace tarnivo
