// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// What the forms take from the system they were made on: the Windows faces they name, with
// the free faces drawn in their place, and the system colours (&H800000xx&) by the role
// each plays. Both platforms read these tables; each maps a role to its own palette.
#include <cstdint>
#include <optional>
#include <string_view>

#include "ui/color.h"

namespace tarnivo::ui {

enum class FaceKind { Gothic, Mincho };

struct FaceSubstitute {
  std::string_view face;  // as the forms name it
  std::string_view ipa;   // the IPA face drawn in its place
  FaceKind kind;          // which other Japanese faces fit it best
  bool bold_face;         // a bold cut: its substitute is drawn with synthesised bold
};

inline constexpr FaceSubstitute kFaceSubstitutes[] = {
    {"ＭＳ Ｐゴシック", "IPAPGothic", FaceKind::Gothic, false},
    {"MS UI Gothic", "IPAPGothic", FaceKind::Gothic, false},
    {"HGP明朝B", "IPAPMincho", FaceKind::Mincho, true},
};

// The substitute for a face the forms name; the first (P-Gothic) for any other face.
constexpr const FaceSubstitute& SubstituteOf(std::string_view face) {
  for (const FaceSubstitute& s : kFaceSubstitutes) {
    if (s.face == face) return s;
  }
  return kFaceSubstitutes[0];
}

enum class SystemRole {
  Window,  // a window's background
  WindowText,
  Highlight,
  HighlightText,
  ButtonFace,
  ButtonShadow,
  GreyText,  // disabled text
  ButtonText,
  Light3D,   // a raised edge's light side
  InfoText,  // tool tips
  InfoBack,
};

struct SystemColour {
  std::uint8_t index;  // the low byte of &H800000xx&
  SystemRole role;
};

inline constexpr SystemColour kSystemColours[] = {
    {0x05, SystemRole::Window},        {0x08, SystemRole::WindowText}, {0x0D, SystemRole::Highlight},
    {0x0E, SystemRole::HighlightText}, {0x0F, SystemRole::ButtonFace}, {0x10, SystemRole::ButtonShadow},
    {0x11, SystemRole::GreyText},      {0x12, SystemRole::ButtonText}, {0x14, SystemRole::Light3D},
    {0x17, SystemRole::InfoText},      {0x18, SystemRole::InfoBack},
};

// The role of a system colour; nothing for a plain colour or an index the table lacks.
constexpr std::optional<SystemRole> SystemRoleOf(Color c) {
  if (!IsSystemColor(c)) return std::nullopt;
  for (const SystemColour& s : kSystemColours) {
    if (s.index == (c & 0xFFU)) return s.role;
  }
  return std::nullopt;
}

}  // namespace tarnivo::ui
