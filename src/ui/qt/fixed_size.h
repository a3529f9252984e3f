// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// Windows of a fixed size on Wayland.

namespace tarnivo::ui::qtview {

// Qt 6.4's own Wayland title bar draws a maximise button on every window, whatever its
// flags, and a fixed-size window that the compositor then maximises cannot take the size
// it is given: weston ends the game with a protocol error. Each fixed window (the forms
// and the boxes, which Qt tells the compositor are fixed, min = max) is let out only as
// long as the compositor holds it maximised and put back at once. Does nothing on other
// platforms, where the window manager honours the fixed size and offers no maximise.
void KeepFixedSizeWindowsUnmaximised();

}  // namespace tarnivo::ui::qtview
