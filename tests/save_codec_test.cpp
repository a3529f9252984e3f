// SPDX-FileCopyrightText: 2026 the Tarnivo developers
// SPDX-License-Identifier: MIT
// The save line: what is written, and which files the loader takes or refuses.
#include <gtest/gtest.h>

#include <string>

#include "state/save_codec.h"
#include "support/save_cases.h"

namespace tarnivo {
namespace {

// Checks the save codec from both sides: states go through EncodeSave to pin the line's field
// order, and text goes through ParseSave to pin what is accepted. The round-trip tests join the
// two and compare whole PlayerState values. ParseSave also takes a current state, which supplies
// what the line does not hold. kFresh is the shared base line from which the accepted variants and
// the size test are built.
const std::string kFresh = testing::kFreshSave;

// Each value's magnitude is the field's 1-based place in the line: BetUnit is 15 and comes
// fifteenth. Money and SugiliteLevel are negative so that signs are covered too.
PlayerState Distinct() {
  // Every saved field a different value, so a swapped position shows.
  PlayerState s;
  s.PurchaseCount = 1;
  s.Money = -2;
  s.SecretStage = 3;
  s.TicTacToeOwned = 4;
  s.ReelMax = 5;
  s.BgRed = 6;
  s.BgBlue = 7;
  s.BgYellow = 8;
  s.BgGreen = 9;
  s.BgPurple = 10;
  s.BgAqua = 11;
  s.SpareField = 12;
  s.BgWhite = 13;
  s.BetDirections = 14;
  s.BetUnit = 15;
  s.BetLimitLevel = 16;
  s.HowToOwned = 17;
  s.PasswordOwned = 18;
  s.RubyLevel = 19;
  s.SapphireLevel = 20;
  s.EmeraldLevel = 21;
  s.SugiliteLevel = -22;
  s.AmethystLevel = 23;
  return s;
}

// The first state sets just three fields, so it also pins that the other saved fields start at
// zero.
TEST(SaveCodecTest, WritesTheFieldsInFileOrder) {
  PlayerState s;
  s.ReelMax = 7;
  s.Money = 80000;
  s.BetUnit = 100;
  EXPECT_EQ(EncodeSave(s), kFresh + "\r\n");
  EXPECT_EQ(EncodeSave(Distinct()), "1,-2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,-22,23\r\n");
}

// These four fields have no place in the line; they must come from the state passed to ParseSave,
// not from defaults.
TEST(SaveCodecTest, RoundTripKeepsTheUnsavedFieldsOfTheCurrentState) {
  PlayerState current;
  current.InfiniteFever = 1;
  current.PocketMoney = 1;
  current.LimitBreak = 1;
  current.StartCount = 4;
  const auto parsed = ParseSave(EncodeSave(Distinct()), current);
  ASSERT_TRUE(parsed);
  PlayerState expected = Distinct();
  expected.InfiniteFever = 1;
  expected.PocketMoney = 1;
  expected.LimitBreak = 1;
  expected.StartCount = 4;
  EXPECT_EQ(*parsed, expected);
}

TEST(SaveCodecTest, ExtremesOfEachWidthRoundTrip) {
  PlayerState s;
  // Written as a subtraction because 2147483648 does not fit an int, so negating it would not be
  // an int expression.
  s.Money = -2147483647 - 1;
  s.PurchaseCount = 2147483647;
  s.RubyLevel = -32768;
  s.AmethystLevel = 32767;
  const auto parsed = ParseSave(EncodeSave(s), PlayerState{});
  ASSERT_TRUE(parsed);
  EXPECT_EQ(*parsed, s);
}

using testing::FileCase;

class AcceptedFileTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(AcceptedFileTest, LoadsTheFreshValues) {
  const auto parsed = ParseSave(GetParam().file, PlayerState{});
  // Stops here on a refusal, since the lines below dereference the optional.
  ASSERT_TRUE(parsed) << GetParam().file;
  EXPECT_EQ(parsed->Money, 80000);
  EXPECT_EQ(parsed->ReelMax, 7);
  EXPECT_EQ(parsed->BetUnit, 100);
}

INSTANTIATE_TEST_SUITE_P(
    Variants, AcceptedFileTest,
    ::testing::Values(FileCase{"CrLf", kFresh + "\r\n"}, FileCase{"Lf", kFresh + "\n"}, FileCase{"NoLineEnd", kFresh},
                      FileCase{"BlanksAroundValues", " 0 ,\t80000, 0,0,7 ,0,0,0,0,0,0,0,0,0, 100,0,0,0,0,0,0,0,0 \r\n"},
                      FileCase{"LeadingZerosAndSigns", "+0,080000,-0,0,0007,0,0,0,0,0,0,0,0,0,100,0,0,0,0,0,0,0,0\r\n"},
                      FileCase{"EmptyLinesAfter", kFresh + "\r\n\r\n\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Parsing does not clamp: the fifth value, 250, arrives as ReelMax and the twelfth, -9, as
// SpareField.
TEST(SaveCodecTest, ValuesOutsideAFieldsUsualRangeAreTakenAsStored) {
  const auto parsed = ParseSave("0,80000,0,0,250,7,0,0,0,0,0,-9,0,0,3,9,0,0,99,0,0,0,-5\r\n", PlayerState{});
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->ReelMax, 250);
  EXPECT_EQ(parsed->BgRed, 7);
  EXPECT_EQ(parsed->SpareField, -9);
  EXPECT_EQ(parsed->BetUnit, 3);
  EXPECT_EQ(parsed->BetLimitLevel, 9);
  EXPECT_EQ(parsed->RubyLevel, 99);
  EXPECT_EQ(parsed->AmethystLevel, -5);
}

class RefusedFileTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(RefusedFileTest, IsRefused) { EXPECT_FALSE(ParseSave(GetParam().file, PlayerState{})) << GetParam().file; }

INSTANTIATE_TEST_SUITE_P(Malformed, RefusedFileTest, ::testing::ValuesIn(testing::MalformedSaves()), testing::CaseName);

TEST(SaveCodecTest, AFileOfExactly4KiBIsStillRead) {
  std::string file = kFresh + "\r\n";
  // Empty lines after the save line are accepted, so padding with them leaves size as the one
  // thing tested. With 4096 allowed and a 53-byte line, 4043 are added.
  file += std::string(kSaveFileMaxBytes - file.size(), '\n');
  ASSERT_EQ(file.size(), kSaveFileMaxBytes);
  EXPECT_TRUE(ParseSave(file, PlayerState{}));
}

}  // namespace
}  // namespace tarnivo
