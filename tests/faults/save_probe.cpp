// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// The game as far as one press of セーブ, for the fault tests: started on the headless
// platform with its save in the folder given, the money set, セーブ pressed. Prints the
// message shown, the folder's entries and the save file's bytes after it.
#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/save_location.h"
#include "game/main/main_form.h"
#include "game/title/title_form.h"
#include "support/headless_platform.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: save_probe FOLDER MONEY\n", stderr);
    return 2;
  }
  const std::string folder = argv[1];
  tarnivo::ui::HeadlessPlatform platform;
  tarnivo::FolderSaveSlot slot(tarnivo::SaveLocation{folder, false});
  tarnivo::App app(platform, slot);
  platform.Attach(app.Rt());
  app.Start();
  app.Rt().UserClick(app.Ui<tarnivo::TitleForm>().start);  // the title's START
  app.State().Money = std::atoi(argv[2]);
  platform.messages.clear();
  app.Rt().UserClick(app.Ui<tarnivo::MainForm>().save);  // セーブ

  std::vector<std::string> entries;
  if (DIR* d = ::opendir(folder.c_str())) {
    while (const dirent* e = ::readdir(d)) {
      const std::string name = e->d_name;
      if (name != "." && name != ".." && name != "filler") entries.push_back(name);
    }
    ::closedir(d);
  }
  std::sort(entries.begin(), entries.end());
  std::string listed;
  for (const std::string& e : entries) listed += (listed.empty() ? "" : ",") + e;
  std::ifstream in(slot.Path(), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::printf("%s\n%s\n%s", platform.messages.empty() ? "<no box>" : platform.messages.back().c_str(), listed.c_str(),
              bytes.c_str());
  return 0;
}
