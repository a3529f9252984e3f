#include "app/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>
#include <algorithm>

#include "i18n/i18n.h"

namespace tarnivo {
namespace {

constexpr int kUsageError = 2;

// Qt writes this placeholder where no application exists yet to name the program.
QString UsageOf(const QCommandLineParser& parser) {
  QString text = parser.helpText();
  text.replace(QStringLiteral("<executable_name>"), QStringLiteral("tarnivo"));
  return text;
}

CommandLine Refused(const QCommandLineParser& parser, const QString& why) {
  CommandLine cl;
  cl.exit_code = kUsageError;
  cl.err = ("tarnivo: " + why + "\n" + UsageOf(parser)).toStdString();
  return cl;
}

constexpr char16_t kEscapedByte = 0xDC00;

// The length of the well-formed UTF-8 sequence at bytes[i], or 0.
std::size_t Utf8Length(std::string_view bytes, std::size_t i, char32_t& code) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(bytes[i + k]); };
  const unsigned char lead = b(0);
  std::size_t n = 0;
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
  if (i + n > bytes.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if ((b(k) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (b(k) & 0x3F);
  }
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return n;
}

}  // namespace

QString ArgumentText(std::string_view bytes) {
  QString text;
  for (std::size_t i = 0; i < bytes.size();) {
    char32_t code = 0;
    const std::size_t n = Utf8Length(bytes, i, code);
    if (n == 0) {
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
    if (u >= (kEscapedByte | 0x80) && u <= (kEscapedByte | 0xFF)) {
      bytes += static_cast<char>(u & 0xFF);
      continue;
    }
    qsizetype n = 1;
    if (QChar::isHighSurrogate(u) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) n = 2;
    bytes += text.mid(i, n).toStdString();
    i += n - 1;
  }
  return bytes;
}

CommandLine ParseCommandLine(const QStringList& args) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Tarnivo, a reel game with a Japanese interface."));
  const QCommandLineOption help({"h", "help"}, QStringLiteral("Show this help and exit."));
  const QCommandLineOption version(QStringLiteral("version"), QStringLiteral("Show the version and exit."));
  const QCommandLineOption save_dir(QStringLiteral("save-dir"),
                                    QStringLiteral("Keep the save file SaveDate.txt in the folder DIR."),
                                    QStringLiteral("DIR"));
  const QCommandLineOption user_data(
      QStringLiteral("user-data"),
      QStringLiteral("Keep the save file in the per-user data folder ($XDG_DATA_HOME/tarnivo)."));
  const QCommandLineOption lang(QStringLiteral("lang"), QStringLiteral("Language of the game: ja (the default) or en."),
                                QStringLiteral("LANG"));
  parser.addOptions({help, version, save_dir, user_data, lang});

  if (!parser.parse(args)) return Refused(parser, parser.errorText());
  if (!parser.positionalArguments().isEmpty())
    return Refused(parser, QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().first()));
  for (const QCommandLineOption* o : {&save_dir, &lang}) {
    if (parser.values(*o).size() > 1)
      return Refused(parser, QStringLiteral("--%1 given more than once.").arg(o->names().first()));
  }

  CommandLine cl;
  if (parser.isSet(help)) {
    cl.out = UsageOf(parser).toStdString();
    return cl;
  }
  if (parser.isSet(version)) {
    cl.out = "tarnivo " TARNIVO_VERSION "\n";
    return cl;
  }
  if (parser.isSet(save_dir) && parser.isSet(user_data))
    return Refused(parser, QStringLiteral("--save-dir and --user-data cannot be used together."));
  if (parser.isSet(save_dir)) {
    const QString dir = parser.value(save_dir);
    if (dir.isEmpty()) return Refused(parser, QStringLiteral("--save-dir needs a folder."));
    cl.options.save_folder = SaveFolder::Given;
    cl.options.save_dir = ArgumentBytes(dir);
  } else if (parser.isSet(user_data)) {
    cl.options.save_folder = SaveFolder::UserData;
  }
  if (parser.isSet(lang)) {
    const std::string l = parser.value(lang).toStdString();
    const auto& shipped = i18n::Languages();
    if (std::find(shipped.begin(), shipped.end(), l) == shipped.end()) {
      QStringList names;
      for (const std::string& s : shipped) names << QString::fromStdString(s);
      return Refused(parser, QStringLiteral("Unknown language '%1' (%2).")
                                 .arg(QString::fromStdString(l), names.join(QStringLiteral(" or "))));
    }
    cl.options.language = l;
  }
  cl.run = true;
  return cl;
}

}  // namespace tarnivo
