// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// The command line, parsed without a running application: --help, --version and a bad
// option must answer and exit before any window system is reached.
#include <QStringList>

#include <string>
#include <string_view>

namespace tarnivo {

// Where the one save slot lives.
enum class SaveFolder { CurrentDirectory, Given, UserData };

struct Options {
  SaveFolder save_folder = SaveFolder::CurrentDirectory;
  std::string save_dir;         // with SaveFolder::Given
  std::string language = "ja";  // "ja" or "en", chosen already (i18n::SetLanguage)
};

// What main does: run the game with options, or print and exit with exit_code.
struct CommandLine {
  bool run = false;
  int exit_code = 0;
  std::string out;  // for stdout
  std::string err;  // for stderr
  Options options;
};

// An argument's bytes as text, and the text back as the same bytes. Paths on Linux are
// bytes: those that are no UTF-8 (a folder named in EUC-JP or Shift_JIS) travel as the
// lone surrogates U+DC80 to U+DCFF, so that no name is lost on the way.
QString ArgumentText(std::string_view bytes);
std::string ArgumentBytes(const QString& text);

// args[0] is the program path, as in argv. The language is --lang's, otherwise
// desktop_language (i18n::DesktopLanguage()); it is set for the catalogue before any text
// is written, so the usage and the errors are in it too.
CommandLine ParseCommandLine(const QStringList& args, const std::string& desktop_language);

}  // namespace tarnivo
