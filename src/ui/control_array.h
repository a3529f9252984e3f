// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// A row of controls bound once by their form names: a control array, or separately
// named controls that a screen handles as one row. Indexing and iteration give the
// controls themselves.
#include <array>
#include <cstddef>

#include "ui/form.h"

namespace tarnivo::ui {

template <std::size_t N>
class ControlArray {
 public:
  // The control array name(first) .. name(first + N - 1).
  ControlArray(const Form& f, const char* name, int first = 0) {
    for (std::size_t i = 0; i < N; ++i) items_[i] = &f.Get(name, first + static_cast<int>(i));
  }
  // Members of the control array `name` in the order of their indices.
  ControlArray(const Form& f, const char* name, const int (&indices)[N]) {
    for (std::size_t i = 0; i < N; ++i) items_[i] = &f.Get(name, indices[i]);
  }
  // Controls of their own names, in this order.
  ControlArray(const Form& f, const char* const (&names)[N]) {
    for (std::size_t i = 0; i < N; ++i) items_[i] = &f.Get(names[i]);
  }

  // Controls already looked up, for a row whose members are named in different ways.
  explicit ControlArray(const std::array<Control*, N>& items) : items_(items) {}

  Control& operator[](std::size_t i) const { return *items_[i]; }
  static constexpr std::size_t size() { return N; }

  class Iterator {
   public:
    explicit Iterator(Control* const* p) : p_(p) {}
    Control& operator*() const { return **p_; }
    Iterator& operator++() {
      ++p_;
      return *this;
    }
    bool operator!=(const Iterator& o) const { return p_ != o.p_; }

   private:
    Control* const* p_;
  };
  Iterator begin() const { return Iterator(items_.data()); }
  Iterator end() const { return Iterator(items_.data() + N); }

 private:
  std::array<Control*, N> items_{};
};

}  // namespace tarnivo::ui
