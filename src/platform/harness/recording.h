// Recorded games, free of any device: the readings the game takes, kept while a game is recorded
// and handed back in their place while one plays back, and the playback a player watches.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/harness/readings.h"
#include "platform/platform.h"

namespace Ostrel::Platform::Harness {

// A reading the game takes from the machine: kept while a game is recorded; while one plays back
// the recorded reading is returned instead of `real`.
uint32_t gameReading(ReadingKind kind, uint32_t real);
// Inside present(): the frame's readings are complete.
void readingsFrameEnds();
// A question's answer as a recorded game holds it: the playback's, or `ask`'s (whose frames are no
// frames of the game), kept while recording.
Answer recordedAnswer(const std::function<Answer()>& ask);
// The playback has ended: the window reports closing.
bool playbackOver();
// Microseconds the fast-forward has run ahead of the clock.
int64_t playbackClockLead();

// A playback a player watches (outside scripted runs): the backend reads the player's keys.
bool watchingPlayback();
// Escape ends the playback; Enter (a fresh press) pauses it or lets it go on.
void watcherKeys(bool escape, bool enter);
// Right held fast-forwards: whether this frame goes unshown.
bool fastForwardSkips(bool rightHeld);
bool playbackPaused();
// The window is closing under a paused playback.
void stopWatching();

// What a player watching a playback sees marked over its picture: that it is a recorded game,
// going faster while Right is held, paused by the player (not a pause the game recorded), and at
// its end, held for a moment, that the recording is over.
enum class WatchMark { None, Replay, FastForward, Paused, Ended };
// The mark of the frame being presented, Right held or not. The end is marked once: the frame on
// which a watched playback ran out by itself (not ended by the player) until endMarked().
WatchMark watchMark(bool rightHeld);
void endMarked();
// How many times faster the fast-forward shows the game.
int fastForwardSpeed();

}  // namespace Ostrel::Platform::Harness
