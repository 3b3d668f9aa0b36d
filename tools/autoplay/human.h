// The human-paced player: it waits a reaction time after each spawn, changes its keys no faster
// than a person can, holds every key it presses, and now and then takes its second-best place.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace Ostrel::Autoplay {

struct HumanPace {
  bool on = false;
  int reactionMs = 300;              // from the spawn to the first key
  double keyChangesPerSecond = 6.0;  // the input word changes at most this often
  double misjudgeChance = 0.1;       // chance per piece of taking the second-best place
  int frames(int ms) const;          // ms in frames of play, rounded up
  int reactionFrames() const { return frames(reactionMs); }
  int changeGapFrames() const;  // the fewest frames between two changes of the input word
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
  // The misjudgements are drawn from a generator seeded with the game's seed.
  HumanPlayer(const HumanPace& pace, int seed);
  ~HumanPlayer();
  HumanPlayer(const HumanPlayer&) = delete;
  HumanPlayer& operator=(const HumanPlayer&) = delete;

  // The move for the piece that spawned in spawnFrame: the places a person's key sequences reach,
  // scored by the planner; words empty when every one tops out.
  Plan plan(Planner& planner, const Situation& now, int spawnFrame);

 private:
  struct Path;
  struct Reached;
  struct Sandbox;
  bool follow(const Situation& s, const Path& path, int spawnFrame, Reached& out);

  HumanPace pace;
  std::mt19937 misjudge;
  std::unique_ptr<Sandbox> sandbox;  // the piece is walked through each key sequence here
};

}  // namespace Ostrel::Autoplay
