// The frame every driver of a game runs.
#include "round/round_frame.h"

#include "input/controller.h"

namespace Ostrel {

RoundFrame playRoundFrame(Manager& round, CtrlrBase& controller, const Transition& cover,
                          bool (*playerAway)()) {
  controller.update();
  const bool away = playerAway && playerAway();
  RoundFrame frame;
  frame.report = round.updateRound(cover, away);
  frame.sceneryView = sceneryViewOf(round.view().scrollY);
  frame.sceneryMoves = !round.view().pauseScreen.paused;
  return frame;
}

}  // namespace Ostrel
