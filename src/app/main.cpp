// The game: one window per form, the save file in the current directory.
#include <QApplication>

#include "app/app.h"
#include "state/disk_save_slot.h"
#include "i18n/i18n.h"
#include "ui/qt/language.h"
#include "ui/qt/qt_platform.h"

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  // The application name only: a display name would be appended to every title bar.
  // The game's name titles its message and input boxes.
  QApplication::setApplicationName(QStringLiteral("Tarnivo"));
  QGuiApplication::setDesktopFileName(QStringLiteral("tarnivo"));
  // After QApplication, which sets the process locale from the system's.
  tarnivo::ui::UseLanguage(tarnivo::i18n::kDefaultLanguage);

  tarnivo::ui::QtPlatform platform;
  tarnivo::DiskSaveSlot slot("SaveDate.txt");
  tarnivo::App app(platform, slot);
  platform.Attach(app.Rt());
  app.Start();
  // End during start-up leaves no event loop to stop.
  if (!app.Rt().Ended()) QApplication::exec();
  return 0;
}
