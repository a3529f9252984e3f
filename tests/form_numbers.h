#pragma once
// The numbers of the game's forms, from the table: a walk over the forms that counts
// them itself would miss a form added to the table.
#include <vector>

#include "app/app.h"

namespace tarnivo::testing {

inline std::vector<int> FormNumbers() {
  std::vector<int> out;
  for (const FormEntry& e : FormTable()) out.push_back(e.number);
  return out;
}

}  // namespace tarnivo::testing
