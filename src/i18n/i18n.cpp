// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#include "i18n/i18n.h"

#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace tarnivo::i18n {

bool detail::translating = false;

namespace {

std::string& Current() {
  static std::string lang(kDefaultLanguage);
  return lang;
}

std::string& ExtraDir() {
  static std::string dir;
  return dir;
}

bool HasCatalogue(const std::filesystem::path& dir, std::string_view code) {
  std::error_code ec;
  return std::filesystem::is_regular_file(dir / std::string(code) / "LC_MESSAGES" / (std::string(kDomain) + ".mo"), ec);
}

// The build tree keeps its catalogues in locale/ beside the programs; an installed
// program finds them in ../share/locale, or in the prefix it was configured for.
std::string FindCatalogueDir(std::string_view code) {
  std::vector<std::filesystem::path> dirs;
  if (!ExtraDir().empty()) dirs.emplace_back(ExtraDir());
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    dirs.push_back(exe.parent_path() / "locale");
    dirs.push_back(exe.parent_path().parent_path() / "share" / "locale");
  }
  dirs.emplace_back(TARNIVO_LOCALEDIR);
  for (const auto& d : dirs) {
    if (HasCatalogue(d, code)) return d.string();
  }
  return {};
}

}  // namespace

const std::vector<std::string>& Languages() {
  static const std::vector<std::string> kLangs = [] {
    std::vector<std::string> v{std::string(kDefaultLanguage)};
    std::string_view list = TARNIVO_LANGUAGES;
    while (!list.empty()) {
      const std::size_t sp = list.find(' ');
      if (sp != 0) v.emplace_back(list.substr(0, sp));
      if (sp == std::string_view::npos) break;
      list.remove_prefix(sp + 1);
    }
    return v;
  }();
  return kLangs;
}

const std::string& Language() { return Current(); }

std::string DesktopLanguage() {
  const auto var = [](const char* name) {
    const char* v = std::getenv(name);
    return std::string_view(v != nullptr ? v : "");
  };
  const auto code_of = [](std::string_view locale) { return locale.substr(0, locale.find_first_of("_.@")); };
  const auto shipped = [](std::string_view code) {
    for (const auto& l : Languages()) {
      if (l == code) return true;
    }
    return false;
  };
  std::string_view locale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (!(locale = var(name)).empty()) break;
  }
  const bool c_locale = locale.empty() || code_of(locale) == "C" || locale == "POSIX";
  if (!c_locale) {
    std::string_view list = var("LANGUAGE");
    while (!list.empty()) {
      const std::size_t colon = list.find(':');
      const std::string_view code = code_of(list.substr(0, colon));
      if (shipped(code)) return std::string(code);
      list.remove_prefix(colon == std::string_view::npos ? list.size() : colon + 1);
    }
    if (shipped(code_of(locale))) return std::string(code_of(locale));
  }
  return std::string(kDefaultLanguage);
}

void SetCatalogueDir(std::string dir) { ExtraDir() = std::move(dir); }

bool SetLanguage(std::string_view code) {
  bool known = false;
  for (const auto& l : Languages()) known = known || l == code;
  if (!known) return false;
  if (code == kDefaultLanguage) {
    Current() = std::string(code);
    detail::translating = false;
    return true;
  }
  const std::string dir = FindCatalogueDir(code);
  if (dir.empty()) return false;
  bindtextdomain(kDomain, dir.c_str());
  bind_textdomain_codeset(kDomain, "UTF-8");
  // gettext ignores LANGUAGE under the "C" locale, and the player's own locale must not
  // choose for them: C.UTF-8 is always there, and LANGUAGE names the catalogue.
  std::setlocale(LC_MESSAGES, "C.UTF-8");
  setenv("LANGUAGE", std::string(code).c_str(), 1);
  textdomain(kDomain);  // also drops what gettext cached for the old language
  Current() = std::string(code);
  detail::translating = true;
  return true;
}

const char* detail::Lookup(const char* msgid) {
  if (!detail::NeedsLookup(msgid)) return msgid;
  return dgettext(kDomain, msgid);
}

const char* detail::LookupInContext(const char* context, const char* msgid) {
  // A .mo file keys a text with a context as "context\004msgid" (what pgettext looks up).
  const std::string key = std::string(context) + '\004' + msgid;
  const char* found = dgettext(kDomain, key.c_str());
  return found == key.c_str() ? msgid : found;
}

}  // namespace tarnivo::i18n
