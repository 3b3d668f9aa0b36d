// What the SDL backend's files share among themselves: the window and renderer, the drawing
// state, the start and end of each device. What makes a run repeatable is the harness's
// (platform/harness/).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/harness/recording.h"
#include "platform/platform.h"
#include "platform/sdl/backend.h"

namespace Ostrel::Platform::Sdl {

// ---- Window (window.cpp) ----
SDL_Window* window();
SDL_Renderer* renderer();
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

// ---- The frame's draws onto the screen (frame.cpp) ----
// With recording on (the software renderer drawing into a picture that stays from frame to frame),
// draws onto the screen are kept until the frame ends and only what changed is drawn again. Every
// draw of the backend goes through these, which act as SDL's own when recording is off or an image
// is the target.
void recordFrames(bool on);
bool recordingFrames();
// The next frame is drawn and shown whole (the window was uncovered, resized, or its picture lost).
void showWholeFrame();
// Draws the frame's changes (nothing when recording is off) and returns where the picture changed.
const std::vector<SDL_Rect>& drawChanges();
// Keeps a soft layer's draw (layer.h) for the end of the frame.
void recordLayer(SDL_Texture* layer);
// True when frames are kept and drawn straight into the window's own pixels.
bool drawingIntoWindow();
// A texture's pixels change (it is drawn into): draws of it before count as other draws.
void contentChanges(SDL_Texture* texture);
// Destroys a texture once no draw of the frame still to be drawn needs it.
void destroyTexture(SDL_Texture* texture);
int renderCopy(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_Rect* dst);
int renderCopyF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst);
int renderCopyExF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst, double angle,
                  SDL_RendererFlip flip);
int renderFillRect(SDL_Renderer* r, const SDL_Rect* rect);
int renderFillRects(SDL_Renderer* r, const SDL_Rect* rects, int count);
int renderDrawRect(SDL_Renderer* r, const SDL_Rect* rect);
int renderDrawPoints(SDL_Renderer* r, const SDL_Point* points, int count);
int renderGeometry(SDL_Renderer* r, const SDL_Vertex* vertices, int count, const int* indices,
                   int indexCount);

// ---- The process (system.cpp) ----
// True once SIGTERM or SIGINT asked the program to end.
bool closeAsked();

// ---- Drawing state (draw.cpp), shared with text ----
// What the game has set for its draws; the platform's own drawing gives it back afterwards.
struct DrawSettings {
  Blend blend = Blend::None;
  int blendParam = 255;
  int bright[3] = {255, 255, 255};
  int fontSize = 0, fontType = FontPlain;
};
DrawSettings drawSettings();
void restoreDrawSettings(const DrawSettings& settings);
// The alpha that the current blend mode gives every draw: 255 when blending is off.
Uint8 blendAlpha();
void releaseImages();
// True while the game's draws go into an image made by makeImage rather than onto the screen.
bool drawingOnImage();

// ---- Text (text.cpp) ----
void releaseText();
// The font type set (the size has its getter in the platform's interface).
int fontType();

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
// After a question: forgets latched presses, and keeps the keys and buttons pressed to answer it
// (PC scan codes, input-word bits) reading as up until they are let go.
void forgetPresses(const std::vector<int>& keys, uint32_t padBits);

// ---- Watching a recorded game (watching.cpp) ----
// Inside present(), while a player watches a playback: true for the frames that fast-forward
// (Right held) leaves unshown. Escape ends the playback, Enter pauses it.
bool watchSkipsFrame();
// After a present: waits here, the sound paused, while the player has paused the playback.
void watchHold();
// Before the picture is shown: draws the mark of a watched playback over it (none, or one of
// Harness::WatchMark), and says which.
Harness::WatchMark drawWatchMark();
// After the picture is shown: holds a recording's last frame, marked as its end, for a moment or
// until a key.
void watchEndHold(Harness::WatchMark shown);

}  // namespace Ostrel::Platform::Sdl
