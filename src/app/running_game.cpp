// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#include "app/running_game.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QThread>

#include <unistd.h>

#include <utility>

namespace tarnivo {
namespace {

constexpr int kConnectMs = 1000;
constexpr char kRaise[] = "raise\n";

// The folder as the file system names it, so that "." and its full path, or a link to
// it, are one folder. A folder made only by the first save has no canonical name yet.
QString FolderKey(const std::string& folder) {
  const QFileInfo info(folder.empty() ? QDir::currentPath() : QString::fromStdString(folder));
  const QString canonical = info.canonicalFilePath();
  return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

// The user's runtime folder where the session has one (it goes with the session), else
// the temporary folder; the name carries the user's id either way.
QString SocketPath(const QString& folder) {
  QString dir = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (dir.isEmpty() || !QFileInfo(dir).isDir()) dir = QDir::tempPath();
  const QByteArray hash = QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha256).toHex();
  return dir + QStringLiteral("/tarnivo-%1-%2").arg(getuid()).arg(QString::fromLatin1(hash.left(24)));
}

}  // namespace

RunningGame::RunningGame(const std::string& folder) : folder_(FolderKey(folder)), name_(SocketPath(folder_)) {}

RunningGame::Claim RunningGame::ClaimFolder(std::function<void()> on_raise) {
  lock_ = std::make_unique<QLockFile>(name_ + QStringLiteral(".lock"));
  // Held for the whole run: only a dead holder's lock is stale, however old.
  lock_->setStaleLockTime(0);
  if (!lock_->tryLock(0)) {
    if (lock_->error() != QLockFile::LockFailedError) return Claim::Alone;  // nothing to guard with
    return AskToRaise() ? Claim::Raised : Claim::Running;
  }
  on_raise_ = std::move(on_raise);
  // A socket left by a game that was killed answers no one.
  QLocalServer::removeServer(name_);
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  QObject::connect(&server_, &QLocalServer::newConnection, &server_, [this] {
    while (QLocalSocket* peer = server_.nextPendingConnection()) {
      QObject::connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
      QObject::connect(peer, &QLocalSocket::readyRead, peer, [this, peer] {
        if (peer->readAll().contains("raise") && on_raise_) on_raise_();
      });
    }
  });
  server_.listen(name_);
  return Claim::Alone;
}

bool RunningGame::AskToRaise() const {
  // The running game may be starting still, its lock taken and its socket not yet open.
  for (int tries = 0; tries < 10; ++tries) {
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (socket.waitForConnected(kConnectMs)) {
      socket.write(kRaise);
      socket.waitForBytesWritten(kConnectMs);
      socket.disconnectFromServer();
      return true;
    }
    QThread::msleep(100);
  }
  return false;  // locked, but no game answers (it hangs, say)
}

}  // namespace tarnivo
