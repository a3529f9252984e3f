#include "app/display.h"

#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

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

}  // namespace

std::unique_ptr<QApplication> OpenDisplay(int& argc, char** argv) {
  const QtMessageHandler before = qInstallMessageHandler(WhileOpening);
  auto app = std::make_unique<QApplication>(argc, argv);
  qInstallMessageHandler(before);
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
