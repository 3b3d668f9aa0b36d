// The final bonus after the last stage: points for having used few pieces, paid out as tokens
// that rise from below the screen into the score, then the fade to the ending.
#include <algorithm>

#include "core/random.h"
#include "round/manager.h"

namespace Ostrel {

namespace {
constexpr int32_t BonusPool = 200000000;  // divided by the pieces landed in the whole game
// Bonus tokens rise from this screen band, just below the bottom edge.
constexpr int32_t BonusLeftX = 455, BonusRightX = 910;
constexpr float BonusStartY = 780.0f;
// While much is left, the levels drawn from grow with it, so big tokens pay most of a large bonus.
constexpr int32_t PointsPerLevelChoice = 10000;
constexpr int32_t MinLevelChoices = 8;
}  // namespace

void Manager::updateFinalBonus() {
  switch (bonusStep) {
    case BonusStep::Starting:
      if (banner.counter < Banner::IdleCounter) {
        bonusStep = BonusStep::Paying;
        bonusLeft = piecesLanded != 0 ? BonusPool / piecesLanded : 0;
      }
      break;
    case BonusStep::Paying: {
      // A full pool would drop the token and its points, so wait for a free slot instead.
      if (activeTokens() == PoolSize) break;
      const int32_t x = randomBetween(BonusLeftX, BonusRightX);
      const int32_t n = std::max(MinLevelChoices, bonusLeft / PointsPerLevelChoice);
      int32_t level = randomBelow(n);
      while (level >= 0 && bonusLeft < tokenPoints(level)) --level;
      if (level < 0) {
        // Less than the smallest token is left: it is dropped, and the game counts as finished.
        ++stageIndex;
        bonusStep = BonusStep::Waiting;
        savedLives = lives;
        savedScore = score.points;
        savedPieces = piecesLanded;
      } else {
        makeToken(float(x), BonusStartY, level);
        bonusLeft -= tokenPoints(level);
      }
      break;
    }
    case BonusStep::Waiting:
      if (activeTokens() == 0 && score.idle()) {
        report.cover = RoundReport::Cover::CloseFade;
        bonusStep = BonusStep::Fading;
      }
      break;
    case BonusStep::Fading:
      if (cover && cover->direction == Transition::AtRest) report.leave = RoundReport::Leave::ToEnding;
      break;
  }
}

}  // namespace Ostrel
