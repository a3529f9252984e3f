// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// The one message catalogue (GNU gettext, domain "tarnivo"). The Japanese texts are the
// msgids, so the Japanese game looks nothing up; another language reads its compiled
// catalogue. Whole texts are translated where the toolkit takes them (captions, box texts,
// prompts); a text built from pieces is composed from a translated pattern with Fill.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// Marks a literal for extraction where it is translated later, by whoever shows it.
#define N_(text) text

namespace tarnivo::i18n {

inline constexpr const char kDomain[] = "tarnivo";
inline constexpr std::string_view kDefaultLanguage = "ja";

// Chooses the language for the rest of the run: "ja" (the default) or one whose catalogue
// was built. False, and nothing changed, for any other code or a catalogue that cannot be
// found. Call after the toolkit has set the process locale (Qt does in QApplication).
bool SetLanguage(std::string_view code);
const std::string& Language();
// The languages this build ships, "ja" first.
const std::vector<std::string>& Languages();
// The language the desktop asks for, chosen as gettext chooses a catalogue: the list in
// LANGUAGE first (ignored under the C or POSIX locale, as gettext does), then the locale
// of LC_ALL, LC_MESSAGES or LANG, the first one set. A shipped language by its code
// ("en_GB.UTF-8" is "en"); Japanese, the msgids' language, for anything else.
std::string DesktopLanguage();
// Where SetLanguage looks for <dir>/<lang>/LC_MESSAGES/tarnivo.mo before the built-in places.
void SetCatalogueDir(std::string dir);

namespace detail {
extern bool translating;  // a language other than Japanese is chosen
const char* Lookup(const char* msgid);
const char* LookupInContext(const char* context, const char* msgid);
// Whether a text can have a translation: texts of digits, signs and spaces only (reel
// numbers, money, the clock) are the same in every language, and skip the lookup that the
// reels would make a thousand times a second. Both catalogues (gettext's, the table) use it.
bool NeedsLookup(const char* s);
}  // namespace detail

// The text in the chosen language; the msgid itself when it has no translation. Inline:
// the reels set captions a thousand times a second, and Japanese looks nothing up.
inline const char* Tr(const char* msgid) { return detail::translating ? detail::Lookup(msgid) : msgid; }
inline std::string Tr(const std::string& msgid) { return Tr(msgid.c_str()); }
// The same for a msgid that needs a context (gettext's msgctxt) where one Japanese word
// takes different words in another language: TrC("window", "探索") titles a window.
inline const char* TrC(const char* context, const char* msgid) {
  return detail::translating ? detail::LookupInContext(context, msgid) : msgid;
}

// Replaces each "{}" of pattern in turn with the next piece, and "{2}" with the second
// piece wherever it stands. The Japanese texts take the pieces in turn; a caller may offer
// further pieces, other forms of the same thing, for a translation to pick by number (the
// amount with separators where Japanese shows plain digits, a mark for a name left empty).
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> pieces);

}  // namespace tarnivo::i18n
