// Where a backend's frame meets the harness: what its present() and its window messages hand over,
// and what the harness asks of its devices in return.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace Ostrel::Platform::Harness {

// What the harness needs of a backend's devices at the end of a frame.
struct FrameDevices {
  // Saves the picture as it stands as a PNG (a script's screenshot); false, after saying why, when
  // it cannot.
  std::function<bool(const std::string& path)> savePicture;
  // The frame has been shown: the sounds started for it leave the state dump's list.
  std::function<void()> soundsHeard;
};

// Inside present(), before the picture is shown: the script's screenshots and state dumps of the
// frame (their time left out of the frame's timing), then the end of the frame's readings.
void frameFinished(const FrameDevices& devices);

// After the window messages that follow a present: the script's keys, input words and answers of
// the next frame take effect. False once the run is over: the script's last frame is past or the
// playback has ended.
bool nextFrameBegins();

// The sound's members of a state dump, as both backends keep it: the track playing (or none) and
// the sounds started since the last frame was shown.
struct SoundHeard {
  bool musicPlaying = false;
  const std::string& musicPath;
  int musicVolume = 0;
  bool musicLooped = false;
  const std::vector<std::string>& played;
  int musicLevel = FullVolumeLevel;  // the player's volumes (platform.h)
  int effectsLevel = FullVolumeLevel;
};
std::string soundDumpFields(const SoundHeard& sound);

}  // namespace Ostrel::Platform::Harness
