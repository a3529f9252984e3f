#pragma once
// Form9 gem exploration: paid searches find the stones of five gems, polishing takes
// them level by level to finished gems, and the full set opens the hell level.
#include <array>
#include <cstdint>

#include "app/app.h"

namespace tarnivo {

class GemsScreen final : public Screen {
 public:
  static constexpr int kGems = 5;
  static constexpr int kBars = 10;
  static constexpr int kComplete = 5;  // level of a finished gem
  static constexpr std::int32_t kSearchCost = 1000;
  static constexpr std::int32_t kPolishCost = 2000;

  GemsScreen(App& app, ui::Form& form);

  // --- Screen state (never saved) ---
  std::array<std::int16_t, kGems> GemFound{};
  std::array<std::int16_t, kGems> PolishCount{};
  std::array<std::int16_t, kGems> GemHit{};
  std::int16_t SearchNumber = 0;
  std::int16_t StoneDraw = 0;

  void Load();
  void SearchClick();         // Command9
  void ExplainClick();        // Command6
  void QuestionChange();      // Text2
  void ExitClick();           // Command1
  void PolishClick(int gem);  // Command7(0), Command2..Command5
  void CompleteClick();       // Label19
  void PolishStep(int gem);
  void LevelUp(int gem);

  // Label14 := the points text; the main screen calls it after showing this screen.
  void ShowPoints();
  // A saved level above 5 counts as complete.
  bool IsComplete(int gem) const;
  bool AllComplete() const;
  std::int16_t& Level(int gem) const;

 private:
  ui::Control& PolishButton(int gem) const;
  ui::Control& Status(int gem) const;
  ui::Control& Stage(int gem, int level) const;
  ui::Control& Bar(int gem, int i) const;
  ui::Control& NameLabel(int gem) const;
  ui::Control& Star(int gem) const;
  void HideBars(int gem);
  void ShowStage(int gem, int level);  // level outside 0..5: none
  void ShowFinished(int gem);

  App& app_;
  ui::Form& form_;
};

}  // namespace tarnivo
