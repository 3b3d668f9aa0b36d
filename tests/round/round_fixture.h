// A round object built in this folder (whose stage/ holds a one-stage order list), with the real
// controller driven through the recording double's input word.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>

#include "input/controller.h"
#include "manager_fixture.h"
#include "pieces/catalogue.h"
#include "pieces/piece_bag.h"
#include "platform/fake/fake_platform.h"
#include "round/manager.h"

namespace Ostrel::Testing {

namespace Fake = Platform::Fake;

// Bits of the input word for the buttons a falling piece listens to.
constexpr uint32_t DownBit = 0x1, LeftBit = 0x2, RightBit = 0x4, DecideBit = 0x10;

// Catalogue indices of the shapes the tests use.
constexpr int StickIndex = 0, LIndex = 1, TIndex = 6, DotIndex = 16;

struct Spot {
  int column, row;
};

class RoundTest : public testing::Test {
 protected:
  void SetUp() override {
    // The round folder of the tests holds the one-stage order list and the stage files.
    std::filesystem::current_path(OSTREL_TEST_DIR "/../round");
    Fake::reset();
    Fake::setSoundsLoad(true);
    BuildPieceCatalogue();
    controller = std::make_unique<CtrlrKeyPad>();
    sounds = std::make_unique<RoundSounds>();
    sounds->load();
    round = std::make_unique<Manager>(*controller, *sounds);
    fixture = std::make_unique<Manager::Fixture>(*round);
    // A first frame with nothing held, so the next press counts as a press.
    press(0);
    stage().x = StageWorldX;
    stage().y = FirstStageWorldY;
    fixture->setSpeedup(8, 1.3f);
    fixture->setFallSpeed(StartFallSpeed);
  }
  void TearDown() override {
    fixture.reset();
    round.reset();
    sounds.reset();
  }

  const RoundState& view() const { return round->view(); }
  Stage& stage() { return fixture->stage(); }
  FallingPiece& piece() { return fixture->piece(); }
  Climber& climber() { return fixture->climber(); }

  void place(int column, int row, CellKind kind = CellKind::Block, int appearance = 0) {
    stage().cells[row * FieldColumns + column] = Cell{kind, appearance};
  }
  CellKind kindAt(int column, int row) { return stage().cells[row * FieldColumns + column].kind; }

  // Every draw from the bag gives this shape.
  void onlyShape(int index) {
    PieceRatioTable ratios{};
    ratios[index] = 1;
    stage().setPieceRatios(ratios);
  }

  // The piece in play, placed by hand.
  void putPiece(int index, int column, float y, int orientation = 0) {
    piece().shape = PieceCatalogue[index];
    piece().column = column;
    piece().y = y;
    piece().orientation = orientation;
    piece().lockTimer = 0;
    piece().pendingStep = 0;
  }

  void press(uint32_t word) {
    Fake::setInputWord(word);
    controller->update();
  }
  // One frame of play for the piece with these buttons down.
  PieceResult frame(uint32_t word = 0) {
    press(word);
    return piece().update(*controller, stage(), view().fallSpeed, *sounds);
  }

  // How often a sound handle has been started.
  static int plays(int handle) {
    int n = 0;
    for (const auto& call : Fake::sounds()) n += call.op == Fake::SoundOp::Play && call.handle == handle;
    return n;
  }
  static int plays(const SoundList& list) {
    int n = 0;
    for (uint32_t i = 0; i < list.size(); ++i) n += plays(list.handle(i));
    return n;
  }

  std::unique_ptr<CtrlrKeyPad> controller;
  std::unique_ptr<RoundSounds> sounds;
  std::unique_ptr<Manager> round;
  std::unique_ptr<Manager::Fixture> fixture;
};

}  // namespace Ostrel::Testing
