// One frame of a game as every driver runs it (the play scene, the automatic player): the
// controller read, the round's update through the screen cover, and where the scenery behind
// the field must look.
#pragma once

#include <cstdint>
#include <memory>

#include "core/transition.h"
#include "round/manager.h"

namespace Ostrel {

class CtrlrBase;
class CtrlrKeyPad;

// The controller's auto-repeat during a game, set before the controller is made.
constexpr int32_t GameRepeatDelayMs = 250;
constexpr int32_t GameRepeatPeriodMs = 80;

// What the rules need before a first game, as every driver makes it (and a driver playing many
// games in one process makes it again before each): the piece generator seeded from the calendar
// clock, which a scripted run sets to its seed; the effects' generator at its start; the 37 shapes.
void startRules();
// Frees the shapes startRules built, once no round uses them.
void endRules();

// The controller a game reads, with the game's auto-repeat.
std::unique_ptr<CtrlrKeyPad> makeGameController();
// The scenery scrolls at a quarter of the camera's speed.
constexpr int32_t SceneryScale = 4;

// The scenery's view for the round's camera.
constexpr int32_t sceneryViewOf(int32_t scrollY) {
  return scrollY / SceneryScale;
}

struct RoundFrame {
  RoundReport report;         // what the scene around the round must do now
  int32_t sceneryView = 0;    // the scenery's view after the frame
  bool sceneryMoves = false;  // the scenery runs this frame: not while the game is paused
};

// One frame after the cover's own update: the controller's update, then whether the player
// turned away (when the driver can tell), then the round's update.
RoundFrame playRoundFrame(Manager& round, CtrlrBase& controller, const Transition& cover,
                          bool (*playerAway)() = nullptr);

}  // namespace Ostrel
