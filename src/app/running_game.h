// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// One game per save folder: a second start on a folder that a running game saves to
// brings that game's windows to the front and ends, as desktop games do; a game on
// another folder (--save-dir elsewhere) runs beside it.
#include <QLocalServer>
#include <QLockFile>
#include <QString>

#include <functional>
#include <memory>

namespace tarnivo {

class RunningGame {
 public:
  // folder: the save folder, empty for the current directory.
  explicit RunningGame(const std::string& folder);
  RunningGame(const RunningGame&) = delete;
  RunningGame& operator=(const RunningGame&) = delete;

  enum class Claim {
    Alone,    // the only game on the folder: it listens for later starts
    Raised,   // another game runs there and has been asked to come to the front
    Running,  // another game runs there and does not answer
  };
  // Where nothing can be known (no lock can be made in the runtime folder), Alone. Each
  // later start on the folder runs on_raise.
  Claim ClaimFolder(std::function<void()> on_raise);
  // The folder as the file system names it.
  const QString& Folder() const { return folder_; }

 private:
  bool AskToRaise() const;

  QString folder_;
  QString name_;  // the local socket's path, and with ".lock" the lock's
  std::unique_ptr<QLockFile> lock_;
  QLocalServer server_;
  std::function<void()> on_raise_;
};

}  // namespace tarnivo
