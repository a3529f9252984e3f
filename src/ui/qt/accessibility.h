#pragma once
namespace tarnivo::ui::qtview {

// Makes game windows frames to screen readers and leaves decorative controls out of
// their children. Idempotent; needs a QApplication.
void InstallAccessibility();

}  // namespace tarnivo::ui::qtview
