// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
#include <QAccessible>
#include <QString>
#include <QVariant>

#include "ui/control.h"

namespace tarnivo::ui::qtview {

// Makes game windows frames to screen readers and leaves decorative controls out of
// their children. Idempotent; needs a QApplication.
void InstallAccessibility();

// Tells a screen reader text without moving the focus: the text is inserted into a
// child of no size of the control holding the focus, which screen readers read out.
void Announce(const QString& text);

// The value a reel cell tells screen readers: the number its caption shows, read and never
// set. The label view and the reel view's cells share it.
class ShownNumber : public QAccessibleValueInterface {
 public:
  QVariant currentValue() const final;
  void setCurrentValue(const QVariant& /*value*/) final {}
  QVariant maximumValue() const final { return {}; }
  QVariant minimumValue() const final { return {}; }
  QVariant minimumStepSize() const final { return {}; }

 protected:
  ShownNumber() = default;
  ~ShownNumber() = default;
  ShownNumber(const ShownNumber&) = default;
  ShownNumber& operator=(const ShownNumber&) = default;
  // The value interface for a cast when the control is a reel cell, else none.
  void* ValueFor(const Control& c) {
    return c.AccessibleRole() == Role::ReelCell ? static_cast<QAccessibleValueInterface*>(this) : nullptr;
  }
  virtual QString ShownCaption() const = 0;
};

}  // namespace tarnivo::ui::qtview
