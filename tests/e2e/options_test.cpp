// The options screen and the settings file in scripted runs of the program: a key bound on the
// screen turns the piece, the file keeps it, volumes scale what is heard, unreadable values are
// said and passed over, and the screen looks as its golden images in both languages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dump.h"
#include "files.h"
#include "picture.h"
#include "program_run.h"

using namespace OstrelTest;

namespace {

const fs::path Meadow = fs::path(OSTREL_TEST_DIR) / "stages" / "meadow.tmx";

Dump at(const RunResult& r, int frame) {
  return Dump(r.dumps.at(std::size_t(frame - 1)));
}

// A key tapped every `every` frames from `first` to `last`.
std::string taps(const char* key, int first, int last, int every) {
  std::string lines;
  for (int f = first; f <= last; f += every) lines += tap(f, key);
  return lines;
}

// How often the falling piece's orientation changed between two dumped frames while it fell.
int turns(const RunResult& r, int from, int to) {
  int n = 0;
  for (int f = from + 1; f <= to && f <= int(r.dumps.size()); ++f) {
    const Dump a = at(r, f - 1), b = at(r, f);
    if (a["scene"].integer() != 2 || b["scene"].integer() != 2 || b["step"].integer() != 0) continue;
    if (a["piece"]["shape"].integer() != b["piece"]["shape"].integer()) continue;
    n += a["piece"]["orientation"].integer() != b["piece"]["orientation"].integer();
  }
  return n;
}

fs::path writeSettings(const std::string& name, const std::string& text) {
  const fs::path file = freshFolder(name) / "settings.ini";
  std::ofstream(file, std::ios::binary) << text;
  return file;
}

TEST(Settings, TheTestStartTurnsWithThePlayersKeysAndOnlyWithThem) {
  struct Case {
    const char* name;
    const char* settings;  // null: no settings file at all
    const char* key;
    bool turns;
  };
  const Case cases[] = {
      {"NoFileZ", nullptr, "Z", true},
      {"NoFileW", nullptr, "W", false},
      {"TurnOnW", "[keys]\nturn = W\n", "W", true},
      {"ZNoLongerTurns", "[keys]\nturn = W\n", "Z", false},
      {"UpArrowKeptOnTurnAndUp", "[keys]\nturn = W, Up\n", "Up", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRun run;
    run.args = {Meadow.string()};
    if (c.settings)
      run.args.insert(run.args.begin(), {"--settings", writeSettings(c.name, c.settings).string()});
    run.script = "seed 5\n" + taps(c.key, 30, 150, 12) + dumpsUpTo(160);
    const RunResult r = run.go();
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    if (c.turns)
      EXPECT_GE(turns(r, 1, 160), 3);
    else
      EXPECT_EQ(turns(r, 1, 160), 0);
  }
}

// Down three times to OPTIONS, open it, down eight rows to turn, bind W, and back with Escape.
const std::string BindWToTurn = "seed 5\n0 answer no\n" + tap(40, "Down") + tap(44, "Down") +
                                tap(48, "Down") + tap(52, "Z") + taps("Down", 60, 88, 4) + tap(96, "Z") +
                                tap(104, "W") + tap(112, "Escape");

TEST(OptionsScreen, BindsAKeyThatTurnsThePieceInTheNextGameAndKeepsItInTheFile) {
  const fs::path file = freshFolder("bind_turn") / "config" / "ostrel" / "settings.ini";
  ProgramRun run;
  run.args = {"--settings", file.string()};
  run.gameDir = gameFolder("bind_turn_game", {Meadow});
  // Back on the title: up three times to NEW GAME; Enter skips the opening into the game.
  run.script = BindWToTurn + tap(120, "Up") + tap(124, "Up") + tap(128, "Up") + tap(132, "Z") +
               tap(220, "Enter") + taps("W", 400, 700, 12) + dumpsUpTo(720);
  const RunResult r = run.go();
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  ASSERT_EQ(r.dumps.size(), 720u);

  EXPECT_TRUE(at(r, 58)["options"].has("row"));  // open
  EXPECT_EQ(at(r, 92)["options"]["row"].integer(), 8);
  EXPECT_TRUE(at(r, 100)["options"]["binding"].boolean());
  EXPECT_EQ(at(r, 108)["options"]["keys"]["turn"].text(), "W, Z, Space, X, C, A, Up");
  EXPECT_FALSE(at(r, 108)["options"]["binding"].boolean());
  // Escape went back to the title without asking to quit.
  for (int f = 113; f < 120; ++f) {
    EXPECT_FALSE(at(r, f).has("options")) << f;
    EXPECT_FALSE(at(r, f).has("question")) << f;
    EXPECT_EQ(at(r, f)["scene"].integer(), 0) << f;
  }
  EXPECT_EQ(at(r, 118)["cursor"].integer(), 3);

  // The game: W turns the piece.
  EXPECT_EQ(at(r, 450)["scene"].integer(), 2);
  EXPECT_GE(turns(r, 400, 720), 3);

  const std::string kept = readFile(file);
  EXPECT_NE(kept.find("\n[keys]\n"), std::string::npos) << kept;
  EXPECT_NE(kept.find("turn = W, Z, Space, X, C, A, Up\n"), std::string::npos) << kept;
}

TEST(OptionsScreen, AScriptedRunWithoutASettingsFileWritesNone) {
  ProgramRun run;
  run.folder = freshFolder("no_settings_written");
  run.env = {"XDG_CONFIG_HOME=" + (run.folder / "config").string(), "HOME=" + (run.folder / "home").string()};
  run.script = BindWToTurn + dumpsUpTo(130);
  const RunResult r = run.go();
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_EQ(at(r, 108)["options"]["keys"]["turn"].text(), "W, Z, Space, X, C, A, Up");
  EXPECT_FALSE(fs::exists(run.folder / "config"));
  EXPECT_FALSE(fs::exists(run.folder / "home"));
}

TEST(Settings, VolumesScaleTheMusicAndItsFadeAndShowInTheDump) {
  ProgramRun run;
  run.args = {"--settings", writeSettings("volumes", "[sound]\nmusic = 4\neffects = 3\n").string()};
  // NEW GAME: the opening's track plays and fades with the story; Enter skips to the end.
  run.script = "seed 2\n0 answer no\n" + tap(40, "Z") + tap(240, "Enter") + dumpsUpTo(330);
  const RunResult r = run.go();
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  int heard = 0, faded = 0;
  for (int f = 1; f <= 330; ++f) {
    const Dump d = at(r, f);
    EXPECT_EQ(d["volumes"]["music"].integer(), 4) << f;
    EXPECT_EQ(d["volumes"]["effects"].integer(), 3) << f;
    if (d["music"].isNull()) continue;
    const long volume = d["music"]["volume"].integer();
    EXPECT_EQ(d["music"]["heard"].integer(), volume * 4 / 10) << f;
    ++heard;
    faded += volume > 0 && volume < 255;
  }
  EXPECT_GT(heard, 100);
  EXPECT_GT(faded, 5);  // the skip fades the track out: heard falls from 102 to silence with it
}

TEST(Settings, EachUnreadableValueIsOneLineAndTheGameStarts) {
  const fs::path file =
      writeSettings("bad", "[sound]\nmusic = 42\n[keys]\nturn = Shft\n[display]\nmode = window\n");
  ProgramRun run;
  run.args = {"--settings", file.string()};
  run.script = "20 dump @DUMP\n20 quit\n";
  const RunResult r = run.go();
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  ASSERT_EQ(r.dumps.size(), 1u);
  EXPECT_NE(r.errors.find(file.string() + ":2: music = '42'"), std::string::npos) << r.errors;
  EXPECT_NE(r.errors.find(file.string() + ":4: turn = 'Shft'"), std::string::npos) << r.errors;
  // The display was read: no full-screen question was asked.
  EXPECT_EQ(r.errors.find("full screen?"), std::string::npos) << r.errors;
  EXPECT_FALSE(Dump(r.dumps[0]).has("volumes"));  // the volume fell back to full
}

TEST(OptionsScreen, PicturesMatchTheGoldenImages) {
  struct Case {
    const char* settings;
    const char* golden;
  };
  // The Japanese screen is the settings file's choice of language, with the turn row chosen; Enter
  // opens the screen in both, as the Japanese case has no Z.
  const Case cases[] = {
      {"[sound]\neffects = 6\n", "options_en.png"},
      {"[general]\nlanguage = ja\n[keys]\nturn = W, Up\nup = Up\n", "options_ja.png"},
  };
  const bool update = updatingGoldens();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    const fs::path shots = freshFolder(std::string("options_shots_") + c.golden);
    ProgramRun run;
    run.args = {"--settings", writeSettings(std::string("golden_") + c.golden, c.settings).string()};
    run.script = "seed 1\n0 answer no\n" + tap(40, "Down") + tap(44, "Down") + tap(48, "Down") +
                 tap(52, "Enter") + taps("Down", 60, 88, 4) + "100 screenshot " +
                 (shots / c.golden).string() + "\n101 quit\n";
    const RunResult r = run.go();
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    expectLikeGolden(shots / c.golden, fs::path(OSTREL_TEST_DIR) / "options" / c.golden, update);
  }
  if (update) GTEST_SKIP() << "wrote the golden images";
}

}  // namespace
