// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#include "app/app.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace tarnivo {

// Windows are built on first use: Form, Ui and At all go through Made, which creates a window only
// when forms_ lacks its place. Start makes the table's first one this way, inside the runtime's
// Run. The help handler reads help_ when it is called, so facts set after construction still
// count.
App::App(ui::Platform& platform, SaveSlot& slot) : slot_(&slot), rt_(platform) {
  // F1, on every form.
  rt_.on_help = [this] { rt_.ShowHelp(ComposeHelp(help_)); };
}
App::~App() = default;

void App::Start() {
  rt_.Run([this] { Form(FormTable().front().place); });
}

const FormEntry& FormOf(Place place) {
  for (const FormEntry& e : FormTable()) {
    if (e.place == place) return e;
  }
  throw std::logic_error("no form for place " + std::to_string(static_cast<int>(place)));
}

Place App::PlaceOf(const char* id) {
  for (const FormEntry& e : FormTable()) {
    // Compares the text; two plain const char* would compare addresses.
    if (std::string_view(e.id) == id) return e.place;
  }
  throw std::logic_error(std::string("no form ") + id);
}

App::Instance& App::Made(Place place) {
  auto it = forms_.find(place);
  if (it != forms_.end()) return it->second;
  const FormEntry& entry = FormOf(place);

  // Stored before on_load runs, so a handler asking for this place finds it instead of building a
  // second one. Map references stay valid when other forms are inserted.
  Instance& in = forms_[place];
  in.form = std::make_unique<ui::Form>(rt_, entry.id);
  ui::Form& f = *in.form;
  in.description = entry.describe(f);
  in.screen = entry.make(*this, in.description.get());
  rt_.GetPlatform().FormCreated(f);
  // Timers enabled by the description start now.
  for (ui::Control& c : f.Controls()) {
    if (c.GetKind() == ui::Kind::Timer && c.Enabled()) rt_.GetPlatform().TimerChanged(c);
  }
  // Runs last, so the handler finds the description and screen in place.
  if (f.on_load) f.on_load();
  return in;
}

}  // namespace tarnivo
