// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// A form: a top-level window created once, on first reference, and kept to the end
// of the run. Hiding it keeps its controls, their state and its running timers.
#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "i18n/i18n.h"
#include "ui/control.h"

namespace tarnivo::ui {

class Runtime;

enum class BorderStyle { FixedSingle, FixedDialog, FixedToolWindow, Sizable };

class Form {
 public:
  Form(Runtime& rt, std::string name);
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const std::string& Name() const { return name_; }
  Runtime& Rt() const { return *rt_; }

  // --- Run-time ---
  bool Visible() const { return visible_; }
  // Shows the form, or raises and activates it when it is shown already.
  void Show();
  void Hide();
  Color BackColor() const { return back_; }
  void SetBackColor(Color c);
  const std::string& Caption() const { return caption_; }

  // Lookup; an unknown name is a programming error and throws std::logic_error.
  Control& operator[](const std::string& name) const { return Get(name, -1); }
  Control& operator()(const std::string& name, int index) const { return Get(name, index); }
  Control& Get(const std::string& name, int index = -1) const;
  Control* Find(const std::string& name, int index = -1) const;
  // Every control in the order the description added them (also the tab order).
  const std::deque<Control>& Controls() const { return controls_; }
  std::deque<Control>& Controls() { return controls_; }
  // The controls Tab visits, in its order: the pressable labels (they lie beneath the
  // windowed controls), then the windowed controls, each in the description's order.
  std::vector<Control*> TabOrder();

  // --- Static description ---
  Control& Add(Kind kind, const std::string& name, int index = -1);
  Form& WithCaption(const std::string& c) {
    caption_ = i18n::Tr(c);
    return *this;
  }
  Form& WithBack(Color c) {
    back_ = c;
    return *this;
  }
  // Client area in twips; placed at (left, top) unless centred.
  Form& Size(int width, int height) {
    width_ = width;
    height_ = height;
    return *this;
  }
  Form& PlaceAt(int left, int top) {
    left_ = left;
    top_ = top;
    centred_ = false;
    return *this;
  }
  Form& Centre() {
    centred_ = true;
    return *this;
  }
  Form& WithBorder(BorderStyle b) {
    border_ = b;
    return *this;
  }
  Form& WithCloseBox(bool c) {
    close_box_ = c;
    return *this;
  }
  Form& WithMinMax(bool min, bool max) {
    min_box_ = min;
    max_box_ = max;
    return *this;
  }
  Form& Movable(bool m) {
    movable_ = m;
    return *this;
  }
  Form& InTaskbar(bool t) {
    in_taskbar_ = t;
    return *this;
  }
  // Reel cells: opaque labels of this form of a fixed size, shown together by one view.
  // Each stays a control of its own. Throws std::logic_error for any other control.
  Form& GroupReels(std::vector<Control*> cells);
  // Lights: transparent labels of a fixed size that lie on the form itself, beneath every
  // other control, shown together by one view as reel cells are (they change together).
  Form& GroupLights(std::vector<Control*> lights);
  // The groups of both kinds, in the order they were made.
  const std::vector<std::vector<Control*>>& CellGroups() const { return cell_groups_; }

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Left() const { return left_; }
  int Top() const { return top_; }
  bool Centred() const { return centred_; }
  BorderStyle Border() const { return border_; }
  bool CloseBox() const { return close_box_; }
  bool MinBox() const { return min_box_; }
  bool MaxBox() const { return max_box_; }
  bool IsMovable() const { return movable_; }
  bool IsInTaskbar() const { return in_taskbar_; }

  // Handlers.
  std::function<void()> on_load;
  // The window manager's close request; ignored when unset.
  std::function<void()> on_close_request;
  // The form has just been shown (not raised): the place to give a control the focus.
  std::function<void()> on_show;

 private:
  Runtime* rt_;
  std::string name_;
  std::string caption_;
  Color back_ = kDefaultColor;
  bool visible_ = false;
  int width_ = 4800, height_ = 3600, left_ = 0, top_ = 0;
  bool centred_ = false;
  BorderStyle border_ = BorderStyle::FixedSingle;
  bool close_box_ = false, min_box_ = false, max_box_ = false;
  bool movable_ = true, in_taskbar_ = true;

  std::deque<Control> controls_;  // deque: stable addresses
  // Keyed by the qualified name, "Label15(3)".
  std::unordered_map<std::string, Control*> by_name_;
  std::vector<std::vector<Control*>> cell_groups_;
  void AddGroup(std::vector<Control*> cells, bool transparent);
};

}  // namespace tarnivo::ui
