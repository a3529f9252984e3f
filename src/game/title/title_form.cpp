// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#include "game/title/title_form.h"

#include <utility>
#include <vector>

#include "ui/form.h"
#include "ui/palette.h"

namespace tarnivo::forms {

namespace {

using ui::Kind;

// Top-left corner of one light, in twips. This is a separate type from the Place that the screens
// navigate by.
struct Place {
  int x, y;
};

// Forty lights framing the title; the two groups alternate along the frame and
// the four corners belong to Label1.
constexpr Place kLabel1Places[20] = {
    {7320, 5040}, {5880, 5040}, {4440, 5040},  {3000, 5040}, {120, 5040},   {8760, 5040},  {1560, 5040},
    {7320, 240},  {5880, 240},  {4440, 240},   {3000, 240},  {120, 240},    {8760, 240},   {1560, 240},
    {120, 1840},  {120, 3440},  {10200, 5040}, {10200, 240}, {10200, 1845}, {10200, 3435},
};
// Along the top and bottom edges these sit halfway between the Label1 lights: x runs 120, 840,
// 1560 and so on, a step of 720, so lights 735 wide overlap by 15. An entry's position in the
// table becomes the control's index in the loop below.
constexpr Place kLabel2Places[20] = {
    {8040, 5040}, {6600, 5040}, {5160, 5040}, {3720, 5040},  {2280, 5040},  {9480, 5040},  {120, 4240},
    {840, 5040},  {8040, 240},  {6600, 240},  {5160, 240},   {3720, 240},   {2280, 240},   {9480, 240},
    {840, 240},   {120, 2640},  {120, 1040},  {10200, 4245}, {10200, 2640}, {10200, 1035},
};

using namespace ui::colors;

// Adds the controls that the TitleForm constructor then looks up, so a name or index changed here
// must change there too. Both loops and both tables must also agree with kLightsPerGroup, 20.
ui::Form& Describe(ui::Form& f) {
  f.WithCaption("START")
      .WithBack(0x00404040)
      .Size(11010, 9690)
      .Centre()
      .WithBorder(ui::BorderStyle::FixedSingle)
      .WithCloseBox(false)
      .WithMinMax(false, false)
      .Movable(false);
  // The lights change colour together, twice a second: one view shows them all.
  std::vector<ui::Control*> lights;
  // This group gets no text colour here; the first LightsTick turns it yellow.
  for (int i = 0; i < 20; ++i) {
    lights.push_back(&f.Add(Kind::Label, "Label1", i)
                          .At(kLabel1Places[i].x, kLabel1Places[i].y, 735, 735)
                          .WithCaption("●")
                          .WithFont(36)
                          .TransparentBack()
                          .Decorative());
  }
  // Starts yellow because the first LightsTick lights Label1 and blackens Label2, so that tick
  // already swaps the groups.
  for (int i = 0; i < 20; ++i) {
    lights.push_back(&f.Add(Kind::Label, "Label2", i)
                          .At(kLabel2Places[i].x, kLabel2Places[i].y, 735, 735)
                          .WithCaption("●")
                          .WithFont(36)
                          .Fore(kLightYellow)
                          .TransparentBack()
                          .Decorative());
  }
  f.GroupLights(std::move(lights));
  // rogo(0) is the shadow, 120 twips up and left of the two coloured copies.
  f.Add(Kind::Label, "rogo", 0)
      .At(1200, 840, 10335, 4095)
      .WithCaption("Tarnivo")
      .WithFont(99.75)
      .Fore(0x00000000)
      .TransparentBack();
  // Colours are 0x00BBGGRR: 0x000000FF is red, and 0x0000FFFF below, red plus green, is yellow.
  f.Add(Kind::Label, "rogo", 1)
      .At(1320, 960, 10335, 4095)
      .WithCaption("Tarnivo")
      .WithFont(99.75)
      .Fore(0x000000FF)
      .TransparentBack();
  // Must start hidden while rogo(1) shows: LogoTick acts only when one of the two is invisible, so
  // with both visible the logo would never blink.
  f.Add(Kind::Label, "rogo", 2)
      .At(1320, 960, 10335, 4095)
      .WithCaption("Tarnivo")
      .WithFont(99.75)
      .Fore(0x0000FFFF)
      .TransparentBack()
      .Hidden();
  f.Add(Kind::CommandButton, "Command1")
      .At(2640, 6360, 2655, 735)
      .WithCaption("START")
      .Back(0x000080FF)
      .GraphicalStyle();
  f.Add(Kind::CommandButton, "Command2").At(6120, 6360, 2655, 735).WithCaption("END").Back(0x000080FF).GraphicalStyle();
  // Off the window: never seen, but reached with Tab.
  f.Add(Kind::CommandButton, "Command3").At(18480, 14520, 615, 375).WithCaption("設定");
  // Each tick swaps red and yellow, so a full logo cycle takes two seconds.
  f.Add(Kind::Timer, "Timer1").WithInterval(1000, true);
  f.Add(Kind::Timer, "Timer2").WithInterval(500, true);
  return f;
}

}  // namespace
}  // namespace tarnivo::forms

namespace tarnivo {

// Members initialise in the order the struct declares them, so form must stay first: Describe has
// to add the controls before the lookups run. The logos start at index 1, which makes logos[0] the
// red rogo(1) and logos[1] the yellow rogo(2).
TitleForm::TitleForm(ui::Form& f)
    : form(forms::Describe(f)),
      start(f["Command1"]),
      end(f["Command2"]),
      settings(f["Command3"]),
      logo_timer(f["Timer1"]),
      lights_timer(f["Timer2"]),
      shadow(f("rogo", 0)),
      logos(f, "rogo", 1),
      first_lights(f, "Label1"),
      second_lights(f, "Label2") {}

}  // namespace tarnivo
