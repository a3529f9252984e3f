// What both catalogues share: which texts are looked up, and filling a pattern.
#include "i18n/i18n.h"

namespace tarnivo::i18n {

bool detail::NeedsLookup(const char* s) {
  for (; *s != '\0'; ++s) {
    const auto c = static_cast<unsigned char>(*s);
    // Setting bit 0x20 folds ASCII capitals onto small letters ('A' 0x41 becomes 0x61), so one
    // range test covers both cases.
    const auto lower = static_cast<unsigned char>(c | 0x20);
    if (c >= 0x80 || (lower >= 'a' && lower <= 'z')) return true;
  }
  return false;
}

std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> pieces) {
  std::string out;
  auto next = pieces.begin();
  std::size_t at = 0;
  // Scanning resumes after the hole in pattern, so braces inside a piece are not filled; surplus
  // holes stay as text and surplus pieces are dropped.
  for (std::size_t hole; (hole = pattern.find("{}", at)) != std::string_view::npos && next != pieces.end();
       at = hole + 2, ++next) {
    out.append(pattern.substr(at, hole - at));
    out.append(*next);
  }
  out.append(pattern.substr(at));
  return out;
}

}  // namespace tarnivo::i18n
