// The stage music: one track for each group of four stages.
#include <iterator>

#include "platform/platform.h"
#include "round/manager.h"

namespace Ostrel {

namespace {
constexpr int32_t StagesPerTrack = 4;
constexpr int32_t LastMusicStage = 31;
// By group of four stages: the city's sky, then space.
constexpr const char* StageTracks[] = {
    "data/bgm/sky1.ogg",   "data/bgm/sky2.ogg",   "data/bgm/sky3.ogg",   "data/bgm/sky4.ogg",
    "data/bgm/space1.ogg", "data/bgm/space2.ogg", "data/bgm/space3.ogg", "data/bgm/space4.ogg",
};
static_assert(std::size(StageTracks) * StagesPerTrack == LastMusicStage + 1);
}  // namespace

void Manager::playStageMusic(bool search) {
  if (!musicOn) return;
  fadeMusic = false;
  // Past the last group the walk goes down to it; stage 0 starts a group, so the walk never needs
  // to go below it.
  for (int32_t i = stageIndex; i >= 0; --i) {
    if (i <= LastMusicStage) {
      if (i % StagesPerTrack == 0) {
        Platform::playMusic(StageTracks[i / StagesPerTrack], true);
        return;
      }
      // The last stage of a group: the climb out of it fades its track.
      if (i % StagesPerTrack == StagesPerTrack - 1) fadeMusic = true;
    }
    if (!search) return;
  }
}

}  // namespace Ostrel
