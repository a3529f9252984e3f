// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// The catalogue for builds without gettext (the browser's): the same texts as the .mo
// files, compiled in from po/*.po. Replaces i18n.cpp in those builds.
#include <algorithm>

#include "i18n/i18n.h"
#include "i18n/table.h"

namespace tarnivo::i18n {

bool detail::translating = false;

namespace {

std::string& Current() {
  static std::string lang(kDefaultLanguage);
  return lang;
}

const Catalogue*& Chosen() {
  static const Catalogue* chosen = nullptr;
  return chosen;
}

}  // namespace

const std::vector<std::string>& Languages() {
  static const std::vector<std::string> langs = [] {
    std::vector<std::string> v{std::string(kDefaultLanguage)};
    for (const Catalogue& c : Catalogues()) v.emplace_back(c.language);
    return v;
  }();
  return langs;
}

const std::string& Language() { return Current(); }

void SetCatalogueDir(std::string /*dir*/) {}

bool SetLanguage(std::string_view code) {
  if (code == kDefaultLanguage) {
    Current() = std::string(code);
    Chosen() = nullptr;
    detail::translating = false;
    return true;
  }
  for (const Catalogue& c : Catalogues()) {
    if (c.language != code) continue;
    Current() = std::string(code);
    Chosen() = &c;
    detail::translating = true;
    return true;
  }
  return false;
}

namespace {

// The translation keyed by key, or fallback. The table's texts are literals, so the
// pointer lives to the end of the run.
const char* Find(const Catalogue& c, std::string_view key, const char* fallback) {
  const auto it = std::lower_bound(c.texts.begin(), c.texts.end(), key,
                                   [](const auto& entry, std::string_view k) { return entry.first < k; });
  return it != c.texts.end() && it->first == key ? it->second.data() : fallback;
}

}  // namespace

const char* detail::Lookup(const char* msgid) {
  const Catalogue* c = Chosen();
  if (c == nullptr || !detail::NeedsLookup(msgid)) return msgid;
  return Find(*c, msgid, msgid);
}

const char* detail::LookupInContext(const char* context, const char* msgid) {
  const Catalogue* c = Chosen();
  if (c == nullptr) return msgid;
  // Keyed as a .mo keys it (what pgettext looks up).
  return Find(*c, std::string(context) + '\004' + msgid, msgid);
}

}  // namespace tarnivo::i18n
