// A text of the game's files decoded to UTF-8, keeping for each character its width in the file:
// the story types its lines at a speed counted in those widths.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "textres/code_page.h"

namespace Ostrel {

class GameText {
 public:
  GameText() = default;
  // Decodes bytes of the files' code page. A character that does not convert (a byte no
  // character starts with, an unassigned pair, a first byte left alone at the end) becomes one
  // U+FFFD and keeps its width, so nothing fails and no timing moves. A UTF-8 text keeps its
  // characters; each counts its `Utf8Units`, and a byte that starts no well-formed character
  // becomes one U+FFFD of two units.
  explicit GameText(std::string_view fileBytes, FileEncoding encoding = FileEncoding::CodePage);

  const std::string& utf8() const { return text; }
  // The width of the whole text in the file: its bytes in the code page, its units in UTF-8.
  int32_t fileBytes() const { return chars.empty() ? 0 : chars.back().fileEnd; }
  // The characters that lie wholly within the first n file bytes, in UTF-8: a character is never
  // cut in half.
  std::string_view within(int32_t n) const;
  // The character whose last file byte is byte n - 1, in UTF-8; empty when n falls inside a
  // character or outside the text.
  std::string_view endingAt(int32_t n) const;

 private:
  // Where a character ends: in the file's bytes and in the UTF-8 text.
  struct Char {
    int32_t fileEnd;
    uint32_t textEnd;
  };
  std::string text;
  std::vector<Char> chars;
};

// The lines of a text file of the game, decoded: a line feed ends a line, a carriage return right
// before it goes with it, and nothing follows a final line feed; a UTF-8 file's byte order mark
// is dropped. None when the file cannot be opened.
std::vector<std::string> ReadTextLines(const char* path, FileEncoding encoding = FileEncoding::CodePage);

}  // namespace Ostrel
