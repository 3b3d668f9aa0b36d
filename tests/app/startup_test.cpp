// Start-up rules: the command-line stage path, the language fallback and the exit question.
#include "app/startup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/fake/fake_platform.h"
#include "scenes/app_state.h"
#include "textres/text_table.h"

using namespace Ostrel;
namespace Fake = Ostrel::Platform::Fake;

namespace {

// One command line, and the stage path expected from it.
struct PathCase {
  const char* commandLine;
  std::string expected;
};

// A leading quote takes the path up to the closing quote and ignores the rest. An unquoted line is
// the path, spaces included, up to any quote, so "path with space \"quoted\"" keeps the trailing
// space.
TEST(CommandLineStage, FollowsTheQuotingRules) {
  const PathCase cases[] = {
      {"", ""},
      {"stage/a.tmx", "stage/a.tmx"},
      {"\"C:/my stages/a.tmx\"", "C:/my stages/a.tmx"},
      {"\"a b.tmx\" --more args", "a b.tmx"},
      {"my stage.tmx", "my stage.tmx"},
      {"path with space \"quoted\"", "path with space "},
      {"\"\"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(readCommandLineStage(c.commandLine), c.expected) << c.commandLine;
  // A long path is kept whole rather than cut into the name of another file.
  const std::string longPath(400, 'x');
  EXPECT_EQ(readCommandLineStage(longPath), longPath);
}

// Each case gives the words after the program name, the flags expected, whether an error is
// expected, and the words left for the stage path.
TEST(Options, SplitsOptionsFromTheStageAndRefusesUnknownOnes) {
  struct Case {
    std::vector<const char*> args;
    bool help, version;
    bool error;
    std::vector<std::string> rest;
  };
  const Case cases[] = {
      {{}, false, false, false, {}},
      {{"--help"}, true, false, false, {}},
      {{"--version"}, false, true, false, {}},
      {{"my stage.tmx", "x"}, false, false, false, {"my stage.tmx", "x"}},
      // -h is --help; any other word of one dash is part of the stage path as before.
      {{"-h"}, true, false, false, {}},
      {{"-x.tmx"}, false, false, false, {"-x.tmx"}},
      {{"--", "-h"}, false, false, false, {"-h"}},
      {{"--helpme"}, false, false, true, {}},
      {{"a.tmx", "--bogus", "--help"}, true, false, true, {"a.tmx"}},
      // After "--" every word belongs to the stage path.
      {{"--", "--odd name.tmx", "--help"}, false, false, false, {"--odd name.tmx", "--help"}},
      // --settings takes the next word, whatever it looks like; alone it is an error.
      {{"--settings", "my.ini", "a.tmx"}, false, false, false, {"a.tmx"}},
      {{"--settings"}, false, false, true, {}},
  };
  for (const Case& c : cases) {
    // readOptions takes main's arguments, so a program name comes first.
    std::vector<const char*> argv{"ostrel"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const ProgramOptions o = readOptions(int(argv.size()), argv.data());
    // Failures are labelled by the first argument.
    const std::string what = c.args.empty() ? "(none)" : c.args[0];
    EXPECT_EQ(o.help, c.help) << what;
    EXPECT_EQ(o.version, c.version) << what;
    EXPECT_EQ(!o.error.empty(), c.error) << what;
    EXPECT_EQ(o.rest, c.rest) << what;
    // Only the three-word --settings case has a file name to check.
    if (c.args.size() == 3 && std::string(c.args[0]) == "--settings") {
      EXPECT_EQ(o.settings, "my.ini");
    }
    // An error message must be a single line that names the option in question.
    if (c.error) {
      EXPECT_EQ(o.error.find('\n'), std::string::npos) << "not one line: " << o.error;
      EXPECT_NE(o.error.find("--"), std::string::npos) << "does not name the option: " << o.error;
    }
  }
}

// The help text must contain each of these pieces.
TEST(Options, HelpNamesTheKeysTheSavesAndTheGameFolder) {
  const std::string help = helpText();
  for (const char* part :
       {"Usage: ostrel", "--help", "--version", "Escape", "Enter", "pause", "Saves: ./", "Game folder: .",
        "OSTREL_GAME_DIR", "--settings FILE", "[keys]", "window_scale", "language"})
    EXPECT_NE(help.find(part), std::string::npos) << part << " missing from:\n" << help;
}

// Each test runs in the test data's lang folder, since the language files are opened from text/
// relative to the current directory. TearDown restores the directory and empties the table so that
// later tests start clean.
class Language : public testing::Test {
 protected:
  void SetUp() override {
    Fake::reset();
    TheTextTable().clear();
    previous = std::filesystem::current_path();
    std::filesystem::current_path(std::string(OSTREL_TEST_DIR) + "/lang");
  }
  void TearDown() override {
    std::filesystem::current_path(previous);
    TheTextTable().clear();
  }
  std::filesystem::path previous;
};

// ONLY_FR is in no table that stays loaded, so LookupText returns the key itself. This also shows
// that nothing from a rejected fr file remains. The fake records the font as "family (language)".
TEST_F(Language, UsesTheUsersFileOrFallsBackToEnglish) {
  struct Case {
    const char* language;
    const char* code;
    const char* title;
    const char* font;
  } cases[] = {
      {"de", "de", "Ostrel DE", "VL PGothic (ja)"},
      {"xx", "en", "Ostrel", "VL PGothic (ja)"},
      // A language of UTF-8 files, drawn in a face that has its letters.
      {"ko", "ko", "\xEC\x98\xA4\xEC\x8A\xA4\xED\x8A\xB8\xEB\xA0\x90", "NanumGothic (ko)"},
      // A file that opens but cannot be parsed, or is not UTF-8, is treated as missing, and none
      // of it stays.
      {"fr", "en", "Ostrel", "VL PGothic (ja)"},
      {"es", "en", "Ostrel", "VL PGothic (ja)"},
  };
  for (const auto& c : cases) {
    // Each case starts from an empty table and a reset fake, so no case sees another case's texts
    // or font.
    TheTextTable().clear();
    Fake::reset();
    Fake::setLanguage(c.language);
    ASSERT_TRUE(loadLanguage()) << c.language;
    EXPECT_STREQ(LanguageCode, c.code) << c.language;
    EXPECT_STREQ(LookupText("GAME_TITLE"), c.title) << c.language;
    EXPECT_STREQ(LookupText("ONLY_FR"), "ONLY_FR") << c.language;
    EXPECT_EQ(Fake::font(), c.font) << c.language;
  }
}

// The temporary directory has no usable language files, so even the English fallback fails to
// open. loadLanguage then returns false after one error question that carries the exception's
// message.
TEST_F(Language, WithoutEnglishTheErrorBoxNamesTheFile) {
  std::filesystem::current_path(std::filesystem::temp_directory_path());
  Fake::setLanguage("xx");
  EXPECT_FALSE(loadLanguage());
  ASSERT_EQ(Fake::questions().size(), 1u);
  EXPECT_TRUE(Fake::questions()[0].error);
  EXPECT_EQ(Fake::questions()[0].text, "FileOpenErr : text/en.txt");
}

TEST(ExitKey, AsksInANormalStartAndQuitsAtOnceInATestStart) {
  Fake::reset();
  Fake::setSoundsLoad(false);
  {
    // An empty stage path makes a normal start; the later "stage/a.tmx" makes a test start.
    AppState normal("");
    normal.scene = Scene::Title;
    normal.checkExitKey();
    EXPECT_TRUE(Fake::questions().empty()) << "asked without Escape";

    Fake::setKeyDown(Platform::Key::Escape, true);
    // Answering No keeps the title scene; Escape is still held, so the next check asks again, and
    // Yes then quits.
    Fake::queueAnswer(Platform::Answer::No);
    normal.checkExitKey();
    EXPECT_EQ(normal.scene, Scene::Title);
    Fake::queueAnswer(Platform::Answer::Yes);
    normal.checkExitKey();  // still held: asked again
    EXPECT_EQ(normal.scene, Scene::Quit);
    EXPECT_EQ(Fake::questions().size(), 2u);
    EXPECT_FALSE(Fake::mouseVisible());
  }
  // The fake is not reset, so Escape is still held and the two earlier questions still count.
  AppState test("stage/a.tmx");
  test.scene = Scene::Play;
  test.checkExitKey();
  EXPECT_EQ(test.scene, Scene::Quit);
  // The count staying at two shows that a test start quits at once without asking.
  EXPECT_EQ(Fake::questions().size(), 2u) << "a test start asked";
}

}  // namespace
