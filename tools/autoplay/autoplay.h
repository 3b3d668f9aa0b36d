// The automatic player: plays a stage file's test start with the game's own round code on the
// recording platform, frame by frame as a scripted run of the real program would, and keeps the
// input word of every frame so that a won game can be replayed by the real program.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "human.h"

namespace Ostrel::Autoplay {

// Bits of the input word the player uses.
constexpr uint32_t DownBit = 0x1;
constexpr uint32_t LeftBit = 0x2;
constexpr uint32_t RightBit = 0x4;
constexpr uint32_t TurnBit = 0x10;

struct Options {
  int maxFrames = 30000;  // a game still running after this many frames counts as lost
  int lookahead = 1;      // 1: the piece in play only; 2: also the next piece
  int wideSearch = 6;     // placements of the first piece looked at with the next piece
  bool verbose = false;   // a line per piece on standard error
  HumanPace human;        // on: play at a person's pace instead of frame-perfectly
};

enum class Outcome { Cleared, ToppedOut, OutOfTime };
enum class Condition { None, Targets, Climber };

struct GameResult {
  std::string stagePath;
  int seed = 0;
  Outcome outcome = Outcome::OutOfTime;
  Condition condition = Condition::None;
  int pieces = 0;               // pieces landed
  int frame = 0;                // the frame in which the stage counted as cleared (or the game ended)
  float fallSpeed = 0;          // the fall speed when the game ended
  int mismatches = 0;           // pieces that did not lock where their plan said: 0 unless the rules moved
  std::vector<uint32_t> words;  // the input word of each frame, index = frame number
  std::vector<int> spawns;      // the frames in which pieces spawned
  std::string roundDump;        // the round's dump fields in the last frame
};

// The recording platform as a scripted run with this seed finds it at start-up, loading no sound.
void startRecordingPlatform(int seed);

// Plays one game of the stage with the piece generator seeded as a scripted run with this seed
// seeds it. The working folder must be the game folder (the stage order list is read from it);
// stagePath must be absolute.
GameResult playStage(const std::string& stagePath, int seed, const Options& options);

const char* conditionName(Condition c);
const char* outcomeName(Outcome o);

// A scripted run that replays a won game in the real program: its seed, the input word of every
// frame where it changes, a dump of the cleared state into dumpPath, and the end of the run.
std::string winningScript(const GameResult& game, const std::string& dumpPath);

}  // namespace Ostrel::Autoplay
