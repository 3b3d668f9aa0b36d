// The whole game played by the automatic player: a driver that follows the real program's scenes
// frame by frame (NEW GAME, the opening story skipped, every stage, the final bonus, the ending
// and its credits) and feeds the input word the player chooses.
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/frame_loop.h"
#include "app/startup.h"
#include "core/sprite_sheet.h"
#include "human.h"
#include "input/controller.h"
#include "planner.h"
#include "platform/fake/fake_platform.h"
#include "round/manager.h"
#include "round/round_frame.h"
#include "scenes/app_state.h"
#include "whole_game.h"

namespace Ostrel::Autoplay {

namespace {

namespace fs = std::filesystem;
namespace Fake = Platform::Fake;

constexpr uint32_t DecideBit = 0x10;   // Z
constexpr uint32_t PauseBit = 0x2000;  // Enter: skips the opening story
constexpr int TitleChoiceFrame = 60;   // NEW GAME is chosen here
constexpr int StoryTapEvery = 20;      // frames between two taps in a story
constexpr int TapFrames = 2;           // a tap holds its key this long

// Follows the program frame by frame at the end of each present and gives the next frame's word.
class Driver {
 public:
  Driver(AppState& app, const Options& options, int maxFrames, int seed)
      : app(app), planner(options), maxFrames(maxFrames) {
    if (options.human.on) human = std::make_unique<HumanPlayer>(options.human, seed);
  }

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
        // Each miss costs a life; the last one ends the game without a miss of its own.
        if ((round.phase == Phase::Miss || round.phase == Phase::GameOver) && round.phase != lastPhase &&
            lastPhase != Phase::Miss)
          ++livesLost;
        lastPhase = round.phase;
        if (human && round.stageIndex != lastStage) human->newStage();
        if (round.phase == Phase::Playing && lastStep == Step::WaitingForPiece &&
            round.step == Step::PieceFalling) {
          const Situation now = Planner::take(*app.manager);
          const Plan plan = human ? human->plan(planner, now, n) : planner.plan(now);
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
  int livesLost = 0;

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
  std::unique_ptr<HumanPlayer> human;
  int maxFrames;
  Phase lastPhase = Phase::Countdown;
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

}  // namespace

WholeGame playWholeGame(int seed, const Options& options, int maxFrames) {
  const fs::path saves = fs::temp_directory_path() / ("ostrel-whole-game-" + std::to_string(seed));
  fs::create_directories(saves);
  WholeGame game;
  game.seed = seed;

  // The program's start-up as a scripted run makes it, on the recording platform.
  startRecordingPlatform(seed);
  Fake::setScriptedRun(true);
  Fake::setUserDataFolder(saves.string());
  declarePictureSizes();
  if (!loadLanguage()) return game;
  SpriteSheet sheet;
  TheSpriteSheet = &sheet;
  startRules();
  auto app = std::make_unique<AppState>("");
  Driver driver(*app, options, maxFrames, seed);
  Fake::setPresentHook([&driver] { driver.present(); });
  runSequencer(*app);
  Fake::setPresentHook(nullptr);
  app.reset();
  endRules();
  TheSpriteSheet = nullptr;
  std::error_code ec;
  fs::remove_all(saves, ec);

  game.won = driver.won;
  game.lastFrame = driver.lastFrame;
  game.stage = driver.lastStage + 1;
  game.livesLost = driver.livesLost;
  game.score = driver.score;
  game.words = std::move(driver.words);
  return game;
}

std::string wholeGameScript(const WholeGame& game) {
  std::string out = "# The whole game won by ostrel-whole-game: NEW GAME to the title after the credits.\n";
  out += "seed " + std::to_string(game.seed) + "\n0 answer no\n";
  uint32_t word = 0;
  for (std::size_t f = 1; f < game.words.size() && int(f) <= game.lastFrame; ++f) {
    if (game.words[f] == word) continue;
    word = game.words[f];
    out += std::to_string(f) + " input " + std::to_string(word) + "\n";
  }
  out += std::to_string(game.lastFrame) + " quit\n";
  return out;
}

}  // namespace Ostrel::Autoplay
