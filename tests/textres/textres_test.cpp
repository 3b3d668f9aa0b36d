// The record reader, the text table, the exceptions and the formatting helpers.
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
#include "textres/text_table.h"

using namespace Ostrel;
using Records = std::vector<std::vector<std::string>>;

namespace {

std::string writeTemp(const std::string& name, const std::string& bytes) {
  auto path = std::filesystem::temp_directory_path() / ("ostrel_textres_" + name);
  std::ofstream(path, std::ios::binary) << bytes;
  return path.string();
}

Records readAll(CsvReader& reader) {
  Records out;
  while (reader.ReadRecord()) out.push_back(reader.fields());
  return out;
}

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
  for (const auto& w : reader.warnings()) warnings.push_back(w.second);
  EXPECT_EQ(warnings, c.warnings);
}

const std::string SJ_5C = "\x95\x5C";     // a two-byte character whose second byte is a backslash
const std::string SJ_COMMA = "\x82\x2C";  // a lead byte followed by the separator byte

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

TEST(CsvReader, RecordCounterSkipsBlankLinesAndCountsMultiLineRecordsOnce) {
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
  EXPECT_STREQ(SyntaxErr("text/en.txt", 7).what(), "SyntaxErr : text/en.txt(7)");
  const std::exception& asStd = FileOpenErr("x");
  EXPECT_STREQ(asStd.what(), "FileOpenErr : x");
}

TEST(CsvReader, ReadsAnEmptyFileAsNoRecords) {
  auto path = writeTemp("empty", "");
  CsvReader reader(path.c_str());
  EXPECT_FALSE(reader.ReadRecord());
  EXPECT_FALSE(reader.ReadRecord());
}

class TextTableTest : public testing::Test {
 protected:
  void SetUp() override { TheTextTable().clear(); }
  void TearDown() override { TheTextTable().clear(); }
};

TEST_F(TextTableTest, LaterKeysWinAndMissingKeysReturnTheGivenPointer) {
  auto first = writeTemp("table1", "A,first\nB,bee\nA,second\n");
  auto second = writeTemp("table2", "B,other\nC,sea\n");
  LoadTextTable(first.c_str());
  LoadTextTable(second.c_str());
  EXPECT_STREQ(LookupText("A"), "second");
  EXPECT_STREQ(LookupText("B"), "other");
  EXPECT_STREQ(LookupText("C"), "sea");
  const char* key = "OPENING10";
  EXPECT_EQ(LookupText(key), key);
}

TEST_F(TextTableTest, SyntaxErrorNamesTheRecordCountedOverNonBlankRecords) {
  auto path = writeTemp("syntax", "A,1\n\n   \n\"x\"y\nB,2\nONLY_A_KEY\nC,3\n");
  try {
    LoadTextTable(path.c_str());
    FAIL() << "a one-field record was accepted";
  } catch (const SyntaxErr& e) {
    EXPECT_STREQ(e.what(), ("SyntaxErr : " + path + "(3)").c_str());
  }
  // Entries read before the error stay.
  EXPECT_STREQ(LookupText("B"), "2");
  EXPECT_STREQ(LookupText("C"), "C");
}

TEST_F(TextTableTest, CharacterAfterClosingQuoteFailsTheTwoFieldRule) {
  auto path = writeTemp("afterquote", "A,\"text\"x\n");
  EXPECT_THROW(LoadTextTable(path.c_str()), SyntaxErr);
}

TEST(Format, SharedBufferAndCallerBuffer) {
  EXPECT_STREQ(FormatShared("text/%s.txt", "ja"), "text/ja.txt");
  char buffer[32];
  EXPECT_EQ(FormatInto(buffer, sizeof buffer, "stage/%s.tmx", "s01"), 13);
  EXPECT_STREQ(buffer, "stage/s01.tmx");
  // 26 characters of name make 36 bytes of path: it does not fit and is refused, not cut.
  EXPECT_EQ(FormatInto(buffer, sizeof buffer, "stage/%s.tmx", "abcdefghijklmnopqrstuvwxyz"), -1);
  EXPECT_EQ(FormatInto(buffer, sizeof buffer, "%s", std::string(31, 'x').c_str()), 31);
}

}  // namespace
