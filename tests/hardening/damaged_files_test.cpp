// Damaged game files: every file of the game folder in turn is removed, emptied, cut to half its
// length or overwritten by a run of random bytes in its middle, in a copy of the folder, and the
// game is started on that copy (a normal start through the title into play, and a test start).
// An optional file costs at most a picture, a sound or a text: the run goes on to its end. A
// required one stops the game with its message and a failing exit code. Never a crash, a hang
// or a sanitizer report.
//
// CI runs the normal start of every file but the later stages, and the test start of the first
// stage. With OSTREL_DAMAGE_MATRIX=full (scripts/damaged-files.sh) every file, the later stages
// included, runs both starts, for longer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <random>

#include "dump.h"
#include "files.h"
#include "program_run.h"

namespace {

using namespace OstrelTest;

enum class Damage { Removed, Emptied, Halved, Overwritten };
enum class Start { Normal, Test };

constexpr const char* DamageNames[] = {"removed", "emptied", "halved", "overwritten"};

// The overwritten run: an eighth of the file, at least one byte and at most this many.
constexpr std::size_t LongestOverwrite = 256;
// Frames of each run: enough for the title, the way into play and the count-down.
constexpr int NormalFrames = 480, TestFrames = 240;
constexpr int NormalFramesFull = 1500, TestFramesFull = 900;

const fs::path GameDir = shippedGame();

// The stage a normal start loads: the first of the shipped order list.
const std::string FirstStage = "stage/" + shippedStageOrder().at(0) + ".tmx";

struct Case {
  std::string file;  // relative to the game folder
  Damage damage;
  Start start;
  int frames;
};

std::string caseText(const Case& c) {
  return c.file + " " + DamageNames[int(c.damage)] +
         (c.start == Start::Normal ? ", normal start" : ", test start");
}

void PrintTo(const Case& c, std::ostream* out) {
  *out << caseText(c);
}

std::string caseName(const testing::TestParamInfo<Case>& info) {
  std::string name = caseText(info.param);
  std::replace_if(
      name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
  return name;
}

std::vector<std::string> gameFiles() {
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(GameDir))
    if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), GameDir).string());
  std::sort(files.begin(), files.end());
  return files;
}

bool isStageFile(const std::string& file) {
  return file.rfind("stage/", 0) == 0 && fs::path(file).extension() == ".tmx";
}

std::vector<Case> cases(bool full) {
  std::vector<Case> all;
  for (const std::string& file : gameFiles()) {
    for (Damage damage : {Damage::Removed, Damage::Emptied, Damage::Halved, Damage::Overwritten}) {
      // The later stages share the first one's loader (which the stage fuzzer covers), and a
      // normal start in CI never plays past the first stage: they wait for the full matrix.
      const bool laterStage = isStageFile(file) && file != FirstStage;
      if (!full && laterStage) continue;
      all.push_back({file, damage, Start::Normal, full ? NormalFramesFull : NormalFrames});
      if (full || isStageFile(file))
        all.push_back({file, damage, Start::Test, full ? TestFramesFull : TestFrames});
    }
  }
  return all;
}

// A language's own files are read only when the player's language is that one: "text/ja.txt" and
// "text/credit/ja.txt" are damaged in a Japanese run, everything else in an English one.
std::string languageOf(const std::string& file) {
  const fs::path path(file);
  const std::string folder = path.parent_path().string();
  if (folder == "text" || folder == "text/credit") return path.stem().string();
  return "en";
}

// The stage a run loads: the file given on the command line, or the first of the order list.
std::string stageOf(const Case& c) {
  return c.start == Start::Test && isStageFile(c.file) ? c.file : FirstStage;
}

// What a damaged file may do to a run.
enum class Role {
  Optional,    // a picture, a sound, a track, a text another language stands in for: the run goes on
  Required,    // the run cannot go on without it: removing it stops the game
  MaybeLoaded  // a later stage, needed only if the run gets that far
};

// Required: the texts when no other language can stand in, the sprite sheet, the order list and
// the stage being loaded.
Role roleOf(const Case& c) {
  if (c.file == "text/en.txt") return Role::Required;  // the fallback of every language
  if (c.file == "data/gph/graph.png" || c.file == "stage/_order.txt") return Role::Required;
  if (c.file == stageOf(c)) return Role::Required;
  if (isStageFile(c.file) && c.start == Start::Normal) return Role::MaybeLoaded;
  return Role::Optional;
}

// The game folder with one file damaged: the folders are made anew, every other file is a link
// to the shipped one.
void damagedCopy(const Case& c, const fs::path& copy) {
  for (const auto& entry : fs::recursive_directory_iterator(GameDir)) {
    const fs::path relative = fs::relative(entry.path(), GameDir);
    if (entry.is_directory()) {
      fs::create_directories(copy / relative);
    } else if (relative != c.file) {
      fs::create_symlink(entry.path(), copy / relative);
    }
  }
  if (c.damage == Damage::Removed) return;
  std::ifstream in(GameDir / c.file, std::ios::binary);
  std::string bytes(std::istreambuf_iterator<char>(in), {});
  switch (c.damage) {
    case Damage::Emptied:
      bytes.clear();
      break;
    case Damage::Halved:
      bytes.resize(bytes.size() / 2);
      break;
    case Damage::Overwritten: {
      // The same bytes for the same file in every run.
      std::mt19937 random(unsigned(std::hash<std::string>{}(c.file)));
      const std::size_t length = std::clamp<std::size_t>(bytes.size() / 8, 1, LongestOverwrite);
      const std::size_t from = bytes.size() > length ? (bytes.size() - length) / 2 : 0;
      for (std::size_t i = from; i < std::min(bytes.size(), from + length); ++i) bytes[i] = char(random());
      break;
    }
    default:
      break;
  }
  std::ofstream(copy / c.file, std::ios::binary) << bytes;
}

// Decide held for four frames of every eight: it picks NEW GAME and turns the pieces in play. In
// a normal start, skip (Enter) at frame 150 ends the opening story, so the first stage loads.
std::string script(const Case& c) {
  constexpr uint32_t DecideWord = 0x10, SkipWord = 0x800;
  constexpr int SkipFrame = 150;
  std::map<int, uint32_t> words;
  const int firstPress = c.start == Start::Normal ? 40 : 20;  // the title's fade-in is over
  for (int frame = firstPress; frame < c.frames; frame += 8) {
    words[frame] = DecideWord;
    words[frame + 4] = 0;
  }
  if (c.start == Start::Normal) words[SkipFrame] = SkipWord;
  std::string text = c.start == Start::Normal ? "0 answer no\n" : "";
  for (const auto& [frame, word] : words) {
    if (frame >= c.frames) break;
    char line[32];
    std::snprintf(line, sizeof line, "%d input 0x%x\n", frame, unsigned(word));
    text += line;
  }
  text += std::to_string(c.frames) + " dump @DUMP\n" + std::to_string(c.frames) + " quit\n";
  return text;
}

void runCase(const Case& c) {
  ProgramRun run;
  run.program = checkedProgram();
  run.folder = freshFolder(caseName(testing::TestParamInfo<Case>(c, 0)));
  run.gameDir = run.folder / "game";
  damagedCopy(c, run.gameDir);
  run.env = {"LANG=" + languageOf(c.file) + "_XX.UTF-8"};
  run.script = script(c);
  run.timeLimit = std::chrono::seconds(120);
  if (c.start == Start::Test) run.args = {(run.gameDir / stageOf(c)).string()};
  const RunResult outcome = run.go();
  const std::string account = describe(outcome) + "\n(run folder " + run.folder.string() + ")";

  ASSERT_FALSE(outcome.killed) << account;
  ASSERT_EQ(outcome.signal, 0) << account;
  ASSERT_EQ(sanitizerReport(outcome.errors), "") << account;
  const bool ranToTheEnd = outcome.exitCode == 0 && !outcome.dumps.empty() &&
                           Dump(outcome.dumps.back())["frame"].integer() == c.frames;
  const Role role = roleOf(c);
  if (role == Role::Optional) {
    ASSERT_TRUE(ranToTheEnd) << account;
    // Out of the title and into the story or the round, as the script asked.
    const long scene = Dump(outcome.dumps.back())["scene"].integer(-1);
    EXPECT_TRUE(c.start == Start::Normal ? scene == 1 || scene == 2 : scene == 2) << "scene " << scene;
  } else if (role == Role::Required && c.damage == Damage::Removed) {
    EXPECT_NE(outcome.exitCode, 0) << account;
    EXPECT_NE(outcome.errors.find("FileOpenErr : "), std::string::npos) << account;
    EXPECT_NE(outcome.errors.find(fs::path(c.file).filename().string()), std::string::npos) << account;
  } else if (!ranToTheEnd) {
    // A damaged file may still read; if it does not, the game says why and fails.
    EXPECT_NE(outcome.exitCode, 0) << account;
    EXPECT_NE(outcome.errors.find("Err : "), std::string::npos) << account;
  }
  // Hundreds of cases run in one process: each one's copy goes once it has passed.
  if (!testing::Test::HasFailure()) fs::remove_all(run.folder);
}

bool fullMatrix() {
  const char* matrix = std::getenv("OSTREL_DAMAGE_MATRIX");
  return matrix && std::string(matrix) == "full";
}

class DamagedFiles : public testing::TestWithParam<Case> {};
TEST_P(DamagedFiles, TheGameGoesOnOrStopsWithItsMessage) {
  runCase(GetParam());
}
INSTANTIATE_TEST_SUITE_P(Matrix, DamagedFiles, testing::ValuesIn(cases(fullMatrix())), caseName);

}  // namespace
