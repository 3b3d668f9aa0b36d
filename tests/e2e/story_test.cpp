// The opening and ending stories in scripted runs of the real program: confirm and skip, a
// missing picture, a window closed mid-story, a whole one-stage game through the ending and the
// credits back to the title, and screenshots compared with golden images.
// OSTREL_UPDATE_GOLDEN=1 writes this build's screenshots as the golden images; review them first.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "picture.h"

using namespace OstrelTest;

namespace {

// A game folder of the shipped pictures, sounds and texts, with the shipped stages or a list of
// test stages, and optionally without one picture.
fs::path storyGame(const std::string& name, const std::vector<std::string>& stages,
                   const std::string& missingPicture = "") {
  return stages.empty() ? gameFolder("story_" + name, {}, missingPicture) : gameWith("story_" + name, stages);
}

// A member of the story's "drama" object; -999 outside a story.
long drama(const Dump& d, const std::string& key) {
  return d["drama"][key].integer(-999);
}
std::string_view speaker(const Dump& d) {
  return d["drama"]["speaker"].json();
}
bool inRoll(const Dump& d) {
  return d.has("creditY");
}
double creditY(const Dump& d) {
  return d["creditY"].number();
}
long musicVolume(const Dump& d) {
  return d["music"]["volume"].integer(-999);
}

// The dump of a frame (dumps are written from frame 1 on, one a frame).
Dump at(const RunResult& r, int frame) {
  return Dump(r.dumps.at(std::size_t(frame - 1)));
}
// The first frame whose dump satisfies a test, or -1.
template <typename Test>
int firstFrame(const RunResult& r, Test test, int from = 1) {
  for (int f = from; f <= int(r.dumps.size()); ++f)
    if (test(at(r, f))) return f;
  return -1;
}

// New game from the title; NEW GAME is the first entry on a start without saves.
const std::string NewGame = "seed 1\n0 answer no\n" + tap(60, "Z");

// A first run of a script's opening part, to find the frames the second run acts on: the
// frames of the round depend on the round's own rules, not on the story's.
RunResult trialRun(const fs::path& game, const std::vector<std::string>& env, const std::string& opening) {
  ProgramRun run;
  run.gameDir = game;
  run.env = env;
  run.script = opening + dumpsUpTo(2000);
  RunResult r = run.go();
  EXPECT_EQ(r.exitCode, 0) << r.errors;
  return r;
}
// The frame on which the ending's first line starts typing.
int endingTextStarts(const RunResult& r) {
  return firstFrame(r, [](const Dump& d) {
    return d["scene"].integer() == 4 && drama(d, "kind") == 1 && drama(d, "step") == 1;
  });
}
// The first frame of a scene after the previous scene's last one (the frame that changes the
// scene number still belongs to the scene it leaves).
int sceneStarts(const RunResult& r, int scene) {
  return firstFrame(r, [scene](const Dump& d) {
    return d["scene"].integer() == scene && !d.has("drama") && !d.has("cursor");
  });
}

TEST(Opening, ConfirmShowsTheWholeLineThenMovesOnAndSkipClosesTheShutterIntoPlay) {
  ProgramRun run;
  run.gameDir = storyGame("confirm", {});
  run.script = NewGame + tap(200, "Z") + tap(220, "Z") + tap(260, "Enter") + dumpsUpTo(460);
  const RunResult r = run.go();
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  ASSERT_EQ(r.dumps.size(), 460u);

  // The opening fades in on its first picture and types its first line with clicks.
  const int opens = firstFrame(r, [](const Dump& d) { return drama(d, "index") >= 0; });
  ASSERT_GT(opens, 0);
  EXPECT_EQ(drama(at(r, opens), "pictureX"), 443);
  EXPECT_EQ(at(r, opens)["music"]["file"].text(), "data/bgm/opening.ogg");
  EXPECT_EQ(at(r, opens)["music"]["loop"].json(), "false");
  int clicks = 0;
  for (int f = opens; f < 200; ++f)
    clicks += at(r, f)["played"].json().find("data/se/char.ogg") != std::string::npos;
  EXPECT_GT(clicks, 10);

  // Confirm while typing: the whole line at once, and it stays until the next confirm.
  ASSERT_EQ(drama(at(r, 199), "index"), 1);
  ASSERT_EQ(drama(at(r, 199), "step"), 1);
  EXPECT_EQ(drama(at(r, 200), "step"), 2);
  EXPECT_GT(drama(at(r, 200), "typed"), drama(at(r, 199), "typed") + 15);
  EXPECT_EQ(drama(at(r, 200), "typed") % 50, 0);
  for (int f = 201; f < 220; ++f) EXPECT_EQ(drama(at(r, f), "index"), 1) << f;
  EXPECT_EQ(drama(at(r, 220), "index"), 2);
  EXPECT_EQ(drama(at(r, 221), "step"), 1);
  EXPECT_EQ(drama(at(r, 221), "typed"), 15);

  // Skip while typing: straight to the end, past the speaker and the pictures still to come.
  const Dump skipped = at(r, 260);
  EXPECT_EQ(drama(skipped, "kind"), 4);
  EXPECT_EQ(speaker(skipped), "null");
  const int play = sceneStarts(r, 2);
  ASSERT_GT(play, 261);
  long previousVolume = 255;
  for (int f = 261; f < play; ++f) {
    const Dump d = at(r, f);
    EXPECT_EQ(drama(d, "pictureX"), 443);
    EXPECT_EQ(d["transition"]["kind"].json(), "0") << "the shutter, frame " << f;
    EXPECT_EQ(d["transition"]["direction"].json(), f == play - 1 ? "0" : "1") << f;
    EXPECT_LE(musicVolume(d), previousVolume) << "the music fades with the closing";
    previousVolume = musicVolume(d);
  }
  EXPECT_EQ(previousVolume, 0);
  EXPECT_EQ(at(r, play).json().find("opening.ogg"), std::string::npos) << "the story's music stopped";
  // The play scene opens the shutter on the first stage.
  EXPECT_EQ(at(r, play + 100)["scene"].integer(), 2);
  EXPECT_EQ(at(r, play + 100)["stageIndex"].integer(), 0);
}

Picture readPng(const fs::path& path) {
  return Picture(path.string());
}
TEST(Opening, AMissingPictureLeavesThePreviousOneOnScreen) {
  const fs::path shots = freshFolder("story_missing_shots");
  ProgramRun run;
  run.gameDir = storyGame("missing", {}, "opening2.png");
  run.script = NewGame;
  // Confirm each line as soon as it types, then move on.
  for (int f = 150; f < 500; f += 10) {
    run.script += tap(f, "Z");
    run.script += std::to_string(f) + " screenshot " + (shots / (std::to_string(f) + ".png")).string() + "\n";
  }
  run.script += dumpsUpTo(600);
  const RunResult r = run.go();
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  ASSERT_EQ(r.dumps.size(), 600u);

  // Without its second picture the script holds one Picture command fewer: OPENING5 follows
  // OPENING4 at once, and only the third picture slides.
  int slides = 0;
  long lastIndex = -1;
  std::vector<long> textIndices;
  for (int f = 150; f <= 600; ++f) {
    const Dump d = at(r, f);
    if (drama(d, "kind") == 0 && drama(d, "index") != lastIndex) ++slides;
    if (drama(d, "kind") == 1 && drama(d, "index") != lastIndex) textIndices.push_back(drama(d, "index"));
    lastIndex = drama(d, "index");
  }
  EXPECT_EQ(slides, 1);
  ASSERT_GE(textIndices.size(), 9u);
  EXPECT_EQ(std::vector<long>(textIndices.begin(), textIndices.begin() + 9),
            (std::vector<long>{1, 2, 4, 5, 6, 7, 8, 9, 12}))
      << "OPENING1-8, then OPENING9 after the third picture";

  // The first picture is still the one on screen while OPENING5 shows.
  int opening4 = -1, opening5 = -1;
  for (int f = 150; f < 500; f += 10) {
    if (drama(at(r, f), "index") == 5 && drama(at(r, f), "step") == 2) opening4 = f;
    if (drama(at(r, f), "index") == 6 && drama(at(r, f), "step") == 2) opening5 = f;
  }
  ASSERT_GT(opening4, 0);
  ASSERT_GT(opening5, 0);
  const Picture before = readPng(shots / (std::to_string(opening4) + ".png"));
  const Picture after = readPng(shots / (std::to_string(opening5) + ".png"));
  ASSERT_EQ(before.w, 1366);
  ASSERT_EQ(after.w, 1366);
  EXPECT_EQ(differing(before, after, 443, 120, 923, 480), 0);
  EXPECT_GT(differing(before, after, 0, 530, 1366, 580), 0) << "the line did change";
}

TEST(Opening, ClosingTheWindowMidStoryEndsTheProgramCleanly) {
  ProgramRun run;
  run.gameDir = storyGame("close", {});
  run.script = NewGame + "150 dump @DUMP\n150 quit\n";
  const RunResult r = run.go();
  EXPECT_EQ(r.exitCode, 0) << r.errors;
  ASSERT_EQ(r.dumps.size(), 1u) << r.errors;
  const Dump quit(r.dumps[0]);
  EXPECT_EQ(quit["scene"].integer(), 1);
  EXPECT_EQ(drama(quit, "step"), 1) << "quit while a line was typing";
}

TEST(WholeGame, TheLastStageLeadsThroughTheBonusTheEndingAndTheCreditsBackToTheTitle) {
  const fs::path game = storyGame("whole", {"climb_out"});
  const int typing = endingTextStarts(trialRun(game, {}, NewGame + tap(150, "Enter")));
  ASSERT_GT(typing, 0);
  // Confirm ENDING1 and ENDING2 through, skip ENDING3 while it types; then try every button
  // during the roll.
  const int skip = typing + 70;
  const int rollEnd = skip + 3200;
  ProgramRun run;
  run.gameDir = game;
  run.script = NewGame + tap(150, "Enter") + tap(typing + 20, "Z") + tap(typing + 30, "Z") +
               tap(typing + 50, "Z") + tap(typing + 60, "Z") + tap(skip, "Enter") + tap(skip + 200, "Z") +
               tap(skip + 300, "Enter") + tap(skip + 400, "Space") + tap(skip + 410, "Up") +
               dumpsUpTo(rollEnd);
  const RunResult r = run.go();
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  ASSERT_EQ(r.dumps.size(), std::size_t(rollEnd));

  // The stage was cleared, the bonus walked through its steps and faded out into the ending.
  std::vector<long> bonusSteps;
  for (const std::string& line : r.dumps) {
    const Dump d(line);
    if (d["scene"].integer() == 2 && (bonusSteps.empty() || bonusSteps.back() != d["bonusStep"].integer()))
      bonusSteps.push_back(d["bonusStep"].integer());
  }
  EXPECT_EQ(bonusSteps, (std::vector<long>{0, 1, 2, 3}));
  const int ending =
      firstFrame(r, [](const Dump& d) { return drama(d, "index") >= 0 && d["scene"].integer() == 4; });
  ASSERT_GT(ending, 0);
  EXPECT_EQ(at(r, ending)["music"]["file"].text(), "data/bgm/ending.mp3");
  EXPECT_EQ(drama(at(r, ending), "pictureX"), 443);
  EXPECT_EQ(at(r, ending)["transition"]["kind"].json(), "1") << "the fade opens";

  // ENDING1 and ENDING2 show the Professor; skip in ENDING3 jumps to the roll.
  EXPECT_EQ(drama(at(r, typing), "index"), 2);
  EXPECT_NE(speaker(at(r, typing)), "null");
  EXPECT_EQ(drama(at(r, skip - 1), "index"), 4);
  EXPECT_EQ(drama(at(r, skip), "kind"), 3);
  EXPECT_EQ(drama(at(r, skip), "index"), 9);

  // The roll: 0.4 pixels a frame from 233, whatever is pressed, until its last line has left.
  const int first = skip + 1;
  ASSERT_TRUE(inRoll(at(r, first)));
  EXPECT_NEAR(creditY(at(r, first)), 232.6, 1e-4);
  int last = first;
  while (last < rollEnd && inRoll(at(r, last + 1))) {
    EXPECT_NEAR(creditY(at(r, last)) - creditY(at(r, last + 1)), 0.4, 1e-3) << "frame " << last;
    EXPECT_EQ(drama(at(r, last + 1), "index"), 9);
    ++last;
  }
  std::ifstream credits(shippedGame() / "text/credit/en.txt", std::ios::binary);
  int lines = 0;
  for (std::string line; std::getline(credits, line);) ++lines;
  // The lines stand 26 pixels apart; the roll ends as the last one's 20-pixel letters leave.
  const int height = 26 * (lines - 1) + 20;
  EXPECT_GT(int(creditY(at(r, last))), -height);
  EXPECT_LE(int(float(creditY(at(r, last))) - 0.4f), -height);
  EXPECT_EQ(drama(at(r, last + 1), "kind"), 4);

  // The fade to black takes the music with it, then the title fades in.
  const int title = firstFrame(
      r, [](const Dump& d) { return d.has("cursor"); }, last);
  ASSERT_GT(title, 0) << "never back on the title";
  // One frame to leave the roll, one to start the fade, 34 to close it: then the title.
  EXPECT_EQ(title - last, 37);
  EXPECT_EQ(musicVolume(at(r, title - 2)), 3);
  EXPECT_EQ(at(r, title)["scene"].integer(), 0);
  EXPECT_TRUE(at(r, title)["music"].isNull());
}

// The golden images: a Japanese line half typed under its picture with its speaker, and the
// Japanese credits rolling through the band.
TEST(StoryPictures, MatchTheGoldenImages) {
  const fs::path game = storyGame("golden", {"climb_out"});
  const std::vector<std::string> japanese = {"LANG=ja_JP.UTF-8"};
  const std::string opening =
      NewGame + tap(150, "Z") + tap(160, "Z") + tap(170, "Z") + tap(180, "Z") + tap(400, "Enter");
  const RunResult trial = trialRun(game, japanese, opening);
  const int typing = endingTextStarts(trial);
  ASSERT_GT(typing, 0);
  // OPENING3 typed to its 21st byte, the first of a character that is not shown yet.
  const int lineShot =
      firstFrame(trial, [](const Dump& d) { return drama(d, "index") == 4 && drama(d, "typed") == 1050; });
  ASSERT_GT(lineShot, 0);
  const int rollShot = typing + 21 + 700;  // the band full, fading at both ends
  const fs::path shots = freshFolder("story_golden_shots");
  ProgramRun run;
  run.gameDir = game;
  run.env = japanese;
  run.script = opening + tap(typing + 20, "Enter") + std::to_string(lineShot) + " screenshot " +
               (shots / "opening_line_ja.png").string() + "\n" + std::to_string(rollShot) + " screenshot " +
               (shots / "credits_roll_ja.png").string() + "\n" + dumpsUpTo(rollShot);
  const RunResult r = run.go();
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  ASSERT_EQ(r.dumps.size(), std::size_t(rollShot));
  ASSERT_EQ(drama(at(r, lineShot), "index"), 4);
  ASSERT_EQ(drama(at(r, lineShot), "typed"), 1050);
  ASSERT_NEAR(creditY(at(r, rollShot)), 233 - 0.4 * 701, 1e-2);

  const bool update = updatingGoldens();
  for (const char* name : {"opening_line_ja.png", "credits_roll_ja.png"}) {
    SCOPED_TRACE(name);
    const fs::path golden = fs::path(OSTREL_TEST_DIR) / "story" / name;
    expectLikeGolden(shots / name, golden, update);
  }
  if (update) GTEST_SKIP() << "wrote the golden images";
}

// Every language of UTF-8 files asks its start-up question in its own words and types its first
// story line in a face that has its letters: a Latin, the Chinese and the Korean line against
// golden images.
TEST(StoryPictures, EachLanguageTypesItsFirstLineInItsOwnFace) {
  const fs::path game = storyGame("languages", {"climb_out"});
  const fs::path shots = freshFolder("story_language_shots");
  const struct {
    const char* code;
    const char* question;  // the full-screen question, echoed on standard error
    bool golden;
  } languages[] = {
      {"de", "Im Vollbild spielen?", true},
      {"fr",
       "Jouer en plein \xC3\xA9"
       "cran ?",
       false},
      {"es", "\xC2\xBFJugar en pantalla completa?", false},
      {"pt", "Jogar em tela cheia?", false},
      {"zh", "\xE8\xA6\x81\xE4\xBB\xA5\xE5\x85\xA8\xE5\xB1\x8F", true},
      {"ko", "\xEC\xA0\x84\xEC\xB2\xB4 \xED\x99\x94\xEB\xA9\xB4", true},
  };
  const bool update = updatingGoldens();
  for (const auto& language : languages) {
    SCOPED_TRACE(language.code);
    const std::vector<std::string> env = {std::string("LANG=") + language.code + "_XX.UTF-8"};
    // The first frame on which the first line stands typed out: it types no further for the next
    // ten frames. The picture is taken five frames later, long before the key hint fades in.
    const RunResult trial = trialRun(game, env, NewGame);
    const int typed = firstFrame(trial, [&](const Dump& d) {
      return d.has("drama") && drama(d, "kind") == 1 && drama(d, "step") > 0 && drama(d, "typed") > 0;
    });
    ASSERT_GT(typed, 0);
    int done = typed;
    while (done + 10 < int(trial.dumps.size()) &&
           drama(at(trial, done), "typed") != drama(at(trial, done + 10), "typed"))
      ++done;
    const int shot = done + 5;
    const std::string name = std::string("opening_line_") + language.code + ".png";
    ProgramRun run;
    run.gameDir = game;
    run.env = env;
    run.script =
        NewGame + std::to_string(shot) + " screenshot " + (shots / name).string() + "\n" + dumpsUpTo(shot);
    const RunResult r = run.go();
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_NE(r.errors.find(language.question), std::string::npos) << r.errors;
    EXPECT_EQ(drama(at(r, shot), "index"), drama(at(r, typed), "index")) << "the first line was left";
    if (language.golden) expectLikeGolden(shots / name, fs::path(OSTREL_TEST_DIR) / "story" / name, update);
  }
  if (update) GTEST_SKIP() << "wrote the golden images";
}

}  // namespace
