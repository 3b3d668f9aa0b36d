// The game's only door to the machine: window, drawing, text, sound, music, input, clocks,
// questions and files. Two backends implement it: SDL2 for the game, a recording double for tests.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Ostrel::Platform {

// The picture the game draws, in logical pixels; the window scales it to whatever size it has.
constexpr int32_t ScreenWidth = 1366;
constexpr int32_t ScreenHeight = 768;

// ---- Process, files and scripted runs -------------------------------------------------------

// Called first thing in main. Remembers the folder the user started from, finds the game folder
// (see findGameFolder) and makes it the working folder, and loads the OSTREL_SCRIPT file when one
// is named. Returns false (after saying why on standard error, with every place looked in when
// there is no game folder) when the run cannot start.
bool startProcess(int argc, char** argv);

// The game folder and every place looked for it, in order: OSTREL_GAME_DIR; beside the program;
// the installed data folder relative to the program (../share/ostrel from bin, so an installed
// tree can be moved); the folder set at build time. `found` is empty when none holds the game.
struct GameFolderSearch {
  std::string found;
  std::vector<std::string> looked;
};
GameFolderSearch findGameFolder();

// The folder the save files go to (not made until a save is written).
std::string saveFolder();

// The program's arguments as one command line, the way a Windows command line carries them (an
// argument that is empty or holds a space or a tab in double quotes): what the start-up rules read.
const std::string& commandLine();

// A path the user typed, made absolute against the folder the user started from.
std::string resolveUserPath(const std::string& path);

// The full path of a save file in the user's data folder (created on demand).
std::string userDataFile(const char* name);

// Replaces a file so that either the old or the new content survives a crash.
bool writeFileAtomically(const std::string& path, const void* data, std::size_t size);

// True when a script drives the run: clocks advance exactly 1/60 s per presented frame and
// nothing sleeps.
bool scriptedRun();

// Supplies the game's fields for the state dumps a script asks for: a comma-separated list of
// JSON members (without braces) to which the frame number is added.
void setStateDumpSource(std::function<std::string()> source);

// ---- Recorded games ----

// From beginRecording on, every reading the game takes from the machine (the input word, the keys
// it asks about, the millisecond clock, whether a sound still plays, a question's answer) is kept
// frame by frame, a frame ending at each present; endRecording stops and returns them packed.
// The microsecond clock stays out: it paces frames and changes nothing in the game.
void beginRecording();
std::string endRecording();
bool recording();
// The file OSTREL_RECORD names (absolute), or "": every game of the run is recorded there too,
// a test start's as well.
std::string recordingRequested();

// Plays packed readings back: the game's readings come from them instead of the machine, a frame
// at a time. False, with what is wrong in `error`, when they cannot be read. Outside a scripted
// run the player steers it: Enter pauses, Right held fast-forwards, Escape ends it.
bool beginPlayback(std::string_view readings, std::string& error);
// Whether a playback runs. It ends when the readings run out or go out of step with the game (the
// window then reports closing), when the player ends it, or with endPlayback.
bool playingBack();
void endPlayback();
// The marks over a playback a player watches (in UTF-8): that it is a recorded game, going faster
// (the speed is added), paused by the player, and at its end. Without them nothing is marked.
struct WatchLabels {
  std::string replay, fast, paused, ended;
};
void setWatchLabels(const WatchLabels& labels);

// ---- Window and system ----------------------------------------------------------------------

void setWindowTitle(const char* text);  // text in UTF-8
void setWindowed(bool windowed);        // before initialise
int initialise();                       // 0, or -1 on failure
void shutdown();
int processMessages();  // 0, or -1 once the window is closing
// SIGTERM and SIGINT end the program as closing its window does: the next processMessages
// reports -1 and an open question answers No. Whether that happened (without reading the window's
// messages), and the signal that asked (0 for none).
bool endRequested();
int endSignal();
// Why no window can be shown (no display to show it on, in one line), or "" when one can. A
// scripted run, or one whose SDL_VIDEODRIVER names a driver, is taken at its word.
std::string displayMissing();
// True once after the player turned away from the game: the window lost its focus or was
// minimised, or the joypad in use was unplugged. Read each frame by whatever may pause.
bool takeFocusLost();
void setMouseVisible(bool visible);

enum class Answer { Yes, No, Ok };
// The labels of a question's two answers (in UTF-8); "Yes" and "No" until given.
void setAnswerLabels(const char* yes, const char* no);
// Modal question with Yes and No, drawn in the game's window over its last picture; it returns
// once answered. Asked before the window exists, it opens the window (windowed) to ask.
Answer askYesNo(const char* text, const char* caption);
// Error box with one OK button; the message also goes to standard error.
void showError(const char* text);

// How a question looks in the window is drawn above the platform, with the drawing operations
// below, by a painter the program gives at start-up. The platform asks: it shows the last picture
// behind the question, takes the answer (keys, mouse, joypad, script or recording) and gives the
// game its draw settings (blend, brightness, font) back afterwards. Without a painter a question
// is still asked and answered, over the last picture alone.
struct QuestionButtons {
  struct Box {
    int x = 0, y = 0, w = 0, h = 0;
  };
  Box yes, no;  // in logical pixels
};
class QuestionPainter {
 public:
  virtual ~QuestionPainter() = default;
  // A question opens with this message, caption and answers' labels (in UTF-8):
  // lay it out, and say where its answers lie for the mouse.
  virtual QuestionButtons layOut(std::string_view text, std::string_view caption, std::string_view yes,
                                 std::string_view no) = 0;
  // Draws the open question over the picture behind it, with `selected` chosen.
  virtual void draw(Answer selected) = 0;
};
// The painter of every question from now on (null: none); the program keeps it alive.
void setQuestionPainter(QuestionPainter* painter);

// ISO 639 code of the user's language ("en" when nothing better is known).
std::string userLanguage();

// ---- Clocks ---------------------------------------------------------------------------------

int32_t millis();              // monotonic milliseconds, wrapping like a 32-bit counter
int64_t micros();              // monotonic microseconds
void sleepMs(int ms);          // 0 gives up the rest of the time slice
void sleepMicros(int64_t us);  // a sleep to the microsecond, as exact as the system's timers
int64_t calendarSeconds();     // seconds since the epoch; the script's seed in a scripted run

// ---- Frame timing ---------------------------------------------------------------------------

// The game runs at 60 frames a second. A frame's length in whole microseconds is rounded down, so
// a frame paced by it never lasts longer than a sixtieth. After n presents a scripted run's clock
// reads n sixtieths of a second, rounded down.
constexpr int64_t FramesPerSecond = 60;
constexpr int64_t FrameMicros = 1000000 / FramesPerSecond;
constexpr int64_t scriptedMicrosAfter(int64_t presents) {
  return presents * 1000000 / FramesPerSecond;
}

// With OSTREL_TIMING naming a file, each frame's update and drawing times (on the real monotonic
// clock, in scripted runs too) are written there as CSV when the program ends, and summed up in one
// line on standard error. A scene loop marks where its update and its drawing begin; present()
// ends the frame, leaving out any wait for the display.
void frameUpdateBegins();
void frameDrawBegins();

// ---- Drawing --------------------------------------------------------------------------------

using Colour = uint32_t;  // 0x00RRGGBB
constexpr Colour rgb(int r, int g, int b) {
  return (Colour(r & 255) << 16) | (Colour(g & 255) << 8) | Colour(b & 255);
}

enum class Blend { None, Alpha };

void setClearColour(int r, int g, int b);
void clearScreen();
void present();

// Every draw after this is blended: None draws opaque, Alpha multiplies by param / 255.
void setBlendMode(Blend mode, int param);
// Every image drawn after this is multiplied by r, g, b / 255.
void setDrawBrightness(int r, int g, int b);

int loadImage(const char* path);  // handle, or -1
// While on, loadImage and loadImageGrid only read a file's size (-1 when it is missing or not a
// picture) and decode it on a loader thread, so that pictures needed later do not hold up the
// start; a first draw before it is decoded waits for it, and one that cannot be decoded draws
// nothing.
void loadImagesInBackground(bool background);
// Cuts an image into a grid of count frames of w x h, xCount across, into handles[0..count-1].
// Returns 0, or -1 (and every handle -1) when the file cannot be loaded.
int loadImageGrid(const char* path, int count, int xCount, int yCount, int w, int h, int* handles);
int subImage(int x, int y, int w, int h, int source);  // handle, or -1
// Size of an image in pixels; 0 on success, -1 for a bad handle (w and h are then 0).
int imageSize(int handle, int* w, int* h);
void releaseImage(int handle);

// transparent: use the image's alpha; otherwise its pixels are copied as they are.
void drawImage(int x, int y, int handle, bool transparent);
void drawImageF(float x, float y, int handle, bool transparent);
void drawImageStretched(int x1, int y1, int x2, int y2, int handle, bool transparent);
// Centred on (cx, cy), scaled, rotated clockwise by angle radians.
void drawImageRotated(double cx, double cy, double scale, double angle, int handle, bool transparent,
                      bool mirrored = false);

// Pictures the game makes once and shows many times, so that a frame pays only for the pixels
// it draws. A blank w x h image, every pixel transparent black, that draws can go into; or -1.
int makeImage(int w, int h);
// Sends the draws that follow into an image made by makeImage, or back to the screen with -1.
void setDrawTarget(int handle);
// Makes every pixel of an image made by makeImage transparent black again.
void clearImage(int handle);
// Draws an image made by makeImage, stretched over the whole screen, as a layer: the draws that
// went into it blended from transparent black, so its colours are already multiplied by its alpha.
// Soft pictures (clouds) drawn into a small layer cost a fraction of their pixels.
void drawLayer(int handle);
// A new image holding `source` stretched to w x h with its opacity multiplied by alpha / 255: the
// picture of something whose size and fading never change. Handle, or -1.
int scaledImage(int source, int w, int h, int alpha = 255);

void drawBox(int x1, int y1, int x2, int y2, Colour colour, bool filled);  // x2, y2 exclusive
void drawLine(int x1, int y1, int x2, int y2, Colour colour, int thickness = 1);
void drawCircle(int x, int y, int radius, Colour colour, bool filled, int thickness = 1);

// ---- Text in the default font (texts are in UTF-8) -----------------------------------------

enum FontType { FontPlain = 0, FontEdged = 1 };
// The face texts are drawn in from now on: the family when it is installed, otherwise the face
// fontconfig finds best for the language ("ja", "zh-cn", "ko"). Until it is called, VL PGothic,
// or the best face for Japanese.
void useFont(std::string_view family, std::string_view language);
void setFontSize(int size);
void setFontType(int type);
int fontSize();
int textWidth(std::string_view text);
// The edge colour is used only by the edged type.
void drawText(int x, int y, std::string_view text, Colour colour, Colour edge = 0);
// The UTF-8 form of bytes in the named encoding (a name iconv knows); false, with utf8 empty, when
// the encoding is unknown or the bytes are not whole characters of it.
bool convertToUtf8(std::string_view bytes, const char* encoding, std::string& utf8);

// ---- Sound and music ------------------------------------------------------------------------

int loadSound(const char* path, int buffers);  // handle, or -1
int duplicateSound(int source, int buffers);   // handle sharing the data, or -1
void releaseSound(int handle);
void playSound(int handle, bool loop = false);  // from the start, in the background
void stopSound(int handle);
int isSoundPlaying(int handle);               // 1 playing, 0 not, -1 bad handle
void setSoundVolume(int handle, int volume);  // 0..255
int soundVolume(int handle);                  // as last set (255 at first), or -1 for a bad handle

void playMusic(const char* path, bool loop = true);  // replaces the track playing, full volume
void stopMusic();
void setMusicVolume(int volume);  // 0..255
bool isMusicPlaying();

// What a scripted run's state dump shows of the sound, as JSON members without braces:
// "music":{"file":...,"volume":...,"loop":...} (or null when no track plays) and "played":[...],
// the files of the sounds started since the previous frame was shown, in order.
std::string audioDumpFields();

// The player's volumes, 0 (silent) to FullVolumeLevel (the game's own volume, the default): every
// effect and music volume the game sets is heard scaled by them, so a fade still runs from the set
// volume to silence. The state dump shows them (and the music as heard) once either is below full.
constexpr int FullVolumeLevel = 10;
void setVolumeLevels(int music, int effects);
// A sound handle heard at the music's level (the miss jingle, which stands in for the music).
void heardAsMusic(int handle);

// ---- Input ----------------------------------------------------------------------------------

// Scan codes of the PC keyboard set the game uses for keys.
namespace Key {
constexpr int Escape = 1, Q = 16, W = 17, Enter = 28, A = 30, S = 31, D = 32, Z = 44, X = 45, C = 46,
              Space = 57, F11 = 87, Pad8 = 72, Pad4 = 75, Pad6 = 77, Pad2 = 80, Up = 200, Left = 203,
              Right = 205, Down = 208;
}

// The 32-bit input word of joypad 1 together with the keyboard.
uint32_t inputWord();
// Gives one bit of the input word its keys (up to four; -1 is an empty slot), replacing the
// bit's previous keys and taking the keys away from any other bit.
void bindKeys(uint32_t bit, int key1 = -1, int key2 = -1, int key3 = -1, int key4 = -1);
bool keyDown(int scanCode);

// ---- The player's bindings ----

// A key's name as scripts and the settings file write it ("Z", "Space", "Left", "Pad2" ...), or ""
// for a code without one; and the scan code of a name (any case), or -1.
std::string_view keyName(int code);
int keyByName(std::string_view name);
// Gives one bit of the input word its keys (at most MaxKeysPerBit), as bindKeys does.
constexpr int MaxKeysPerBit = 8;
void bindKeyList(uint32_t bit, const std::vector<int>& keys);
// Every bit's keys as they are before the game binds any.
void resetKeys();
// The player's keys in a question, before its own table: those that move the choice to Yes (the
// player's left and up), to No (right and down), and that take it (turn). Empty lists: the table
// alone, as without settings.
void setQuestionKeys(const std::vector<int>& towardYes, const std::vector<int>& towardNo,
                     const std::vector<int>& choose);

// The buttons of a game pad in SDL's controller mapping, with that mapping's names ("a", "start",
// "dpleft" ...). The left stick always steers like the pad's cross.
namespace Pad {
enum Button : int {
  A,
  B,
  X,
  Y,
  Back,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DPadUp,
  DPadDown,
  DPadLeft,
  DPadRight,
  ButtonCount
};
}
std::string_view padButtonName(int button);
int padButtonByName(std::string_view name);
// Gives one bit of the input word its pad buttons, taking them from any other bit; before any call
// (and after resetPadButtons) every button sets the bit the game's own table gives it.
void bindPadButtons(uint32_t bit, const std::vector<int>& buttons);
void resetPadButtons();
// Extra pad mappings from a file in SDL's gamecontrollerdb.txt format: how many were added, or -1
// when the file cannot be read. Pads already open take them at once.
int addPadMappings(const std::string& path);

// For choosing a binding: the key (scan code) or pad button that went down since the last call,
// or -1. A scripted run's keys count; its input words name no pad button.
int takeKeyPress();
int takePadPress();

// The mouse over the picture, in logical pixels, and the clicks since the last look (a scripted
// run has no mouse: nothing moves or clicks).
struct MouseReading {
  int x = -1, y = -1;
  bool moved = false;
  bool leftClick = false, rightClick = false;
  int wheel = 0;  // notches up (positive) or down since the last look
};
MouseReading takeMouse();

// ---- The display the player chose ----

// Full screen or a window, now (Alt+Enter and F11 still toggle).
void setFullScreen(bool full);
// The largest whole multiple of the picture whose window fits the usable screen (0 when even the
// picture's own size does not), and sizing the window to such a multiple (0: fitted to the screen,
// as a window starts); the picture is letterboxed into any other size.
int largestWindowScale();
void setWindowScale(int scale);

// The settings file: $XDG_CONFIG_HOME/ostrel/settings.ini, else ~/.config/ostrel/settings.ini;
// "" without either folder.
std::string settingsFile();
// The settings file a scripted run's script names ("settings <path>"), or "".
std::string scriptSettingsFile();

}  // namespace Ostrel::Platform
