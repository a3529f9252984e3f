#include "i18n/i18n.h"

namespace tarnivo::i18n {

std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> pieces) {
  std::string out;
  auto next = pieces.begin();
  std::size_t at = 0;
  for (std::size_t hole; (hole = pattern.find("{}", at)) != std::string_view::npos && next != pieces.end();
       at = hole + 2, ++next) {
    out.append(pattern.substr(at, hole - at));
    out.append(*next);
  }
  out.append(pattern.substr(at));
  return out;
}

}  // namespace tarnivo::i18n
