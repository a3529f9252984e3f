#include "state/disk_save_slot.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <cerrno>
#include <optional>

namespace tarnivo {

namespace {

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

// Where a save goes: the path itself when nothing is there or it is a regular file,
// the final target of a link to a regular file. Anything else in the way (a device,
// FIFO, directory, socket or a dangling link) is never written.
std::optional<QString> SaveTarget(const QString& path) {
  struct stat st {};
  if (::lstat(Native(path).constData(), &st) != 0) {
    if (errno == ENOENT) return path;
    return std::nullopt;
  }
  if (S_ISREG(st.st_mode)) return path;
  if (!S_ISLNK(st.st_mode)) return std::nullopt;
  if (::stat(Native(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  QString target = QFileInfo(path).canonicalFilePath();
  if (target.isEmpty()) return std::nullopt;
  return target;
}

// The atomic replace needs a new file in the folder. Only where the folder forbids
// that but lets the existing file be written is the file written in place.
bool TempFileForbidden(const QString& target) {
  const QFileInfo info(target);
  return info.exists() && ::access(Native(target).constData(), W_OK) == 0 &&
         ::access(Native(info.absolutePath()).constData(), W_OK) != 0;
}

// QSaveFile names its temporary file "<name>.XXXXXX" (six letters) beside the target;
// a crash between linking and renaming it leaves one behind.
void RemoveLeftovers(const QString& target) {
  const QFileInfo info(target);
  const QRegularExpression own(QStringLiteral("^") + QRegularExpression::escape(info.fileName()) +
                               QStringLiteral("\\.[A-Za-z]{6}$"));
  const QFileInfoList candidates = info.absoluteDir().entryInfoList({info.fileName() + QStringLiteral(".??????")},
                                                                    QDir::Files | QDir::Hidden | QDir::NoSymLinks);
  for (const QFileInfo& f : candidates) {
    if (own.match(f.fileName()).hasMatch()) QFile::remove(f.filePath());
  }
}

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int Get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

SlotContent DiskSaveSlot::Read(std::size_t max_bytes) {
  using Status = SlotContent::Status;
  const QByteArray path = Native(QString::fromStdString(path_));
  struct stat st {};
  if (::lstat(path.constData(), &st) != 0) {
    // No such name, no folder on the way (the per-user folder before the first save)
    // or a file in a folder's place: no save. Anything else (no search permission):
    // unreadable.
    return {errno == ENOENT || errno == ENOTDIR ? Status::Missing : Status::Unreadable, {}};
  }
  // Only a regular file is opened: opening a FIFO would wait for a writer and opening
  // a device may act on it. O_NONBLOCK and the second look cover a swap in between.
  if (::stat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode)) return {Status::Unreadable, {}};
  const Fd fd(::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.Get() < 0 || ::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) return {Status::Unreadable, {}};

  // One byte beyond the limit tells an oversized file from one at the limit.
  std::string bytes(max_bytes + 1, '\0');
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd.Get(), bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return {Status::Unreadable, {}};
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  if (got > max_bytes) return {Status::TooLarge, {}};
  bytes.resize(got);
  return {Status::Read, std::move(bytes)};
}

bool DiskSaveSlot::Write(std::string_view bytes) {
  const std::optional<QString> target = SaveTarget(QString::fromStdString(path_));
  if (!target) return false;
  QSaveFile file(*target);
  file.setDirectWriteFallback(TempFileForbidden(*target));
  // Unbuffered, and flushed and checked here: QSaveFile's commit renames the temporary
  // file over the old one even when its buffered bytes never reached the disk (full
  // disk, quota, file-size limit, I/O error).
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
  const auto size = static_cast<qint64>(bytes.size());
  if (file.write(bytes.data(), size) != size || !file.flush() || file.error() != QFileDevice::NoError) {
    file.cancelWriting();
    return false;
  }
  if (!file.commit()) return false;
  RemoveLeftovers(*target);
  return true;
}

}  // namespace tarnivo
