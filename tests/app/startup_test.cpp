// Start-up rules: the command-line stage path, the language fallback and the exit question.
#include "app/startup.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "scenes/app_state.h"
#include "platform/fake/fake_platform.h"
#include "textres/text_table.h"

using namespace Ostrel;
namespace Fake = Ostrel::Platform::Fake;

namespace {

struct PathCase {
  const char* commandLine;
  std::string expected;
};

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

TEST_F(Language, UsesTheUsersFileOrFallsBackToEnglish) {
  struct Case {
    const char* language;
    const char* code;
    const char* title;
  } cases[] = {
      {"de", "de", "Ostrel DE"},
      {"xx", "en", "Ostrel"},
      // A file that opens but cannot be parsed is treated as missing, and none of it stays.
      {"fr", "en", "Ostrel"},
  };
  for (const auto& c : cases) {
    TheTextTable().clear();
    Fake::setLanguage(c.language);
    ASSERT_TRUE(loadLanguage()) << c.language;
    EXPECT_STREQ(LanguageCode, c.code) << c.language;
    EXPECT_STREQ(LookupText("GAME_TITLE"), c.title) << c.language;
    EXPECT_STREQ(LookupText("ONLY_FR"), "ONLY_FR") << c.language;
  }
}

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
    AppState normal("");
    normal.scene = Title;
    normal.checkExitKey();
    EXPECT_TRUE(Fake::questions().empty()) << "asked without Escape";

    Fake::setKeyDown(Platform::Key::Escape, true);
    Fake::queueAnswer(Platform::Answer::No);
    normal.checkExitKey();
    EXPECT_EQ(normal.scene, Title);
    Fake::queueAnswer(Platform::Answer::Yes);
    normal.checkExitKey();  // still held: asked again
    EXPECT_EQ(normal.scene, Quit);
    EXPECT_EQ(Fake::questions().size(), 2u);
    EXPECT_FALSE(Fake::mouseVisible());
  }
  AppState test("stage/a.tmx");
  test.scene = Play;
  test.checkExitKey();
  EXPECT_EQ(test.scene, Quit);
  EXPECT_EQ(Fake::questions().size(), 2u) << "a test start asked";
}

}  // namespace
