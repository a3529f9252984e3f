// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#include "ui/form.h"

#include <algorithm>
#include <stdexcept>

#include "ui/runtime.h"

namespace tarnivo::ui {

// Owns a form's controls and its visibility, and reports changes of the form to the platform
// through the runtime. Add creates a control and indexes it under a key; Find and Get look it up
// by that key, and TabOrder and the groups hold pointers to the same objects. controls_ therefore
// has to keep its elements in place as it grows.
Form::Form(Runtime& rt, std::string name) : rt_(&rt), name_(std::move(name)) {}

void Form::Show() {
  if (visible_) {
    // Shown already: bring it to the front, or it may stay under the window shown last.
    rt_->GetPlatform().FormRaised(*this);
    return;
  }
  visible_ = true;
  rt_->GetPlatform().FormVisibilityChanged(*this);
  // Runs after the platform has been told, and only when a hidden form becomes shown; raising a
  // visible one skips it.
  if (on_show) on_show();
}

void Form::Hide() {
  if (!visible_) return;
  visible_ = false;
  rt_->GetPlatform().FormVisibilityChanged(*this);
}

void Form::SetBackColor(Color c) {
  if (back_ == c) return;
  back_ = c;
  rt_->GetPlatform().FormChanged(*this);
}

namespace {
// Label15 with index 3 gives "Label15(3)", and a negative index gives the bare name, so array
// members and single controls share one map.
std::string Key(const std::string& name, int index) {
  return index < 0 ? name : name + "(" + std::to_string(index) + ")";
}
}  // namespace

Control* Form::Find(const std::string& name, int index) const {
  auto it = by_name_.find(Key(name, index));
  return it == by_name_.end() ? nullptr : it->second;
}

Control& Form::Get(const std::string& name, int index) const {
  Control* c = Find(name, index);
  if (c == nullptr) {
    throw std::logic_error(name_ + " has no control " + name +
                           (index < 0 ? std::string() : "(" + std::to_string(index) + ")"));
  }
  return *c;
}

Control& Form::Add(Kind kind, const std::string& name, int index) {
  // Checked before anything is stored: overwriting the map entry would leave the first control
  // unreachable by name.
  if (Find(name, index) != nullptr) throw std::logic_error(name_ + ": duplicate control " + name);
  Control& c = controls_.emplace_back(*this, kind, name, index);
  by_name_[Key(name, index)] = &c;
  return c;
}

// Within each of the three passes controls keep the order they were added in. Hidden and disabled
// ones are listed too, since Focusable() ignores both states.
std::vector<Control*> Form::TabOrder() {
  // Board cells first, then the windowed controls, then the labels that are pressed as
  // buttons (the hidden command's markers: reachable, but out of the way).
  const auto label_button = [](const Control& c) {
    return c.GetKind() == Kind::Label && c.AccessibleRole() == Role::Button;
  };
  std::vector<Control*> order;
  for (Control& c : controls_) {
    if (c.GetKind() == Kind::Label && c.Focusable() && !label_button(c)) order.push_back(&c);
  }
  for (Control& c : controls_) {
    if (c.GetKind() != Kind::Label && c.Focusable()) order.push_back(&c);
  }
  for (Control& c : controls_) {
    if (label_button(c) && c.Focusable()) order.push_back(&c);
  }
  return order;
}

Form& Form::GroupReels(std::vector<Control*> cells) {
  AddGroup(std::move(cells), false);
  return *this;
}

Form& Form::GroupLights(std::vector<Control*> lights) {
  AddGroup(std::move(lights), true);
  return *this;
}

// Throws before the group is stored, so a refused list leaves cell_groups_ as it was. An empty
// list is accepted and adds nothing.
void Form::AddGroup(std::vector<Control*> cells, bool transparent) {
  for (const Control* c : cells) {
    if (&c->Owner() != this || c->GetKind() != Kind::Label || c->Transparent() != transparent || c->AutoSized()) {
      throw std::logic_error(name_ +
                             (transparent ? ": a light must be a transparent label of a fixed size: "
                                          : ": a reel cell must be an opaque label of a fixed size: ") +
                             c->QualifiedName());
    }
    for (const auto& group : cell_groups_) {
      if (std::find(group.begin(), group.end(), c) != group.end()) {
        throw std::logic_error(name_ + ": a cell in two groups: " + c->QualifiedName());
      }
    }
  }
  if (!cells.empty()) cell_groups_.push_back(std::move(cells));
}

}  // namespace tarnivo::ui
