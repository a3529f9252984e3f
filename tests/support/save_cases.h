// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
#pragma once
// Save files the loader must refuse, shared by the parser's tests and the load's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/save_codec.h"

namespace tarnivo::testing {

// Holds save texts that a loader is expected to turn down, as a table that parameterised tests can
// run over. Each entry pairs a test name with the raw bytes of a file. Several entries are built
// from one valid-looking line by adding to it or splitting it, while the others spell out the
// whole line with one spot changed. CaseName turns an entry into the name gtest shows.
struct FileCase {
  const char* name;
  std::string file;
};

// 23 comma-separated values without a line end, so each case that builds on it must add its own
// ending.
inline const std::string kFreshSave = "0,80000,0,0,7,0,0,0,0,0,0,0,0,0,100,0,0,0,0,0,0,0,0";

// The number cases sit one step outside their range: 2147483648 and -2147483649 for 32 bits, 32768
// and -32769 for 16 bits. ValuesOverTwoLines still has 23 values, 12 before the break and 11
// after, so counting values alone would not refuse it. NulByte is joined from pieces because a
// literal converted to std::string would end at the NUL.
inline std::vector<FileCase> MalformedSaves() {
  const std::string& k_fresh = kFreshSave;
  return {FileCase{"Empty", ""},
          FileCase{"OnlyLineEnd", "\r\n"},
          FileCase{"TwentyTwoValues", "0,80000,0,0,7,0,0,0,0,0,0,0,0,0,100,0,0,0,0,0,0,0\r\n"},
          FileCase{"TwentyFourValues", k_fresh + ",0\r\n"},
          FileCase{"TrailingComma", k_fresh + ",\r\n"},
          FileCase{"EmptyValue", "0,80000,,0,7,0,0,0,0,0,0,0,0,0,100,0,0,0,0,0,0,0,0\r\n"},
          FileCase{"BlankValue", "0,80000, ,0,7,0,0,0,0,0,0,0,0,0,100,0,0,0,0,0,0,0,0\r\n"},
          FileCase{"SignAlone", "0,-,0,0,7,0,0,0,0,0,0,0,0,0,100,0,0,0,0,0,0,0,0\r\n"},
          FileCase{"NonDigit", "0,80O00,0,0,7,0,0,0,0,0,0,0,0,0,100,0,0,0,0,0,0,0,0\r\n"},
          FileCase{"Fraction", "0,800.5,0,0,7,0,0,0,0,0,0,0,0,0,100,0,0,0,0,0,0,0,0\r\n"},
          FileCase{"Quoted", "0,\"80000\",0,0,7,0,0,0,0,0,0,0,0,0,100,0,0,0,0,0,0,0,0\r\n"},
          FileCase{"SpaceInsideValue", "0,80 000,0,0,7,0,0,0,0,0,0,0,0,0,100,0,0,0,0,0,0,0,0\r\n"},
          FileCase{"DoubleSign", "0,--5,0,0,7,0,0,0,0,0,0,0,0,0,100,0,0,0,0,0,0,0,0\r\n"},
          FileCase{"PlusThenMinus", "0,+-5,0,0,7,0,0,0,0,0,0,0,0,0,100,0,0,0,0,0,0,0,0\r\n"},
          FileCase{"MinusThenPlus", "0,-+5,0,0,7,0,0,0,0,0,0,0,0,0,100,0,0,0,0,0,0,0,0\r\n"},
          FileCase{"BlankAfterSign", "0,- 5,0,0,7,0,0,0,0,0,0,0,0,0,100,0,0,0,0,0,0,0,0\r\n"},
          FileCase{"Money2To31", "0,2147483648,0,0,7,0,0,0,0,0,0,0,0,0,100,0,0,0,0,0,0,0,0\r\n"},
          FileCase{"MoneyBelow32Bits", "0,-2147483649,0,0,7,0,0,0,0,0,0,0,0,0,100,0,0,0,0,0,0,0,0\r\n"},
          FileCase{"HugeDigitRun", "0,99999999999999999999999999999,0,0,7,0,0,0,0,0,0,0,0,0,100,0,0,0,0,0,0,0,0\r\n"},
          FileCase{"GemAbove16Bits", "0,80000,0,0,7,0,0,0,0,0,0,0,0,0,100,0,0,0,32768,0,0,0,0\r\n"},
          FileCase{"GemBelow16Bits", "0,80000,0,0,7,0,0,0,0,0,0,0,0,0,100,0,0,0,0,0,0,0,-32769\r\n"},
          FileCase{"SecondLine", k_fresh + "\r\n" + k_fresh + "\r\n"},
          FileCase{"TextAfterLineEnd", k_fresh + "\r\nx"},
          FileCase{"BareCr", k_fresh + "\r"},
          FileCase{"CrCrLf", k_fresh + "\r\r\n"},
          FileCase{"ValuesOverTwoLines", "0,80000,0,0,7,0,0,0,0,0,0,0\r\n,0,0,100,0,0,0,0,0,0,0,0\r\n"},
          FileCase{"ByteOrderMark", "\xEF\xBB\xBF" + k_fresh + "\r\n"},
          FileCase{"NulByte", k_fresh.substr(0, 9) + std::string(1, '\0') + k_fresh.substr(9) + "\r\n"},
          FileCase{"SemicolonSeparated", "0;80000;0;0;7;0;0;0;0;0;0;0;0;0;100;0;0;0;0;0;0;0;0\r\n"},
          FileCase{"Over4KiB", k_fresh + "\r\n" + std::string(kSaveFileMaxBytes, '\n')}};
}

// gtest accepts only unique names of letters, digits and underscores here, which binds every
// FileCase name.
inline std::string CaseName(const ::testing::TestParamInfo<FileCase>& info) { return info.param.name; }

}  // namespace tarnivo::testing
