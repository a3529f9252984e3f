// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// Form9 gem exploration: paid searches find the stones of five gems, polishing takes
// them level by level to finished gems, and the full set opens the hell level.
#include <array>
#include <cstdint>

#include "game/gems/gems_form.h"
#include "game/screen.h"
#include "ui/control_array.h"

namespace tarnivo {

class GemsScreen final : public Screen {
 public:
  static constexpr Place kPlace = Place::Gems;

  static constexpr int kGems = GemsForm::kGems;
  static constexpr int kComplete = GemsForm::kStages - 1;  // level of a finished gem
  static constexpr std::int32_t kSearchCost = 1000;
  static constexpr std::int32_t kPolishCost = 2000;

  GemsScreen(Services& game, GemsForm& ui);

  void Load();
  void SearchClick();
  void ExplainClick();
  void QuestionChange();
  void ExitClick();
  void PolishClick(int gem);
  void CompleteClick();
  void PolishStep(int gem);
  void LevelUp(int gem);

  // The points text; the main screen calls it after showing this screen.
  void ShowPoints();

 private:
  // A saved level above 5 counts as complete.
  bool IsComplete(int gem) const;
  bool AllComplete() const;
  std::int16_t& Level(int gem) const;

  friend struct testing::Probe;

  // --- Screen state (never saved) ---
  std::array<std::int16_t, kGems> GemFound{};
  std::array<std::int16_t, kGems> PolishCount{};
  std::array<std::int16_t, kGems> GemHit{};
  std::int16_t SearchNumber = 0;
  std::int16_t StoneDraw = 0;

  void HideBars(int gem);
  void ShowStage(int gem, int level);  // level outside 0..5: none
  void ShowFinished(int gem);
  void AnnounceGem(int gem);

  GemsForm& ui_;  // its window's controls
};

}  // namespace tarnivo
