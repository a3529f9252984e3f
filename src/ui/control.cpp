// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#include "ui/control.h"

#include <utility>

#include "i18n/i18n.h"
#include "ui/form.h"
#include "ui/runtime.h"

namespace tarnivo::ui {

// Keeps the state of one control and tells the platform when it changes at run time. The Set
// methods return early on an equal value, otherwise store it and then notify, mostly through
// Touched; SetText and SetValue go on to raise an event. The fluent setters write the same fields
// without a notice, so they belong to the time before a view renders the control. The platform is
// reached through the owning form, which must outlive the control.
Control::Control(Form& owner, Kind kind, std::string name, int index)
    : owner_(&owner), kind_(kind), name_(std::move(name)), index_(index) {
  // WithInterval can override this; otherwise a timer waits for SetEnabled(true).
  if (kind_ == Kind::Timer) enabled_ = false;
  if (kind_ == Kind::TextBox) has_border_ = true;  // text boxes are framed unless described otherwise
}

std::string Control::QualifiedName() const { return index_ < 0 ? name_ : name_ + "(" + std::to_string(index_) + ")"; }

Runtime& Control::Rt() const { return owner_->Rt(); }
void Control::Touched() {
  Platform& p = Rt().GetPlatform();
  p.ControlChanged(*this);
  // The Description() of these controls can contain this caption, so they are reported as changed
  // too. One level is enough, as Description() reads captions and not other descriptions.
  for (Control* d : describes_) p.ControlChanged(*d);
}

void Control::SetCaption(const char* msgid) { SetCaption(std::string(i18n::Tr(msgid))); }

void Control::SetCaption(const std::string& text) {
  if (caption_ == text) return;
  caption_ = text;
  Touched();
}

void Control::SetText(const std::string& t) {
  if (caption_ == t) return;
  caption_ = t;
  Touched();
  // Last, so a handler sees the new text, and one that sets the same text again returns at the
  // comparison instead of recursing.
  RaiseChange();
}

void Control::SetVisible(bool v) {
  if (visible_ == v) return;
  visible_ = v;
  Touched();
}

void Control::SetEnabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  if (kind_ == Kind::Timer) {
    Rt().GetPlatform().TimerChanged(*this);
  } else {
    Touched();
  }
}

void Control::SetForeColor(Color c) {
  if (fore_ == c) return;
  fore_ = c;
  Touched();
}

void Control::SetBackColor(Color c) {
  if (back_ == c) return;
  back_ = c;
  Touched();
}

void Control::SetBorderColor(Color c) {
  if (border_color_ == c) return;
  border_color_ = c;
  Touched();
}

void Control::SetValue(int v) {
  if (value_ == v) return;
  value_ = v;
  Touched();
  RaiseClick();
}

void Control::RaiseClick() {
  if (on_click) on_click();
}
void Control::RaiseChange() {
  if (on_change) on_change();
}
void Control::RaiseKeyDown(int key) {
  if (on_key_down) on_key_down(key);
}

Control& Control::At(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  return *this;
}
Control& Control::From(int x1, int y1, int x2, int y2) {
  left_ = x1;
  top_ = y1;
  x2_ = x2;
  y2_ = y2;
  return *this;
}
Control& Control::WithCaption(std::string c) {
  caption_ = i18n::Tr(c);
  return *this;
}
Control& Control::WithFont(double points, bool bold, bool italic) {
  font_.points = points;
  font_.bold = bold;
  font_.italic = italic;
  return *this;
}
Control& Control::Face(std::string face) {
  font_.face = std::move(face);
  return *this;
}
Control& Control::Strike() {
  font_.strike = true;
  return *this;
}
Control& Control::Fore(Color c) {
  fore_ = c;
  return *this;
}
Control& Control::Back(Color c) {
  back_ = c;
  return *this;
}
Control& Control::LineColor(Color c) {
  border_color_ = c;
  return *this;
}
Control& Control::LineWidth(int w) {
  border_width_ = w;
  return *this;
}
Control& Control::Border(bool b) {
  has_border_ = b;
  return *this;
}
Control& Control::TransparentBack() {
  transparent_ = true;
  return *this;
}
Control& Control::AlignTo(Align a) {
  align_ = a;
  return *this;
}
Control& Control::Hidden() {
  visible_ = false;
  return *this;
}
Control& Control::GraphicalStyle() {
  graphical_ = true;
  return *this;
}
Control& Control::MultiLine() {
  multiline_ = true;
  return *this;
}
Control& Control::WithVerticalScrollBar() {
  vertical_scroll_bar_ = true;
  return *this;
}
Control& Control::WithInterval(int ms, bool enabled) {
  interval_ = ms;
  enabled_ = enabled;
  return *this;
}
Control& Control::AlignedToClock() {
  clock_aligned_ = true;
  return *this;
}
Control& Control::WithAccessibleName(std::string name) {
  accessible_name_ = i18n::Tr(name);
  return *this;
}
Control& Control::WithRole(Role role) {
  role_ = role;
  return *this;
}
Control& Control::TakesClicks() {
  pressable_ = true;
  return *this;
}

// A Cell with an accessible name also speaks its caption, or the translated 空き when the caption is
// empty. Without an accessible name the caption alone is read, whatever the role.
std::string Control::SpokenName() const {
  if (accessible_name_.empty()) return caption_;
  if (AccessibleRole() != Role::Cell) return accessible_name_;
  return i18n::Fill(i18n::Tr("{}、{}"), {accessible_name_, caption_.empty() ? i18n::Tr("空き") : caption_});
}

// Links both ways: described_by_ feeds Description(), and describes_ lets a change of beside
// report this control. The pointers are raw and never removed, so neither control may be used
// after the other is gone, and a repeated call would repeat the caption.
Control& Control::DescribedBy(Control& beside) {
  described_by_.push_back(&beside);
  beside.describes_.push_back(this);
  return *this;
}

// Joins step by step: with the pattern untranslated, captions A, B and C become A、B and then
// A、B、C. Visible() is the control's own flag, so hiding the form does not empty the text.
std::string Control::Description() const {
  std::string d;
  for (const Control* c : described_by_) {
    if (!c->Visible() || c->Caption().empty()) continue;
    d = d.empty() ? c->Caption() : i18n::Fill(i18n::Tr("{}、{}"), {d, c->Caption()});
  }
  return d;
}

// A given role wins over pressable_, so a clickable Cell stays a Cell; Form::TabOrder relies on
// this to tell cells from label buttons.
Role Control::AccessibleRole() const {
  if (role_ != Role::Default) return role_;
  return pressable_ ? Role::Button : Role::Default;
}

// Decided by kind and pressable_ alone; a hidden or disabled control still counts.
bool Control::Focusable() const {
  switch (kind_) {
    case Kind::CommandButton:
    case Kind::CheckBox:
    case Kind::TextBox:
    case Kind::PictureBox: return true;
    case Kind::Label: return pressable_;
    default: return false;
  }
}

Control& Control::Decorative() {
  decorative_ = true;
  return *this;
}

Control& Control::AutoSize() {
  auto_sized_ = true;
  return *this;
}

}  // namespace tarnivo::ui
