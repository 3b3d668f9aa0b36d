// Scenes whose screens are still to come.
#include "app/app_state.h"

namespace Ostrel {

// Scenes still to come: an empty frame loop, so the exit question and the window work. The
// stories hand on at once to the scene that follows them.
void AppState::titleScene() {
  emptySceneLoop(Title);
}
void AppState::openingScene() {
  scene = Play;
}
void AppState::endingScene() {
  scene = Title;
}

}  // namespace Ostrel
