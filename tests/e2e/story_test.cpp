// The opening and ending stories in scripted runs of the real program: confirm and skip, a
// missing picture, a window closed mid-story, a whole one-stage game through the ending and the
// credits back to the title, and screenshots compared with golden images.
// OSTREL_UPDATE_GOLDEN=1 writes this build's screenshots as the golden images; review them first.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sdl/backend.h"
#include "run_game.h"

using namespace OstrelTest;
namespace fs = std::filesystem;

namespace {

// A game folder of the shipped pictures, sounds and texts, with the shipped stages or a list of
// test stages, and optionally without one picture. Named per process, so that parallel runs of
// this test in other build folders cannot meet in the temporary folder.
std::string gameFolder(const std::string& name, const std::vector<std::string>& stages,
                       const std::string& missingPicture = "") {
  const fs::path dir = freshDir("story_" + name + "_" + std::to_string(::getpid()));
  const fs::path source = OSTREL_SOURCE_GAME_DIR;
  fs::create_directories(dir / "data/gph");
  for (const char* sub : {"data/se", "data/bgm", "text"})
    fs::create_directory_symlink(source / sub, dir / sub);
  for (const auto& entry : fs::directory_iterator(source / "data/gph")) {
    if (entry.path().filename() != missingPicture)
      fs::create_symlink(entry.path(), dir / "data/gph" / entry.path().filename());
  }
  if (stages.empty()) {
    fs::create_directory_symlink(source / "stage", dir / "stage");
  } else {
    fs::create_directories(dir / "stage");
    std::ofstream order(dir / "stage/_order.txt");
    for (const std::string& s : stages) {
      order << s << "\n";
      fs::copy_file(fs::path(OSTREL_TEST_DIR) / "stages" / (s + ".tmx"), dir / "stage" / (s + ".tmx"));
    }
  }
  return dir.string();
}

// A member of a dump line as text (up to the next "," or "}"), or "" when the line has none.
std::string raw(const std::string& line, const std::string& key, std::size_t from = 0) {
  const std::string tag = "\"" + key + "\":";
  const std::size_t at = line.find(tag, from);
  if (at == std::string::npos) return "";
  const std::size_t start = at + tag.size();
  return line.substr(start, line.find_first_of(",}", start) - start);
}
int field(const std::string& line, const std::string& key) {
  const std::string v = raw(line, key);
  return v.empty() ? -999 : std::stoi(v);
}
// A member of the story's "drama" object; -999 outside a story.
int drama(const std::string& line, const std::string& key) {
  const std::size_t at = line.find("\"drama\":{");
  if (at == std::string::npos) return -999;
  const std::string v = raw(line, key, at);
  return v.empty() || v == "null" ? -999 : std::stoi(v);
}
std::string speaker(const std::string& line) {
  const std::size_t at = line.find("\"drama\":{");
  return at == std::string::npos ? "" : raw(line, "speaker", at);
}
bool inRoll(const std::string& line) {
  return line.find("\"creditY\":") != std::string::npos;
}
double creditY(const std::string& line) {
  return std::stod(raw(line, "creditY"));
}
int musicVolume(const std::string& line) {
  const std::size_t at = line.find("\"music\":{");
  return at == std::string::npos ? -999 : std::stoi(raw(line, "volume", at));
}

std::string tap(int frame, const char* key) {
  return std::to_string(frame) + " press " + key + "\n" + std::to_string(frame + 2) + " release " + key +
         "\n";
}
std::string dumpsUpTo(int last) {
  std::string s;
  for (int f = 1; f <= last; ++f) s += std::to_string(f) + " dump @DUMP\n";
  return s + std::to_string(last) + " quit\n";
}

// The dump of a frame (dumps are written from frame 1 on, one a frame).
const std::string& at(const RunResult& r, int frame) {
  return r.dumps.at(std::size_t(frame - 1));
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
RunResult trialRun(const std::string& game, const std::vector<std::string>& env, const std::string& opening) {
  GameRun run;
  run.gameDir = game;
  run.env = env;
  run.script = opening + dumpsUpTo(2000);
  RunResult r = run.go();
  EXPECT_EQ(r.exitCode, 0) << r.errors;
  return r;
}
// The frame on which the ending's first line starts typing.
int endingTextStarts(const RunResult& r) {
  return firstFrame(r, [](const std::string& d) {
    return field(d, "scene") == 4 && drama(d, "kind") == 1 && drama(d, "step") == 1;
  });
}
// The first frame of a scene after the previous scene's last one (the frame that changes the
// scene number still belongs to the scene it leaves).
int sceneStarts(const RunResult& r, int scene) {
  return firstFrame(r, [scene](const std::string& d) {
    return field(d, "scene") == scene && d.find("\"drama\"") == std::string::npos &&
           d.find("\"cursor\"") == std::string::npos;
  });
}

TEST(Opening, ConfirmShowsTheWholeLineThenMovesOnAndSkipClosesTheShutterIntoPlay) {
  GameRun run;
  run.gameDir = gameFolder("confirm", {});
  run.script = NewGame + tap(200, "Z") + tap(220, "Z") + tap(260, "Enter") + dumpsUpTo(460);
  const RunResult r = run.go();
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  ASSERT_EQ(r.dumps.size(), 460u);

  // The opening fades in on its first picture and types its first line with clicks.
  const int opens = firstFrame(r, [](const std::string& d) { return drama(d, "index") >= 0; });
  ASSERT_GT(opens, 0);
  EXPECT_EQ(drama(at(r, opens), "pictureX"), 443);
  EXPECT_NE(at(r, opens).find("\"file\":\"data/bgm/opening.ogg\""), std::string::npos);
  EXPECT_NE(at(r, opens).find("\"loop\":false"), std::string::npos);
  int clicks = 0;
  for (int f = opens; f < 200; ++f) clicks += at(r, f).find("data/se/char.ogg") != std::string::npos;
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
  const std::string& skipped = at(r, 260);
  EXPECT_EQ(drama(skipped, "kind"), 4);
  EXPECT_EQ(speaker(skipped), "null");
  const int play = sceneStarts(r, 2);
  ASSERT_GT(play, 261);
  int previousVolume = 255;
  for (int f = 261; f < play; ++f) {
    const std::string& d = at(r, f);
    EXPECT_EQ(drama(d, "pictureX"), 443);
    EXPECT_EQ(raw(d, "kind"), "0") << "the shutter, frame " << f;  // the transition's kind comes first
    EXPECT_EQ(raw(d, "direction"), f == play - 1 ? "0" : "1") << f;
    EXPECT_LE(musicVolume(d), previousVolume) << "the music fades with the closing";
    previousVolume = musicVolume(d);
  }
  EXPECT_EQ(previousVolume, 0);
  EXPECT_EQ(at(r, play).find("opening.ogg"), std::string::npos) << "the story's music stopped";
  // The play scene opens the shutter on the first stage.
  EXPECT_EQ(field(at(r, play + 100), "scene"), 2);
  EXPECT_EQ(field(at(r, play + 100), "stageIndex"), 0);
}

// Pixels of a PNG file as RGB bytes, with its size.
struct Picture {
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;
};
Picture readPng(const fs::path& path) {
  Picture p;
  for (const uint32_t pixel : Ostrel::Platform::Sdl::readPictureFile(path.string(), p.w, p.h))
    p.rgb.insert(p.rgb.end(),
                 {(unsigned char)(pixel >> 16), (unsigned char)(pixel >> 8), (unsigned char)pixel});
  return p;
}
// Pixels of a rectangle that differ between two pictures in any channel.
int differing(const Picture& a, const Picture& b, int x0, int y0, int x1, int y1, int tolerance = 0) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      for (int c = 0; c < 3; ++c) {
        const std::size_t i = std::size_t(3 * (y * a.w + x) + c);
        if (std::abs(int(a.rgb[i]) - int(b.rgb[i])) > tolerance) {
          ++n;
          break;
        }
      }
  return n;
}

TEST(Opening, AMissingPictureLeavesThePreviousOneOnScreen) {
  const fs::path shots = freshDir("story_missing_shots_" + std::to_string(::getpid()));
  GameRun run;
  run.gameDir = gameFolder("missing", {}, "opening2.png");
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
  int slides = 0, lastIndex = -1;
  std::vector<int> textIndices;
  for (int f = 150; f <= 600; ++f) {
    const std::string& d = at(r, f);
    if (drama(d, "kind") == 0 && drama(d, "index") != lastIndex) ++slides;
    if (drama(d, "kind") == 1 && drama(d, "index") != lastIndex) textIndices.push_back(drama(d, "index"));
    lastIndex = drama(d, "index");
  }
  EXPECT_EQ(slides, 1);
  ASSERT_GE(textIndices.size(), 9u);
  EXPECT_EQ(std::vector<int>(textIndices.begin(), textIndices.begin() + 9),
            (std::vector<int>{1, 2, 4, 5, 6, 7, 8, 9, 12}))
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
  GameRun run;
  run.gameDir = gameFolder("close", {});
  run.script = NewGame + "150 dump @DUMP\n150 quit\n";
  const RunResult r = run.go();
  EXPECT_EQ(r.exitCode, 0) << r.errors;
  ASSERT_EQ(r.dumps.size(), 1u) << r.errors;
  EXPECT_EQ(field(r.dumps[0], "scene"), 1);
  EXPECT_EQ(drama(r.dumps[0], "step"), 1) << "quit while a line was typing";
}

TEST(WholeGame, TheLastStageLeadsThroughTheBonusTheEndingAndTheCreditsBackToTheTitle) {
  const std::string game = gameFolder("whole", {"climb_out"});
  const int typing = endingTextStarts(trialRun(game, {}, NewGame + tap(150, "Enter")));
  ASSERT_GT(typing, 0);
  // Confirm ENDING1 and ENDING2 through, skip ENDING3 while it types; then try every button
  // during the roll.
  const int skip = typing + 70;
  const int rollEnd = skip + 2700;
  GameRun run;
  run.gameDir = game;
  run.script = NewGame + tap(150, "Enter") + tap(typing + 20, "Z") + tap(typing + 30, "Z") +
               tap(typing + 50, "Z") + tap(typing + 60, "Z") + tap(skip, "Enter") + tap(skip + 200, "Z") +
               tap(skip + 300, "Enter") + tap(skip + 400, "Space") + tap(skip + 410, "Up") +
               dumpsUpTo(rollEnd);
  const RunResult r = run.go();
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  ASSERT_EQ(r.dumps.size(), std::size_t(rollEnd));

  // The stage was cleared, the bonus walked through its steps and faded out into the ending.
  std::vector<int> bonusSteps;
  for (const std::string& d : r.dumps)
    if (field(d, "scene") == 2 && (bonusSteps.empty() || bonusSteps.back() != field(d, "bonusStep")))
      bonusSteps.push_back(field(d, "bonusStep"));
  EXPECT_EQ(bonusSteps, (std::vector<int>{0, 1, 2, 3}));
  const int ending =
      firstFrame(r, [](const std::string& d) { return drama(d, "index") >= 0 && field(d, "scene") == 4; });
  ASSERT_GT(ending, 0);
  EXPECT_NE(at(r, ending).find("\"file\":\"data/bgm/ending.mp3\""), std::string::npos);
  EXPECT_EQ(drama(at(r, ending), "pictureX"), 443);
  EXPECT_EQ(raw(at(r, ending), "kind"), "1") << "the fade opens";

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
  std::ifstream credits(fs::path(OSTREL_SOURCE_GAME_DIR) / "text/credit/en.txt", std::ios::binary);
  int lines = 0;
  for (std::string line; std::getline(credits, line);) ++lines;
  EXPECT_GT(int(creditY(at(r, last))), -20 * lines);
  EXPECT_LE(int(float(creditY(at(r, last))) - 0.4f), -20 * lines);
  EXPECT_EQ(drama(at(r, last + 1), "kind"), 4);

  // The fade to black takes the music with it, then the title fades in.
  const int title = firstFrame(
      r, [](const std::string& d) { return field(d, "cursor") != -999; }, last);
  ASSERT_GT(title, 0) << "never back on the title";
  // One frame to leave the roll, one to start the fade, 34 to close it: then the title.
  EXPECT_EQ(title - last, 37);
  EXPECT_EQ(musicVolume(at(r, title - 2)), 3);
  EXPECT_EQ(field(at(r, title), "scene"), 0);
  EXPECT_NE(at(r, title).find("\"music\":null"), std::string::npos);
}

// The golden images: a Japanese line half typed under its picture with its speaker, and the
// Japanese credits rolling through the band.
TEST(StoryPictures, MatchTheGoldenImages) {
  const std::string game = gameFolder("golden", {"climb_out"});
  const std::vector<std::string> japanese = {"LANG=ja_JP.UTF-8"};
  const std::string opening =
      NewGame + tap(150, "Z") + tap(160, "Z") + tap(170, "Z") + tap(180, "Z") + tap(400, "Enter");
  const RunResult trial = trialRun(game, japanese, opening);
  const int typing = endingTextStarts(trial);
  ASSERT_GT(typing, 0);
  // OPENING3 typed to its 21st byte, the first of a character that is not shown yet.
  const int lineShot = firstFrame(
      trial, [](const std::string& d) { return drama(d, "index") == 4 && drama(d, "typed") == 1050; });
  ASSERT_GT(lineShot, 0);
  const int rollShot = typing + 21 + 700;  // the band full, fading at both ends
  const fs::path shots = freshDir("story_golden_shots_" + std::to_string(::getpid()));
  GameRun run;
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

  const bool update =
      std::getenv("OSTREL_UPDATE_GOLDEN") && std::string(std::getenv("OSTREL_UPDATE_GOLDEN")) == "1";
  for (const char* name : {"opening_line_ja.png", "credits_roll_ja.png"}) {
    SCOPED_TRACE(name);
    const fs::path golden = fs::path(OSTREL_TEST_DIR) / "story" / name;
    if (update) {
      fs::create_directories(golden.parent_path());
      fs::copy_file(shots / name, golden, fs::copy_options::overwrite_existing);
      continue;
    }
    const Picture want = readPng(golden);
    const Picture got = readPng(shots / name);
    ASSERT_EQ(want.w, 1366) << "no golden image: run with OSTREL_UPDATE_GOLDEN=1";
    ASSERT_EQ(got.w, 1366);
    ASSERT_EQ(got.h, want.h);
    // Blended letters may differ by a step or two of rounding between library builds.
    EXPECT_LE(differing(want, got, 0, 0, 1366, 768, 8), 100);
  }
  if (update) GTEST_SKIP() << "wrote the golden images";
}

}  // namespace
