// The recording double of the platform for unit tests: it remembers what was drawn and played,
// and lets a test set the clocks, the input, the keys held and the answers to questions.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace Ostrel::Platform::Fake {

enum class Op {
  Image,
  ImageF,
  ImageStretched,
  ImageRotated,
  Box,
  Line,
  Circle,
  Text,
  Clear,
  Present,
  Blend,
  Brightness,
  Target,  // handle: the image draws now go into, -1 for the screen
  ClearImage,
  Layer
};

// One recorded drawing call. Fields that an operation does not use stay 0.
struct DrawCall {
  Op op;
  int handle = 0;
  double x = 0, y = 0, x2 = 0, y2 = 0;  // position, or the rectangle's corners
  double scale = 0, angle = 0;
  Colour colour = 0, edge = 0;
  bool filled = false, transparent = false;
  int param = 0;                  // blend parameter, radius or thickness
  int r = 255, g = 255, b = 255;  // draw brightness at the time of the call
  Blend blend = Blend::None;      // blend mode at the time of the call
  int blendParam = 255;
  std::string text;
};

enum class SoundOp { Play, Stop, Volume, MusicPlay, MusicStop, MusicVolume };
struct SoundCall {
  SoundOp op;
  int handle = 0;  // sound handle, or -1 for music
  int value = 0;   // volume, or 1 when looped
  std::string path;
};

struct ImageInfo {
  std::string path;
  int w = 0, h = 0;
  int source = -1;   // parent handle of a sub-image
  int x = 0, y = 0;  // rectangle in the parent
  bool released = false;
  bool made = false;  // made by makeImage (path empty) or scaledImage (source set)
  int alpha = 255;    // the fading a scaled copy was made with
};

struct SoundInfo {
  std::string path;
  int buffers = 0;
  int source = -1;  // handle it duplicates
  bool released = false;
  float volume = 255;
};

// Back to a fresh machine: no handles, no calls, clocks at 0, nothing held.
void reset();

// Images: a file loads when it exists on disk; its size is what the test declared (24 x 24 if
// nothing was said).
void declareImageSize(const std::string& path, int w, int h);
const ImageInfo* image(int handle);
const std::vector<DrawCall>& draws();
void clearDraws();

const SoundInfo* sound(int handle);
const std::vector<SoundCall>& sounds();
void clearSounds();
// Whether a sound handle answers that it is playing; playing it sets this, stopping clears it.
void setSoundPlaying(int handle, bool playing);
// Every sound load fails, or succeeds for any path, whatever is on disk.
void setSoundsLoad(bool load);
// (audioDumpFields lists the sounds played since the last present, as a scripted run's frame.)

void setMillis(int32_t ms);
void setMicros(int64_t us);
// Each present adds this many microseconds to the clock (the millisecond clock follows).
void setMicrosPerPresent(int64_t us);
// The next presents add these steps, in order, before falling back to the fixed step.
void schedulePresentSteps(const std::vector<int64_t>& steps);
// Each sleep moves the clock by the time slept (a sleep of 0 moves it by this many microseconds).
void setYieldMicros(int64_t us);
int presentCount();
int64_t sleptMs();
int64_t sleptMicros();  // the time asked of sleepMicros
// Each sleepMicros wakes this much later than asked, as a loaded system's timers do (negative:
// earlier, as a signal wakes it).
void setOversleepMicros(int64_t us);
void setCalendarSeconds(int64_t s);

void setInputWord(uint32_t word);
void setKeyDown(int scanCode, bool down);
// The keys bound to a bit of the input word, as bindKeys left them.
std::vector<int> keysOf(uint32_t bit);
// The pad buttons the game bound to a bit (bindPadButtons), in button order.
std::vector<int> padButtonsOf(uint32_t bit);
// The next takePadPress answers this button once; setKeyDown's presses answer takeKeyPress.
void pressPadButton(int button);
// What the next takeMouse answers, once.
void setMouse(const MouseReading& mouse);
// The window's size as setWindowScale left it, and the file settingsFile() names ("" at first).
int windowScale();
void setSettingsFile(const std::string& path);

// Answers for the next questions, in order; No (or Ok) once they run out.
void queueAnswer(Answer a);
struct Question {
  std::string text, caption;
  bool error = false;
};
const std::vector<Question>& questions();

bool windowed();
bool mouseVisible();
const std::string& windowTitle();
void setInitialiseResult(int result);
void setMessagesResult(int result);
void setLanguage(const std::string& code);
// The face last asked for with useFont: "family (language)".
const std::string& font();
// The player turns away: the next takeFocusLost answers true, once.
void loseFocus();

// Recorded games are the harness's, as in the real backend: a game recorded here (the readings of
// setInputWord, setKeyDown, the clocks, the sounds' playing and the answers) plays back here.

// For a whole program run on the double (the automatic player of whole games): answers
// scriptedRun() as a scripted run does, keeps the save files in this folder ("" the working
// folder), and calls `hook` at the end of every present.
void setScriptedRun(bool scripted);
void setUserDataFolder(const std::string& folder);
void setPresentHook(std::function<void()> hook);

// Text: every character is size / 2 pixels wide, so layouts can be checked.
}  // namespace Ostrel::Platform::Fake
