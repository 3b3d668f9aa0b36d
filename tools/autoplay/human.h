// The human-paced players. Both wait a reaction time after each spawn, change their keys no faster
// than a person can and hold every key they press. The person (the default) sees only what a
// player sees when the piece lands, reaches a place only by turning, sliding in the open and
// dropping, and errs as people do; the expert searches the moves its hands can make and scores
// them with the planner's full look at the chains and the climber.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <set>
#include <vector>

namespace Ostrel::Autoplay {

struct HumanPace {
  bool on = false;
  bool expert = false;               // the expert's search and score instead of the person's
  int reactionMs = 300;              // the expert: from the spawn to the first key
  int reactionMinMs = 250;           // the person: each piece draws its reaction from min..max,
  int reactionMaxMs = 450;           //   uniformly
  int newShapeMs = 150;              // the person: added for a shape not yet seen in the stage
  double keyChangesPerSecond = 6.0;  // the input word changes at most this often
  double misjudgeChance = 0.1;       // per piece: the expert takes the second-best place, the
                                     //   person one of the few next-best, by how close they look
  double slipChance = 0.03;          // the person, per piece at the start speed: a turn too many
                                     //   or a move one column short; times the speed over 2
  int frames(int ms) const;          // ms in frames of play, rounded up
  // The shortest wait from a spawn to the first key.
  int reactionFrames() const { return frames(expert ? reactionMs : reactionMinMs); }
  int changeGapFrames() const;  // the fewest frames between two changes of the input word
  // The person's chance of a slip at this fall speed.
  double slipAt(float speed) const;
};

struct Situation;
struct Plan;
class Planner;

// Where a run of input words breaks the pace: the frame of each change of the word that comes
// sooner than the pace allows after the one before, or within the reaction time after a spawn.
// spawns are the frames in which pieces spawned (their words start in the next frame).
std::vector<int> paceBreaks(const HumanPace& pace, const std::vector<uint32_t>& words,
                            const std::vector<int>& spawns);

class HumanPlayer {
 public:
  // The misjudgements, reactions and slips are drawn from generators seeded with the game's seed.
  HumanPlayer(const HumanPace& pace, int seed);
  ~HumanPlayer();
  HumanPlayer(const HumanPlayer&) = delete;
  HumanPlayer& operator=(const HumanPlayer&) = delete;

  // The move for the piece that spawned in spawnFrame; words empty when every one tops out.
  Plan plan(Planner& planner, const Situation& now, int spawnFrame);
  // A new stage: every shape is new again to the person.
  void newStage() { seen.clear(); }

 private:
  struct Path;
  struct Reached;
  struct Sandbox;
  // Walks the piece through a key sequence with the real controller. `inTheOpen`: a slide that
  // meets a block fails (the person does not slip a piece in under an overhang).
  bool follow(const Situation& s, const Path& path, int spawnFrame, bool inTheOpen, Reached& out);
  Plan expertPlan(Planner& planner, const Situation& now, int spawnFrame);
  Plan personPlan(Planner& planner, const Situation& now, int spawnFrame);

  HumanPace pace;
  std::mt19937 misjudge;
  std::mt19937 person;               // the person's own draws, apart from the expert's
  std::set<const void*> seen;        // the shapes played in this stage
  std::unique_ptr<Sandbox> sandbox;  // the piece is walked through each key sequence here
};

}  // namespace Ostrel::Autoplay
