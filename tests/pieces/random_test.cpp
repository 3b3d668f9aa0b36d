// The effects' generator with its worked values and ranges, and the weighted bag of shapes.
#include "core/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <vector>

#include "pieces/piece_bag.h"

using namespace Ostrel;

namespace {

TEST(EffectRandom, StartsFromStateOne) {
  resetRandom();
  EXPECT_EQ(randomRaw(), 1732);
  EXPECT_EQ(randomSnapshot().state, 113527590u);
  // The state now reads as a negative number: the division truncates toward zero (-24460).
  EXPECT_EQ(randomRaw(), 8308);
  EXPECT_EQ(randomSnapshot().state, 2691931751u);
}

// From the start state the raw values run 1732, 8308, 31229, 25487, 4906, 24394.
TEST(EffectRandom, FormsScaleTheRawValue) {
  resetRandom();
  EXPECT_EQ(randomBelow(1366), 72);                          // 1732 / 32768 x 1366 = 72.2
  EXPECT_EQ(randomBetween(455, 910), 570);                   // 455 + 8308 / 32768 x 456
  EXPECT_FLOAT_EQ(randomRealBetween(-0.5f, 0.5f), 0.4531f);  // (-5000 + 10001 x 31229 / 32768) / 10000
  EXPECT_EQ(randomBelow(14), 10);
  EXPECT_FLOAT_EQ(randomRealBetween(0.1f, 1.0f), 0.2347f);
  EXPECT_EQ(randomBetween(3000, 8000), 6722);
}

TEST(EffectRandom, FormsStayInTheirRanges) {
  resetRandom();
  constexpr int Draws = 200000;
  int belowMin = 99, belowMax = -99, betweenMin = 9999, betweenMax = -9999;
  float realMin = 9, realMax = -9;
  bool offStep = false;
  for (int i = 0; i < Draws; ++i) {
    const int below = randomBelow(8);
    belowMin = std::min(belowMin, below);
    belowMax = std::max(belowMax, below);
    const int between = randomBetween(455, 910);
    betweenMin = std::min(betweenMin, between);
    betweenMax = std::max(betweenMax, between);
    const float real = randomRealBetween(-0.5f, 0.5f);
    realMin = std::min(realMin, real);
    realMax = std::max(realMax, real);
    const double steps = double(real) * 10000;
    offStep = offStep || std::fabs(steps - std::round(steps)) > 1e-3;
  }
  EXPECT_EQ(belowMin, 0);
  EXPECT_EQ(belowMax, 7);
  EXPECT_EQ(betweenMin, 455);
  EXPECT_EQ(betweenMax, 910);
  EXPECT_FLOAT_EQ(realMin, -0.5f);
  EXPECT_FLOAT_EQ(realMax, 0.5f);
  EXPECT_FALSE(offStep) << "a value off the 0.0001 steps";
}

// Bounds that no float holds exactly (0.7f lies just under 0.7) still count whole ten-thousandths,
// so the results start at lo and end at hi, not one step outside.
TEST(EffectRandom, RealFormKeepsInexactBounds) {
  struct Case {
    float lo, hi, first;  // first: from raw 1732, the start state's first value
  } const cases[] = {
      {0.7f, 0.9f, 0.7105f},     // 7000 + 2001 x 1732 / 32768
      {0.15f, 0.45f, 0.1658f},   // 1500 + 3001 x 1732 / 32768
      {-0.7f, -0.3f, -0.6789f},  // -7000 + 4001 x 1732 / 32768
  };
  for (const Case& c : cases) {
    resetRandom();
    float low = randomRealBetween(c.lo, c.hi);
    EXPECT_FLOAT_EQ(low, c.first) << c.lo << ".." << c.hi;
    float high = low;
    for (int i = 0; i < 200000; ++i) {
      const float real = randomRealBetween(c.lo, c.hi);
      low = std::min(low, real);
      high = std::max(high, real);
    }
    EXPECT_FLOAT_EQ(low, c.lo) << c.lo << ".." << c.hi;
    EXPECT_FLOAT_EQ(high, c.hi) << c.lo << ".." << c.hi;
  }
}

TEST(PieceBag, HoldsEachIndexAsOftenAsItsRatio) {
  PieceRatioTable stickAndX{};
  stickAndX[0] = 8;
  stickAndX[29] = 1;
  PieceRatioTable noneAbove0{};
  noneAbove0[6] = -2;
  struct Case {
    PieceRatioTable ratios;
    std::vector<int> bag;
  } const cases[] = {
      {DefaultPieceRatios, {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 6, 6, 8, 9}},
      {stickAndX, {0, 0, 0, 0, 0, 0, 0, 0, 29}},
      {noneAbove0, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(makePieceBag(c.ratios), c.bag);
}

TEST(PieceBag, DrawsByWeight) {
  PieceRatioTable ratios{};
  ratios[0] = 8;
  ratios[29] = 1;
  const std::vector<int> bag = makePieceBag(ratios);
  std::srand(12345);
  std::map<int, int> counts;
  constexpr int Draws = 9000;
  for (int i = 0; i < Draws; ++i) ++counts[drawFromBag(bag)];
  ASSERT_EQ(counts.size(), 2u);
  EXPECT_NEAR(counts[0], 8000, 250);
  EXPECT_EQ(counts[0] + counts[29], Draws);
}

TEST(PieceBag, OneEntryAlwaysComesAndNoneIsRefused) {
  PieceRatioTable ratios{};
  ratios[17] = 1;
  const std::vector<int> bag = makePieceBag(ratios);
  std::srand(1);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(drawFromBag(bag), 17);
  EXPECT_THROW(drawFromBag({}), std::logic_error);
}

}  // namespace
