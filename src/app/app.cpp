#include "app/app.h"

#include <stdexcept>
#include <string>

namespace tarnivo {

App::App(ui::Platform& platform, SaveSlot& slot) : slot_(&slot), rt_(platform) {
  // F1, on every form.
  rt_.on_help = [this] { rt_.ShowHelp(ComposeHelp(help_)); };
}
App::~App() = default;

void App::Start() {
  rt_.Run([this] { Form(FormTable().front().number); });
}

bool App::Exists(int number) const {
  auto it = forms_.find(number);
  return it != forms_.end() && it->second.form != nullptr;
}

ui::Form& App::Form(int number) {
  if (Exists(number)) return *forms_[number].form;
  const FormEntry* entry = nullptr;
  for (const FormEntry& e : FormTable()) {
    if (e.number == number) entry = &e;
  }
  if (entry == nullptr) throw std::logic_error("no Form" + std::to_string(number));

  Instance& in = forms_[number];
  in.form = std::make_unique<ui::Form>(rt_, "Form" + std::to_string(number));
  ui::Form& f = *in.form;
  entry->describe(f);
  in.screen = entry->make(*this, f);
  rt_.GetPlatform().FormCreated(f);
  // Timers enabled by the description start now.
  for (ui::Control& c : f.Controls()) {
    if (c.GetKind() == ui::Kind::Timer && c.Enabled()) rt_.GetPlatform().TimerChanged(c);
  }
  if (f.on_load) f.on_load();
  return f;
}

Screen& App::At(Place place) {
  for (const FormEntry& e : FormTable()) {
    if (e.place != place) continue;
    Form(e.number);
    return *forms_[e.number].screen;
  }
  throw std::logic_error("no form for place " + std::to_string(static_cast<int>(place)));
}

}  // namespace tarnivo
