// The whole game from a normal start played by the automatic player: the program's own scenes on
// the recording platform with a scripted run's clock, NEW GAME, every stage with the game's lives,
// the final bonus, the ending and its credits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "autoplay.h"

namespace Ostrel::Autoplay {

struct WholeGame {
  int seed = 0;
  bool won = false;   // the credits ended on the title
  int lastFrame = 0;  // the frame in which the game ended (won, over, or given up)
  int stage = 0;      // the stage reached, from 1
  int livesLost = 0;  // misses, each a life
  int score = 0;
  std::vector<uint32_t> words;  // the input word of each frame
};

// Plays one whole game; the working folder must be the game folder. Gives up after maxFrames.
WholeGame playWholeGame(int seed, const Options& options, int maxFrames);

// A scripted run of a won game for a normal start.
std::string wholeGameScript(const WholeGame& game);

}  // namespace Ostrel::Autoplay
