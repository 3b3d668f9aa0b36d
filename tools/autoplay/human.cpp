// The human-paced players' moves: a handful of key sequences a person would play (wait, turn,
// hold a direction until the piece is over its place, perhaps hold down), each walked through
// the game's own piece code with the real controller and its auto-repeat. The expert hands the
// places to the planner's full score; the person judges them by eye and errs now and then.
#include "human.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "input/controller.h"
#include "planner.h"
#include "platform/fake/fake_platform.h"
#include "round/manager.h"

namespace Ostrel::Autoplay {

namespace {

namespace Fake = Platform::Fake;

constexpr int FramesPerSecond = int(Platform::FramesPerSecond);
constexpr int MillisPerSecond = 1000;
// A piece falling at the start speed from above the field locks well within this many frames.
constexpr int MaxPathFrames = 1200;
// The columns a shape grid's left edge can take, walls included.
constexpr int LeftmostColumn = -3;
constexpr int RightmostColumn = FieldColumns;
// Extra waits before the first key: a person may let a slow piece fall past a ledge first.
constexpr int ExtraWaits[] = {0, 30, 60};
// Above this fall speed a piece is near the bottom before a wait is over.
constexpr float WaitingSpeedLimit = 4.0f;
// The fall speed of a stage's start: the person's slips grow with the speed over it.
constexpr float StartSpeed = 2.0f;
constexpr double MostSlips = 0.5;
// The person's waits before sliding, tried in turn while a slide meets a block: a slow piece falls
// past what hangs in its way first. Frames after the reaction.
constexpr int PersonWaits[] = {0, 30, 60, 90, 120, 180, 240};
// A block this many rows or fewer above a cell of a place is a ledge the person does not go under.
constexpr int LedgeRows = 4;
// A wrong place is one of this many next-best, more likely the closer its score looks.
constexpr int WrongChoices = 3;
constexpr double LooksCloseScore = 1000.0;

// The frame clock of a scripted run: frame n is made after n - 1 presents.
int64_t microsOfFrame(int frame) {
  return Platform::scriptedMicrosAfter(frame - 1);
}

}  // namespace

int HumanPace::frames(int ms) const {
  return std::max(0, (ms * FramesPerSecond + MillisPerSecond - 1) / MillisPerSecond);
}

int HumanPace::changeGapFrames() const {
  if (keyChangesPerSecond <= 0) return 1;
  return std::max(1, int(std::ceil(FramesPerSecond / keyChangesPerSecond - 1e-9)));
}

double HumanPace::slipAt(float speed) const {
  return std::min(MostSlips, slipChance * std::max(1.0, double(speed) / StartSpeed));
}

std::vector<int> paceBreaks(const HumanPace& pace, const std::vector<uint32_t>& words,
                            const std::vector<int>& spawns) {
  std::vector<int> breaks;
  const int gap = pace.changeGapFrames(), reaction = pace.reactionFrames();
  int lastChange = -gap;
  for (int frame = 1; frame < int(words.size()); ++frame) {
    if (words[frame] == words[frame - 1]) continue;
    bool early = frame - lastChange < gap;
    // A key pressed before the reaction time is over (letting keys go is allowed: the lock
    // of the piece before ends the hold of down).
    for (int spawn : spawns)
      if (frame > spawn && frame <= spawn + reaction && (words[frame] & ~words[frame - 1])) early = true;
    if (early) breaks.push_back(frame);
    lastChange = frame;
  }
  return breaks;
}

// One key sequence: after the reaction and an extra wait, `turns` presses of turn, then a
// direction held until the grid's left edge is at `column`, then down held or nothing.
struct HumanPlayer::Path {
  int wait = 0;
  int turns = 0;
  int column = 0;
  bool drop = false;
};

struct HumanPlayer::Reached {
  Planner::Trial trial;
  bool bumped = false;  // given up because a slide met a block
};

// The piece and its field, silent.
struct HumanPlayer::Sandbox {
  Stage stage;
  FallingPiece piece;
  RoundSounds silent;
};

HumanPlayer::HumanPlayer(const HumanPace& p, int seed)
    : pace(p),
      misjudge(uint32_t(seed) * 2654435761u + 1u),
      person(uint32_t(seed) * 40503u + 7u),
      sandbox(std::make_unique<Sandbox>()) {}

HumanPlayer::~HumanPlayer() = default;

bool HumanPlayer::follow(const Situation& s, const Path& path, int spawnFrame, bool inTheOpen, Reached& out) {
  // The real controller, so that holding a direction repeats as it does in play.
  CtrlrKeyPad pad;
  FallingPiece& p = sandbox->piece;
  p.shape = s.shape;
  p.column = s.column;
  p.y = s.y;
  p.orientation = s.orientation;
  p.lockTimer = 0;
  p.pendingStep = 0;
  sandbox->stage.cells = s.field;
  Fake::setMicros(microsOfFrame(spawnFrame));
  Fake::setInputWord(0);
  pad.update();

  const int gap = pace.changeGapFrames();
  const int start = pace.reactionFrames() + path.wait;
  std::vector<uint32_t>& words = out.trial.words;
  words.clear();
  uint32_t word = 0;
  int lastChange = 0, turnsLeft = path.turns;
  bool moved = false;
  out.bumped = false;
  for (int k = 1; k <= MaxPathFrames; ++k) {
    const bool canChange = k - lastChange >= gap;
    uint32_t want = word;
    if (k > start && canChange) {
      const int need = path.column < p.column ? -1 : path.column > p.column ? 1 : 0;
      const uint32_t directionBit = need < 0 ? LeftBit : need > 0 ? RightBit : 0;
      if (turnsLeft > 0 && !(word & TurnBit)) {
        want = TurnBit;
        --turnsLeft;
      } else if (turnsLeft > 0) {
        want = 0;  // let go of turn to press it again
      } else if (!moved && directionBit) {
        // Hold the direction until the piece is over its place; a press that overshoots turns back.
        want = directionBit;
      } else {
        moved = true;
        want = path.drop ? DownBit : 0;
      }
    }
    if (want != word) {
      word = want;
      lastChange = k;
    }
    words.push_back(word);
    Fake::setMicros(microsOfFrame(spawnFrame + k));
    Fake::setInputWord(word);
    pad.update();
    const PieceResult result = p.update(pad, sandbox->stage, s.speed, sandbox->silent);
    if (result == PieceResult::ToppedOut) return false;
    // A step that met a block waits to be retried: the piece is held against it.
    if (inTheOpen && p.pendingStep != 0) {
      out.bumped = true;
      return false;
    }
    if (result == PieceResult::Locked) {
      if (inTheOpen && p.orientation != (s.orientation + path.turns) % 4) return false;
      // Letting go of down after the lock must wait as any change does: a press of down too
      // short to let go in time is not played.
      if (word && k - lastChange < gap) return false;
      out.trial.locked = true;
      out.trial.settled = sandbox->stage.cells;
      out.trial.cells.clear();
      for (int i = 0; i < FieldCells; ++i)
        if (s.field[i].kind == CellKind::Empty && out.trial.settled[i].kind != CellKind::Empty)
          out.trial.cells.push_back(i);
      // In the open, no cell of the place has a ledge of the field just above it: the piece came
      // down into the open, not in under an overhang.
      if (inTheOpen)
        for (int i : out.trial.cells)
          for (int k = 1, above = i - FieldColumns; k <= LedgeRows && above >= 0; ++k, above -= FieldColumns)
            if (s.field[above].kind != CellKind::Empty) return false;
      return true;
    }
  }
  return false;
}

Plan HumanPlayer::plan(Planner& planner, const Situation& now, int spawnFrame) {
  return pace.expert ? expertPlan(planner, now, spawnFrame) : personPlan(planner, now, spawnFrame);
}

Plan HumanPlayer::expertPlan(Planner& planner, const Situation& now, int spawnFrame) {
  const int64_t microsBefore = Platform::micros();
  const uint32_t wordBefore = Platform::inputWord();

  // Places reached by several sequences are kept once, with the quickest.
  std::map<std::vector<int>, Planner::Trial> byPlace;
  for (int wait : ExtraWaits) {
    if (wait > 0 && now.speed > WaitingSpeedLimit) break;
    for (int turns = 0; turns < 4; ++turns)
      for (int column = LeftmostColumn; column <= RightmostColumn; ++column)
        for (bool drop : {false, true}) {
          Reached r;
          if (!follow(now, Path{wait, turns, column, drop}, spawnFrame, false, r)) continue;
          auto it = byPlace.find(r.trial.cells);
          if (it != byPlace.end() && it->second.words.size() <= r.trial.words.size()) continue;
          byPlace[r.trial.cells] = std::move(r.trial);
        }
  }
  Fake::setMicros(microsBefore);
  Fake::setInputWord(wordBefore);

  std::vector<Planner::Trial> trials;
  trials.reserve(byPlace.size());
  for (auto& [cells, t] : byPlace) trials.push_back(std::move(t));
  std::vector<Plan> ranked = planner.rank(now, std::move(trials));
  if (ranked.empty()) return Plan{};
  const bool misjudged = std::uniform_real_distribution<double>(0.0, 1.0)(misjudge) < pace.misjudgeChance;
  return std::move(ranked[misjudged && ranked.size() > 1 ? 1 : 0]);
}

Plan HumanPlayer::personPlan(Planner& planner, const Situation& now, int spawnFrame) {
  const int64_t microsBefore = Platform::micros();
  const uint32_t wordBefore = Platform::inputWord();
  auto chance = [&] { return std::uniform_real_distribution<double>(0.0, 1.0)(person); };

  // How long this piece takes to see: longer for a shape new in the stage.
  int reactionMs = std::uniform_int_distribution<int>(
      pace.reactionMinMs, std::max(pace.reactionMinMs, pace.reactionMaxMs))(person);
  if (seen.insert(now.shape).second) reactionMs += pace.newShapeMs;
  const int wait = std::max(0, pace.frames(reactionMs) - pace.reactionFrames());

  // Turn, slide in the open, drop: the places a person reaches, each kept with its quickest path.
  std::map<std::vector<int>, std::pair<Path, Planner::Trial>> byPlace;
  for (int turns = 0; turns < 4; ++turns)
    for (int column = LeftmostColumn; column <= RightmostColumn; ++column) {
      // Only columns where the turned shape stands inside the walls.
      const int orientation = (now.orientation + turns) % 4;
      bool inside = true;
      for (int y = 0; y < now.shape->gridSize(); ++y)
        for (int x = 0; x < now.shape->gridSize(); ++x)
          if (now.shape->isFilled(orientation, x, y) && (column + x < 0 || column + x >= FieldColumns))
            inside = false;
      if (!inside) continue;
      Path path{wait, turns, column, true};
      Reached r;
      bool reached = false;
      for (int extra : PersonWaits) {
        if (extra > 0 && (now.speed > WaitingSpeedLimit || !r.bumped)) break;
        path.wait = wait + extra;
        if ((reached = follow(now, path, spawnFrame, true, r))) break;
      }
      if (!reached) continue;
      const std::vector<int> place = r.trial.cells;
      auto it = byPlace.find(place);
      if (it != byPlace.end() && it->second.second.words.size() <= r.trial.words.size()) continue;
      byPlace[place] = {path, std::move(r.trial)};
    }

  std::vector<Path> paths;
  std::vector<Planner::Trial> trials;
  for (auto& [cells, reached] : byPlace) {
    paths.push_back(reached.first);
    trials.push_back(std::move(reached.second));
  }
  const std::vector<Planner::Judged> judged = planner.judgeByEye(now, trials);
  Plan out;
  if (judged.empty()) {
    Fake::setMicros(microsBefore);
    Fake::setInputWord(wordBefore);
    return out;
  }

  // Now and then one of the few next-best, the closer-looking ones the likelier.
  std::size_t choice = 0;
  if (judged.size() > 1 && chance() < pace.misjudgeChance) {
    std::vector<double> weights;
    for (std::size_t i = 1; i < judged.size() && int(i) <= WrongChoices; ++i)
      weights.push_back(std::exp(-(judged[0].value - judged[i].value) / LooksCloseScore) + 1e-9);
    choice = 1 + std::discrete_distribution<std::size_t>(weights.begin(), weights.end())(person);
  }
  const Path path = paths[judged[choice].index];
  Planner::Trial chosen = trials[judged[choice].index];

  // A slip: a turn too many, or a slide let go of one column early.
  if (chance() < pace.slipAt(now.speed)) {
    Path slipped = path;
    if (path.column != now.column && chance() < 0.5)
      slipped.column += path.column > now.column ? -1 : 1;
    else
      slipped.turns += 1;
    Reached r;
    if (follow(now, slipped, spawnFrame, false, r)) chosen = std::move(r.trial);
  }
  Fake::setMicros(microsBefore);
  Fake::setInputWord(wordBefore);
  out.words = std::move(chosen.words);
  out.settled = chosen.settled;
  out.score = judged[choice].value;
  return out;
}

}  // namespace Ostrel::Autoplay
