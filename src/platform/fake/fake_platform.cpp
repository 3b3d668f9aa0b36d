// The recording double of the platform: no window, no sound, every call remembered. What makes a
// run repeatable (a scripted run's flag, recorded games, frame timing) is the harness's, as in the
// real backend.
#include "platform/fake/fake_platform.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <utility>

#include "platform/harness/frame.h"
#include "platform/harness/recording.h"
#include "platform/harness/script.h"
#include "platform/harness/timing.h"

namespace Ostrel::Platform {
namespace {

// Everything the double remembers between calls, one instance shared by every function here;
// Fake::reset replaces it whole with a default State. Image and sound handles are indexes into
// images and soundsLoaded, which only grow. A released handle keeps its slot, so no handle is
// reused before a reset.
struct State {
  std::vector<Fake::ImageInfo> images;
  // Sizes a test declared per path; loadImage looks here before falling back to 24 x 24.
  std::map<std::string, std::pair<int, int>> declaredSizes;
  std::vector<Fake::DrawCall> draws;
  std::vector<Fake::SoundInfo> soundsLoaded;
  // One flag per entry of soundsLoaded; loadSound and duplicateSound push both together so the
  // indexes stay aligned.
  std::vector<bool> playing;
  std::vector<Fake::SoundCall> soundCalls;
  std::vector<std::string> played;  // sound files started since the last present
  std::string musicPath;
  bool musicLooped = false;
  // Set back to 255 by each playMusic; setMusicVolume stores it clamped to 0..255.
  int musicVolume = 255;
  int musicLevel = FullVolumeLevel, effectsLevel = FullVolumeLevel;
  // 1 makes every load succeed and 0 makes every load fail (setSoundsLoad).
  int soundsLoad = -1;  // -1: by file existence
  // The one clock: millis is derived from it; present, sleepMs and sleepMicros advance it; tests
  // set it directly.
  int64_t micros = 0;
  int64_t microsPerPresent = 0;
  // Per-present steps, taken front first; while any remain they replace microsPerPresent.
  std::deque<int64_t> presentSteps;
  // How far a sleepMs of zero or less moves the clock.
  int64_t yieldMicros = 0;
  int64_t sleptMicros = 0;      // by sleepMicros
  int64_t oversleepMicros = 0;  // how late each microsecond sleep wakes
  int presents = 0;
  // Total milliseconds asked of sleepMs, kept apart from sleptMicros.
  int64_t slept = 0;
  int64_t calendar = 0;
  uint32_t inputWord = 0;
  std::string userDataFolder;
  std::function<void()> presentHook;
  // Held state per scan code; keyDown and setKeyDown ignore codes outside 0..255, so indexing
  // stays in bounds.
  std::array<bool, 256> keys{};
  // Input-word bit to its keys; bindKeys and bindKeyList remove a newly bound key from every other
  // bit first.
  std::map<uint32_t, std::vector<int>> bindings;
  // Keyed by button, so each button holds a single bit; padButtonsOf inverts the map.
  std::map<int, uint32_t> padBits;  // pad buttons the game bound
  // -1 means nothing pending; the take functions hand a value out once and put -1 back.
  int keyPress = -1, padPress = -1;
  MouseReading mouse;
  int windowScale = 0;
  std::string settingsFile;
  // Filled by queueAnswer and consumed front first by askYesNo.
  std::deque<Answer> answers;
  std::vector<Fake::Question> questions;
  bool windowed = true;
  bool mouseVisible = true;
  std::string title;
  int initResult = 0;
  int messagesResult = 0;
  std::string language = "en";
  Blend blend = Blend::None;
  int blendParam = 255;
  // The current brightness and blend, copied onto every recorded DrawCall by record.
  int bright[3] = {255, 255, 255};
  std::string font = "VL PGothic (ja)";
  int fontSize = 16;
  int fontType = 0;
  std::string commandLine;
  bool focusLost = false;
};

// A function-local static, so the state is built on first use whatever order other files
// initialise in.
State& st() {
  static State s;
  return s;
}

// Appends a DrawCall stamped with the current brightness and blend, and returns it so the caller
// can fill in the operation's own fields. The reference stays valid only until the next push onto
// draws, so each caller finishes with it before recording again.
Fake::DrawCall& record(Fake::Op op) {
  auto& s = st();
  Fake::DrawCall c{};
  c.op = op;
  c.r = s.bright[0];
  c.g = s.bright[1];
  c.b = s.bright[2];
  c.blend = s.blend;
  c.blendParam = s.blendParam;
  s.draws.push_back(c);
  return s.draws.back();
}

// A handle is valid when it indexes images and has not been released; the image functions check
// this first, so -1 or a stale handle is ignored rather than read out of range.
bool validImage(int h) {
  auto& s = st();
  return h >= 0 && h < int(s.images.size()) && !s.images[h].released;
}

// The same rule as validImage, for sound handles.
bool validSound(int h) {
  auto& s = st();
  return h >= 0 && h < int(s.soundsLoaded.size()) && !s.soundsLoaded[h].released;
}

}  // namespace

// ---- Process ----
bool startProcess(int argc, char** argv) {
  // Joins argv[1] onward with single spaces; argv[0] is left out, so a run with no arguments
  // leaves an empty command line. Timing starts here and is finished in shutdown.
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    line += argv[i];
  }
  st().commandLine = line;
  Harness::startTiming();
  return true;
}
const std::string& commandLine() {
  return st().commandLine;
}
std::string resolveUserPath(const std::string& path) {
  return path;
}
// With no folder set the bare name comes back, so files land relative to the working folder; with
// folder "saves" and name "a.dat" the result is "saves/a.dat".
std::string userDataFile(const char* name) {
  const auto& folder = st().userDataFolder;
  return folder.empty() ? std::string(name) : folder + "/" + name;
}
GameFolderSearch findGameFolder() {
  return {".", {"."}};
}
std::string saveFolder() {
  return "./";
}
// Writes straight to the path with no temporary file. The result is true only when every byte was
// written and the close succeeded; fclose runs even after a short write, so the file is not left
// open.
bool writeFileAtomically(const std::string& path, const void* data, std::size_t size) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(data, 1, size, f) == size;
  return std::fclose(f) == 0 && ok;
}

// ---- Window ----
void setWindowTitle(const char* text) {
  st().title = text;
}
void setWindowed(bool w) {
  st().windowed = w;
}
int initialise() {
  return st().initResult;
}
void shutdown() {
  Harness::finishTiming("recording double");
}
int processMessages() {
  // A playback that has ended closes the window, as it does the real one.
  if (!Harness::nextFrameBegins()) return -1;
  // Otherwise the value setMessagesResult gave, 0 by default.
  return st().messagesResult;
}
// The double watches no playback with a player's eyes.
void setWatchLabels(const WatchLabels&) {}
bool endRequested() {
  return false;
}
int endSignal() {
  return 0;
}
std::string displayMissing() {
  return {};
}
bool takeFocusLost() {
  // The script's unfocus is taken before the flag is read, so both are consumed on this call even
  // when the flag alone already answers true.
  const bool unfocused = Harness::takeScriptUnfocus();
  return std::exchange(st().focusLost, false) || unfocused;
}
void setMouseVisible(bool v) {
  st().mouseVisible = v;
}

// The labels and the painter only matter to a drawn question, and the double draws none.
void setAnswerLabels(const char*, const char*) {}
void setQuestionPainter(QuestionPainter*) {}

// Records the question, then answers from the queue front, or No when the queue is empty; the
// queue is read inside the lambda handed to Harness::recordedAnswer.
Answer askYesNo(const char* text, const char* caption) {
  return Harness::recordedAnswer([&] {
    auto& s = st();
    s.questions.push_back({text, caption, false});
    if (s.answers.empty()) return Answer::No;
    Answer a = s.answers.front();
    s.answers.pop_front();
    return a;
  });
}
// Errors go into the same list as questions, with error set and an empty caption, so a test sees
// both in the order they came.
void showError(const char* text) {
  st().questions.push_back({text, "", true});
}
std::string userLanguage() {
  return st().language;
}
// Shares the windowed flag with setWindowed, inverted, so whichever is called last decides.
void setFullScreen(bool full) {
  st().windowed = !full;
}
int largestWindowScale() {
  return 1;  // the double's screen holds the picture once
}
void setWindowScale(int scale) {
  st().windowScale = scale;
}
std::string settingsFile() {
  return st().settingsFile;
}

// ---- Recorded games ----
// Every game of a run is recorded to the file OSTREL_RECORD names in the real backend; here none.
std::string recordingRequested() {
  return {};
}

// ---- Clocks ----
int32_t millis() {
  // Whole milliseconds of the microsecond clock, truncated: 2,500 microseconds reads as 2. The
  // value passes through Harness::gameReading as an unsigned 32-bit word and is cast back, so it
  // wraps once past the 32-bit range.
  return int32_t(Harness::gameReading(Harness::ReadingKind::Millis, uint32_t(uint64_t(st().micros / 1000))));
}
int64_t micros() {
  return st().micros;
}
void sleepMs(int ms) {
  auto& s = st();
  s.slept += ms;
  // A positive sleep advances the clock by exactly the time asked; zero or a negative value
  // advances it by yieldMicros instead, so a loop of sleepMs(0) still sees time pass when a test
  // sets a yield.
  s.micros += ms > 0 ? int64_t(ms) * 1000 : s.yieldMicros;
}
void sleepMicros(int64_t us) {
  // Requests of zero or less do nothing, not even counting. The clock moves by the request plus
  // oversleepMicros, but at least half the request rounded up: asking 10 with an oversleep of -8
  // moves it max(5, 2) = 5.
  if (us <= 0) return;
  auto& s = st();
  s.sleptMicros += us;
  // An early wake (a negative oversleep) still sleeps at least half the time asked.
  s.micros += std::max((us + 1) / 2, us + s.oversleepMicros);
}
int64_t calendarSeconds() {
  return st().calendar;
}

// ---- Drawing ----
void setClearColour(int, int, int) {}
void clearScreen() {
  record(Fake::Op::Clear);
}
void present() {
  // Counts the present, empties the list of sounds played since the last one, and advances the
  // clock by the next scheduled step, or the fixed step once none remain. The clock moves before
  // Present is recorded and before the harness calls, so they already see the new frame's time.
  // The harness gets empty FrameDevices, so it has no savePicture or soundsHeard to call; the
  // test's hook runs last.
  auto& s = st();
  ++s.presents;
  s.played.clear();
  if (!s.presentSteps.empty()) {
    s.micros += s.presentSteps.front();
    s.presentSteps.pop_front();
  } else {
    s.micros += s.microsPerPresent;
  }
  record(Fake::Op::Present);
  Harness::frameFinished({});
  Harness::frameDrawn();
  Harness::framePresented();
  if (s.presentHook) s.presentHook();
}
void setBlendMode(Blend mode, int param) {
  // The state changes before record, so the recorded Blend call already carries the new mode;
  // param is also kept in the call's param field.
  auto& s = st();
  s.blend = mode;
  s.blendParam = param;
  record(Fake::Op::Blend).param = param;
}
void setDrawBrightness(int r, int g, int b) {
  auto& s = st();
  s.bright[0] = r;
  s.bright[1] = g;
  s.bright[2] = b;
  // Recorded after the change, so this call carries the new brightness.
  record(Fake::Op::Brightness);
}

// Fails with -1 only when the file is missing on disk; otherwise the image gets its declared size,
// or 24 x 24. Each load appends a new entry, so loading one path twice gives two handles.
int loadImage(const char* path) {
  auto& s = st();
  if (!std::filesystem::exists(path)) return -1;
  Fake::ImageInfo info{path, 24, 24};
  if (auto it = s.declaredSizes.find(path); it != s.declaredSizes.end()) {
    info.w = it->second.first;
    info.h = it->second.second;
  }
  s.images.push_back(info);
  return int(s.images.size()) - 1;
}

// Cuts count pieces row by row, xCount to a row, so xCount must be nonzero and handles must hold
// count entries: with xCount 4 and 16 x 16 cells, piece 5 starts at (16, 16). When the sheet
// fails, every handle and the result are -1; otherwise the sheet's own handle stays live beside
// its pieces.
int loadImageGrid(const char* path, int count, int xCount, int, int w, int h, int* handles) {
  int sheet = loadImage(path);
  for (int i = 0; i < count; ++i)
    handles[i] = sheet < 0 ? -1 : subImage((i % xCount) * w, (i / xCount) * h, w, h, sheet);
  return sheet < 0 ? -1 : 0;
}

// Keeps the parent's path, its handle and the rectangle's corner; an invalid or released parent
// gives -1.
int subImage(int x, int y, int w, int h, int source) {
  auto& s = st();
  if (!validImage(source)) return -1;
  Fake::ImageInfo info{s.images[source].path, w, h, source, x, y};
  s.images.push_back(info);
  return int(s.images.size()) - 1;
}

// On a bad handle both outputs are zeroed before -1 is returned, so a caller that ignores the
// result reads 0 x 0.
int imageSize(int handle, int* w, int* h) {
  if (!validImage(handle)) {
    *w = *h = 0;
    return -1;
  }
  *w = st().images[handle].w;
  *h = st().images[handle].h;
  return 0;
}

// Only marks the slot; later calls treat the handle as invalid, and releasing it twice changes
// nothing.
void releaseImage(int handle) {
  if (validImage(handle)) st().images[handle].released = true;
}

// A blank image with an empty path and made set; a width or height of zero or less gives -1.
int makeImage(int w, int h) {
  if (w <= 0 || h <= 0) return -1;
  auto& s = st();
  Fake::ImageInfo info{"", w, h};
  info.made = true;
  s.images.push_back(info);
  return int(s.images.size()) - 1;
}

void loadImagesInBackground(bool) {}

void setDrawTarget(int handle) {
  // Any negative handle is recorded as -1, the screen.
  record(Fake::Op::Target).handle = handle < 0 ? -1 : handle;
}

void clearImage(int handle) {
  record(Fake::Op::ClearImage).handle = handle;
}

void drawLayer(int handle) {
  record(Fake::Op::Layer).handle = handle;
}

// Keeps its source but leaves x and y at 0, and records the alpha it was made with; an invalid
// source or a non-positive size gives -1.
int scaledImage(int source, int w, int h, int alpha) {
  auto& s = st();
  if (!validImage(source) || w <= 0 || h <= 0) return -1;
  Fake::ImageInfo info{s.images[source].path, w, h, source};
  info.made = true;
  info.alpha = alpha;
  s.images.push_back(info);
  return int(s.images.size()) - 1;
}

void drawImage(int x, int y, int handle, bool transparent) {
  // Draws of invalid or released handles are dropped without a record, so tests see only draws of
  // live images.
  if (!validImage(handle)) return;
  auto& c = record(Fake::Op::Image);
  c.handle = handle;
  c.x = x;
  c.y = y;
  c.transparent = transparent;
}
void drawImageF(float x, float y, int handle, bool transparent) {
  // As drawImage, but the position keeps its fractions, since DrawCall stores doubles.
  if (!validImage(handle)) return;
  auto& c = record(Fake::Op::ImageF);
  c.handle = handle;
  c.x = x;
  c.y = y;
  c.transparent = transparent;
}
void drawImageStretched(int x1, int y1, int x2, int y2, int handle, bool transparent) {
  if (!validImage(handle)) return;
  auto& c = record(Fake::Op::ImageStretched);
  c.handle = handle;
  c.x = x1;
  c.y = y1;
  c.x2 = x2;
  c.y2 = y2;
  c.transparent = transparent;
}
void drawImageRotated(double cx, double cy, double scale, double angle, int handle, bool transparent, bool) {
  if (!validImage(handle)) return;
  auto& c = record(Fake::Op::ImageRotated);
  c.handle = handle;
  c.x = cx;
  c.y = cy;
  c.scale = scale;
  c.angle = angle;
  c.transparent = transparent;
}
void drawBox(int x1, int y1, int x2, int y2, Colour colour, bool filled) {
  auto& c = record(Fake::Op::Box);
  c.x = x1;
  c.y = y1;
  c.x2 = x2;
  c.y2 = y2;
  c.colour = colour;
  c.filled = filled;
}
void drawLine(int x1, int y1, int x2, int y2, Colour colour, int thickness) {
  auto& c = record(Fake::Op::Line);
  c.x = x1;
  c.y = y1;
  c.x2 = x2;
  c.y2 = y2;
  c.colour = colour;
  c.param = thickness;
}
void drawCircle(int x, int y, int radius, Colour colour, bool filled, int) {
  auto& c = record(Fake::Op::Circle);
  c.x = x;
  c.y = y;
  c.param = radius;
  c.colour = colour;
  c.filled = filled;
}

// ---- Text ----
void useFont(std::string_view family, std::string_view language) {
  // Stored as one string, "family (language)", which Fake::font hands back.
  st().font = std::string(family) + " (" + std::string(language) + ")";
}
void setFontSize(int size) {
  st().fontSize = size;
}
void setFontType(int type) {
  st().fontType = type;
}
int fontSize() {
  return st().fontSize;
}
// Letters half the font size wide; a wide letter (anything but ASCII and half-width katakana)
// twice that.
int textWidth(std::string_view text) {
  // Counts width in halves and multiplies by fontSize / 2, with integer division: at size 16, "ab"
  // is 2 halves × 8 = 16 pixels, and one two-byte letter is also 2 × 8 = 16; at size 15 each half
  // is 7.
  int halves = 0;
  for (std::size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // The length comes from the UTF-8 lead byte; a stray continuation byte (below 0xC0) counts as
    // a character of one byte.
    const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // Only three-byte sequences are compared, byte by byte, against the two bounds.
    const bool halfWidthKana =
        length == 3 && text.substr(at, 3) >= "\xEF\xBD\xA1" && text.substr(at, 3) <= "\xEF\xBE\x9F";
    halves += lead < 0x80 || halfWidthKana ? 1 : 2;
    at += length;
  }
  return halves * (st().fontSize / 2);
}
void drawText(int x, int y, std::string_view text, Colour colour, Colour edge) {
  // The font size at the time of the call goes into param.
  auto& c = record(Fake::Op::Text);
  c.x = x;
  c.y = y;
  c.text = std::string(text);
  c.colour = colour;
  c.edge = edge;
  c.param = st().fontSize;
}

// ---- Sound ----
int loadSound(const char* path, int buffers) {
  // Success follows setSoundsLoad once it has been called, and the file's existence before that. A
  // loaded sound appends its info and a not-playing flag together.
  auto& s = st();
  bool ok = s.soundsLoad < 0 ? std::filesystem::exists(path) : s.soundsLoad == 1;
  if (!ok) return -1;
  s.soundsLoaded.push_back({path, buffers});
  s.playing.push_back(false);
  return int(s.soundsLoaded.size()) - 1;
}
int duplicateSound(int source, int buffers) {
  // The copy shares the path, remembers its source, and starts not playing at volume 255.
  auto& s = st();
  if (!validSound(source)) return -1;
  Fake::SoundInfo info{s.soundsLoaded[source].path, buffers, source};
  s.soundsLoaded.push_back(info);
  s.playing.push_back(false);
  return int(s.soundsLoaded.size()) - 1;
}
void releaseSound(int handle) {
  if (validSound(handle)) st().soundsLoaded[handle].released = true;
}
void playSound(int handle, bool loop) {
  // Sets the flag, adds the path to the since-present list and logs a Play call whose value is 1
  // when looped. Only stopSound or setSoundPlaying clears the flag; a present does not.
  if (!validSound(handle)) return;
  st().playing[handle] = true;
  st().played.push_back(st().soundsLoaded[handle].path);
  st().soundCalls.push_back({Fake::SoundOp::Play, handle, loop ? 1 : 0, st().soundsLoaded[handle].path});
}
void stopSound(int handle) {
  if (!validSound(handle)) return;
  st().playing[handle] = false;
  st().soundCalls.push_back({Fake::SoundOp::Stop, handle, 0, st().soundsLoaded[handle].path});
}
int isSoundPlaying(int handle) {
  // The answer, -1, 0 or 1, is raised by one to fit the unsigned reading and lowered again: an
  // invalid handle travels as 0 and comes back as -1.
  const int answer = !validSound(handle) ? -1 : st().playing[handle] ? 1 : 0;
  return int(Harness::gameReading(Harness::ReadingKind::Sound, uint32_t(answer + 1))) - 1;
}
void setSoundVolume(int handle, int volume) {
  // Kept as a float, unclamped, and read back by soundVolume truncated to an int.
  if (!validSound(handle)) return;
  st().soundsLoaded[handle].volume = float(volume);
  st().soundCalls.push_back({Fake::SoundOp::Volume, handle, volume, st().soundsLoaded[handle].path});
}
int soundVolume(int handle) {
  return validSound(handle) ? int(st().soundsLoaded[handle].volume) : -1;
}
void playMusic(const char* path, bool loop) {
  auto& s = st();
  s.musicPath = path;
  s.musicLooped = loop;
  s.musicVolume = 255;
  s.soundCalls.push_back({Fake::SoundOp::MusicPlay, -1, loop ? 1 : 0, path});
}
void stopMusic() {
  st().soundCalls.push_back({Fake::SoundOp::MusicStop, -1, 0, ""});
}
void setMusicVolume(int volume) {
  // The state is clamped but the SoundCall logs the value as asked: asking 300 stores 255 and logs
  // 300.
  st().musicVolume = std::clamp(volume, 0, 255);
  st().soundCalls.push_back({Fake::SoundOp::MusicVolume, -1, volume, ""});
}
bool isMusicPlaying() {
  // Read from the call log, newest first: the latest MusicPlay or MusicStop decides, and neither
  // means false. clearSounds therefore also forgets whether music is playing.
  for (auto it = st().soundCalls.rbegin(); it != st().soundCalls.rend(); ++it) {
    if (it->op == Fake::SoundOp::MusicPlay) return true;
    if (it->op == Fake::SoundOp::MusicStop) return false;
  }
  return false;
}

std::string audioDumpFields() {
  // Gathers the music state and the sounds played since the last present for the state dump.
  const auto& s = st();
  return Harness::soundDumpFields(
      {isMusicPlaying(), s.musicPath, s.musicVolume, s.musicLooped, s.played, s.musicLevel, s.effectsLevel});
}
void setVolumeLevels(int music, int effects) {
  st().musicLevel = std::clamp(music, 0, FullVolumeLevel);
  st().effectsLevel = std::clamp(effects, 0, FullVolumeLevel);
}
void heardAsMusic(int) {}

// ---- Input ----
uint32_t inputWord() {
  // The test's word passes through Harness::gameReading before the game sees it.
  return Harness::gameReading(Harness::ReadingKind::Word, st().inputWord);
}
void bindKeys(uint32_t bit, int k1, int k2, int k3, int k4) {
  // Negative arguments mark unused slots and are dropped. Each key in the new list is first
  // removed from every bit's list, then this bit's list is replaced, so a key ends up under one
  // bit: binding key 30 to bit 2 after bit 1 held {30, 31} leaves bit 1 with {31}.
  auto& s = st();
  std::vector<int> keys;
  for (int k : {k1, k2, k3, k4})
    if (k >= 0) keys.push_back(k);
  for (auto& [other, list] : s.bindings)
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](int k) { return std::find(keys.begin(), keys.end(), k) != keys.end(); }),
               list.end());
  s.bindings[bit] = keys;
}
void bindKeyList(uint32_t bit, const std::vector<int>& keys) {
  // As bindKeys, but takes the list whole, negative codes included.
  auto& s = st();
  for (auto& [other, list] : s.bindings)
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](int k) { return std::find(keys.begin(), keys.end(), k) != keys.end(); }),
               list.end());
  s.bindings[bit] = keys;
}
void bindPadButtons(uint32_t bit, const std::vector<int>& buttons) {
  // Removes every button this bit had, then sets each listed button to the bit, which also takes
  // it from any other bit.
  auto& padBits = st().padBits;
  std::erase_if(padBits, [&](const auto& entry) { return entry.second == bit; });
  for (int b : buttons) padBits[b] = bit;
}
void resetKeys() {
  st().bindings.clear();
}
void resetPadButtons() {
  st().padBits.clear();
}
int addPadMappings(const std::string&) {
  return -1;
}
int takeKeyPress() {
  return std::exchange(st().keyPress, -1);
}
int takePadPress() {
  return std::exchange(st().padPress, -1);
}
MouseReading takeMouse() {
  return std::exchange(st().mouse, MouseReading{});
}
bool keyDown(int scanCode) {
  // The code travels shifted above the held flag so one reading carries both, and only bit 0 comes
  // back: code 30 held travels as 61.
  if (scanCode < 0 || scanCode >= 256) return false;
  const bool down = st().keys[scanCode];
  return Harness::gameReading(Harness::ReadingKind::Key, uint32_t(scanCode) << 1 | (down ? 1u : 0u)) & 1u;
}

// ---- Controls for tests ----
namespace Fake {
void reset() {
  // Replaces the whole State, then detaches any script and calls endRecording and endPlayback, so
  // a test starts with no handles, calls or readings carried over.
  st() = State{};
  Harness::beginScript(nullptr);
  endRecording();
  endPlayback();
}
void loseFocus() {
  st().focusLost = true;
}
void declareImageSize(const std::string& path, int w, int h) {
  st().declaredSizes[path] = {w, h};
}
const ImageInfo* image(int handle) {
  // Released images give null here, while sound still returns released entries.
  return validImage(handle) ? &st().images[handle] : nullptr;
}
const std::vector<DrawCall>& draws() {
  return st().draws;
}
void clearDraws() {
  st().draws.clear();
}
const SoundInfo* sound(int handle) {
  // Only the range is checked, so a released sound's info stays visible with released set.
  return handle >= 0 && handle < int(st().soundsLoaded.size()) ? &st().soundsLoaded[handle] : nullptr;
}
const std::vector<SoundCall>& sounds() {
  return st().soundCalls;
}
void clearSounds() {
  st().soundCalls.clear();
}
void setSoundPlaying(int handle, bool playing) {
  if (validSound(handle)) st().playing[handle] = playing;
}
void setSoundsLoad(bool load) {
  // Once called, the disk is not consulted again until reset.
  st().soundsLoad = load ? 1 : 0;
}
void setMillis(int32_t ms) {
  // Sets the microsecond clock to ms × 1000, so millis reads back ms.
  st().micros = int64_t(ms) * 1000;
}
void setMicros(int64_t us) {
  st().micros = us;
}
void setMicrosPerPresent(int64_t us) {
  st().microsPerPresent = us;
}
void schedulePresentSteps(const std::vector<int64_t>& steps) {
  // Replaces any steps still pending.
  st().presentSteps.assign(steps.begin(), steps.end());
}
void setYieldMicros(int64_t us) {
  st().yieldMicros = us;
}
int presentCount() {
  return st().presents;
}
int64_t sleptMs() {
  return st().slept;
}
int64_t sleptMicros() {
  return st().sleptMicros;
}
void setOversleepMicros(int64_t us) {
  st().oversleepMicros = us;
}
void setCalendarSeconds(int64_t s) {
  st().calendar = s;
}
void setInputWord(uint32_t word) {
  st().inputWord = word;
}
void setKeyDown(int scanCode, bool down) {
  if (scanCode < 0 || scanCode >= 256) return;
  // A press is queued only on a change from up to down, so setting a held key down again queues
  // nothing; a new press overwrites one not yet taken.
  if (down && !st().keys[scanCode]) st().keyPress = scanCode;
  st().keys[scanCode] = down;
}
void pressPadButton(int button) {
  st().padPress = button;
}
void setMouse(const MouseReading& mouse) {
  st().mouse = mouse;
}
std::vector<int> padButtonsOf(uint32_t bit) {
  std::vector<int> buttons;
  // std::map visits buttons in ascending order, which gives the button order.
  for (const auto& [button, b] : st().padBits)
    if (b == bit) buttons.push_back(button);
  return buttons;
}
int windowScale() {
  return st().windowScale;
}
void setSettingsFile(const std::string& path) {
  st().settingsFile = path;
}
std::vector<int> keysOf(uint32_t bit) {
  auto it = st().bindings.find(bit);
  // An unbound bit gives an empty list.
  return it == st().bindings.end() ? std::vector<int>{} : it->second;
}
void queueAnswer(Answer a) {
  st().answers.push_back(a);
}
const std::vector<Question>& questions() {
  return st().questions;
}
bool windowed() {
  return st().windowed;
}
bool mouseVisible() {
  return st().mouseVisible;
}
const std::string& windowTitle() {
  return st().title;
}
void setInitialiseResult(int result) {
  st().initResult = result;
}
void setMessagesResult(int result) {
  st().messagesResult = result;
}
void setLanguage(const std::string& code) {
  st().language = code;
}
const std::string& font() {
  return st().font;
}
// False detaches the script, as reset does.
void setScriptedRun(bool scripted) {
  // A script with nothing in it: the game takes its clocks and answers from the test.
  static const Harness::Script nothing;
  Harness::beginScript(scripted ? &nothing : nullptr);
}
void setUserDataFolder(const std::string& folder) {
  st().userDataFolder = folder;
}
// Runs at the very end of each present; an empty function turns it off.
void setPresentHook(std::function<void()> hook) {
  st().presentHook = std::move(hook);
}
}  // namespace Fake

}  // namespace Ostrel::Platform
