// The set-ups the round's tests make through Manager::Fixture, the one way a test changes a round
// other than by playing it.
#pragma once

#include <cstdint>

#include "round/manager.h"

namespace Ostrel {

// The set-ups the round's tests make: the parts arranged by hand, the round's own values set by
// name, and the steps of a frame run on their own.
class Manager::Fixture {
 public:
  explicit Fixture(Manager& round) : round(round) {}

  Stage& stage() { return round.stage; }
  FallingPiece& piece() { return round.piece; }
  Climber& climber() { return round.climber; }
  ScoreCounter& score() { return round.score; }
  TokenPool& tokens() { return round.tokens; }
  DebrisPool& debris() { return round.debris; }
  Banner& banner() { return round.banner; }
  Countdown& countdown() { return round.countdown; }
  PauseScreen& pause() { return round.pauseScreen; }

  void setLives(int32_t n) { round.lives = n; }
  void setStageIndex(int32_t index) { round.stageIndex = index; }
  void setPiecesLanded(int32_t n) { round.piecesLanded = n; }
  void setScrollY(int32_t y) { round.scrollY = y; }
  void setFallSpeed(float speed) { round.fallSpeed = speed; }
  void setSpeedup(int32_t every, float ratio) {
    round.speedupEvery = every;
    round.speedupRatio = ratio;
  }
  void setChain(int32_t chain) { round.chain = chain; }
  void setSpawnedInStage(int32_t n) { round.spawnedInStage = n; }
  void setStep(Step step) { round.step = step; }
  void setBonusStep(BonusStep step) { round.bonusStep = step; }
  void setSaved(int32_t lives, int32_t points, int32_t pieces) {
    round.savedLives = lives;
    round.savedScore = points;
    round.savedPieces = pieces;
  }
  void setFadeMusic(bool fade) { round.fadeMusic = fade; }
  // What startGame would take, without starting: the test start's stage and the music switch.
  void setStart(const RoundStart& start) {
    round.commandLineStage = start.commandLineStage;
    round.typedStage = start.typedStage;
    round.musicOn = start.musicOn;
  }
  // A phase entered as the game enters it, with its entry action.
  void setPhase(Phase phase) { round.setPhase(phase); }
  // Only the phase's number, as a picture of that phase needs it: no entry action runs.
  void showPhase(Phase phase) { round.phase = phase; }

  void loadStage(int stageNumber) { round.LoadStage(stageNumber); }
  void spawnPiece() { round.spawnPiece(); }
  void updatePlay() { round.updatePlay(); }
  bool findFullRows() { return round.findFullRows(); }
  void updateRowQueue() { round.updateRowQueue(); }
  void updateTokens() { round.updateTokens(); }
  void makeToken(float x, float y, int32_t level) { round.makeToken(x, y, level); }
  void playStageMusic(bool search) { round.playStageMusic(search); }
  void loadProgress() { round.loadProgress(); }
  RoundReport takeReport() { return round.takeReport(); }

 private:
  Manager& round;
};

}  // namespace Ostrel
