// The player's keys and pad buttons on the bits of the input word the controller reads.
#pragma once

#include "core/settings.h"

namespace Ostrel {

// The keys the game binds at start, over the kit's own table: Z and Space decide, Enter pauses,
// the Up arrow decides and moves up, and only the pad moves up.
void bindDefaultKeys();

// Puts each action's keys on the bit its button reads: left, right and down on theirs, turn on
// joypad button 1's, up on the pad's up, pause on Enter's, and a key of both turn and up on the Up
// arrow's bit. The default keys are bound exactly as bindDefaultKeys does.
void applyKeys(const Bindings& keys);
// The same for the pad's buttons (the left stick always steers).
void applyPad(const Bindings& pad);

}  // namespace Ostrel
