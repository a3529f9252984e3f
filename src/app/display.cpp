// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#include "app/display.h"

#include <QString>
#include <QStringList>
#include <QThread>

#include <cstdio>
#include <cstdlib>

#include "app/session_end.h"
#include "i18n/i18n.h"

namespace tarnivo {
namespace {

QStringList& Held() {
  static QStringList held;
  return held;
}

// While the platform plugin loads: a fatal message means no display. Qt's explanation
// (several lines about reinstalling the application) would mislead a player; the
// messages before it are held back and shown only if the display opens after all.
void WhileOpening(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg) {
    Held() << qFormatLogMessage(type, context, message);
    return;
  }
  std::fprintf(stderr, "tarnivo: %s\n",
               i18n::Tr(N_("ウィンドウを開く画面がありません（DISPLAY か WAYLAND_DISPLAY を確かめてください）。")));
  std::fflush(stderr);
  std::_Exit(1);
}

QtMessageHandler qt_handler = nullptr;
constexpr unsigned long kSaveWaitSeconds = 5;

// Once open: Qt's Wayland plugin ends the process with _exit(1) when the compositor's
// connection breaks, right after its warning and past every atexit handler; the warning
// is the last moment to save, as for a lost X server. Its reading thread says it: the
// save runs on the game's thread, between handlers, and ends the process there, while
// this thread waits; a game thread that does not come to it in time leaves Qt's exit.
void WhileOpen(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (qt_handler != nullptr) qt_handler(type, context, message);
  if (type != QtWarningMsg || !message.startsWith(QLatin1String("The Wayland connection"))) return;
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr) return;
  // A connection that broke is the session's end; a protocol error is the game's own
  // fault, saved all the same but not reported as a clean end.
  const int status = message.startsWith(QLatin1String("The Wayland connection broke")) ? 0 : 1;
  if (QThread::currentThread() == app->thread()) {
    SessionEnd::DisplayLost(status);
    return;
  }
  QMetaObject::invokeMethod(
      app, [status] { SessionEnd::DisplayLost(status); }, Qt::QueuedConnection);
  QThread::sleep(kSaveWaitSeconds);
}

}  // namespace

std::unique_ptr<QApplication> OpenDisplay(int& argc, char** argv) {
  const QtMessageHandler before = qInstallMessageHandler(WhileOpening);
  auto app = std::make_unique<QApplication>(argc, argv);
  qt_handler = before;
  qInstallMessageHandler(WhileOpen);
  for (const QString& m : Held()) std::fprintf(stderr, "%s\n", qPrintable(m));
  Held().clear();
  // The application name only: a display name would be appended to every title bar. It
  // titles the message and input boxes and is the class of WM_CLASS on X11; the desktop
  // file name is the Wayland app id and ties the windows to the menu entry.
  QApplication::setApplicationName(QStringLiteral("Tarnivo"));
  QGuiApplication::setDesktopFileName(QStringLiteral(TARNIVO_APP_ID));
  return app;
}

}  // namespace tarnivo
