// The game: one window per form, the save file where the command line puts it.
#include <QApplication>

#include <cstdio>

#include "app/app.h"
#include "app/command_line.h"
#include "app/save_location.h"
#include "ui/qt/qt_platform.h"

int main(int argc, char** argv) {
  // Parsed before QApplication exists: --help, --version and a bad option need no display.
  QStringList args;
  for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  const tarnivo::CommandLine cl = tarnivo::ParseCommandLine(args);
  std::fputs(cl.out.c_str(), stdout);
  std::fputs(cl.err.c_str(), stderr);
  if (!cl.run) return cl.exitCode;
  const tarnivo::SaveLocationResult where = tarnivo::LocateSave(cl.options);
  if (where.error) {
    std::fprintf(stderr, "%s\n", where.error->c_str());
    return 2;
  }

  QApplication qapp(argc, argv);
  // The application name only: a display name would be appended to every title bar.
  // The game's name titles its message and input boxes.
  QApplication::setApplicationName(QStringLiteral("Tarnivo"));
  QGuiApplication::setDesktopFileName(QStringLiteral(TARNIVO_APP_ID));

  tarnivo::ui::QtPlatform platform;
  tarnivo::FolderSaveSlot slot(where.location);
  tarnivo::App app(platform, slot);
  platform.Attach(app.Rt());
  app.Start();
  // End during start-up leaves no event loop to stop.
  if (!app.Rt().Ended()) QApplication::exec();
  return 0;
}
