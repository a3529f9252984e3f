#pragma once
// The command line, parsed without a running application: --help, --version and a bad
// option must answer and exit before any window system is reached.
#include <QStringList>

#include <string>

namespace tarnivo {

// Where the one save slot lives.
enum class SaveFolder { CurrentDirectory, Given, UserData };

struct Options {
  SaveFolder save_folder = SaveFolder::CurrentDirectory;
  std::string save_dir;         // with SaveFolder::Given
  std::string language = "ja";  // "ja" or "en"
};

// What main does: run the game with options, or print and exit with exitCode.
struct CommandLine {
  bool run = false;
  int exit_code = 0;
  std::string out;  // for stdout
  std::string err;  // for stderr
  Options options;
};

// args[0] is the program path, as in argv.
CommandLine ParseCommandLine(const QStringList& args);

}  // namespace tarnivo
