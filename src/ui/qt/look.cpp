#include "ui/qt/look.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <algorithm>
#include <cmath>

namespace tarnivo::ui::qtlook {

QIcon GameIcon() { return QIcon(QStringLiteral(":/tarnivo/icon.svg")); }

int BoxWidthForTitle(const QString& title) {
  // Title bars use a larger, often bold font than the box, and keep room for the icon
  // and the close button; measure generously rather than guess one window manager.
  QFont font = QGuiApplication::font();
  font.setBold(true);
  font.setPixelSize(std::max(16, font.pixelSize()));
  constexpr int kDecorations = 160;
  return QFontMetrics(font).horizontalAdvance(title) + kDecorations;
}

int Px(int twips, double scale) { return static_cast<int>(std::lround(twips / 15.0 * scale)); }

double FitScale(QSize client, QSize frame, QRect available) {
  if (client.isEmpty() || available.isEmpty()) return 1;
  const double by_width = static_cast<double>(available.width() - frame.width()) / client.width();
  const double by_height = static_cast<double>(available.height() - frame.height()) / client.height();
  // A floor keeps a form on an absurdly small screen legible at least in part.
  constexpr double kLeast = 0.25;
  return std::clamp(std::min(by_width, by_height), kLeast, 1.0);
}

QSize FrameAllowance() { return {16, 44}; }

QMargins UsualFrame() {
  const QSize a = FrameAllowance();
  const int side = a.width() / 2;
  return {side, a.height() - side, side, side};
}

namespace {

struct Substitution {
  const char* face;
  const char* ipa;
  const char* kind;  // which other Japanese fonts fit best: "Gothic" or "Mincho"
  bool bold_face;    // the face is a bold cut; its substitute is drawn with synthesised bold
};

constexpr Substitution kSubstitutions[] = {
    {"ＭＳ Ｐゴシック", "IPAPGothic", "Gothic", false},
    {"MS UI Gothic", "IPAPGothic", "Gothic", false},
    {"HGP明朝B", "IPAPMincho", "Mincho", true},
};

// Another installed Japanese font, preferring one of the same kind.
QString JapaneseFallback(const QString& ipa, const QString& kind) {
  const QStringList families = QFontDatabase::families(QFontDatabase::Japanese);
  const QStringList serif_words = {"Mincho", "Serif", "明朝"};
  const bool want_serif = kind == "Mincho";
  QString any;
  for (const QString& fam : families) {
    if (fam.compare(ipa, Qt::CaseInsensitive) == 0) continue;
    bool serif = false;
    for (const QString& w : serif_words) serif = serif || fam.contains(w, Qt::CaseInsensitive);
    if (serif == want_serif) return fam;
    if (any.isEmpty()) any = fam;
  }
  return any;
}

}  // namespace

void InstallFontSubstitutions() {
  static bool done = false;
  if (done) return;
  done = true;
  for (const Substitution& s : kSubstitutions) {
    QStringList list{QString::fromUtf8(s.ipa)};
    const QString fallback = JapaneseFallback(list.front(), QString::fromUtf8(s.kind));
    if (!fallback.isEmpty()) list << fallback;
    QFont::insertSubstitutions(QString::fromUtf8(s.face), list);
  }
}

bool IsBoldFace(const std::string& face) {
  for (const Substitution& s : kSubstitutions) {
    if (s.bold_face && face == s.face) return true;
  }
  return false;
}

QStringList SubstitutesOf(const QString& face) { return QFont::substitutes(face); }

QFont ToQFont(const Font& f, double scale) {
  QFont q(QString::fromStdString(f.face));
  // Scaled down, the size rounds down too, so text keeps inside its scaled label.
  const double px = f.points * 96.0 / 72.0 * scale;
  q.setPixelSize(std::max(1, static_cast<int>(scale < 1 ? std::floor(px + 1e-9) : std::lround(px))));
  q.setBold(f.bold || IsBoldFace(f.face));
  q.setItalic(f.italic);
  q.setStrikeOut(f.strike);
  return q;
}

QColor ToQColor(Color c, const QColor& fallback, const QPalette& palette) {
  if (c == kDefaultColor) return fallback;
  if (IsSystemColor(c)) {
    switch (c & 0xFFU) {
      case 0x05: return palette.color(QPalette::Base);  // window background
      case 0x08: return palette.color(QPalette::Text);  // window text
      case 0x0D: return palette.color(QPalette::Highlight);
      case 0x0E: return palette.color(QPalette::HighlightedText);
      case 0x0F: return palette.color(QPalette::Button);                    // button face
      case 0x10: return palette.color(QPalette::Dark);                      // button shadow
      case 0x11: return palette.color(QPalette::Disabled, QPalette::Text);  // grey text
      case 0x12: return palette.color(QPalette::ButtonText);
      case 0x14: return palette.color(QPalette::Light);  // 3-D highlight
      case 0x17: return palette.color(QPalette::ToolTipText);
      case 0x18: return palette.color(QPalette::ToolTipBase);
      default: return fallback;
    }
  }
  return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}

int VirtualKey(int qt_key, Qt::KeyboardModifiers modifiers) {
  const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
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
    default: return -1;
  }
}

QString WithSeconds(const QString& time_format) {
  bool quoted = false;
  qsizetype after_minutes = -1;
  for (qsizetype i = 0; i < time_format.size(); ++i) {
    const QChar ch = time_format[i];
    if (ch == QLatin1Char('\'')) quoted = !quoted;
    if (quoted) continue;
    if (ch == QLatin1Char('s')) return time_format;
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
