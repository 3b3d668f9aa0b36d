// The outer state of a game: the start of a game, the phases with their entry actions, the
// camera's climb to the next stage and its descent after a game over, and the loss of lives.
#include <string>
#include <utility>

#include "input/controller.h"
#include "platform/platform.h"
#include "round/manager.h"

namespace Ostrel {

namespace {
constexpr int32_t StartLives = 3;
constexpr int JingleVolume = 255;
// The camera's climb: a thirtieth of the rest each frame, plus a little so it never crawls.
constexpr int32_t ClimbDivisor = 30;
constexpr int32_t ClimbPush = 90;
constexpr int FullMusicVolume = 255;

int32_t stageWorldY(int32_t index) {
  return FirstStageWorldY - ScreenHeight * index;
}

}  // namespace

std::string stageNameOf(const std::string& path) {
  const std::size_t separator = path.find_last_of("/\\");
  const std::size_t dot = path.find_last_of('.');
  if (separator == std::string::npos || dot == std::string::npos || dot < separator) return {};
  return path.substr(separator + 1, dot - separator - 1);
}

RoundReport Manager::startGame(const RoundStart& start) {
  commandLineStage = start.commandLineStage;
  typedStage = start.typedStage;
  musicOn = start.musicOn;
  const bool continueGame = start.continueGame;
  stageIndex = 0;
  lives = StartLives;
  piecesLanded = 0;
  score.points = 0;
  score.pending = 0;
  if (continueGame) loadProgress();
  score.digitCount = ScoreCounter::digitsOf(score.points);
  // Until the first attempt begins, the game to keep is the one just started or restored: leaving
  // during the opening must not write another game's snapshot over the progress.
  savedLives = lives;
  savedScore = score.points;
  savedPieces = piecesLanded;

  if (testStart() && !continueGame) {
    // A stage file that is also in the order list starts at its place there, so the scenery and
    // the gauge show its height.
    const std::string name = stageNameOf(typedStage.empty() ? commandLineStage : typedStage);
    if (!name.empty()) {
      for (std::size_t i = 0; i < stage.StageOrder.size(); ++i) {
        if (stage.StageOrder[i] == name) {
          stageIndex = int32_t(i);
          break;
        }
      }
    }
    LoadStage(stageIndex);
    stage.y = stageWorldY(stageIndex);
    setPhase(Phase::Playing);
  } else {
    setPhase(Phase::Opening);
  }

  scrollY = -ScreenHeight * stageIndex;
  scrollX = 0;
  scrollDir = -1;
  stage.x = StageWorldX;
  return takeReport();
}

void Manager::setPhase(Phase p) {
  phase = p;
  switch (p) {
    case Phase::Countdown:
      countdown.resetCountdown();
      break;
    case Phase::Playing:
      step = Step::WaitingForPiece;
      spawnedInStage = 0;
      fallSpeed = StartFallSpeed;
      pauseScreen.layoutPauseScreen(stage.PieceRatios);
      savedLives = lives;
      savedScore = score.points;
      savedPieces = piecesLanded;
      break;
    case Phase::Climbing:
      ++stageIndex;
      LoadStage(stageIndex);
      stage.y = stageWorldY(stageIndex);
      break;
    case Phase::Miss:
      report.cover = RoundReport::Cover::CloseShutter;
      break;
    case Phase::Opening:
      LoadStage(stageIndex);
      stage.y = stageWorldY(stageIndex);
      // It opens in the kind of its last closing.
      report.cover = RoundReport::Cover::Open;
      break;
    case Phase::GameOver:
      step = Step::PieceFalling;
      gameOverStep = GameOverStep::Descending;
      savedLives = 0;
      savedScore = 0;
      savedPieces = piecesLanded;
      break;
    default:
      break;
  }
}

RoundReport Manager::takeReport() {
  return std::exchange(report, RoundReport{});
}

RoundReport Manager::updateRound() {
  // At rest and open: what a round shown without a cover sees.
  static const Transition NoCover;
  return updateRound(NoCover);
}

RoundReport Manager::updateRound(const Transition& transition, bool away) {
  cover = &transition;
  playerAway = away;
  const bool transitionAtRest = transition.direction == Transition::AtRest;
  switch (phase) {
    case Phase::Countdown:
      if (!countdown.updateCountdown(sounds.count, sounds.countFinish)) setPhase(Phase::Playing);
      break;
    case Phase::Playing:
      updatePlay();
      break;
    case Phase::Climbing: {
      const int32_t target = -ScreenHeight * stageIndex;
      const int32_t remaining = target - scrollY;
      if (fadeMusic) Platform::setMusicVolume(-FullMusicVolume * remaining / ScreenHeight);
      if (scrollDir * target <= scrollDir * scrollY) {
        scrollY = target;
        setPhase(Phase::Playing);
        playStageMusic(false);
      } else {
        scrollY += (scrollDir * ClimbPush + remaining) / ClimbDivisor;
      }
      break;
    }
    case Phase::Miss:
      if (transitionAtRest) {
        if (!testStart()) --lives;
        setPhase(Phase::Opening);
      }
      break;
    case Phase::Opening:
      if (transitionAtRest) {
        setPhase(Phase::Countdown);
        Platform::stopSound(sounds.missJingle);
        playStageMusic(true);
      }
      // The jingle of a miss fades out as the screen opens.
      if (Platform::isSoundPlaying(sounds.missJingle) == 1) {
        Platform::setSoundVolume(sounds.missJingle, JingleVolume - transition.musicVolume());
      }
      break;
    case Phase::GameOver:
      switch (gameOverStep) {
        case GameOverStep::Descending:
          if (GameOverScrollY > scrollY) {
            scrollY += (GameOverScrollY - scrollY + ClimbPush) / ClimbDivisor;
          } else {
            scrollY = GameOverScrollY;
            gameOverStep = GameOverStep::Waiting;
          }
          break;
        case GameOverStep::Waiting:
          if (controller.decidePressed() || controller.pausePressed()) {
            report.cover = RoundReport::Cover::CloseFade;
            gameOverStep = GameOverStep::Fading;
          }
          break;
        case GameOverStep::Fading:
          if (transitionAtRest) {
            report.leave = RoundReport::Leave::ToTitle;
            Platform::stopSound(sounds.missJingle);
          }
          // The jingle fades out with the picture.
          if (Platform::isSoundPlaying(sounds.missJingle) == 1) {
            Platform::setSoundVolume(sounds.missJingle, transition.musicVolume());
          }
          break;
      }
      break;
    default:
      break;
  }
  cover = nullptr;
  // Turning away outside play (a count-down, a climb) leaves nothing to pause later.
  playerAway = false;
  return takeReport();
}

}  // namespace Ostrel
