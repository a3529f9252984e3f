// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// Prints the help that F1 shows, and its About text, in one language, for the package's
// documentation: tarnivo_help_text ja|en
#include <cstdio>
#include <string>

#include "game/help/help.h"
#include "i18n/i18n.h"

int main(int argc, char** argv) {
  if (argc != 2 || !tarnivo::i18n::SetLanguage(argv[1])) {
    std::fprintf(stderr, "usage: tarnivo_help_text LANGUAGE (a language this build ships)\n");
    return 2;
  }
  const tarnivo::ui::HelpText help = tarnivo::ComposeHelp({.version = TARNIVO_VERSION, .save_file = {}});
  std::printf("%s\n\n%s\n\n■ %s\n\n%s\n", help.title.c_str(), help.body.c_str(), help.about_title.c_str(),
              help.about.c_str());
  return 0;
}
