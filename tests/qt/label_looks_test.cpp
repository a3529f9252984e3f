// Which labels keep their rendered looks: those whose glyphs Qt would draw as outlines
// on every paint. Labels of smaller text draw directly, so captions that never repeat
// (a run's cost, the money, the clock) do not pile up rendered pixmaps.
#include <QImage>
#include <QLabel>
#include <QPainter>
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

// Captions that change on every frame are drawn from glyphs looked up once, without text
// shaping: they must come out where and as Qt's own text drawing puts them.
struct OneLineCase {
  const char* what;
  Align align;
  const char* caption;
};

class OneLineCaptions : public QtTest, public ::testing::WithParamInterface<OneLineCase> {};

TEST_P(OneLineCaptions, LookAsQtDrawsThem) {
  const OneLineCase& c = GetParam();
  Form& f = MakeForm([&c](Form& f) {
    f.Add(Kind::Label, "Label1").At(0, 0, 3000, 450).WithFont(14.25).Back(0xFFFFFF).Fore(0x0000FF).AlignTo(c.align);
  });
  f["Label1"].SetCaption(c.caption);
  platform.Flush();
  auto* label = static_cast<qtview::LabelView*>(W(f["Label1"]));
  const QImage drawn = label->grab().toImage().convertToFormat(QImage::Format_RGB32);

  QImage expected(drawn.size(), QImage::Format_RGB32);
  expected.setDevicePixelRatio(drawn.devicePixelRatio());
  expected.fill(Qt::white);
  QPainter p(&expected);
  p.setPen(QColor(255, 0, 0));
  p.setFont(label->DrawFont());
  const Qt::Alignment h = c.align == Align::Center ? Qt::AlignHCenter : c.align == Align::Right ? Qt::AlignRight
                                                                                                : Qt::AlignLeft;
  p.drawText(label->rect(), static_cast<int>(Qt::AlignTop | h) | Qt::TextWordWrap, QString::fromUtf8(c.caption));
  p.end();

  int inked = 0, differing = 0;
  for (int y = 0; y < drawn.height(); ++y) {
    for (int x = 0; x < drawn.width(); ++x) {
      inked += expected.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
      differing += drawn.pixel(x, y) != expected.pixel(x, y) ? 1 : 0;
    }
  }
  ASSERT_GT(inked, 20) << c.what;
  EXPECT_EQ(differing, 0) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Captions, OneLineCaptions,
    ::testing::Values(OneLineCase{"left_amount", Align::Left, "$80,000"},
                      OneLineCase{"centred_cost", Align::Center, "1234567"},
                      OneLineCase{"right_points", Align::Right, "-150 pt"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(QtTest, ACaptionThatGrowsTooWideIsCondensedAndOneThatFitsAgainIsNot) {
  Form& f = MakeForm([](Form& f) { f.Add(Kind::Label, "Label1").At(0, 0, 1500, 450).WithFont(14.25); });
  auto* label = static_cast<qtview::LabelView*>(W(f["Label1"]));
  const auto stretchFor = [&](const char* caption) {
    f["Label1"].SetCaption(caption);
    platform.Flush();
    const int stretch = label->DrawFont().stretch();
    return stretch == 0 ? 100 : stretch;
  };
  EXPECT_EQ(stretchFor("$8,000"), 100);
  EXPECT_LT(stretchFor("$2,147,483,647"), 100);
  EXPECT_LE(QFontMetrics(label->DrawFont()).horizontalAdvance(QStringLiteral("$2,147,483,647")), label->width());
  EXPECT_EQ(stretchFor("$80,000"), 100);
}

}  // namespace
}  // namespace tarnivo::ui::testing
