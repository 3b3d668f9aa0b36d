// What erasing sends flying: debris particles (decoration only), score tokens (which carry the
// points to the score) and the loose blocks that fall after an erase.
#pragma once

#include <cstdint>

#include "round/pool.h"

namespace Ostrel {

class ScoreCounter;
class SoundList;
class Stage;

// A piece of a block or the thrown-off climber; screen pixels, it does not follow the camera.
struct Debris {
  bool active = false;
  float x = 0, y = 0;  // top-left corner of its image
  float vx = 0, vy = 0;
  float ay = 0;    // gravity, added to vy every frame
  int sprite = 0;  // its picture's number in the sprite sheet
};

// One erased block's points on their way to the score; screen pixels of its centre.
struct Token {
  // One frame of flight; true when it reaches the score, which takes its points then.
  bool updateToken(ScoreCounter& score);

  bool active = false;
  float x = 0, y = 0;
  float vx = 0, vy = 0;
  float ax = 0, ay = 0;  // the pull back towards the score
  int32_t level = 0;     // value level: the token is worth tokenPoints(level)
};

// A block loosened after an erase, falling until it lands on something.
struct FallingBlock {
  // One frame of its fall, held back by a block of the pool below it in its column; true when it
  // lands, and is then written into the stage's field.
  bool updateFallingBlock(const Pool<FallingBlock>& pool, Stage& stage);

  bool active = false;
  int32_t column = 0;
  float y = 0;      // field pixels of its top edge
  float speed = 0;  // pixels per frame; each frame of free fall adds one
  int32_t appearance = 0;
};

using DebrisPool = Pool<Debris>;
using TokenPool = Pool<Token>;
using FallingBlockPool = Pool<FallingBlock>;

// Takes every ordinary block out of the field into the pool, as loose blocks at rest in their
// cells.
void loosenBlocks(Stage& stage, FallingBlockPool& fallingBlocks);
// One frame of every loose block, in pool order; each landing sounds `land`.
void updateLooseBlocks(FallingBlockPool& fallingBlocks, Stage& stage, const SoundList& land);
// Where the erase chains take the field at once: the full rows go, the loose blocks fall and land,
// and so on until no row is full; without animation, points or sounds. Returns the rows erased.
int32_t settleChains(Stage& stage, FallingBlockPool& fallingBlocks);

// Worth of a token: 10 doubled per level, up to level 7.
int32_t tokenPoints(int32_t level);

// The score, counted up from its pending points a tenth of the rest per frame, swelling while it
// counts. Screen pixels of the number's centre.
class ScoreCounter {
 public:
  void update();
  // No points waiting and the last swell has run out.
  bool idle() const { return bumpCounter <= -1; }
  // Number of decimal digits of the points, 1 for 0.
  static int32_t digitsOf(int32_t value);

  static constexpr int32_t Idle = -1;
  // One swell and shrink: about 47 frames of BumpStep.
  static constexpr int32_t BumpLength = 700;
  int32_t digitCount = 0;
  int32_t bumpCounter = Idle;
  int32_t x = 1097;
  int32_t y = 48;
  int32_t points = 0;
  int32_t pending = 0;
};

}  // namespace Ostrel
