// Which labels keep their rendered looks: those whose glyphs Qt would draw as outlines
// on every paint. Labels of smaller text draw directly, so captions that never repeat
// (a run's cost, the money, the clock) do not pile up rendered pixmaps.
#include <algorithm>
#include <string>

#include "qt_fixture.h"
#include "ui/qt/views.h"

namespace tarnivo::ui::testing {
namespace {

struct LookCase {
  const char* what;
  double points;
  bool keeps;
};

class LabelLooks : public QtTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(LabelLooks, KeptOnlyForOutlineSizedGlyphs) {
  const LookCase& c = GetParam();
  Form& f = MakeForm([&c](Form& f) {
    f.Add(Kind::Label, "Label1").At(0, 0, 4000, 1500).WithFont(c.points).Back(0xFFFFFF).WithCaption("7");
  });
  EXPECT_EQ(static_cast<qtview::LabelView*>(W(f["Label1"]))->KeepsLooks(), c.keeps) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, LabelLooks,
    ::testing::Values(LookCase{"reel cell", 72, true}, LookCase{"fever sign", 48, true},
                      LookCase{"title light", 36, false}, LookCase{"clock", 32.25, false},
                      LookCase{"run cost", 14.25, false}),
    [](const auto& info) {
      std::string name = info.param.what;
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

}  // namespace
}  // namespace tarnivo::ui::testing
