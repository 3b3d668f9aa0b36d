// One game of the automatic player: the real program's test start rebuilt on the recording
// platform (same generator seeding, same clock per frame, same frame loop without drawing), with
// a plan made for every piece as it spawns and fed through the input word.
#include "autoplay.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "core/transition.h"
#include "human.h"
#include "input/controller.h"
#include "pieces/catalogue.h"
#include "planner.h"
#include "platform/fake/fake_platform.h"
#include "round/manager.h"
#include "round/round_frame.h"
#include "scenery/scenery.h"

namespace Ostrel::Autoplay {

namespace {

namespace Fake = Platform::Fake;

uint32_t wordAt(const std::vector<uint32_t>& words, int frame) {
  return frame < int(words.size()) ? words[frame] : 0;
}

}  // namespace

void startRecordingPlatform(int seed) {
  Fake::reset();
  Fake::setSoundsLoad(false);
  Fake::setCalendarSeconds(seed);
}

const char* conditionName(Condition c) {
  switch (c) {
    case Condition::Targets:
      return "targets";
    case Condition::Climber:
      return "climber";
    default:
      return "-";
  }
}

const char* outcomeName(Outcome o) {
  switch (o) {
    case Outcome::Cleared:
      return "cleared";
    case Outcome::ToppedOut:
      return "topped out";
    default:
      return "out of time";
  }
}

GameResult playStage(const std::string& stagePath, int seed, const Options& options) {
  GameResult game;
  game.stagePath = stagePath;
  game.seed = seed;

  // The program's start-up as far as play depends on it, with nothing drawn from the piece
  // generator before the stage loads and no wait noted yet.
  startRecordingPlatform(seed);
  startRules();

  // The test start's screen cover stays open: a top-out ends the game here before it closes.
  Transition cover;
  Scenery scenery;
  const std::unique_ptr<CtrlrKeyPad> controller = makeGameController();
  const RoundSounds silent;
  auto owned = std::make_unique<Manager>(*controller, silent);
  const RoundState& round = owned->view();
  owned->startGame(RoundStart{false, stagePath, "", false});
  // The scenery draws on the effects' generator as the play scene runs it, so it is kept in step
  // (the effects decide when the score settles).
  scenery.viewBottom = sceneryViewOf(round.scrollY);
  scenery.resetScenery();

  Planner planner(options);
  std::unique_ptr<HumanPlayer> human;
  if (options.human.on) human = std::make_unique<HumanPlayer>(options.human, seed);
  std::vector<uint32_t>& words = game.words;
  words.assign(1, 0);
  int plannedLock = -1;  // the frame in which the piece in play should lock
  Field expected{};
  for (int frame = 1; frame <= options.maxFrames; ++frame) {
    // Frame n is made after n - 1 presents.
    Fake::setMicros(Platform::scriptedMicrosAfter(frame - 1));
    Fake::setInputWord(wordAt(words, frame));
    cover.update();
    const Step stepBefore = round.step;
    const int32_t landedBefore = round.piecesLanded;
    const RoundFrame played = playRoundFrame(*owned, *controller, cover);
    scenery.viewBottom = played.sceneryView;
    if (played.sceneryMoves) scenery.updateScenery();
    game.frame = frame;

    if (round.phase == Phase::Playing && round.step == Step::StageCleared) {
      game.outcome = Outcome::Cleared;
      game.condition = round.stage.targetsLeft == 0 ? Condition::Targets : Condition::Climber;
      break;
    }
    if (round.phase != Phase::Playing || round.step == Step::ToppedOut) {
      game.outcome = Outcome::ToppedOut;
      break;
    }
    if (round.piecesLanded != landedBefore) {
      if (frame != plannedLock) ++game.mismatches;
      // The field right after the lock, before any erase, is the one the plan foresaw.
      else if (round.step == Step::ErasingRows || round.step == Step::WaitingForPiece) {
        for (int i = 0; i < FieldCells; ++i)
          if (round.stage.cells[i].kind != expected[i].kind) {
            ++game.mismatches;
            break;
          }
      }
    }
    if (stepBefore == Step::WaitingForPiece && round.step == Step::PieceFalling) {
      const Situation now = Planner::take(*owned);
      const Plan plan = human ? human->plan(planner, now, frame) : planner.plan(now);
      game.spawns.push_back(frame);
      if (options.verbose) {
        std::fprintf(stderr, "frame %d: piece %d (shape %d), %zu frames, score %.0f\n", frame,
                     round.piecesLanded + 1,
                     now.shape ? int(std::find(PieceCatalogue.begin(), PieceCatalogue.end(), now.shape) -
                                     PieceCatalogue.begin())
                               : -1,
                     plan.words.size(), plan.score);
        for (int r = HiddenRows; r < FieldRows; ++r) {
          std::string line;
          for (int c = 0; c < FieldColumns; ++c) {
            const Cell& a = now.field[r * FieldColumns + c];
            const Cell& b = plan.settled[r * FieldColumns + c];
            line += a.kind == CellKind::Target  ? 'A'
                    : a.kind != CellKind::Empty ? 'x'
                    : b.kind != CellKind::Empty ? 'o'
                                                : '.';
          }
          std::fprintf(stderr, "  %s\n", line.c_str());
        }
      }
      words.resize(frame + 1, 0);
      words.insert(words.end(), plan.words.begin(), plan.words.end());
      plannedLock = frame + int(plan.words.size());
      expected = plan.settled;
    }
  }
  game.pieces = round.piecesLanded;
  game.fallSpeed = round.fallSpeed;
  game.roundDump = owned->stateDump();
  words.resize(game.frame + 1, 0);

  owned.reset();
  endRules();
  return game;
}

std::string winningScript(const GameResult& game, const std::string& dumpPath) {
  std::string out;
  char line[256];
  std::snprintf(line, sizeof line,
                "# A game won by ostrel-autoplay: the stage counts as cleared in frame %d.\n"
                "# expect condition=%s pieces=%d frame=%d\n"
                "seed %d\n",
                game.frame, conditionName(game.condition), game.pieces, game.frame, game.seed);
  out += line;
  uint32_t word = 0;
  for (int frame = 1; frame < int(game.words.size()); ++frame) {
    if (game.words[frame] == word) continue;
    word = game.words[frame];
    std::snprintf(line, sizeof line, "%d input %u\n", frame, unsigned(word));
    out += line;
  }
  std::snprintf(line, sizeof line, "%d dump %s\n%d quit\n", game.frame, dumpPath.c_str(), game.frame);
  out += line;
  return out;
}

}  // namespace Ostrel::Autoplay
