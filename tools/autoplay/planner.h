// Choosing a move for the piece in play: every place the piece can reach is found with the game's
// own piece, field, erase-chain and climber code on a field of the planner's own, fed input words
// through a controller of its own, and the resulting fields are scored.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "autoplay.h"
#include "input/controller.h"
#include "round/manager.h"

namespace Ostrel::Autoplay {

using Field = std::array<Cell, FieldCells>;

// The parts of the round a move depends on, taken when a piece has just spawned.
struct Situation {
  Field field{};
  int targetsLeft = 0;
  // The piece in play.
  int column = 0;
  float y = 0;
  int orientation = 0;
  const Info::Align* shape = nullptr;
  int next = NoPiece;
  // The climber and what its out-of-the-top test compares with.
  float climberX = 0, climberY = 0, climberVx = 0, climberVy = 0;
  bool climberActive = false;
  int32_t scrollY = 0;
  int stageY = 0;
  // The fall speed now and the rule that raises it at the next spawn.
  float speed = 0;
  int32_t spawnedInStage = 0;
  int32_t speedupEvery = 1;
  float speedupRatio = 1;
};

// What one plan does: the words to feed from the frame after the spawn, and the field once the
// piece has locked (before any row is erased).
struct Plan {
  std::vector<uint32_t> words;
  Field settled{};
  double score = 0;
};

// The sandbox's controller: the buttons of the words the search feeds it. A plan never holds a
// step or a turn for two frames running, so a press is all the real controller's auto-repeat ever
// sees, and this answers as it would.
class PlanController final : public CtrlrBase {
 public:
  void feed(uint32_t word) {
    previous = current;
    current = word;
  }
  void update() override {}
  bool decidePressed() override { return pressed(DecideBits); }
  bool leftHeld() override { return current & LeftBit; }
  bool rightHeld() override { return current & RightBit; }
  bool downHeld() override { return current & DownBit; }
  bool upPressed() override { return false; }
  bool downPressed() override { return pressed(DownBit); }
  bool leftRepeated() override { return pressed(LeftBit); }
  bool rightRepeated() override { return pressed(RightBit); }
  bool pausePressed() override { return false; }

 private:
  // The four decide buttons and the Up arrow's bit.
  static constexpr uint32_t DecideBits = 0x10 | 0x20 | 0x40 | 0x80 | 0x80000000u;
  bool pressed(uint32_t bits) const { return (current & bits) && !(previous & bits); }
  uint32_t current = 0, previous = 0;
};

class Planner {
 public:
  explicit Planner(const Options& options);
  Planner(const Planner&) = delete;
  Planner& operator=(const Planner&) = delete;

  // One way to move the piece: its words and where it locks.
  struct Trial {
    std::vector<uint32_t> words;
    bool locked = false;
    Field settled{};
    std::vector<int> cells;  // field indices the piece filled, sorted
  };

  static Situation take(const Manager& round);
  // The best plan for the piece in play; words empty when every move tops out.
  Plan plan(const Situation& now);
  // Places found by another search (the human-paced one), scored as plan() scores its own, best
  // first.
  std::vector<Plan> rank(const Situation& now, std::vector<Trial> trials);

  // A place as a person judges it: its index among the trials given and how good it looks.
  struct Judged {
    std::size_t index = 0;
    double value = 0;
  };
  // The places as a person weighs them, best first: each by what shows when the piece lands (the
  // rows it completes erased and the blocks above them fallen once, but no later link of a chain;
  // the climber's way up from where it stands now), and the few best also by the best straight
  // drop of the next piece after them.
  std::vector<Judged> judgeByEye(const Situation& now, const std::vector<Trial>& trials) const;

 private:
  // Everything after a placement: the field once every chain has run, and how the climber fares.
  struct Outcome {
    Field field{};
    int targetsLeft = 0;
    int rowsErased = 0;
    bool climberOut = false;
    int climberOutFrame = 0;
    float climberX = 0, climberY = 0, climberVx = 0, climberVy = 0;
    bool climberActive = false;
  };

  struct Candidate {
    Trial trial;
    Outcome outcome;
    double score = 0;
  };

  std::vector<Candidate> candidates(const Situation& s, bool wide);
  void explore(const Situation& s, bool wide, std::map<std::vector<int>, Candidate>& byPlace);
  Outcome settle(const Situation& s, const Field& settled);
  // The person's view of a place: settle() without the chains' later links and the climber's path.
  static Outcome glance(const Situation& s, const Trial& trial);
  double score(const Situation& start, const Trial& trial, const Outcome& o) const;

  Options options;
  // The piece is moved, the chains run and the climber followed here, silently.
  Stage stage;
  FallingPiece piece;
  FallingBlockPool looseBlocks;
  Climber climber;
  RoundSounds silent;
  PlanController pad;
};

}  // namespace Ostrel::Autoplay
