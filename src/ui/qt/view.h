// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// What every view shares: the host it reports the player's acts to, the model push, and
// the parts of a control's widget that every control has.
#include <QWidget>
#include <string>

#include "ui/control.h"
#include "ui/form.h"

namespace tarnivo::ui::qtview {

// What the views tell the platform. The platform forwards to the runtime while the
// run lasts and drops everything afterwards.
class Host {
 public:
  virtual ~Host() = default;
  virtual void Click(Control& c) = 0;
  virtual void Text(Control& c, const std::string& text) = 0;
  virtual void Key(Control& c, int virtual_key) = 0;
  // A key no control took (F1 on any form).
  virtual void FormKey(Form& f, int virtual_key) = 0;
  virtual void FocusIn(Control& c) = 0;
  virtual void Close(Form& f) = 0;
};

// A model object with a widget that is refreshed from it.
class View {
 public:
  virtual ~View() = default;
  virtual QWidget* Widget() = 0;
  // Pushes the model's current properties to the widget.
  virtual void Apply() = 0;
  bool dirty = false;
};

// The parts every control view shares: geometry, font, visible, enabled, focus report.
class ControlView : public View {
 public:
  ControlView(Control& c, Host& host) : control_(&c), host_(&host) {}
  Control& Model() const { return *control_; }

 protected:
  void Setup(QWidget* w);  // geometry, font, start state
  // The scale of the form window the control lies on.
  static double ScaleOf(const QWidget* w);
  void ApplyCommon(QWidget* w);  // visible, enabled
  // What is read beside the control, as its description: a changed one is told to screen
  // readers (a button whose SET mark moved). Labels read theirs from the model when asked.
  void ApplyDescription(QWidget* w);
  Control* control_;
  Host* host_;
};

}  // namespace tarnivo::ui::qtview
