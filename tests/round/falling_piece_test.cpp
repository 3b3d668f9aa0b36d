// The falling piece: spawn position and speed-ups, the fall with and without down held, rest and
// lock with the land sound, held steps, and the turn with its one wall kick.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "round_fixture.h"

using namespace Ostrel;
using namespace Ostrel::Testing;

namespace {

using FallingPieceTest = RoundTest;

TEST_F(FallingPieceTest, SpawnPlacesTheShapeJustAboveTheGrid) {
  struct Case {
    const char* what;
    int shape, column;
    float y;
  };
  const Case cases[] = {
      {"stick", StickIndex, 5, -96},
      {"dot", DotIndex, 6, -24},
      {"T", TIndex, 5, -48},
      {"L", LIndex, 5, -72},
  };
  for (const Case& c : cases) {
    onlyShape(c.shape);
    piece().next = NoPiece;
    piece().orientation = 3;
    piece().pendingStep = 1;
    fixture->spawnPiece();
    EXPECT_EQ(piece().shape, PieceCatalogue[c.shape]) << c.what;
    EXPECT_EQ(piece().column, c.column) << c.what;
    EXPECT_EQ(piece().y, c.y) << c.what;
    EXPECT_EQ(piece().orientation, 0) << c.what;
    EXPECT_EQ(piece().pendingStep, 0) << c.what;
    EXPECT_EQ(piece().next, c.shape) << c.what;
  }
}

TEST_F(FallingPieceTest, FirstSpawnOfAStagePlaysTheShapeShownAsNext) {
  fixture->loadStage(0);  // the order list's stage deals sticks only
  ASSERT_EQ(piece().shape, PieceCatalogue[StickIndex]);
  piece().next = DotIndex;  // as if the load had drawn the dot second
  fixture->spawnPiece();
  EXPECT_EQ(piece().shape, PieceCatalogue[DotIndex]);
  EXPECT_EQ(piece().next, StickIndex);
}

TEST_F(FallingPieceTest, SpeedRisesEveryEighthSpawnUpToTheCap) {
  onlyShape(DotIndex);
  struct Rise {
    int spawn;
    float speed;
    bool banner;
  };
  std::vector<Rise> rises;
  float expected = StartFallSpeed;
  for (int spawn = 1; spawn <= 100; ++spawn) {
    fixture->banner().counter = Banner::IdleCounter;
    const float before = view().fallSpeed;
    fixture->spawnPiece();
    if (view().fallSpeed != before)
      rises.push_back({spawn, view().fallSpeed, !fixture->banner().idle()});
    else
      EXPECT_TRUE(fixture->banner().idle()) << "spawn " << spawn;
  }
  EXPECT_EQ(view().spawnedInStage, 100);
  ASSERT_EQ(rises.size(), 10u);
  for (int k = 0; k < 10; ++k) {
    const Rise& r = rises[k];
    EXPECT_EQ(r.spawn, 9 + 8 * k);
    if (k < 9) {
      expected *= 1.3f;
      EXPECT_FLOAT_EQ(r.speed, expected) << "rise " << k + 1;
      EXPECT_TRUE(r.banner) << "rise " << k + 1;
    } else {
      EXPECT_EQ(r.speed, MaxFallSpeed);
      EXPECT_FALSE(r.banner);
    }
  }
  EXPECT_NEAR(rises[8].speed, 21.2f, 0.01f);
  EXPECT_EQ(fixture->banner().kind, BannerKind::Speedup);
}

TEST_F(FallingPieceTest, OnlyAProductAboveTheCapIsCappedWithoutABanner) {
  onlyShape(DotIndex);
  struct Case {
    float ratio, speed;
    bool banner;
  };
  const Case cases[] = {{11.5f, 23.0f, true}, {11.6f, MaxFallSpeed, false}};
  for (const Case& c : cases) {
    fixture->setSpeedup(1, c.ratio);
    fixture->setSpawnedInStage(1);
    fixture->banner().counter = Banner::IdleCounter;
    fixture->setFallSpeed(StartFallSpeed);
    fixture->spawnPiece();
    EXPECT_EQ(view().fallSpeed, c.speed) << "ratio " << c.ratio;
    EXPECT_EQ(!fixture->banner().idle(), c.banner) << "ratio " << c.ratio;
  }
}

TEST_F(FallingPieceTest, DownHeldFallsAtLeastThirteenPixels) {
  struct Case {
    float speed;
    uint32_t input;
    float fall;
  };
  const Case cases[] = {
      {2.0f, DownBit, 13}, {2.0f, 0, 2}, {12.5f, DownBit, 13}, {15.0f, DownBit, 15}, {15.0f, 0, 15},
  };
  for (const Case& c : cases) {
    fixture->setFallSpeed(c.speed);
    putPiece(DotIndex, 5, 100);
    EXPECT_EQ(frame(c.input), PieceResult::Falling);
    EXPECT_FLOAT_EQ(piece().y, 100 + c.fall) << "speed " << c.speed << ", input " << c.input;
  }
}

TEST_F(FallingPieceTest, LocksInTheFifteenthFrameOfRestWithOneLandSound) {
  putPiece(DotIndex, 5, 646);  // reaches the floor in its first frame
  for (int f = 1; f <= 14; ++f) {
    ASSERT_EQ(frame(), PieceResult::Falling) << "frame " << f;
    EXPECT_EQ(piece().y, 648);
    EXPECT_EQ(plays(sounds->land), 1) << "frame " << f;
  }
  EXPECT_EQ(kindAt(5, 27), CellKind::Empty);
  EXPECT_EQ(frame(), PieceResult::Locked);
  EXPECT_EQ(kindAt(5, 27), CellKind::Block);
  EXPECT_EQ(piece().lockTimer, 0);
  EXPECT_EQ(plays(sounds->land), 1);
}

TEST_F(FallingPieceTest, SteppingOffALedgeRestartsTheRest) {
  place(5, 20);
  putPiece(DotIndex, 5, 455);  // rests on the block at (5, 20) after its first fall
  for (int f = 0; f < 10; ++f) ASSERT_EQ(frame(), PieceResult::Falling);
  EXPECT_EQ(piece().lockTimer, 150);
  frame(RightBit);  // steps off the ledge after this frame's rest
  EXPECT_EQ(piece().column, 6);
  frame();
  EXPECT_EQ(piece().lockTimer, 0);
  EXPECT_EQ(plays(sounds->land), 1);
  // Down to the floor: the new rest sounds again.
  for (int f = 0; f < 200 && piece().lockTimer == 0; ++f) frame();
  EXPECT_EQ(piece().lockTimer, LockTimerStep);
  EXPECT_EQ(plays(sounds->land), 2);
}

TEST_F(FallingPieceTest, LockingWithACellAboveTheGridTopsOut) {
  place(4, 3);
  putPiece(StickIndex, 3, -24);  // rows -1..2 in column 4, resting on (4, 3)
  PieceResult result = PieceResult::Falling;
  int frames = 0;
  while (result == PieceResult::Falling && frames < 20) {
    result = frame();
    ++frames;
  }
  EXPECT_EQ(result, PieceResult::ToppedOut);
  EXPECT_EQ(frames, 15);
  for (int row = 0; row <= 2; ++row) EXPECT_EQ(kindAt(4, row), CellKind::Block) << row;
}

TEST_F(FallingPieceTest, HeldStepWaitsAtAWallAndIsDroppedOnRelease) {
  putPiece(DotIndex, 0, 100);
  frame(LeftBit);
  EXPECT_EQ(piece().column, 0);
  EXPECT_EQ(piece().pendingStep, -1);
  frame(LeftBit);
  EXPECT_EQ(piece().pendingStep, -1);
  frame();
  EXPECT_EQ(piece().pendingStep, 0);

  putPiece(DotIndex, 11, 100);
  frame(RightBit);
  EXPECT_EQ(piece().pendingStep, 1);
  frame(LeftBit);  // right released, left pressed: the piece steps left at once
  EXPECT_EQ(piece().column, 10);
  EXPECT_EQ(piece().pendingStep, 0);
}

TEST_F(FallingPieceTest, HeldStepSlipsIntoAGapWhenLevelWithIt) {
  for (int row = 4; row <= 9; ++row) place(4, row);  // a wall left of the dot, open from row 10
  putPiece(DotIndex, 5, 200);
  // The step succeeds once the dot's top edge is no more than 4 pixels into row 9: y >= 236.
  for (int f = 1; f <= 18; ++f) {
    frame(LeftBit);
    const int expected = piece().y >= 236 ? 4 : 5;
    ASSERT_EQ(piece().column, expected) << "frame " << f << ", y " << piece().y;
  }
  EXPECT_EQ(piece().column, 4);
  EXPECT_EQ(piece().pendingStep, 0);
}

TEST_F(FallingPieceTest, TurnKicksOnceOffAWall) {
  struct Case {
    const char* what;
    int shape, column, orientation;
    std::vector<Spot> blocks;
    int columnAfter, orientationAfter;
    bool sound;
  };
  // The piece stands at y 240 and falls 4 pixels in the two frames up to the turn, so a shape
  // row gy covers field rows 10 + gy and 11 + gy.
  const Case cases[] = {
      {"T in the open", TIndex, 5, 0, {}, 5, 1, true},
      {"T from 3 back to 0", TIndex, 5, 3, {}, 5, 0, true},
      {"stick off the right wall", StickIndex, 9, 0, {}, 8, 1, true},
      {"stick with the kick position blocked", StickIndex, 9, 0, {{8, 11}}, 9, 0, false},
      {"L off the left wall", LIndex, -1, 0, {}, 0, 1, true},
      {"L with the kick position blocked", LIndex, -1, 0, {{2, 11}}, -1, 0, false},
      {"stick wedged between blocks", StickIndex, 4, 0, {{4, 12}, {7, 11}}, 4, 0, false},
  };
  for (const Case& c : cases) {
    stage().cells = {};
    for (const Spot& b : c.blocks) place(b.column, b.row);
    putPiece(c.shape, c.column, 240, c.orientation);
    Fake::clearSounds();
    frame(0);
    frame(DecideBit);
    EXPECT_EQ(piece().column, c.columnAfter) << c.what;
    EXPECT_EQ(piece().orientation, c.orientationAfter) << c.what;
    EXPECT_EQ(plays(sounds->turn), c.sound ? 1 : 0) << c.what;
  }
}

}  // namespace
