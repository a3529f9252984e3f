// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// Lights a form groups are shown by one opaque view: the window must look as it does with
// each light a transparent label of its own, on the form and under what lies over them,
// after every change of colour. Also run at 150 % and 200 %, and on a real X server.
#include <QImage>
#include <QScreen>
#include <stdexcept>
#include <string>
#include <vector>

#include "qt_fixture.h"
#include "ui/qt/views.h"

namespace tarnivo::ui::testing {
namespace {

constexpr Color kYellow = 0x0025FFFF;

class LightsTest : public QtTest {
 protected:
  // A dark form with a row of lights in two groups and a large transparent caption over
  // the last of them, as the title screen has; grouped or each a label of its own.
  Form& MakeLights(bool grouped) {
    return MakeForm([grouped](Form& f) {
      f.Size(6000, 3000).WithBack(0x00404040);
      std::vector<Control*> lights;
      for (int i = 0; i < 6; ++i) {
        lights.push_back(&f.Add(Kind::Label, "Light", i)
                              .At(120 + 720 * i, 240, 735, 735)
                              .WithCaption("●")
                              .WithFont(36)
                              .Fore(i % 2 == 0 ? kDefaultColor : kYellow)
                              .TransparentBack()
                              .Decorative());
      }
      if (grouped) f.GroupLights(lights);
      f.Add(Kind::Label, "Logo")
          .At(3000, 600, 3000, 1800)
          .WithCaption("Tv")
          .WithFont(48)
          .Fore(0x0000FF)
          .TransparentBack();
    });
  }
  static QImage OnScreen(QWidget* w) {
    QImage shot = w->screen()->grabWindow(w->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    shot.setDevicePixelRatio(1);
    return shot;
  }
};

TEST_F(LightsTest, LookAsTransparentLabelsOfTheirOwnAfterEveryChange) {
  Form& grouped = MakeLights(true);
  Form& plain = MakeLights(false);
  QWidget* a = Show(grouped);
  QWidget* b = Show(plain);
  ASSERT_NE(dynamic_cast<qtview::ReelView*>(W(grouped("Light", 0))), nullptr);
  for (int step = 0; step < 4; ++step) {
    for (Form* f : {&grouped, &plain}) {
      for (int i = 0; i < 6; ++i) (*f)("Light", i).SetForeColor((i + step) % 2 == 0 ? kYellow : 0x000000);
      if (step == 3) (*f)("Light", 2).SetVisible(false);
    }
    platform.Flush();
    RunFor(30);
    EXPECT_EQ(OnScreen(a), OnScreen(b)) << "after step " << step;
  }
}

TEST_F(LightsTest, AreRefusedWhereTheyWouldNotShowTheFormBeneath) {
  // An opaque label is no light.
  EXPECT_THROW(MakeForm([](Form& f) { f.GroupLights({&f.Add(Kind::Label, "Opaque").At(0, 0, 735, 735)}); }),
               std::logic_error);
  // A light over another control would hide it.
  Form& over = MakeForm([](Form& f) {
    f.Add(Kind::Label, "Under").At(0, 0, 735, 735).WithCaption("x");
    f.GroupLights({&f.Add(Kind::Label, "Light").At(100, 100, 735, 735).TransparentBack()});
  });
  EXPECT_THROW(W(over["Light"]), std::logic_error);
}

}  // namespace
}  // namespace tarnivo::ui::testing
