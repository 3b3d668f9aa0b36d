// ostrel-whole-game: plays the whole game from a normal start with the automatic player: the real
// program's scenes on the recording platform with a scripted run's clock, NEW GAME, the opening
// story skipped, every stage of the order list, the final bonus, the ending and its credits. It
// writes the game as a scripted run; run with OSTREL_RECORD, the program turns it into a recording.
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/frame_loop.h"
#include "app/startup.h"
#include "autoplay.h"
#include "core/sprite_sheet.h"
#include "planner.h"
#include "platform/fake/fake_platform.h"
#include "round/manager.h"
#include "round/round_frame.h"
#include "scenes/app_state.h"
#include "tool_options.h"

namespace fs = std::filesystem;
namespace Fake = Ostrel::Platform::Fake;
using namespace Ostrel;
using namespace Ostrel::Autoplay;

namespace {

constexpr uint32_t DecideBit = 0x10;   // Z
constexpr uint32_t PauseBit = 0x2000;  // Enter: skips the opening story
constexpr int TitleChoiceFrame = 60;   // NEW GAME is chosen here
constexpr int StoryTapEvery = 20;      // frames between two taps in a story
constexpr int TapFrames = 2;           // a tap holds its key this long

// Follows the program frame by frame at the end of each present and gives the next frame's word.
class Driver {
 public:
  Driver(AppState& app, const Options& options, int maxFrames)
      : app(app), planner(options), maxFrames(maxFrames) {}

  void present() {
    const int n = Fake::presentCount();
    // Nothing of the drawing is kept: a whole game is millions of draws.
    Fake::clearDraws();
    Fake::clearSounds();
    Fake::setMicros(Platform::scriptedMicrosAfter(n));
    const int next = n + 1;
    uint32_t word = 0;
    const RoundState& round = app.manager->view();
    switch (app.scene) {
      case Scene::Title:
        if (sawEnding) stop(n, true);
        word = tap(next, TitleChoiceFrame, 1 << 30, DecideBit);
        break;
      case Scene::Opening:
        // Only while the story shows: a tap still held when play begins would pause it.
        if (app.transition.direction == Transition::AtRest) word = tap(next, 0, StoryTapEvery, PauseBit);
        break;
      case Scene::Play:
        if (round.phase == Phase::GameOver) stop(n, false);
        if (round.phase == Phase::Playing && lastStep == Step::WaitingForPiece &&
            round.step == Step::PieceFalling) {
          const Plan plan = planner.plan(Planner::take(*app.manager));
          planned.assign(plan.words.begin(), plan.words.end());
        }
        if (!planned.empty()) {
          word = planned.front();
          planned.pop_front();
        } else if (round.phase == Phase::Playing && round.step == Step::FinalBonus &&
                   round.bonusStep == BonusStep::Waiting) {
          word = tap(next, 0, StoryTapEvery, DecideBit);
        }
        lastStage = round.stageIndex;
        score = round.score.points;
        break;
      case Scene::Ending:
        sawEnding = true;
        if (app.transition.direction == Transition::AtRest) word = tap(next, 0, StoryTapEvery, DecideBit);
        break;
      default:
        break;
    }
    lastStep = round.step;
    if (n >= maxFrames) stop(n, false);
    words.resize(std::size_t(next) + 1, 0);
    words[std::size_t(next)] = word;
    Fake::setInputWord(word);
  }

  std::vector<uint32_t> words{0, 0};  // the word of each frame
  bool won = false;
  int lastFrame = 0;
  int32_t lastStage = 0, score = 0;

 private:
  static uint32_t tap(int frame, int from, int every, uint32_t bit) {
    return frame >= from && (frame - from) % every < TapFrames ? bit : 0;
  }
  void stop(int frame, bool finished) {
    if (lastFrame) return;
    lastFrame = frame;
    won = finished;
    Fake::setMessagesResult(-1);
  }

  AppState& app;
  Planner planner;
  int maxFrames;
  std::deque<uint32_t> planned;
  Step lastStep = Step::PieceFalling;
  bool sawEnding = false;
};

// The recording platform gives every picture the size it is told: the pictures' own sizes, so that
// the clouds and meteors, which draw on the effects' generator as they come and go by their size,
// run as in the game (the effects decide when the score settles).
void declarePictureSizes() {
  constexpr std::size_t SizeAt = 16;  // width and height, big-endian, in a PNG's header chunk
  for (const auto& entry : fs::recursive_directory_iterator("data")) {
    if (entry.path().extension() != ".png") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    unsigned char head[SizeAt + 8] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) continue;
    auto big = [&](std::size_t at) {
      return int(head[at]) << 24 | int(head[at + 1]) << 16 | int(head[at + 2]) << 8 | int(head[at + 3]);
    };
    Fake::declareImageSize(entry.path().generic_string(), big(SizeAt), big(SizeAt + 4));
  }
}

void usage() {
  std::fprintf(stderr,
               "usage: ostrel-whole-game [options] SCRIPT\n"
               "  --seed S          the scripted run's seed (default 1)\n"
               "  --game-dir DIR    the game folder\n"
               "  --lookahead 1|2   plan with the piece in play only, or also the next (default 1)\n"
               "  --max-frames N    give up after N frames (default 1000000)\n");
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  int seed = 1, maxFrames = 1000000;
  std::string gameDir = OSTREL_GAME_DIR, scriptFile;
  const std::vector<ToolOption> table = {
      intOption("--seed", seed),
      textOption("--game-dir", gameDir),
      intOption("--lookahead", options.lookahead),
      intOption("--max-frames", maxFrames),
  };
  const auto script = [&](const std::string& a) {
    if (a.empty() || !scriptFile.empty()) return false;
    scriptFile = fs::absolute(a).string();
    return true;
  };
  if (!readToolOptions(argc, argv, table, script, usage)) return 2;
  if (scriptFile.empty()) {
    usage();
    return 2;
  }
  const fs::path saves = fs::temp_directory_path() / ("ostrel-whole-game-" + std::to_string(seed));
  fs::create_directories(saves);
  std::error_code ec;
  fs::current_path(gameDir, ec);
  if (ec) {
    std::fprintf(stderr, "ostrel-whole-game: cannot enter the game folder %s\n", gameDir.c_str());
    return 2;
  }

  // The program's start-up as a scripted run makes it, on the recording platform.
  startRecordingPlatform(seed);
  Fake::setScriptedRun(true);
  Fake::setUserDataFolder(saves.string());
  declarePictureSizes();
  if (!loadLanguage()) return 1;
  SpriteSheet sheet;
  TheSpriteSheet = &sheet;
  startRules();
  auto app = std::make_unique<AppState>("");
  Driver driver(*app, options, maxFrames);
  Fake::setPresentHook([&driver] { driver.present(); });
  runSequencer(*app);
  Fake::setPresentHook(nullptr);
  app.reset();
  endRules();
  TheSpriteSheet = nullptr;
  fs::remove_all(saves, ec);

  std::fprintf(stderr, "seed %d: %s at frame %d, stage %d, score %d\n", seed, driver.won ? "won" : "lost",
               driver.lastFrame, driver.lastStage + 1, driver.score);
  if (!driver.won) return 1;
  std::string out = "# The whole game won by ostrel-whole-game: NEW GAME to the title after the credits.\n";
  out += "seed " + std::to_string(seed) + "\n0 answer no\n";
  uint32_t word = 0;
  for (std::size_t f = 1; f < driver.words.size() && int(f) <= driver.lastFrame; ++f) {
    if (driver.words[f] == word) continue;
    word = driver.words[f];
    out += std::to_string(f) + " input " + std::to_string(word) + "\n";
  }
  out += std::to_string(driver.lastFrame) + " quit\n";
  std::ofstream(scriptFile) << out;
  return 0;
}
