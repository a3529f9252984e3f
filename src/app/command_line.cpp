// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#include "app/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <vector>

#include "i18n/i18n.h"

namespace tarnivo {
namespace {

constexpr int kUsageError = 2;

// One line of the usage: the option's names, its value, what it does.
struct OptionHelp {
  QString names;
  const char* what;  // a msgid
};

// Qt's standard options, which QApplication takes from the command line itself: accepted
// here beside the game's, and listed by --help-all. Qt reads them with one dash (and with
// two); a value follows as the next argument.
struct QtOption {
  const char* name;
  const char* value;  // nullptr: a switch
  const char* what;   // a msgid
};
// N_ only marks these texts for translation; Usage looks them up through Text, after the language
// has been chosen.
constexpr QtOption kQtOptions[] = {
    {"platform", "NAME", N_("ウィンドウシステムのプラグイン（xcb、wayland、offscreen など）を選びます。")},
    {"platformpluginpath", "PATH", N_("プラットフォームのプラグインを探すフォルダーを足します。")},
    {"platformtheme", "NAME", N_("プラットフォームのテーマを選びます。")},
    {"plugin", "NAME", N_("プラグインをもう一つ読み込みます。")},
    {"display", "DISPLAY", N_("X のディスプレイを選びます（xcb）。")},
    {"geometry", "GEOMETRY", N_("最初のウィンドウの位置と大きさです（xcb）。")},
    {"qwindowgeometry", "GEOMETRY", N_("最初のウィンドウの位置と大きさです。")},
    {"qwindowicon", "ICON", N_("ウィンドウのアイコンを変えます。")},
    {"qwindowtitle", "TITLE", N_("最初のウィンドウのタイトルを変えます。")},
    {"style", "STYLE", N_("ウィジェットのスタイル（Fusion など）を選びます。")},
    {"stylesheet", "FILE", N_("スタイルシートを読み込みます。")},
    {"reverse", nullptr, N_("右から左に並べます。")},
    {"session", "ID", N_("セッションを復元します。")},
    {"widgetcount", nullptr, N_("終わるときに残ったウィジェットの数を出力します。")},
};

QString Text(const char* msgid) { return QString::fromUtf8(i18n::Tr(msgid)); }

QString Filled(const char* msgid, const QString& piece) {
  return QString::fromStdString(i18n::Fill(i18n::Tr(msgid), {piece.toStdString()}));
}

// The usage in the chosen language, written here rather than by QCommandLineParser, whose
// headings no catalogue reaches before an application exists.
QString Usage(const std::vector<OptionHelp>& options) {
  QString text = Text(N_("使い方: tarnivo [オプション]")) + '\n' + Text(N_("Tarnivo、日本語で遊ぶスロットゲーム。")) +
                 "\n\n" + Text(N_("オプション:")) + '\n';
  qsizetype width = 0;
  // The longest name sets the column. Without Qt's options that is "--save-dir <DIR>" with 16
  // characters, so descriptions start after 2 + 18 = 20 characters.
  for (const OptionHelp& o : options) width = std::max(width, o.names.size());
  for (const OptionHelp& o : options)
    text += QStringLiteral("  ") + o.names.leftJustified(width + 2) + Text(o.what) + '\n';
  return text;
}

// The game's options, then Qt's with --help-all.
std::vector<OptionHelp> HelpLines(bool with_qt) {
  std::vector<OptionHelp> lines = {
      {QStringLiteral("-h, --help"), N_("この説明を出して終わります。")},
      {QStringLiteral("--help-all"), N_("Qt のオプションも含めた説明を出して終わります。")},
      {QStringLiteral("--version"), N_("バージョンを出して終わります。")},
      {QStringLiteral("--save-dir <DIR>"), N_("セーブファイル SaveDate.txt をフォルダー DIR に置きます。")},
      {QStringLiteral("--user-data"),
       N_("セーブファイルをユーザーのデータフォルダー（$XDG_DATA_HOME/tarnivo）に置きます。")},
      {QStringLiteral("--lang <LANG>"), N_("ゲームの言語: ja か en（既定はデスクトップの言語）。")},
  };
  if (with_qt) {
    for (const QtOption& o : kQtOptions) {
      // "platform" becomes "-platform <NAME>", while a switch such as "reverse" is just
      // "-reverse".
      QString names = QStringLiteral("-") + QString::fromLatin1(o.name);
      if (o.value != nullptr) names += QStringLiteral(" <%1>").arg(QString::fromLatin1(o.value));
      lines.push_back({names, o.what});
    }
  }
  return lines;
}

// Call this only once the language is set, since the usage is translated here. It leaves run
// alone; only a fully accepted command line sets that to true.
CommandLine Refused(const QString& why) {
  CommandLine cl;
  cl.exit_code = kUsageError;
  cl.err = (QStringLiteral("tarnivo: ") + why + '\n' + Usage(HelpLines(false))).toStdString();
  return cl;
}

// QCommandLineParser's own error texts stay English without an application; the reason is
// said again here, in the chosen language.
QString ParseError(const QCommandLineParser& parser) {
  if (!parser.unknownOptionNames().isEmpty())
    return Filled(N_("不明なオプション '{}' です。"), parser.unknownOptionNames().first());
  // These patterns depend on Qt's English wording. A text that matches neither is passed on as Qt
  // wrote it, so a change of wording costs the translation but not the message.
  static const QRegularExpression kMissing(QStringLiteral("^Missing value after '(.*)'\\.$"));
  static const QRegularExpression kUnexpected(QStringLiteral("^Unexpected value after '(.*)'\\.$"));
  if (const auto m = kMissing.match(parser.errorText()); m.hasMatch())
    return Filled(N_("'{}' の後に値がありません。"), m.captured(1));
  if (const auto m = kUnexpected.match(parser.errorText()); m.hasMatch())
    return Filled(N_("'{}' は値を取りません。"), m.captured(1));
  return parser.errorText();
}

// Base for a byte that is not part of valid UTF-8: 0xE9 is kept as the lone low surrogate 0xDCE9.
// Utf8Length refuses encoded surrogates, so valid input cannot produce the same lone unit.
constexpr char16_t kEscapedByte = 0xDC00;

// The length of the well-formed UTF-8 sequence at bytes[i], or 0.
std::size_t Utf8Length(std::string_view bytes, std::size_t i, char32_t& code) {
  // The caller must keep i below bytes.size(), because the lead byte is read before any bounds
  // check.
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(bytes[i + k]); };
  const unsigned char lead = b(0);
  std::size_t n = 0;
  // The smallest code that needs a sequence of this length, used below to refuse overlong forms.
  char32_t min = 0;
  if (lead < 0x80) {
    code = lead;
    return 1;
  }
  if ((lead & 0xE0) == 0xC0) {
    n = 2, code = lead & 0x1F, min = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    n = 3, code = lead & 0x0F, min = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    n = 4, code = lead & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  // Must come before the loop, which reads up to bytes[i + n - 1].
  if (i + n > bytes.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if ((b(k) & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: E3 81 82 goes from 0x3 to 0xC1 to 0x3042.
    code = (code << 6) | (b(k) & 0x3F);
  }
  // C0 AF would decode to 0x2F, below the minimum of 0x80, and ED A0 80 to the surrogate 0xD800;
  // both are refused.
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return n;
}

bool Shipped(const std::string& code) {
  const auto& shipped = i18n::Languages();
  return std::find(shipped.begin(), shipped.end(), code) != shipped.end();
}

}  // namespace

QString ArgumentText(std::string_view bytes) {
  QString text;
  for (std::size_t i = 0; i < bytes.size();) {
    char32_t code = 0;
    const std::size_t n = Utf8Length(bytes, i, code);
    if (n == 0) {
      // Only one byte is consumed, so a broken sequence does not swallow what follows: E3 41 gives
      // 0xDCE3 and then a plain "A".
      text += QChar(static_cast<char16_t>(kEscapedByte | static_cast<unsigned char>(bytes[i])));
      ++i;
    } else {
      text += QString::fromUcs4(&code, 1);
      i += n;
    }
  }
  return text;
}

std::string ArgumentBytes(const QString& text) {
  std::string bytes;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t u = text[i].unicode();
    // The range starts at 0x80 because smaller bytes are valid UTF-8 by themselves and are never
    // escaped.
    if (u >= (kEscapedByte | 0x80) && u <= (kEscapedByte | 0xFF)) {
      bytes += static_cast<char>(u & 0xFF);
      continue;
    }
    qsizetype n = 1;
    // A surrogate pair is converted whole. U+10080 is D800 DC80, and its second half, met alone on
    // the next turn, would be mistaken for an escaped byte.
    if (QChar::isHighSurrogate(u) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) n = 2;
    bytes += text.mid(i, n).toStdString();
    i += n - 1;
  }
  return bytes;
}

CommandLine ParseCommandLine(const QStringList& args, const std::string& desktop_language) {
  QCommandLineParser parser;
  // Qt's options are words after one dash (-platform); the game's single letter -h stays.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help({"h", "help"}, QString());
  const QCommandLineOption help_all(QStringLiteral("help-all"), QString());
  const QCommandLineOption version(QStringLiteral("version"), QString());
  const QCommandLineOption save_dir(QStringLiteral("save-dir"), QString(), QStringLiteral("DIR"));
  const QCommandLineOption user_data(QStringLiteral("user-data"), QString());
  const QCommandLineOption lang(QStringLiteral("lang"), QString(), QStringLiteral("LANG"));
  parser.addOptions({help, help_all, version, save_dir, user_data, lang});
  // Registered so that "-style Fusion" is neither an unknown option nor a stray argument; their
  // values are not read here.
  for (const QtOption& o : kQtOptions) {
    parser.addOption(o.value != nullptr
                         ? QCommandLineOption(QString::fromLatin1(o.name), QString(), QString::fromLatin1(o.value))
                         : QCommandLineOption(QString::fromLatin1(o.name)));
  }
  // parse() reports failure by its result, whereas process() would print Qt's own message and end
  // the program.
  const bool parsed = parser.parse(args);

  // The language first: every answer below is in it. A --lang that cannot be used leaves
  // the desktop's language to say so.
  std::string language = Shipped(desktop_language) ? desktop_language : std::string(i18n::kDefaultLanguage);
  const QStringList langs = parser.values(lang);  // read also past an unknown option
  // With --lang given twice neither value is taken, and the refusal below appears in the desktop
  // or default language.
  const std::string wanted = langs.size() == 1 ? langs.first().toStdString() : std::string();
  // SetLanguage is tried only for a listed code. It can still fail, which is why the two cases are
  // told apart further down.
  const bool lang_usable = Shipped(wanted) && i18n::SetLanguage(wanted);
  if (lang_usable) language = wanted;
  // A desktop language whose catalogue is missing plays the msgids, Japanese, as gettext does.
  if (!lang_usable && !i18n::SetLanguage(language)) i18n::SetLanguage(language = i18n::kDefaultLanguage);

  // Errors come before help, so --help beside an unknown option is still refused.
  if (!parsed) return Refused(ParseError(parser));
  if (!parser.positionalArguments().isEmpty())
    return Refused(Filled(N_("余分な引数 '{}' があります。"), parser.positionalArguments().first()));
  // Without this check the parser's value() would quietly return the last of several values.
  for (const QCommandLineOption* o : {&save_dir, &lang}) {
    if (parser.values(*o).size() > 1) return Refused(Filled(N_("--{} が２回以上あります。"), o->names().first()));
  }

  CommandLine cl;
  // Help and version are answered before the options' values are checked, so --help works even
  // beside --save-dir and --user-data together.
  if (parser.isSet(help) || parser.isSet(help_all)) {
    cl.out = Usage(HelpLines(parser.isSet(help_all))).toStdString();
    return cl;
  }
  if (parser.isSet(version)) {
    cl.out = "tarnivo " TARNIVO_VERSION "\n";
    return cl;
  }
  if (parser.isSet(save_dir) && parser.isSet(user_data))
    return Refused(Text(N_("--save-dir と --user-data は一緒に使えません。")));
  if (parser.isSet(save_dir)) {
    const QString dir = parser.value(save_dir);
    // An empty value can arrive as "--save-dir=", which the parser accepts.
    if (dir.isEmpty()) return Refused(Text(N_("--save-dir にはフォルダーが要ります。")));
    cl.options.save_folder = SaveFolder::Given;
    // Turned back into the original bytes, because a folder name on Linux need not be UTF-8.
    cl.options.save_dir = ArgumentBytes(dir);
  } else if (parser.isSet(user_data)) {
    cl.options.save_folder = SaveFolder::UserData;
  }
  if (parser.isSet(lang) && !lang_usable) {
    // A listed language that fails here lacks a usable catalogue; any other code is unknown and
    // gets the list of valid ones.
    if (Shipped(wanted))
      return Refused(
          Filled(N_("{} の翻訳（tarnivo.mo）がインストールされていません。"), QString::fromStdString(wanted)));
    QStringList names;
    for (const std::string& s : i18n::Languages()) names << QString::fromStdString(s);
    return Refused(QString::fromStdString(i18n::Fill(i18n::Tr(N_("不明な言語 '{}' です（使えるのは {}）。")),
                                                     {wanted, names.join(QStringLiteral(", ")).toStdString()})));
  }
  cl.options.language = language;
  cl.run = true;
  return cl;
}

}  // namespace tarnivo
