// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// The game's windows as the form table lists them: a walk over the windows that
// counted them itself would miss one added to the table.
#include <ostream>
#include <vector>

#include "app/app.h"

namespace tarnivo {

// A window in a test's name and messages by its form's own name ("Form2").
inline void PrintTo(Place place, std::ostream* os) { *os << FormOf(place).id; }

namespace testing {

inline std::vector<Place> Places() {
  std::vector<Place> out;
  for (const FormEntry& e : FormTable()) out.push_back(e.place);
  return out;
}

}  // namespace testing
}  // namespace tarnivo
