// The sounds the rules start: loaded by the program that shows a game, left silent by one that
// only plays it (the automatic player).
#pragma once

#include "core/sound_list.h"

namespace Ostrel {

class RoundSounds {
 public:
  // Nothing loaded: every sound stays silent.
  RoundSounds() = default;
  ~RoundSounds();
  RoundSounds(const RoundSounds&) = delete;
  RoundSounds& operator=(const RoundSounds&) = delete;

  // Loads every sound from the game folder's data/se and data/bgm.
  void load();

  SoundList count;        // "3", "2", "1" of the count-down
  SoundList countFinish;  // its "go"
  SoundList warn;         // the banner shows
  SoundList brake;        // a row is erased
  SoundList aura;         // an erased row's blocks turn into point tokens
  SoundList land;         // the falling piece first rests on something
  SoundList land2;        // a loose block lands
  SoundList eraseAura;    // a point token reaches the score
  int turn = -1;          // the piece turns
  int resume = -1;        // the pause ends
  int pause = -1;         // the pause begins
  int collapse = -1;      // a row falls apart after a top-out
  int extraLife = -1;
  int missJingle = -1;  // after a top-out, while the music is on
};

}  // namespace Ostrel
