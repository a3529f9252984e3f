// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// The translations compiled into the program, for builds without gettext (the browser's):
// generated from po/*.po by tools/po_table.py, each catalogue sorted by msgid's bytes.
#include <string_view>
#include <utility>
#include <vector>

namespace tarnivo::i18n {

struct Catalogue {
  std::string_view language;
  std::vector<std::pair<std::string_view, std::string_view>> texts;
};
const std::vector<Catalogue>& Catalogues();

}  // namespace tarnivo::i18n
