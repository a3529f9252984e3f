// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// The game: one window per form, the save file where the command line puts it.
#include <QApplication>

#include <cstdio>
#include <filesystem>

#include "app/app.h"
#include "app/command_line.h"
#include "app/display.h"
#include "app/running_game.h"
#include "app/save_location.h"
#include "app/session_end.h"
#include "game/main/main_screen.h"
#include "i18n/i18n.h"
#include "ui/qt/language.h"
#include "ui/qt/qt_platform.h"

int main(int argc, char** argv) {
  // First: a file-size limit must not end the game at its first line on stderr.
  tarnivo::CatchSessionSignals();
  // Parsed before QApplication exists: --help, --version and a bad option need no display.
  // The language follows the desktop unless --lang chooses.
  QStringList args;
  for (int i = 0; i < argc; ++i) args << tarnivo::ArgumentText(argv[i]);
  const tarnivo::CommandLine cl = tarnivo::ParseCommandLine(args, tarnivo::i18n::DesktopLanguage());
  std::fputs(cl.out.c_str(), stdout);
  std::fputs(cl.err.c_str(), stderr);
  if (!cl.run) return cl.exit_code;
  const tarnivo::SaveLocationResult where = tarnivo::LocateSave(cl.options);
  if (where.error) {
    std::fprintf(stderr, "%s\n", where.error->c_str());
    return 2;
  }

  const auto qapp = tarnivo::OpenDisplay(argc, argv);
  // Again after QApplication, which sets the process locale from the system's; now with
  // Qt's own strings.
  tarnivo::ui::UseLanguage(cl.options.language);

  // A second start on the same save folder shows the running game instead.
  tarnivo::RunningGame running(where.location.folder);
  tarnivo::ui::QtPlatform platform;
  const auto claim = running.ClaimFolder([&platform] { platform.RaiseShown(); });
  if (claim != tarnivo::RunningGame::Claim::Alone) {
    const char* said =
        claim == tarnivo::RunningGame::Claim::Raised
            ? N_("このセーブフォルダー（{}）のゲームはもう動いています。そのウィンドウを前に出しました。")
            : N_("このセーブフォルダー（{}）のゲームはもう動いています。");
    const std::string line = tarnivo::i18n::Fill(tarnivo::i18n::Tr(said), {running.Folder().toStdString()});
    std::fprintf(stderr, "tarnivo: %s\n", line.c_str());
    return 0;
  }
  tarnivo::FolderSaveSlot slot(where.location);
  tarnivo::App app(platform, slot);
  std::error_code no_path;
  const std::filesystem::path save_file = std::filesystem::absolute(slot.Path(), no_path);
  app.SetHelpFacts({.version = TARNIVO_VERSION, .save_file = no_path ? slot.Path() : save_file.string()});
  platform.Attach(app.Rt());
  const tarnivo::SessionEnd session_end(
      app.Rt(), [&app] { return app.Get<tarnivo::MainScreen>().SaveForLogout(); }, slot.Path());
  app.Start();
  // End during start-up leaves no event loop to stop.
  if (!app.Rt().Ended()) QApplication::exec();
  return session_end.ExitStatus();
}
