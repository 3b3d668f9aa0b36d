// The dump reader: members at any depth, the kinds of values, and lines it must refuse, since a
// test that reads a missing value as a number would compare against nonsense.
#include "dump.h"

#include <gtest/gtest.h>

#include <cmath>

using OstrelTest::Absent;
using OstrelTest::Dump;

namespace {

// One dump line with every kind of value the tests read: nested objects, an empty array, whole,
// negative and fractional numbers, a boolean, a null, a string full of escapes and an array of
// strings.
const char* const Line =
    R"({"frame":12,"scene":2,"transition":{"kind":0,"direction":1,"progress":0.250000},"musicOn":false,)"
    R"("music":{"file":"data/bgm/sky1.ogg","volume":128,"loop":true},"played":[],"saved":[3,120,-7],)"
    R"("climber":{"x":49,"y":-133.5,"vy":0.499999672},"speaker":null,"question":{"text":"\"Quit\"\\\u00e9 \u30b2",)"
    R"("selected":"yes"},"field":["..a",".A."]})";

// Keys and indexes chain through operator[] on a const Dump, so one expression reaches a value
// several levels down.
TEST(DumpReader, ReadsMembersAtAnyDepth) {
  const Dump dump(Line);
  ASSERT_EQ(dump.kind(), Dump::Kind::Object);
  EXPECT_EQ(dump["frame"].integer(), 12);
  EXPECT_EQ(dump["transition"]["direction"].integer(), 1);
  EXPECT_DOUBLE_EQ(dump["transition"]["progress"].number(), 0.25);
  EXPECT_EQ(dump["music"]["file"].text(), "data/bgm/sky1.ogg");
  EXPECT_TRUE(dump["music"]["loop"].boolean());
  EXPECT_FALSE(dump["musicOn"].boolean());
  // json() gives the value's text as it stood in the line, so "false" comes back as written rather
  // than as a boolean.
  EXPECT_EQ(dump["musicOn"].json(), "false");
  EXPECT_EQ(dump["saved"].integers(), (std::vector<long>{3, 120, -7}));
  EXPECT_EQ(dump["saved"][2].integer(), -7);
  EXPECT_EQ(dump["field"].size(), 2u);
  EXPECT_EQ(dump["field"][1].text(), ".A.");
  EXPECT_EQ(dump["played"].size(), 0u);
  EXPECT_EQ(dump["played"].json(), "[]");
}

TEST(DumpReader, NumbersAreCutTowardsZeroAsWholeNumbers) {
  const Dump climber = Dump(Line)["climber"];
  EXPECT_EQ(climber["y"].integer(), -133);
  EXPECT_DOUBLE_EQ(climber["y"].number(), -133.5);
  EXPECT_EQ(climber["vy"].integer(), 0);
  // The object's text keeps its numbers digit for digit, including the nine fractional digits of
  // "vy".
  EXPECT_EQ(climber.json(), R"({"x":49,"y":-133.5,"vy":0.499999672})");
}

TEST(DumpReader, StringsHaveTheirEscapesUndone) {
  EXPECT_EQ(Dump(Line)["question"]["text"].text(), "\"Quit\"\\\xC3\xA9 \xE3\x82\xB2");
}

TEST(DumpReader, WhatIsNotThereReadsAsMissingAndNoNumber) {
  const Dump dump(Line);
  // Five ways to miss: an absent key, an absent key under a present object, index 3 of a
  // three-element array, a key asked of a number, and a chain that goes on below a value that is
  // already missing.
  for (const Dump* value : {&dump["cursor"], &dump["music"]["missing"], &dump["saved"][3],
                            &dump["frame"]["x"], &dump["cursor"]["deeper"][0]}) {
    EXPECT_TRUE(value->missing());
    EXPECT_EQ(value->integer(), Absent);
    EXPECT_TRUE(std::isnan(value->number()));
    EXPECT_EQ(value->json(), "");
  }
  EXPECT_FALSE(dump.has("cursor"));
  // has() tells a present null from an absent key: "speaker" exists, yet as null it still yields
  // the given default and not a number.
  EXPECT_TRUE(dump.has("speaker"));
  EXPECT_TRUE(dump["speaker"].isNull());
  EXPECT_EQ(dump["speaker"].integer(-999), -999);
  EXPECT_EQ(dump["music"]["file"].integer(-1), -1) << "a string is no number";
}

TEST(DumpReader, ALineThatIsNotOneJsonValueIsRefusedWhole) {
  // Each line breaks in one way: empty, an unclosed object, an extra closing brace, junk after a
  // number, an unquoted key, two values back to back, an unclosed array and an unclosed string.
  for (const char* line : {"", "{", R"({"frame":1)", R"({"frame":1}})", R"({"frame":1x})", R"({frame:1})",
                           R"({"frame":1}{"frame":2})", R"({"a":[1,2})", R"({"a":"open})"}) {
    EXPECT_TRUE(Dump(line).missing()) << line;
    // Reading through a refused line must also give Absent, so a test that reads "frame" from a
    // broken line fails instead of seeing 1.
    EXPECT_EQ(Dump(line)["frame"].integer(), Absent) << line;
  }
}

}  // namespace
