#include "app/app.h"

#include <stdexcept>
#include <string>

#include "games/gems/gems_screen.h"
#include "games/hell/hell_screen.h"
#include "games/tictactoe/rules_screen.h"
#include "games/tictactoe/tictactoe_screen.h"
#include "screens/main/main_screen.h"
#include "screens/secret/secret_screen.h"
#include "screens/settings/settings_screen.h"
#include "screens/shop/shop_screen.h"
#include "screens/title/title_screen.h"
#include "ui/forms/forms.h"

namespace tarnivo {

App::App(ui::Platform& platform, SaveSlot& slot) : slot_(&slot), rt_(platform) {}
App::~App() = default;

void App::Start() {
  rt_.Run([this] { Form1(); });
}

bool App::Exists(int number) const {
  return number >= 1 && number <= 9 && forms_[static_cast<std::size_t>(number)].form != nullptr;
}

ui::Form& App::Form(int number) {
  if (number < 1 || number > 9) throw std::logic_error("no Form" + std::to_string(number));
  Entry& e = forms_[static_cast<std::size_t>(number)];
  if (e.form) return *e.form;

  e.form = std::make_unique<ui::Form>(rt_, "Form" + std::to_string(number));
  ui::Form& f = *e.form;
  switch (number) {
    case 1: forms::DescribeForm1(f); e.screen = std::make_unique<MainScreen>(*this, f); break;
    case 2: forms::DescribeForm2(f); e.screen = std::make_unique<ShopScreen>(*this, f); break;
    case 3: forms::DescribeForm3(f); e.screen = std::make_unique<SettingsScreen>(*this, f); break;
    case 4: forms::DescribeForm4(f); e.screen = std::make_unique<SecretScreen>(*this, f); break;
    case 5: forms::DescribeForm5(f); e.screen = std::make_unique<TicTacToeScreen>(*this, f); break;
    case 6: forms::DescribeForm6(f); e.screen = std::make_unique<TitleScreen>(*this, f); break;
    case 7: forms::DescribeForm7(f); e.screen = std::make_unique<RulesScreen>(*this, f); break;
    case 8: forms::DescribeForm8(f); e.screen = std::make_unique<HellScreen>(*this, f); break;
    default: forms::DescribeForm9(f); e.screen = std::make_unique<GemsScreen>(*this, f); break;
  }
  rt_.GetPlatform().FormCreated(f);
  // Timers enabled by the description start now.
  for (ui::Control& c : f.Controls()) {
    if (c.GetKind() == ui::Kind::Timer && c.Enabled()) rt_.GetPlatform().TimerChanged(c);
  }
  if (f.onLoad) f.onLoad();
  return f;
}

template <typename T>
T& App::ScreenOf(int number) {
  Form(number);
  return static_cast<T&>(*forms_[static_cast<std::size_t>(number)].screen);
}

MainScreen& App::Main() { return ScreenOf<MainScreen>(1); }
ShopScreen& App::Shop() { return ScreenOf<ShopScreen>(2); }
SettingsScreen& App::Settings() { return ScreenOf<SettingsScreen>(3); }
SecretScreen& App::Secret() { return ScreenOf<SecretScreen>(4); }
TicTacToeScreen& App::TicTacToe() { return ScreenOf<TicTacToeScreen>(5); }
TitleScreen& App::Title() { return ScreenOf<TitleScreen>(6); }
RulesScreen& App::Rules() { return ScreenOf<RulesScreen>(7); }
HellScreen& App::Hell() { return ScreenOf<HellScreen>(8); }
GemsScreen& App::Gems() { return ScreenOf<GemsScreen>(9); }

}  // namespace tarnivo
