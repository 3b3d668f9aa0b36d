// Loading and releasing the round's sounds.
#include "round/round_sounds.h"

#include "platform/platform.h"

namespace Ostrel {

namespace {
constexpr int SoundBuffers = 3;
// Copies of each effect that may sound over itself: "3" may still sound when "2" starts, the
// final note plays once per sequence, the second warning may start while the first still sounds.
constexpr uint32_t CountCopies = 2;
constexpr uint32_t CountFinishCopies = 1;
constexpr uint32_t WarnCopies = 2;
constexpr uint32_t BrakeCopies = 3;
constexpr uint32_t AuraCopies = 3;
constexpr uint32_t LandCopies = 2;
constexpr uint32_t Land2Copies = 3;
constexpr uint32_t EraseAuraCopies = 3;
}  // namespace

void RoundSounds::load() {
  count.load("data/se/count.mp3", CountCopies);
  countFinish.load("data/se/count_fin.mp3", CountFinishCopies);
  warn.load("data/se/warn.ogg", WarnCopies);
  brake.load("data/se/brake.ogg", BrakeCopies);
  aura.load("data/se/aura.ogg", AuraCopies);
  land.load("data/se/land.ogg", LandCopies);
  land2.load("data/se/land2.ogg", Land2Copies);
  eraseAura.load("data/se/erase_aura.ogg", EraseAuraCopies);
  turn = Platform::loadSound("data/se/round.ogg", SoundBuffers);
  resume = Platform::loadSound("data/se/cursor.mp3", SoundBuffers);
  pause = Platform::loadSound("data/se/decision.mp3", SoundBuffers);
  collapse = Platform::loadSound("data/se/barabara.ogg", SoundBuffers);
  extraLife = Platform::loadSound("data/se/1up.mp3", SoundBuffers);
  missJingle = Platform::loadSound("data/bgm/miss.ogg", SoundBuffers);
  Platform::heardAsMusic(missJingle);  // it stands in for the music
}

RoundSounds::~RoundSounds() {
  for (int handle : {missJingle, turn, resume, pause, collapse, extraLife}) Platform::releaseSound(handle);
  for (SoundList* list : {&eraseAura, &land2, &land, &aura, &brake, &warn, &countFinish, &count})
    list->release();
}

}  // namespace Ostrel
