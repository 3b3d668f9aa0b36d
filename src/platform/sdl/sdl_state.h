// What the SDL backend's files share among themselves: the window and renderer, the drawing
// state, the start and end of each concern, and the scripted run's hooks into the frame.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/backend.h"

namespace Ostrel::Platform::Sdl {

// The logical picture the game draws; the window scales it.

// ---- Window (window.cpp) ----
SDL_Window* window();
SDL_Renderer* renderer();
// Why the renderer is not the one SDL would pick first (empty when it is).
const std::string& rendererChoice();
// Output pixels per logical pixel, so that text can be rasterised at the size it is shown.
float outputScale();
// True when SDL has no real display to show windows or message boxes on.
bool headlessVideo();
// True when no one will see a pixel: a headless scripted run without screenshots or frame timing.
// Draws then do nothing, and pictures made ahead of their first draw are never made.
bool skipDrawing();
// Writes the logical picture as it stands as a PNG; false (after saying why) on failure.
bool savePicture(const std::string& path);
// The window messages of one frame, each also handed to `also` when given; then the script's
// next frame takes effect. False once the window is closing.
bool windowMessages(const std::function<void(const SDL_Event&)>& also);
// A copy of the logical picture as it stands (the last frame presented), or null.
SDL_Texture* copyPicture();
// Draws such a copy over the whole logical picture.
void drawPictureCopy(SDL_Texture* copy);
// Where a point of the window (in SDL's window coordinates) lies on the logical picture.
SDL_FPoint windowToPicture(int x, int y);

// ---- Drawing state (draw.cpp), shared with text ----
Blend blendMode();
// The alpha that the current blend mode gives every draw: 255 when blending is off.
Uint8 blendAlpha();
void releaseImages();

// ---- Text (text.cpp) ----
void releaseText();
// Plain text at full opacity in a size of its own, for the platform's own panels: the game's font
// settings and blend mode are left as they are.
int panelTextWidth(std::string_view text, int size);
void drawPanelText(int x, int y, std::string_view text, int size, Colour colour);

// ---- Sound (sound.cpp) ----
// Opens the mixer; without a usable device the sounds still load and play silently.
void openAudio();
void closeAudio();
// A frame has been shown: the sounds started for it leave the state dump's list.
void audioFrameShown();
// The sound device went away (unplugged headphones, a USB card): the game carries on silent.
void audioDeviceLost();

// ---- ALSA (alsa.cpp) ----
// Keeps the sound library's own complaints about a missing device off standard error; the game
// says "No sound" in one line of its own.
void quietSoundLibrary();

// ---- Input (input.cpp) ----
void openJoypads();
void closeJoypads();
// Follows controllers coming and going, the keys the window itself takes (Alt+Enter) and the
// presses to latch until the game next reads the input.
void inputEvent(const SDL_Event& event);
// The PC scan code of an SDL scancode, or -1.
int pcScanCode(SDL_Scancode scancode);
// The input-word bit of a controller button, or 0.
uint32_t padButtonBit(SDL_GameControllerButton button);
// Whether a controller is the one that counts as joypad 1.
bool isFirstPad(SDL_JoystickID id);
// The player turned away (or the script says so): takeFocusLost answers true once.
void noteFocusLost();
// After a question: forgets latched presses, and keeps the keys and buttons pressed to answer it
// (PC scan codes, input-word bits) reading as up until they are let go.
void forgetPresses(const std::vector<int>& keys, uint32_t padBits);

// ---- Scripted run (script.cpp) ----
// Whether the script asks for any screenshot.
bool scriptTakesPictures();
int64_t scriptedMicros();
int64_t scriptSeed();
// Inside present(): counts the frame and writes the screenshots and dumps asked for it, before
// the picture is shown.
void scriptBeforePresent();
// At the end of a frame (the window messages after its present): the keys, input words and
// answers of the next frame take effect. The exit key, read between the present and the messages,
// still belongs to the frame just shown.
void scriptFrameEnd();
bool scriptQuitReached();
bool scriptKeyDown(int scanCode);
uint32_t scriptInputWord();
// The script's keys and input word as it gives them, also those kept up after a question.
bool scriptKeyHeld(int scanCode);
uint32_t scriptRawWord();
// After a question: the keys and input-word bits pressed to answer it read as up until the script
// lets them go.
void scriptForgetPresses(const std::vector<int>& keys, uint32_t bits);
// The next queued answer, if there is one.
bool takeScriptAnswer(ScriptAnswer& answer);

// ---- Frame timing (timing.cpp) ----
// Reads OSTREL_TIMING; frames are timed from the scene loop's first update mark on.
void startTiming();
bool timingOn();
// Inside present(): the frame's drawing is done, the wait for the display left out.
void frameDrawn();
// At the end of present(), after any wait for the display.
void framePresented();
// Writes the CSV and the summary line, once a timed run has frames.
void finishTiming();
// Time spent while one lives (the script's screenshots and dumps) is no part of the frame.
class TimingAside {
 public:
  TimingAside();
  ~TimingAside();
  TimingAside(const TimingAside&) = delete;
  TimingAside& operator=(const TimingAside&) = delete;

 private:
  int64_t began = 0;
};

// ---- Recorded games (recording.cpp) ----
// A reading the game takes from the machine: kept while a game is recorded; while one plays back
// the recorded reading is returned instead of `real`.
uint32_t gameReading(ReadingKind kind, uint32_t real);
// Inside present(): the frame's readings are complete.
void readingsFrameEnds();
// A question in the window opens (true) or closes: the frames it presents are no frames of the game.
void questionAsked(bool open);
// Inside present(), while playing back: true for the frames that fast-forward leaves unshown.
bool playbackSkipsPresent();
// After a present, while playing back: waits here while the player has paused.
void playbackHold();
// The playback has ended: the window reports closing.
bool playbackOver();
// Microseconds the fast-forward has run ahead of the clock.
int64_t playbackClockLead();

// ---- Questions (question.cpp) ----
// The question itself, asked in the window or answered by the script.
Answer askInWindow(const char* text, const char* caption);
// The open question as members of a state dump, each with a leading comma, or "" when none is open.
std::string questionDumpFields();

}  // namespace Ostrel::Platform::Sdl
