#pragma once
// Form9 gem exploration: paid searches find the stones of five gems, polishing takes
// them level by level to finished gems, and the full set opens the hell level.
#include <array>
#include <cstdint>

#include "game/screen.h"
#include "ui/control_array.h"

namespace tarnivo {

class GemsScreen final : public Screen {
 public:
  static constexpr Place kPlace = Place::Gems;

  static constexpr int kGems = 5;
  static constexpr int kBars = 10;
  static constexpr int kComplete = 5;  // level of a finished gem
  static constexpr std::int32_t kSearchCost = 1000;
  static constexpr std::int32_t kPolishCost = 2000;

  GemsScreen(Services& game, ui::Form& form);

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

  static constexpr int kStages = kComplete + 1;  // levels 0..5

  void HideBars(int gem);
  void ShowStage(int gem, int level);  // level outside 0..5: none
  void ShowFinished(int gem);
  void AnnounceGem(int gem);

  // One column per gem: ruby, sapphire, emerald, sugilite, amethyst.
  ui::ControlArray<kGems> polish_;
  ui::ControlArray<kGems> status_;
  ui::ControlArray<kGems> names_;
  ui::ControlArray<kGems> stars_;
  std::array<ui::ControlArray<kStages>, kGems> stages_;
  std::array<ui::ControlArray<kBars>, kGems> bars_;
  ui::Control& points_;
  ui::Control& search_;
  ui::Control& exit_;
  ui::Control& complete_;
  // The question box and the answers it can show.
  ui::Control& explain_;
  ui::Control& question_;
  ui::Control& explanation_;
  ui::Control& gem_list_;
  ui::Control& sigh_;
};

}  // namespace tarnivo
