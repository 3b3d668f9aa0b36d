// The process's folders and files: the game folder, the command line, paths the user typed, the
// save folder and replacing a file safely.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness.h"

using namespace PlatformTest;

namespace {

char programName[] = "ostrel";

TEST(StartProcess, EntersTheGameFolderAndJoinsTheArguments) {
  TempDir start, game;
  const fs::path before = fs::current_path();
  fs::current_path(start.path());
  setenv("OSTREL_GAME_DIR", game.path().c_str(), 1);
  std::string a1 = "stage one.tmx", a2 = "x";
  char* argv[] = {programName, a1.data(), a2.data()};
  const bool started = P::startProcess(3, argv);
  const fs::path now = fs::current_path();
  fs::current_path(before);
  unsetenv("OSTREL_GAME_DIR");
  ASSERT_TRUE(started);
  EXPECT_EQ(fs::canonical(now), fs::canonical(game.path()));
  EXPECT_EQ(P::commandLine(), "\"stage one.tmx\" x");
  // Paths typed by the user are taken from where the user was, not from the game folder.
  EXPECT_EQ(P::resolveUserPath("stages/a.tmx"), (start.path() / "stages/a.tmx").string());
  EXPECT_EQ(P::resolveUserPath("/abs/b.tmx"), "/abs/b.tmx");
  EXPECT_FALSE(P::scriptedRun());
}

// The arguments as a Windows command line would carry them, so that the start-up rules (a leading
// quote skipped, the next quote ending the path) see what the user gave.
TEST(CommandLine, QuotesArgumentsThatAreEmptyOrHoldBlanks) {
  const struct {
    const char* name;
    std::vector<const char*> args;
    const char* line;
  } cases[] = {
      {"no arguments", {}, ""},
      {"plain path", {"stage/a.tmx"}, "stage/a.tmx"},
      {"path with a space", {"/a b/c.tmx"}, "\"/a b/c.tmx\""},
      {"quoted path followed by a word", {"/a b/c.tmx", "extra"}, "\"/a b/c.tmx\" extra"},
      {"path with a tab", {"a\tb.tmx"}, "\"a\tb.tmx\""},
      {"empty argument", {""}, "\"\""},
      {"plain words", {"a.tmx", "extra"}, "a.tmx extra"},
  };
  for (const auto& c : cases) {
    std::vector<const char*> argv{"ostrel"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    EXPECT_EQ(Ostrel::Platform::Sdl::joinCommandLine(int(argv.size()), argv.data()), c.line) << c.name;
  }
}

TEST(StartProcess, WithoutOstrelGameDirUsesTheBuildsGameFolder) {
  unsetenv("OSTREL_GAME_DIR");
  unsetenv("OSTREL_SCRIPT");
  char* argv[] = {programName};
  ASSERT_TRUE(P::startProcess(1, argv));
  EXPECT_EQ(fs::canonical(fs::current_path()), fs::canonical(SourceGameDir));
  EXPECT_EQ(P::commandLine(), "");
}

TEST(GameFolder, LooksBesideTheProgramThenInstalledThenInTheBuild) {
  unsetenv("OSTREL_GAME_DIR");
  const fs::path program = fs::read_symlink("/proc/self/exe").parent_path();
  const P::GameFolderSearch search = P::findGameFolder();
  const std::vector<std::string> expected{
      (program / "game").string(), program.string(),
      (program.parent_path() / "share/ostrel").lexically_normal().string(), SourceGameDir.string()};
  EXPECT_EQ(search.looked, expected);
  EXPECT_EQ(fs::canonical(search.found), fs::canonical(SourceGameDir));
  // Named by the user, it is the only place looked in.
  setenv("OSTREL_GAME_DIR", "/nowhere/game", 1);
  EXPECT_EQ(P::findGameFolder().looked, std::vector<std::string>{"/nowhere/game"});
  EXPECT_EQ(P::findGameFolder().found, "");
  unsetenv("OSTREL_GAME_DIR");
}

TEST(StartProcess, AGameFolderThatIsNotThereStopsTheStart) {
  TempDir dir;
  setenv("OSTREL_GAME_DIR", (dir / "missing").c_str(), 1);
  char* argv[] = {programName};
  testing::internal::CaptureStderr();
  EXPECT_FALSE(P::startProcess(1, argv));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("missing"), std::string::npos);
  unsetenv("OSTREL_GAME_DIR");
}

TEST(UserData, SaveFilesLiveUnderXdgDataHome) {
  TempDir home;
  setenv("XDG_DATA_HOME", home.path().c_str(), 1);
  const std::string path = P::userDataFile("save2");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(fs::path(path).filename(), "save2");
  EXPECT_EQ(path.rfind(home.path().string(), 0), 0u) << path;
  // Asking where a save goes makes nothing: a run that saves nothing leaves no folder behind. The
  // first save makes it, for the player alone.
  const fs::path folder = fs::path(path).parent_path();
  EXPECT_FALSE(fs::exists(folder));
  setenv("XDG_DATA_HOME", home.path().c_str(), 1);
  EXPECT_TRUE(P::writeFileAtomically(path, "x", 1));
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(readText(path), "x");
  EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST(AtomicWrite, ReplacesTheFileAndLeavesNothingElse) {
  TempDir dir;
  const std::string path = dir / "save1";
  ASSERT_TRUE(P::writeFileAtomically(path, "first", 5));
  ASSERT_TRUE(P::writeFileAtomically(path, "second!", 7));
  EXPECT_EQ(readText(path), "second!");
  int files = 0;
  for (const auto& entry : fs::directory_iterator(dir.path())) files += entry.is_regular_file();
  EXPECT_EQ(files, 1) << "no temporary file is left behind";
  EXPECT_TRUE(P::writeFileAtomically(path, "", 0));
  EXPECT_EQ(readText(path), "");
}

TEST(AtomicWrite, AFailedWriteSaysSoAndKeepsTheOldFile) {
  TempDir dir;
  EXPECT_FALSE(P::writeFileAtomically(dir / "no/such/folder/save1", "x", 1));
  const std::string path = dir / "save2";
  ASSERT_TRUE(P::writeFileAtomically(path, "kept", 4));
  fs::create_directory(dir / "save3");  // a folder cannot be replaced by a file
  EXPECT_FALSE(P::writeFileAtomically(dir / "save3", "x", 1));
  EXPECT_EQ(readText(path), "kept");
  int files = 0;
  for (const auto& entry : fs::directory_iterator(dir.path())) files += entry.is_regular_file();
  EXPECT_EQ(files, 1);
}

}  // namespace
