// Texts: conversion from a named encoding to UTF-8, and the width of texts in the default font.
#include <gtest/gtest.h>

#include <string>

#include "harness.h"

using namespace PlatformTest;

namespace {

// The converter takes the encoding's name from its caller and fails, never guesses, on bytes that
// are not whole characters of it.
TEST(ConvertToUtf8, ConvertsWholeTextsOfANamedEncodingAndRefusesTheRest) {
  const struct {
    const char* encoding;
    std::string bytes;
    bool converts;
    std::string utf8;
  } cases[] = {
      {"ISO-8859-1", "caf\xE9", true, "caf\xC3\xA9"},
      {"EUC-JP", "\xA5\xB2\xA1\xBC\xA5\xE0", true, "\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0"},
      {"EUC-JP", "", true, ""},
      {"EUC-JP", "\xA5", false, ""},  // half a character
      {"UTF-8", "\xFF", false, ""},
      {"NO-SUCH-ENCODING", "abc", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.encoding) + " " + c.bytes);
    std::string utf8 = "left over";
    EXPECT_EQ(P::convertToUtf8(c.bytes, c.encoding, utf8), c.converts);
    EXPECT_EQ(utf8, c.utf8);
  }
}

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
  EXPECT_NEAR(P::textWidth("\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0"), 3 * 32, 6);
  // Latin letters are proportional, so English lines do not look typewritten.
  EXPECT_LT(2 * P::textWidth("iiiiiiii"), P::textWidth("MMMMMMMM"));
  P::shutdown();
}

}  // namespace
