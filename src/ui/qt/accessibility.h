#pragma once
#include <QString>

namespace tarnivo::ui::qtview {

// Makes game windows frames to screen readers and leaves decorative controls out of
// their children. Idempotent; needs a QApplication.
void InstallAccessibility();

// Tells a screen reader text without moving the focus: the text is inserted into a
// child of no size of the control holding the focus, which screen readers read out.
void Announce(const QString& text);

}  // namespace tarnivo::ui::qtview
