// The record reader, the decoding of the files' texts to UTF-8 with their characters' widths, the
// text table, the exceptions and the formatting helpers.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "textres/csv_reader.h"
#include "textres/exceptions.h"
#include "textres/format.h"
#include "textres/game_text.h"
#include "textres/languages.h"
#include "textres/text_table.h"

using namespace Ostrel;
using Records = std::vector<std::vector<std::string>>;

namespace {

// Files go straight into the system temporary folder under a fixed prefix and the case's name, so
// a later run overwrites them; nothing removes them.
std::string writeTemp(const std::string& name, const std::string& bytes) {
  auto path = std::filesystem::temp_directory_path() / ("ostrel_textres_" + name);
  std::ofstream(path, std::ios::binary) << bytes;
  return path.string();
}

// fields() is copied after each successful ReadRecord, before the next read replaces it.
Records readAll(CsvReader& reader) {
  Records out;
  while (reader.ReadRecord()) out.push_back(reader.fields());
  return out;
}

// A reader case: its name, the file's bytes, the records expected and the warning texts expected,
// in order.
struct SplitCase {
  const char* name;
  std::string bytes;
  Records expected;
  std::vector<std::string> warnings;
};
// Names the case in test listings instead of dumping its bytes.
void PrintTo(const SplitCase& c, std::ostream* os) {
  *os << c.name;
}

class CsvSplit : public testing::TestWithParam<SplitCase> {};

TEST_P(CsvSplit, ReadsRecords) {
  const auto& c = GetParam();
  auto path = writeTemp(c.name, c.bytes);
  CsvReader reader(path.c_str());
  EXPECT_EQ(readAll(reader), c.expected);
  std::vector<std::string> warnings;
  // Only the text of each warning pair is compared; its first member is not checked.
  for (const auto& w : reader.warnings()) warnings.push_back(w.second);
  EXPECT_EQ(warnings, c.warnings);
}

const std::string SJ_5C = "\x95\x5C";     // a two-byte character whose second byte is a backslash
const std::string SJ_COMMA = "\x82\x2C";  // a lead byte followed by the separator byte

// Code-page rules: quotes, doubled quotes, line feeds inside quotes, spaces trimmed outside
// quotes, and a lead byte that takes the next byte with it even when that is a backslash, comma or
// space. A percent sign inside quotes is dropped with TR_PERCENT_PASSED while an unquoted one
// stays; a character after a closing quote cuts the record at the fields before it and warns
// TR_CHAR_AFT_SCD_DQT; a lone carriage return inside a field stays, while CRLF ends the line.
INSTANTIATE_TEST_SUITE_P(
    Cases, CsvSplit,
    testing::Values(
        SplitCase{"plain", "NEW_GAME,New Game\n", {{"NEW_GAME", "New Game"}}, {}},
        SplitCase{"quoted_comma", "K,\"a, b\"\n", {{"K", "a, b"}}, {}},
        SplitCase{"doubled_quote", "K,\"say \"\"hi\"\"\"\n", {{"K", "say \"hi\""}}, {}},
        SplitCase{"multi_line", "K,\"one\ntwo\"\nL,x\n", {{"K", "one\ntwo"}, {"L", "x"}}, {}},
        SplitCase{"percent_quoted", "K,\"100%\"\n", {{"K", "100"}}, {"TR_PERCENT_PASSED"}},
        SplitCase{"percent_unquoted", "K,100%\n", {{"K", "100%"}}, {}},
        SplitCase{"empty_text", "K,\n", {{"K", ""}}, {}},
        SplitCase{"two_separators", ",,\n", {{"", "", ""}}, {}},
        SplitCase{"spaces", "  K  ,  a  b  \n", {{"K", "a  b"}}, {}},
        SplitCase{"space_after_quote", "K, \"a\"  ,b\n", {{"K", "a", "b"}}, {}},
        SplitCase{"quote_inside_unquoted", "K,a\"b\"\n", {{"K", "a\"b\""}}, {}},
        SplitCase{"blank_lines", "\n   \nK,a\n\n\n", {{"K", "a"}}, {}},
        SplitCase{"no_final_line_feed", "K,a\nL,b", {{"K", "a"}, {"L", "b"}}, {}},
        SplitCase{"crlf", "K,a\r\nL,b\r\n", {{"K", "a"}, {"L", "b"}}, {}},
        SplitCase{"lone_cr_kept", "K,a\rb\n", {{"K", "a\rb"}}, {}},
        SplitCase{"char_after_quote", "K,\"a\"x,y\n", {{"K"}}, {"TR_CHAR_AFT_SCD_DQT"}},
        SplitCase{"leading_quote_then_letter", "\"a\"x\nK,v\n", {{}, {"K", "v"}}, {"TR_CHAR_AFT_SCD_DQT"}},
        SplitCase{"lead_byte_backslash", "K," + SJ_5C + "\n", {{"K", SJ_5C}}, {}},
        SplitCase{"lead_byte_then_separator", "K," + SJ_COMMA + "x\n", {{"K", SJ_COMMA + "x"}}, {}},
        SplitCase{"lead_byte_then_separator_quoted", "K,\"" + SJ_COMMA + "\"\n", {{"K", SJ_COMMA}}, {}},
        SplitCase{"lead_byte_then_space", "K,\x82 x\n", {{"K", "\x82 x"}}, {}},
        SplitCase{"lead_byte_at_end", "K,a\x82\n", {{"K", "a\x82"}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

class Utf8Split : public testing::TestWithParam<SplitCase> {};

TEST_P(Utf8Split, ReadsRecordsByTheSameRulesWithComments) {
  const auto& c = GetParam();
  auto path = writeTemp(std::string("utf8_") + c.name, c.bytes);
  // FileEncoding::Utf8 keeps the same quoting and trimming rules and adds comments and the byte
  // order mark.
  CsvReader reader(path.c_str(), FileEncoding::Utf8);
  EXPECT_EQ(readAll(reader), c.expected);
  std::vector<std::string> warnings;
  for (const auto& w : reader.warnings()) warnings.push_back(w.second);
  EXPECT_EQ(warnings, c.warnings);
}

const std::string HANGUL_GA = "\xEA\xB0\x80";  // its last byte would be a first byte in the code page
const std::string E_ACUTE = "\xC3\xA9";

// In UTF-8 every byte of a character is text, so a character's last byte never swallows the
// separator or quote after it. A line is a comment only when '#' is its first byte; after spaces
// it is part of a key, and inside a quoted text it is kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Split,
    testing::Values(
        SplitCase{"plain", "NEW_GAME,Neues Spiel\n", {{"NEW_GAME", "Neues Spiel"}}, {}},
        SplitCase{"separator_after_a_character", "K," + HANGUL_GA + ",x\n", {{"K", HANGUL_GA, "x"}}, {}},
        SplitCase{"quote_after_a_character", "K,\"" + HANGUL_GA + "\"\n", {{"K", HANGUL_GA}}, {}},
        SplitCase{"quoted_comma_and_line",
                  "K,\"caf" + E_ACUTE + ", th" + E_ACUTE + "\nlait\"\n",
                  {{"K", "caf" + E_ACUTE + ", th" + E_ACUTE + "\nlait"}},
                  {}},
        SplitCase{"comments",
                  "# Deutsch\nA,1\n#B,2\n  # not a comment,3\n",
                  {{"A", "1"}, {"# not a comment", "3"}},
                  {}},
        SplitCase{"comment_at_end_without_line_feed", "A,1\n# end", {{"A", "1"}}, {}},
        SplitCase{"hash_inside_a_text", "K,\"a\n# b\"\n", {{"K", "a\n# b"}}, {}},
        SplitCase{"byte_order_mark", "\xEF\xBB\xBFK,v\r\n", {{"K", "v"}}, {}},
        SplitCase{"percent_quoted", "K,\"100%\"\n", {{"K", "100"}}, {"TR_PERCENT_PASSED"}},
        SplitCase{"char_after_quote", "K,\"a\"x,y\n", {{"K"}}, {"TR_CHAR_AFT_SCD_DQT"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Each case names the record at which decoding fails; comment and blank lines are not counted, so
// in code_page_bytes the bad record is the second.
TEST(CsvReader, NamesTheRecordOfAUtf8FileThatIsNotUtf8) {
  const struct {
    const char* name;
    std::string bytes;
    int record;
  } cases[] = {
      {"code_page_bytes", "A,1\n# x\n\nB,\x83\x51\n", 2},
      {"stray_continuation", "A,\x80\n", 1},
      {"cut_short_at_the_end", "A,1\nB,2\nC,\xE3\x82", 3},
      {"overlong", "A,\xC0\xAF\n", 1},
      {"surrogate", "A,\xED\xA0\x80\n", 1},
      {"beyond_unicode", "A,\xF4\x90\x80\x80\n", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto path = writeTemp(std::string("bad_utf8_") + c.name, c.bytes);
    CsvReader reader(path.c_str(), FileEncoding::Utf8);
    try {
      while (reader.ReadRecord()) {
      }
      // The loop must throw before it runs out of records; ending normally means the bad bytes
      // were accepted.
      FAIL() << "read as UTF-8";
    } catch (const EncodingErr& e) {
      EXPECT_EQ(std::string(e.what()),
                "EncodingErr : " + path + "(" + std::to_string(c.record) + ") is not UTF-8");
    }
  }
}

TEST(CsvReader, RecordCounterSkipsBlankLinesAndCountsMultiLineRecordsOnce) {
  // Two blank lines, one of them only spaces, are not records, and the quoted record spans two
  // lines yet counts once, so C is the third.
  auto path = writeTemp("counter", "A,1\n\n  \nB,\"x\ny\"\nC,3\n");
  CsvReader reader(path.c_str());
  std::vector<int> counts;
  while (reader.ReadRecord()) counts.push_back(reader.recordCount());
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 3}));
}

TEST(CsvReader, ErrorsCarryTheirExactMessages) {
  std::string missing = "/nonexistent/dir/file.txt";
  try {
    CsvReader reader(missing.c_str());
    FAIL() << "opened a missing file";
  } catch (const FileOpenErr& e) {
    EXPECT_STREQ(e.what(), ("FileOpenErr : " + missing).c_str());
  }

  // The unterminated quote starts in the third record, yet the error names 2, the count of records
  // read whole.
  auto path = writeTemp("unterminated", "A,1\nB,2\nC,\"never closed\n");
  CsvReader reader(path.c_str());
  EXPECT_TRUE(reader.ReadRecord());
  EXPECT_TRUE(reader.ReadRecord());
  try {
    reader.ReadRecord();
    FAIL() << "an unterminated quote was accepted";
  } catch (const FileReadErr& e) {
    EXPECT_STREQ(e.what(), ("FileReadErr : " + path + "(2)").c_str());
  }

  EXPECT_STREQ(SyntaxErr("stage/a.tmx").what(), "SyntaxErr : stage/a.tmx");
  // A record number, when given, follows the path in parentheses.
  EXPECT_STREQ(SyntaxErr("text/en.txt", 7).what(), "SyntaxErr : text/en.txt(7)");
  // The exceptions are std::exception, so what() works through a base reference.
  const std::exception& asStd = FileOpenErr("x");
  EXPECT_STREQ(asStd.what(), "FileOpenErr : x");
}

TEST(CsvReader, ReadsAnEmptyFileAsNoRecords) {
  auto path = writeTemp("empty", "");
  CsvReader reader(path.c_str());
  EXPECT_FALSE(reader.ReadRecord());
  // Reading past the end keeps returning false rather than throwing.
  EXPECT_FALSE(reader.ReadRecord());
}

const std::string Replacement = "\xEF\xBF\xBD";  // U+FFFD

struct Decoding {
  const char* name;
  std::string fileBytes;
  std::string utf8;
  std::vector<int> widths;  // each character's bytes in the file
};
void PrintTo(const Decoding& d, std::ostream* os) {
  *os << d.name;
}

class Decode : public testing::TestWithParam<Decoding> {};

// The characters' widths as the text reports them: the file bytes at which a character ends.
std::vector<int> widthsOf(const GameText& text) {
  std::vector<int> widths;
  int start = 0;
  for (int n = 1; n <= text.fileBytes(); ++n) {
    if (text.endingAt(n).empty()) continue;
    widths.push_back(n - start);
    start = n;
  }
  return widths;
}

TEST_P(Decode, GivesUtf8AndTheWidthOfEachCharacterInTheFile) {
  const auto& d = GetParam();
  const GameText text(d.fileBytes);
  EXPECT_EQ(text.utf8(), d.utf8);
  // fileBytes counts the file's bytes, not the UTF-8 result's, since typing advances by file
  // bytes.
  EXPECT_EQ(text.fileBytes(), int(d.fileBytes.size())) << "typing counts every byte of the file";
  EXPECT_EQ(widthsOf(text), d.widths);
  // A count of every file byte shows the whole text.
  EXPECT_EQ(text.within(text.fileBytes()), d.utf8);
}

// Code-page texts: single bytes and two-byte characters, a second byte of 0x5C, one-byte kana, an
// extension character and line feeds. Whatever does not convert becomes one replacement character
// with the width it had in the file.
INSTANTIATE_TEST_SUITE_P(
    Texts, Decode,
    testing::Values(
        Decoding{"ascii", "Score: 100%", "Score: 100%", std::vector<int>(11, 1)},
        Decoding{"japanese",
                 "\x83\x51\x81\x5B\x83\x80\x82\xF0\x8E\x6E\x82\xDF\x82\xE9",
                 "\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0\xE3\x82\x92\xE5\xA7\x8B\xE3\x82\x81\xE3\x82\x8B",
                 {2, 2, 2, 2, 2, 2, 2}},
        // A second byte of 0x5C is part of the character, not a backslash; a lone 0x5C is one.
        Decoding{"backslash_second_byte", SJ_5C + "\\", "\xE8\xA1\xA8\\", {2, 1}},
        Decoding{"half_width_kana", "\xB1\xDF", "\xEF\xBD\xB1\xEF\xBE\x9F", {1, 1}},
        Decoding{"nec_extension", "\x87\x40", "\xE2\x91\xA0", {2}},
        Decoding{"line_feeds_kept", "one\ntwo", "one\ntwo", std::vector<int>(7, 1)},
        // What does not convert is one replacement of the same width, so no timing moves.
        Decoding{"byte_no_character_starts_with",
                 "a\xA0"
                 "b",
                 "a" + Replacement + "b",
                 {1, 1, 1}},
        // A first byte takes the next one with it, whatever that is, as the record reader does.
        Decoding{"first_byte_before_space", "\x82 x", Replacement + "x", {2, 1}},
        Decoding{"first_byte_of_the_reader_only",
                 "\x80"
                 "a\xFF"
                 "b",
                 Replacement + Replacement,
                 {2, 2}},
        Decoding{"first_byte_at_end", "end\x81", "end" + Replacement, {1, 1, 1, 1}},
        // An unassigned pair is one character: its second byte must not show as "@".
        Decoding{"unassigned_pair", "\x85\x40!", Replacement + "!", {2, 1}}, Decoding{"empty", "", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// In UTF-8 files a width is counted in units, not bytes: an ASCII character is 1, any other
// character 2 whatever its byte length, and an invalid byte 2 as well.
TEST(GameText, CountsAUtf8CharacterAsOneUnitIfAsciiAndTwoOtherwise) {
  const struct {
    const char* name;
    std::string bytes, utf8;
    std::vector<int> widths;
  } cases[] = {
      {"ascii", "Go!", "Go!", {1, 1, 1}},
      {"latin", "Fa" + E_ACUTE + "n", "Fa" + E_ACUTE + "n", {1, 1, 2, 1}},
      {"hangul_and_space", HANGUL_GA + " " + HANGUL_GA, HANGUL_GA + " " + HANGUL_GA, {2, 1, 2}},
      {"four_bytes", "\xF0\x9F\x8C\x9F", "\xF0\x9F\x8C\x9F", {2}},
      {"bad_byte",
       "a\xFF"
       "b",
       "a" + Replacement + "b",
       {1, 2, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const GameText text(c.bytes, FileEncoding::Utf8);
    EXPECT_EQ(text.utf8(), c.utf8);
    EXPECT_EQ(widthsOf(text), c.widths);
    EXPECT_EQ(text.within(text.fileBytes()), c.utf8);
  }
  // Half a character's units show nothing of it.
  const GameText korean(HANGUL_GA + HANGUL_GA, FileEncoding::Utf8);
  // Two characters of 2 units each: 3 units cover the first whole and half of the second, which is
  // left out.
  EXPECT_EQ(korean.within(3), HANGUL_GA);
}

TEST(GameText, ShowsWholeCharactersOnlyAndFindsTheOneEndingAtACount) {
  // "a", a two-byte character whose second byte looks like a first one, a space, "z".
  const GameText text("a\x88\x9f z");
  const std::string kanji = "\xE4\xBA\x9C";
  const struct {
    int n;
    std::string within, endingAt;
  } cases[] = {
      {0, "", ""},
      {1, "a", "a"},
      {2, "a", ""},  // half the character: not shown, and nothing ends here
      {3, "a" + kanji, kanji},
      {4, "a" + kanji + " ", " "},
      {5, "a" + kanji + " z", "z"},
      {6, "a" + kanji + " z", ""},
      {-1, "", ""},
  };
  // within(n) gives the characters that end at or before byte n; endingAt(n) only the one ending
  // exactly at n, so a count past the end or below zero gives nothing.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(text.within(c.n), c.within);
    EXPECT_EQ(text.endingAt(c.n), c.endingAt);
  }
}

// Lines end only at line feeds; a carriage return goes only when a line feed follows it, so a
// final "b\r" keeps it. A last line feed adds no empty line, while blank lines between are kept,
// and a file that cannot be read gives no lines.
TEST(ReadTextLines, SplitsAtLineFeedsDropsTheirCarriageReturnsAndDecodes) {
  const struct {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"plain", "# Heading\nName\n", {"# Heading", "Name"}},
      {"no_final_line_feed", "a\nb", {"a", "b"}},
      {"crlf", "a\r\n\r\nb\r", {"a", "", "b\r"}},
      {"blank_lines_kept", "\n\na\n", {"", "", "a"}},
      {"japanese", "\x83\x51\x81\x5B\x83\x80\n", {"\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0"}},
      // Lines end at every line feed, even one after a first byte.
      {"first_byte_before_line_feed", "\x82\nx\n", {Replacement, "x"}},
      {"empty", "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto path = writeTemp(std::string("lines_") + c.name, c.bytes);
    EXPECT_EQ(ReadTextLines(path.c_str()), c.lines);
  }
  EXPECT_TRUE(ReadTextLines("/nonexistent/dir/credits.txt").empty());
  // In UTF-8 the byte order mark and CRLF go, and an invalid byte becomes one replacement
  // character.
  const auto utf8 = writeTemp("lines_utf8", "\xEF\xBB\xBF#Cr" + E_ACUTE + "dits\r\n\xFF\n");
  EXPECT_EQ(ReadTextLines(utf8.c_str(), FileEncoding::Utf8),
            (std::vector<std::string>{"#Cr" + E_ACUTE + "dits", Replacement}));
}

// The text table is one shared table, emptied before and after each test so loads do not carry
// from one test to the next.
class TextTableTest : public testing::Test {
 protected:
  void SetUp() override { TheTextTable().clear(); }
  void TearDown() override { TheTextTable().clear(); }
};

// Loads add to the table: a later key, in the same file or a later one, replaces the text before
// it.
TEST_F(TextTableTest, LaterKeysWinAndMissingKeysReturnTheGivenPointer) {
  auto first = writeTemp("table1", "A,first\nB,bee\nA,second\n");
  auto second = writeTemp("table2", "B,other\nC,sea\n");
  LoadTextTable(first.c_str());
  LoadTextTable(second.c_str());
  EXPECT_STREQ(LookupText("A"), "second");
  EXPECT_STREQ(LookupText("B"), "other");
  EXPECT_STREQ(LookupText("C"), "sea");
  const char* key = "OPENING10";
  // For a missing key the very pointer passed in comes back; EXPECT_EQ compares the pointers, not
  // the texts.
  EXPECT_EQ(LookupText(key), key);
}

TEST_F(TextTableTest, SyntaxErrorNamesTheRecordCountedOverNonBlankRecords) {
  auto path = writeTemp("syntax", "A,1\n\n   \n\"x\"y\nB,2\nONLY_A_KEY\nC,3\n");
  try {
    LoadTextTable(path.c_str());
    FAIL() << "a one-field record was accepted";
  } catch (const SyntaxErr& e) {
    // The error names record 3; entries loaded before the record that fails stay.
    EXPECT_STREQ(e.what(), ("SyntaxErr : " + path + "(3)").c_str());
  }
  // Entries read before the error stay.
  EXPECT_STREQ(LookupText("B"), "2");
  // C comes after the record that fails and is never loaded, so the lookup gives the key back.
  EXPECT_STREQ(LookupText("C"), "C");
}

TEST_F(TextTableTest, KeysAndTextsAreReadFromTheCodePageIntoUtf8) {
  // A text whose second byte of 0x5C must not escape anything, and one with a separator as the
  // second byte of its first character.
  auto path =
      writeTemp("japanese", "TITLE,\x83\x51\x81\x5B\x83\x80\nSIGN," + SJ_5C + "\nODD," + SJ_COMMA + "\n");
  LoadTextTable(path.c_str());
  EXPECT_STREQ(LookupText("TITLE"), "\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0");
  EXPECT_STREQ(LookupText("SIGN"), "\xE8\xA1\xA8");
  // A lead byte followed by the separator byte does not convert and comes back as one replacement
  // character.
  EXPECT_EQ(LookupText("ODD"), Replacement);
  const GameText* title = FindText("TITLE");
  ASSERT_NE(title, nullptr);
  // Six file bytes of three two-byte characters, though the UTF-8 text is nine bytes long.
  EXPECT_EQ(title->fileBytes(), 6);
  // LookupText returns the stored text's own buffer, not a copy.
  EXPECT_EQ(LookupText("TITLE"), title->utf8().c_str());
  EXPECT_EQ(FindText("NO_SUCH_KEY"), nullptr);
}

TEST_F(TextTableTest, CharacterAfterClosingQuoteFailsTheTwoFieldRule) {
  auto path = writeTemp("afterquote", "A,\"text\"x\n");
  // The reader cuts this record to its key alone, and one field fails the table's rule of two.
  EXPECT_THROW(LoadTextTable(path.c_str()), SyntaxErr);
}

// A code matches by its language part, whatever follows after '_', '.' or '@'; an unknown or empty
// code gives null.
TEST(Languages, FindsALanguageByItsCodeWhateverFollowsIt) {
  const struct {
    const char* code;
    const char* found;  // null: the game has no such language
  } cases[] = {
      {"en", "en"},    {"ja", "ja"},          {"de", "de"},      {"fr_FR.UTF-8", "fr"}, {"es_MX", "es"},
      {"pt_BR", "pt"}, {"zh_CN.UTF-8", "zh"}, {"ko_KR@x", "ko"}, {"xx", nullptr},       {"", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    const Language* language = FindLanguage(c.code);
    if (!c.found) {
      EXPECT_EQ(language, nullptr);
      continue;
    }
    ASSERT_NE(language, nullptr);
    EXPECT_EQ(language->code, c.found);
  }
  EXPECT_EQ(Languages().front().code, "en");
  // The two languages of the code page stay in it; any other file, known or not, is UTF-8.
  EXPECT_EQ(EncodingOf("en"), FileEncoding::CodePage);
  EXPECT_EQ(EncodingOf("ja"), FileEncoding::CodePage);
  EXPECT_EQ(EncodingOf("ko"), FileEncoding::Utf8);
  EXPECT_EQ(EncodingOf("it"), FileEncoding::Utf8);
}

// FormatShared returns a shared buffer; FormatInto returns the length written, or -1 when the text
// and its terminator do not fit.
TEST(Format, SharedBufferAndCallerBuffer) {
  EXPECT_STREQ(FormatShared("text/%s.txt", "ja"), "text/ja.txt");
  char buffer[32];
  // "stage/s01.tmx" is 13 characters, with its terminator 14 bytes of the 32.
  EXPECT_EQ(FormatInto(buffer, sizeof buffer, "stage/%s.tmx", "s01"), 13);
  EXPECT_STREQ(buffer, "stage/s01.tmx");
  // 26 characters of name make 36 bytes of path: it does not fit and is refused, not cut.
  EXPECT_EQ(FormatInto(buffer, sizeof buffer, "stage/%s.tmx", "abcdefghijklmnopqrstuvwxyz"), -1);
  // 31 characters and the terminator fill the 32 bytes exactly, so this fits and returns 31.
  EXPECT_EQ(FormatInto(buffer, sizeof buffer, "%s", std::string(31, 'x').c_str()), 31);
}

}  // namespace
