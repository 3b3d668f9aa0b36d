// The encodings the game's text files are written in: the code page of the files written on
// Windows, with the one rule for its two-byte characters, and UTF-8 for the languages added since.
#pragma once

#include <cstddef>

namespace Ostrel {

// The files' encoding, as the platform's converter names it. It maps 0x5C to a backslash and
// knows the extensions that files written on Windows hold.
constexpr char FileCodePage[] = "CP932";

// First bytes of two-byte characters: such a byte takes the next one with it, whatever that is.
constexpr bool isLeadByte(unsigned char c) {
  return (c >= 0x80 && c <= 0x9F) || c >= 0xE0;
}

// How a text file of the game is written. English and Japanese are in the code page (English is
// plain ASCII, which reads the same); every language added since is in UTF-8.
enum class FileEncoding { CodePage, Utf8 };

// Some editors start a UTF-8 file with this mark; it is not part of the text.
constexpr char Utf8ByteOrderMark[] = "\xEF\xBB\xBF";

// A character of a UTF-8 file counts as one unit if it is ASCII and two otherwise, as characters
// of the code page count their bytes: the story types every language at the same speed.
constexpr int Utf8Units(unsigned char first) {
  return first < 0x80 ? 1 : 2;
}

// The length of the UTF-8 sequence at s (of n bytes), or 0 when it is not a well-formed one
// (a stray continuation byte, an overlong form, a surrogate, beyond U+10FFFF, cut short).
constexpr int Utf8SequenceLength(const unsigned char* s, std::size_t n) {
  if (n == 0) return 0;
  const unsigned char c = s[0];
  if (c < 0x80) return 1;
  int length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (c >= 0xC2 && c <= 0xDF) {
    length = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    length = 3;
    if (c == 0xE0) low = 0xA0;
    if (c == 0xED) high = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    length = 4;
    if (c == 0xF0) low = 0x90;
    if (c == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (n < std::size_t(length) || s[1] < low || s[1] > high) return 0;
  for (int i = 2; i < length; ++i)
    if (s[i] < 0x80 || s[i] > 0xBF) return 0;
  return length;
}

}  // namespace Ostrel
