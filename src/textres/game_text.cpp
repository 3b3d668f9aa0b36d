// Decoding the files' texts character by character, and finding the characters within a count of
// file bytes.
#include "textres/game_text.h"

#include <algorithm>
#include <cstdio>

#include "platform/platform.h"
#include "textres/code_page.h"

namespace Ostrel {

namespace {
constexpr char Replacement[] = "\xEF\xBF\xBD";  // U+FFFD
}  // namespace

GameText::GameText(std::string_view bytes, FileEncoding encoding) {
  // A two-byte code-page character can become three UTF-8 bytes, hence half as much room again;
  // there is at most one character per input byte.
  text.reserve(bytes.size() * 3 / 2);
  chars.reserve(bytes.size());
  if (encoding == FileEncoding::Utf8) {
    // units accumulates the widths the story's typing speed counts, not the byte count of the
    // UTF-8 text.
    int32_t units = 0;
    for (std::size_t at = 0; at < bytes.size();) {
      const auto* s = reinterpret_cast<const unsigned char*>(bytes.data()) + at;
      const int length = Utf8SequenceLength(s, bytes.size() - at);
      if (length > 0)
        text.append(bytes.substr(at, length));
      else
        text += Replacement;
      // The width comes from the first byte alone, whether or not the sequence starting there was
      // well-formed.
      units += Utf8Units(s[0]);
      // A byte that starts no well-formed character is skipped alone, so the next byte is tried as
      // a fresh start.
      at += length > 0 ? length : 1;
      // Ends are cumulative, so chars is sorted by fileEnd, which the binary searches in within
      // and endingAt rely on.
      chars.push_back({units, uint32_t(text.size())});
    }
    return;
  }
  std::string converted;
  for (std::size_t at = 0; at < bytes.size();) {
    const auto first = static_cast<unsigned char>(bytes[at]);
    // A lead byte in the last position has no partner, so it is taken with width 1 and then fails
    // to convert.
    const std::size_t width = isLeadByte(first) && at + 1 < bytes.size() ? 2 : 1;
    // ASCII reads the same in the code page, even without the platform's converter.
    if (first < 0x80) {
      text += char(first);
    } else if (Platform::convertToUtf8(bytes.substr(at, width), FileCodePage, converted)) {
      text += converted;
    } else {
      text += Replacement;
    }
    at += width;
    // fileEnd is the offset just past the character; for example, a two-byte character at offset 3
    // records 5.
    chars.push_back({int32_t(at), uint32_t(text.size())});
  }
}

// upper_bound finds the first character ending after n, and the one before it is the last that
// fits. For example, with ends 1, 3 and 4, n = 2 stops at end 3 and keeps only the first
// character, while n = 0 gives an empty view.
std::string_view GameText::within(int32_t n) const {
  const auto past = std::upper_bound(chars.begin(), chars.end(), n,
                                     [](int32_t bytes, const Char& c) { return bytes < c.fileEnd; });
  return std::string_view(text).substr(0, past == chars.begin() ? 0 : std::prev(past)->textEnd);
}

// lower_bound finds the first character ending at or after n, and only an exact end counts. For
// example, with ends 1, 3 and 4, n = 3 yields the second character, while n = 2 lands on end 3 and
// returns empty.
std::string_view GameText::endingAt(int32_t n) const {
  const auto found = std::lower_bound(chars.begin(), chars.end(), n,
                                      [](const Char& c, int32_t bytes) { return c.fileEnd < bytes; });
  if (found == chars.end() || found->fileEnd != n) return {};
  const uint32_t start = found == chars.begin() ? 0 : std::prev(found)->textEnd;
  return std::string_view(text).substr(start, found->textEnd - start);
}

std::vector<std::string> ReadTextLines(const char* path, FileEncoding encoding) {
  std::vector<std::string> lines;
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return lines;
  std::string line;
  // Bytes are read one at a time, and the pass that sees EOF flushes the last line and then stops.
  for (bool more = true; more;) {
    const int c = std::fgetc(f);
    if (c != EOF && c != '\n') {
      line += char(c);
      continue;
    }
    more = c != EOF;
    // EOF right after a line feed, or in an empty file, adds no line, but a last line without a
    // line feed is kept.
    if (!more && line.empty()) break;
    // Files written on Windows end their lines with CR LF.
    if (more && !line.empty() && line.back() == '\r') line.pop_back();
    // Only the first line can carry the byte order mark.
    if (encoding == FileEncoding::Utf8 && lines.empty() && line.starts_with(Utf8ByteOrderMark))
      line.erase(0, std::string_view(Utf8ByteOrderMark).size());
    // Each line is decoded separately, so a character never spans two lines.
    lines.push_back(GameText(line, encoding).utf8());
    line.clear();
  }
  std::fclose(f);
  return lines;
}

}  // namespace Ostrel
