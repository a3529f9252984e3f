// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// The baseline window as a program of its own, for start-up time and peak memory.
#include <QApplication>

#include "minimal_window.h"

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  tarnivo::bench::MinimalWindow w;
  w.Show();
  w.StartTicking();
  return QApplication::exec();
}
