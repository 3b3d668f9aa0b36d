// The start-up and the frame every driver of a game runs.
#include "round/round_frame.h"

#include "core/random.h"
#include "input/button.h"
#include "input/controller.h"
#include "pieces/catalogue.h"
#include "pieces/piece_bag.h"
#include "platform/platform.h"

namespace Ostrel {

void startRules() {
  seedPieces(unsigned(Platform::calendarSeconds()));
  resetRandom();
  BuildPieceCatalogue();
}

void endRules() {
  FreePieceCatalogue();
}

std::unique_ptr<CtrlrKeyPad> makeGameController() {
  RepeatDelayMs = GameRepeatDelayMs;
  RepeatPeriodMs = GameRepeatPeriodMs;
  return std::make_unique<CtrlrKeyPad>();
}

RoundFrame playRoundFrame(Manager& round, CtrlrBase& controller, const Transition& cover,
                          bool (*playerAway)()) {
  controller.update();
  // A driver that cannot tell passes no function, and the player then counts as present.
  const bool away = playerAway && playerAway();
  RoundFrame frame;
  frame.report = round.updateRound(cover, away);
  // This is read after the update so the scenery follows this frame's scroll; a scrollY of 1000
  // gives a view of 250, and integer division truncates negative scrolls toward zero.
  frame.sceneryView = sceneryViewOf(round.view().scrollY);
  // This is also read after the update, so a pause that begins this frame already holds the
  // scenery still.
  frame.sceneryMoves = !round.view().pauseScreen.paused;
  return frame;
}

}  // namespace Ostrel
