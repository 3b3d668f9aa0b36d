// Game texts: CP932 bytes to UTF-8, and the width of texts in the default font.
#include <gtest/gtest.h>

#include <string>

#include "harness.h"

using namespace PlatformTest;
using Ostrel::Platform::Sdl::cp932ToUtf8;

namespace {

struct Conversion {
  const char* name;
  std::string cp932;
  std::string utf8;
};

void PrintTo(const Conversion& c, std::ostream* os) {
  *os << c.name;
}

class Cp932 : public testing::TestWithParam<Conversion> {};

TEST_P(Cp932, ConvertsToUtf8) {
  EXPECT_EQ(cp932ToUtf8(GetParam().cp932), GetParam().utf8);
}

const std::string Replacement = "\xEF\xBF\xBD";

INSTANTIATE_TEST_SUITE_P(
    Texts, Cp932,
    testing::Values(
        Conversion{"Ascii", "Score: 100%", "Score: 100%"},
        Conversion{"Japanese", "\x83\x51\x81\x5B\x83\x80\x82\xF0\x8E\x6E\x82\xDF\x82\xE9",
                   "\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0\xE3\x82\x92\xE5\xA7\x8B\xE3\x82\x81\xE3\x82\x8B"},
        // A second byte of 0x5C is part of the character, not a backslash.
        Conversion{"BackslashTrailByte", "\x95\x5C\x5C", "\xE8\xA1\xA8\\"},
        Conversion{"HalfWidthKana", "\xB1", "\xEF\xBD\xB1"},
        Conversion{"NecExtension", "\x87\x40", "\xE2\x91\xA0"},
        Conversion{"InvalidByte",
                   "a\xFF"
                   "b",
                   "a" + Replacement + "b"},
        // A lead byte before a byte that cannot follow it spoils only itself.
        Conversion{"LeadByteBeforeSpace", "\x82 x", Replacement + " x"},
        Conversion{"LeadByteAtEnd", "end\x81", "end" + Replacement},
        // An unassigned pair is one character: its second byte must not show as "@".
        Conversion{"UnassignedPair", "\x85\x40!", Replacement + "!"},
        Conversion{"LineFeedsKept", "one\ntwo", "one\ntwo"}),
    [](const auto& info) { return info.param.name; });

TEST(TextWidth, MeasuresTheWidestLineInTheCurrentFont) {
  P::setFontType(P::FontPlain);
  P::setFontSize(16);
  const int small = P::textWidth("NEW GAME");
  P::setFontSize(32);
  const int large = P::textWidth("NEW GAME");
  EXPECT_GT(small, 0);
  EXPECT_NEAR(large, 2 * small, 4) << "width follows the font size";
  EXPECT_EQ(P::textWidth(""), 0);
  EXPECT_EQ(P::textWidth("NEW GAME\nOK"), large) << "several lines are as wide as the widest";
  EXPECT_EQ(P::textWidth("OK\nNEW GAME"), large);
  // Japanese letters of this font are square: three of them are about three sizes wide.
  EXPECT_NEAR(P::textWidth("\x83\x51\x81\x5B\x83\x80"), 3 * 32, 6);
  // Latin letters are proportional, so English lines do not look typewritten.
  EXPECT_LT(2 * P::textWidth("iiiiiiii"), P::textWidth("MMMMMMMM"));
  P::shutdown();
}

}  // namespace
