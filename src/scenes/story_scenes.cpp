// The opening and ending stories, each handing on to the scene that follows it.
#include "app/app_state.h"

namespace Ostrel {

// The stories are still to be told: they hand on at once.
void AppState::openingScene() {
  scene = Play;
}
void AppState::endingScene() {
  scene = Title;
}

}  // namespace Ostrel
