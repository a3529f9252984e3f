// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// The window system, opened for the game's windows.
#include <QApplication>

#include <memory>

namespace tarnivo {

// The application on the desktop's display (or the one -platform names), its windows tied
// to the desktop entry. Without a display to open it writes one line on stderr and ends
// the process with status 1 instead of Qt's abort. argc must outlive the application.
std::unique_ptr<QApplication> OpenDisplay(int& argc, char** argv);

}  // namespace tarnivo
