// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#include "ui/qt/view.h"

#include "ui/qt/form_window.h"
#include "ui/qt/look.h"
#include "ui/qt/view_support.h"

namespace tarnivo::ui::qtview {

using qtlook::Px;

double ControlView::ScaleOf(const QWidget* w) {
  // Only the direct parent counts: w must already be a child of its form window when Setup runs,
  // or it is laid out at scale 1.
  const FormWindow* form = FormOf(w);
  return form == nullptr ? 1 : form->Scale();
}

void ControlView::Setup(QWidget* w) {
  const Control& c = *control_;
  const double s = ScaleOf(w);
  // Position, size and font are set only here, at the scale read now; ApplyCommon below is the
  // part that can be repeated.
  w->setGeometry(Px(c.Left(), s), Px(c.Top(), s), Px(c.Width(), s), Px(c.Height(), s));
  w->setFont(qtlook::ToQFont(c.GetFont(), s));
  if (c.IsDecorative()) w->setProperty(kDecorative, true);
  if (!c.AccessibleName().empty()) w->setAccessibleName(ToQ(c.AccessibleName()));
  ApplyCommon(w);
}

void ControlView::ApplyDescription(QWidget* w) {
  const QString description = ToQ(control_->Description());
  // Compared first, so that a push that leaves the description alone raises no accessibility
  // event.
  if (w->accessibleDescription() != description) w->setAccessibleDescription(description);
}

void ControlView::ApplyCommon(QWidget* w) {
  w->setEnabled(control_->Enabled());
  w->setVisible(control_->Visible());
}

}  // namespace tarnivo::ui::qtview
