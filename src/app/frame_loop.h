// The one frame loop every scene runs through.
#pragma once

namespace Ostrel {

class AppState;
class GameScene;
struct Recording;

// Runs a scene from its entry until AppState::scene no longer holds it or the window closes,
// then lets it leave (also when an error ends it). Each frame: the screen cover's update, the
// scene's update, the scene's drawing, the cover's drawing, then present and pacing (where a
// scripted run takes its dumps and screenshots), the exit question, the scene change the frame
// asked for, and the window's messages.
void runScene(AppState& app, GameScene& scene);

// Makes the controller and the round object, then runs scene after scene until the scene is
// Quit or the window closes; every game of a normal start is recorded. Given a recording, it
// plays that game instead, from its first scene to its end.
void runSequencer(AppState& app, const Recording* playback = nullptr);

}  // namespace Ostrel
