// The stage music: one track for each group of four stages.
#include "round/manager.h"

namespace Ostrel {

// Stage music is still to come.
void Manager::playStageMusic(bool) {}

}  // namespace Ostrel
