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

}  // namespace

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
    cl.options.save_dir = dir.toStdString();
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
