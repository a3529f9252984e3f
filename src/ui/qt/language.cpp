// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#include "ui/qt/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>
#include <string>

#include "i18n/i18n.h"

namespace tarnivo::ui {

bool UseLanguage(std::string_view code) {
  if (!i18n::SetLanguage(code)) return false;
  const QString name = QString::fromUtf8(code.data(), static_cast<qsizetype>(code.size()));
  // The clock and the date keep the system's formats, but a Japanese system's (時, 分,
  // 秒) in a game of another language: there the neutral ones.
  const QLocale system = QLocale::system();
  const bool japanese_formats = system.language() == QLocale::Japanese && code != i18n::kDefaultLanguage;
  QLocale::setDefault(japanese_formats ? QLocale::c() : system);
  static std::unique_ptr<QTranslator> qt_strings;
  if (qt_strings) {
    QCoreApplication::removeTranslator(qt_strings.get());
    qt_strings.reset();
  }
  // Qt's own texts are English; any other language reads Qt's catalogue for it, when
  // installed (Debian's qt6-translations-l10n).
  if (code != "en") {
    auto t = std::make_unique<QTranslator>();
    if (t->load(QStringLiteral("qtbase_") + name, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
      QCoreApplication::installTranslator(t.get());
      qt_strings = std::move(t);
    }
  }
  return true;
}

}  // namespace tarnivo::ui
