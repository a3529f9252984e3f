#pragma once
// Form5 noughts and crosses for two players on one screen; its 終了 leads on to the
// hell level.
#include <array>
#include <cstdint>
#include <string>

#include "app/app.h"

namespace tarnivo {

class TicTacToeScreen final : public Screen {
 public:
  static constexpr std::int32_t kCircle = 1;
  static constexpr std::int32_t kCross = -1;

  TicTacToeScreen(App& app, ui::Form& form);

  // --- Form-level variables ---
  std::array<std::int32_t, 10> BoardCell{};  // 1..9; 0 empty, 1 ○, -1 ×
  std::int32_t Turn = 0;                     // 1 ○ moves next, 2 × moves next
  std::int32_t CircleWon = 0;
  std::int32_t CrossWon = 0;
  std::int32_t Drawn = 0;
  std::string PlayerOneName;
  std::string PlayerTwoName;

  void Load();
  void CellClick(int k);  // Label1..Label9
  void ClearClick();      // Command1
  void EndClick();        // Command2
  void LotsClick();       // Command3
  void NameOneClick();    // Command4
  void NameTwoClick();    // Command5
  void RulesClick();      // Command6

 private:
  // The result message after a click on cell k, or nothing.
  void CheckResult(int k);
  bool AnyLineSums(std::int32_t sum) const;
  ui::Control& Cell(int k) const;

  App& app_;
  ui::Form& form_;
};

}  // namespace tarnivo
