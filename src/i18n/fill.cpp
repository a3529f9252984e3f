// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// What both catalogues share: which texts are looked up, and filling a pattern.
#include "i18n/i18n.h"

namespace tarnivo::i18n {

// True at the first ASCII letter or byte of a non-ASCII UTF-8 character: "12:30" gives false, "3x"
// true.
bool detail::NeedsLookup(const char* s) {
  for (; *s != '\0'; ++s) {
    const auto c = static_cast<unsigned char>(*s);
    // Setting bit 0x20 folds capitals to small letters ('A' 0x41 becomes 0x61), so one range test
    // covers both.
    const auto lower = static_cast<unsigned char>(c | 0x20);
    if (c >= 0x80 || (lower >= 'a' && lower <= 'z')) return true;
  }
  return false;
}

std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> pieces) {
  std::string out;
  auto next = pieces.begin();
  std::size_t at = 0;
  // One pass over the pattern only: inserted pieces are not scanned again, so a name containing
  // "{}" stays as typed.
  for (std::size_t open; (open = pattern.find('{', at)) != std::string_view::npos;) {
    const std::string_view rest = pattern.substr(open);
    const std::string_view* piece = nullptr;
    std::size_t length = 2;
    if (rest.starts_with("{}") && next != pieces.end()) {
      piece = next++;
    } else if (rest.size() >= 3 && rest[1] >= '1' && rest[1] <= '9' && rest[2] == '}' &&
               static_cast<std::size_t>(rest[1] - '0') <= pieces.size()) {
      // A numbered piece leaves next alone: "{2}{}" with a and b gives "ba".
      piece = pieces.begin() + (rest[1] - '1');
      length = 3;
    }
    out.append(pattern.substr(at, open - at));
    // A brace that fits no piece is kept as text, and the search resumes just after it.
    if (piece == nullptr) {
      out.push_back('{');
      at = open + 1;
      continue;
    }
    out.append(*piece);
    at = open + length;
  }
  out.append(pattern.substr(at));
  return out;
}

}  // namespace tarnivo::i18n
