// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#include "ui/qt/look.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <algorithm>
#include <cmath>
#include <optional>

#include "ui/system_look.h"

namespace tarnivo::ui::qtlook {

QIcon GameIcon() { return QIcon(QStringLiteral(":/tarnivo/icon.svg")); }

int BoxWidthForTitle(const QString& title) {
  // Title bars use a larger, often bold font than the box, and keep room for the icon
  // and the close button; measure generously rather than guess one window manager.
  QFont font = QGuiApplication::font();
  font.setBold(true);
  // pixelSize() is -1 for a font sized in points, so the floor of 16 also covers that case.
  font.setPixelSize(std::max(16, font.pixelSize()));
  constexpr int kDecorations = 160;
  return QFontMetrics(font).horizontalAdvance(title) + kDecorations;
}

// Dividing by 15.0 keeps the fraction until the one rounding at the end: 100 twips at scale 1 are
// 6.67, so 7 pixels.
int Px(int twips, double scale) { return static_cast<int>(std::lround(twips / 15.0 * scale)); }

// The tighter direction decides: a client of 1000x800 with a 16x44 frame in 816x644 gives 0.8 by
// width and 0.75 by height, so 0.75.
double FitScale(QSize client, QSize frame, QRect available) {
  // An empty client would divide by zero below.
  if (client.isEmpty() || available.isEmpty()) return 1;
  const double by_width = static_cast<double>(available.width() - frame.width()) / client.width();
  const double by_height = static_cast<double>(available.height() - frame.height()) / client.height();
  // A floor keeps a form on an absurdly small screen legible at least in part.
  constexpr double kLeast = 0.25;
  // A frame larger than the available area makes a ratio negative; the clamp turns that into the
  // floor too.
  return std::clamp(std::min(by_width, by_height), kLeast, 1.0);
}

QSize FrameAllowance() { return {16, 44}; }

QMargins UsualFrame() {
  const QSize a = FrameAllowance();
  // With 16x44 the sides and bottom get 8 each and the top 36, so the margins add up to the
  // allowance again.
  const int side = a.width() / 2;
  return {side, a.height() - side, side, side};
}

namespace {

// Another installed Japanese font, preferring one of the same kind.
QString JapaneseFallback(const QString& ipa, bool want_serif) {
  const QStringList families = QFontDatabase::families(QFontDatabase::Japanese);
  const QStringList serif_words = {"Mincho", "Serif", "明朝"};
  QString any;
  for (const QString& fam : families) {
    // The IPA font already heads the substitution list, so it must not come back as its own
    // fallback.
    if (fam.compare(ipa, Qt::CaseInsensitive) == 0) continue;
    bool serif = false;
    for (const QString& w : serif_words) serif = serif || fam.contains(w, Qt::CaseInsensitive);
    if (serif == want_serif) return fam;
    // The first font of the other kind is kept in case none of the wanted kind turns up; with no
    // other Japanese font the result is empty.
    if (any.isEmpty()) any = fam;
  }
  return any;
}

}  // namespace

void InstallFontSubstitutions() {
  static bool done = false;
  if (done) return;
  // Qt adds to a face's list on each insertion, so a second run must stop here. Fonts installed
  // after the first run are therefore not considered as fallbacks.
  done = true;
  for (const FaceSubstitute& s : kFaceSubstitutes) {
    QStringList list{QString::fromUtf8(s.ipa.data(), static_cast<qsizetype>(s.ipa.size()))};
    const QString fallback = JapaneseFallback(list.front(), s.kind == FaceKind::Mincho);
    if (!fallback.isEmpty()) list << fallback;
    QFont::insertSubstitutions(QString::fromUtf8(s.face.data(), static_cast<qsizetype>(s.face.size())), list);
  }
}

bool IsBoldFace(const std::string& face) {
  // The comparison is exact, case included; a face missing from the table is not bold by itself.
  for (const FaceSubstitute& s : kFaceSubstitutes) {
    if (s.bold_face && face == s.face) return true;
  }
  return false;
}

QStringList SubstitutesOf(const QString& face) { return QFont::substitutes(face); }

QFont ToQFont(const Font& f, double scale) {
  QFont q(QString::fromStdString(f.face));
  // Scaled down, the size rounds down too, so text keeps inside its scaled label.
  const double px = f.points * 96.0 / 72.0 * scale;
  // 9 points are 12 pixels at scale 1. At 0.8 they are 9.6, which floors to 9 where rounding would
  // give 10. The tiny addition keeps a product just under a whole number from losing a pixel, and
  // the minimum of 1 is there because Qt rejects a pixel size of 0.
  q.setPixelSize(std::max(1, static_cast<int>(scale < 1 ? std::floor(px + 1e-9) : std::lround(px))));
  q.setBold(f.bold || IsBoldFace(f.face));
  q.setItalic(f.italic);
  q.setStrikeOut(f.strike);
  return q;
}

QColor ToQColor(Color c, const QColor& fallback, const QPalette& palette) {
  // The default is tested first, so it reaches neither the system roles nor the split into red,
  // green and blue.
  if (c == kDefaultColor) return fallback;
  if (IsSystemColor(c)) {
    const std::optional<SystemRole> role = SystemRoleOf(c);
    if (!role) return fallback;
    switch (*role) {
      case SystemRole::Window: return palette.color(QPalette::Base);
      case SystemRole::WindowText: return palette.color(QPalette::Text);
      case SystemRole::Highlight: return palette.color(QPalette::Highlight);
      case SystemRole::HighlightText: return palette.color(QPalette::HighlightedText);
      case SystemRole::ButtonFace: return palette.color(QPalette::Button);
      case SystemRole::ButtonShadow: return palette.color(QPalette::Dark);
      // Grey text has no role of its own in the palette: it is the ordinary text colour of the
      // disabled group.
      case SystemRole::GreyText: return palette.color(QPalette::Disabled, QPalette::Text);
      case SystemRole::ButtonText: return palette.color(QPalette::ButtonText);
      case SystemRole::Light3D: return palette.color(QPalette::Light);
      case SystemRole::InfoText: return palette.color(QPalette::ToolTipText);
      case SystemRole::InfoBack: return palette.color(QPalette::ToolTipBase);
    }
    return fallback;
  }
  return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}

int VirtualKey(int qt_key, Qt::KeyboardModifiers modifiers) {
  const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
  // Qt's digit keys have the values 48 to 57, the same as the virtual keys of the top row. The
  // keypad's start at 96, so 5 gives 53 from the row and 101 from the keypad.
  if (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9) return keypad ? 96 + (qt_key - Qt::Key_0) : qt_key;
  if (qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z) return qt_key;  // 'A'..'Z' are 65..90 in both
  if (qt_key >= Qt::Key_F1 && qt_key <= Qt::Key_F12) return 112 + (qt_key - Qt::Key_F1);
  switch (qt_key) {
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Space: return 32;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Control: return 17;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    // Callers test for a negative result and must not pass it on as a key.
    default: return -1;
  }
}

QString WithSeconds(const QString& time_format) {
  bool quoted = false;
  qsizetype after_minutes = -1;
  for (qsizetype i = 0; i < time_format.size(); ++i) {
    const QChar ch = time_format[i];
    // Letters between quotes are literal text, so an s or m there is no field. A doubled quote
    // flips the flag twice and leaves it as it was.
    if (ch == QLatin1Char('\'')) quoted = !quoted;
    if (quoted) continue;
    if (ch == QLatin1Char('s')) return time_format;
    // The last m wins, so the seconds go after the whole field: "h:mm AP" gives position 4 and
    // becomes "h:mm:ss AP". A capital M is not matched.
    if (ch == QLatin1Char('m')) after_minutes = i + 1;
  }
  if (after_minutes < 0) return time_format + QStringLiteral(":ss");
  QString out = time_format;
  out.insert(after_minutes, QStringLiteral(":ss"));
  return out;
}

QString ClockTime(const QLocale& locale, const QTime& time) {
  return locale.toString(time, WithSeconds(locale.timeFormat(QLocale::ShortFormat)));
}

QString ClockDate(const QLocale& locale, const QDate& date) { return locale.toString(date, QLocale::ShortFormat); }

}  // namespace tarnivo::ui::qtlook
