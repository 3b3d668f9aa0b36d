// What a scene gives the frame loop (app/frame_loop.h): its entry, one frame's update and
// drawing, its exit, and its own fields of the state dump. The loop does the rest of a frame.
#pragma once

#include <string>

#include "scenes/app_state.h"

namespace Ostrel {

class GameScene {
 public:
  virtual ~GameScene() = default;

  // The scene number this scene runs as; its frames run while AppState::scene holds it.
  virtual Scene id() const = 0;
  // Before the first frame: load what the scene shows, start what it plays.
  virtual void enter() {}
  // One frame's update, after the screen cover's update: the controller, the scene's state, the
  // scenery. A scene ends by asking AppState::changeScene.
  virtual void update() = 0;
  // One frame's drawing, under the screen cover (which the loop draws over it).
  virtual void draw() const = 0;
  // After the last frame, however the scene ended (also when an error leaves it).
  virtual void leave() {}
  // JSON members without braces for the state dump; empty for none.
  virtual std::string dumpFields() const { return {}; }
};

}  // namespace Ostrel
