// Scripted runs: reading the script file, and the frame-by-frame keys, input words, answers,
// screenshots, state dumps and the end of the run that it asks for, as each frame ends.
#include "platform/harness/script.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <climits>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>
#include <utility>

#include "platform/harness/frame.h"
#include "platform/harness/question.h"
#include "platform/harness/recording.h"
#include "platform/harness/timing.h"
#include "platform/json.h"

namespace Ostrel::Platform::Harness {
namespace {

// Size of the run's key tables; scriptKeyHeld treats any scan code outside 0 to 255 as not held.
constexpr int KeyCount = 256;
// The quit frame when no quit line is given; `presents` is an int, so it never passes this.
constexpr int NoQuit = INT_MAX;
// Frames beyond this are surely a typing error (it is more than a year of play).
constexpr int64_t LastFrame = INT_MAX - 1;
// A frame held up longer than a minute is no frame a person's machine makes.
constexpr uint32_t LongestClockStep = 60000;
// Clock lines count milliseconds and `extraMicros` counts microseconds: "clock +250" adds 250000.
constexpr int64_t MicrosPerMilli = 1000;

using Kind = ScriptAction::Kind;

// The whole state of one scripted run, reset by beginScript. `inputs` and `outputs` keep the frame
// order that parseScript sorted into, and `nextInput` and `nextOutput` only move forward, so each
// action is applied once.
struct Run {
  bool active = false;
  int64_t seed = 1;
  std::string settings;
  std::vector<ScriptAction> inputs;   // press, release, input, answer
  std::vector<ScriptAction> outputs;  // screenshot, dump
  std::size_t nextInput = 0, nextOutput = 0;
  // The earliest frame of all quit lines.
  int quitFrame = NoQuit;
  // Frames presented so far: frame N is the N-th present.
  int presents = 0;
  int64_t extraMicros = 0;  // added by the script's clock lines
  std::array<bool, KeyCount> keys{};
  uint32_t word = 0;
  std::array<bool, KeyCount> keptUp{};  // pressed to answer a question, until released
  uint32_t wordKeptUp = 0;
  // Filled in order by answer lines and taken from the front by takeScriptAnswer.
  std::deque<ScriptAnswer> answers;
  bool unfocused = false;  // by an unfocus line, until the game asks
};

// One run per process, kept in a function-local static.
Run& run() {
  static Run r;
  return r;
}

// Captured on first use; if current_path fails it stays empty, so the next call tries again.
// Relative script paths resolve against this even if the working folder changes later.
std::string& startFolder() {
  static std::string folder;
  if (folder.empty()) {
    std::error_code ec;
    folder = std::filesystem::current_path(ec).string();
  }
  return folder;
}

// Empty until setStateDumpSource is called; writeDump checks before calling it.
std::function<std::string()>& dumpSource() {
  static std::function<std::string()> source;
  return source;
}

// The cast to unsigned char keeps tolower defined for bytes above 127.
std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Splits off the first word of `rest`, leaving the remainder (untrimmed) in `rest`.
std::string_view nextWord(std::string_view& rest) {
  // Leading space is dropped first, so an all-space remainder gives an empty word, which the parse
  // loops take as the end of the line.
  rest = trim(rest);
  std::size_t end = 0;
  while (end < rest.size() && !std::isspace(static_cast<unsigned char>(rest[end]))) ++end;
  std::string_view word = rest.substr(0, end);
  rest.remove_prefix(end);
  return word;
}

template <typename T>
bool parseNumber(std::string_view s, T& value, int base = 10) {
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, base);
  return ec == std::errc() && end == s.data() + s.size();
}

bool parseWord(std::string_view s, uint32_t& word) {
  // "0x1F" gives 31. A bare "0x" is too short for this branch and fails as a decimal number.
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) return parseNumber(s.substr(2), word, 16);
  return parseNumber(s, word);
}

// Parses one line that is not blank or a comment; returns "" or what is wrong with it.
std::string parseLine(std::string_view line, Script& script, bool& seedSeen) {
  std::string_view rest = line;
  // The first word is lowercased, so "SEED" or "Seed" are taken as seed.
  const std::string first = lower(nextWord(rest));
  if (first == "seed") {
    if (seedSeen) return "the seed is given twice";
    const std::string_view value = nextWord(rest);
    if (!parseNumber(value, script.seed) || !trim(rest).empty()) return "seed needs one whole number";
    seedSeen = true;
    return "";
  }
  if (first == "settings") {
    const std::string_view path = trim(rest);
    if (path.empty()) return "settings needs the path of a settings file";
    // The rest of the line after trimming is the path, so it may hold spaces.
    script.settings = fromStartFolder(std::string(path));
    return "";
  }
  int64_t frame = 0;
  // Capping the frame at LastFrame keeps it inside the int it is stored in and below NoQuit.
  if (!parseNumber(std::string_view(first), frame) || frame < 0 || frame > LastFrame)
    return "a line starts with a frame number or 'seed', not '" + first + "'";
  ScriptAction action;
  action.frame = int(frame);
  const std::string verb = lower(nextWord(rest));
  if (verb == "press" || verb == "release") {
    action.kind = verb == "press" ? Kind::Press : Kind::Release;
    // One line may name several keys, as "10 press left up".
    for (std::string_view name = nextWord(rest); !name.empty(); name = nextWord(rest)) {
      const int key = keyByName(name);
      if (key < 0) return "unknown key '" + std::string(name) + "'";
      action.keys.push_back(key);
    }
    if (action.keys.empty()) return verb + " needs at least one key";
  } else if (verb == "input") {
    action.kind = Kind::Input;
    if (!parseWord(nextWord(rest), action.word) || !trim(rest).empty())
      return "input needs one word (decimal or 0x hex, 32 bits)";
  } else if (verb == "answer") {
    action.kind = Kind::Answer;
    for (std::string_view word = nextWord(rest); !word.empty(); word = nextWord(rest)) {
      const std::string a = lower(word);
      if (a == "yes")
        action.answers.push_back(ScriptAnswer::Yes);
      else if (a == "no")
        action.answers.push_back(ScriptAnswer::No);
      else if (a == "ok")
        action.answers.push_back(ScriptAnswer::Ok);
      else if (a == "keys")
        action.answers.push_back(ScriptAnswer::Keys);
      else
        return "an answer is yes, no, ok or keys, not '" + std::string(word) + "'";
    }
    if (action.answers.empty()) return "answer needs at least one of yes, no, ok, keys";
  } else if (verb == "screenshot" || verb == "dump") {
    action.kind = verb == "screenshot" ? Kind::Screenshot : Kind::Dump;
    const std::string_view path = trim(rest);
    if (path.empty()) return verb + " needs a file path";
    // Frame 1 is the first picture; there is no frame 0 to capture.
    if (frame == 0) return verb + " needs a frame of 1 or more";
    action.path = fromStartFolder(std::string(path));
  } else if (verb == "clock") {
    action.kind = Kind::Clock;
    const std::string_view step = nextWord(rest);
    // "+250" is read as 250. "+0", "+60001" and "250" without the plus are all refused.
    if (step.size() < 2 || step[0] != '+' || !parseNumber(step.substr(1), action.word) || action.word == 0 ||
        action.word > LongestClockStep || !trim(rest).empty())
      return "clock needs +<milliseconds>, from +1 to +" + std::to_string(LongestClockStep);
  } else if (verb == "quit") {
    action.kind = Kind::Quit;
    if (!trim(rest).empty()) return "quit takes nothing after it";
  } else if (verb == "unfocus") {
    action.kind = Kind::Unfocus;
    if (!trim(rest).empty()) return "unfocus takes nothing after it";
  } else {
    return verb.empty() ? "a frame number needs an action after it" : "unknown action '" + verb + "'";
  }
  script.actions.push_back(std::move(action));
  return "";
}

// Screenshot, dump and quit lines are never in `inputs`, so they fall to the default.
void applyInput(const ScriptAction& action) {
  auto& r = run();
  switch (action.kind) {
    case Kind::Press:
    case Kind::Release:
      for (int key : action.keys) {
        r.keys[key] = action.kind == Kind::Press;
        // Releasing a key ends its keeping up, so a later press of it is seen again.
        if (action.kind == Kind::Release) r.keptUp[key] = false;
      }
      break;
    case Kind::Input:
      r.word = action.word;
      // Bits let go in the new word stop being kept up. Kept 0x3 with a new word of 0x1 leaves 0x1
      // kept, so pressing bit 0x2 again counts.
      r.wordKeptUp &= r.word;
      break;
    case Kind::Answer:
      r.answers.insert(r.answers.end(), action.answers.begin(), action.answers.end());
      break;
    case Kind::Unfocus:
      r.unfocused = true;
      break;
    case Kind::Clock:
      r.extraMicros += int64_t(action.word) * MicrosPerMilli;
      break;
    default:
      break;
  }
}

// `inputs` is sorted by frame, so the loop stops at the first later action.
void applyInputsUpTo(int frame) {
  auto& r = run();
  while (r.nextInput < r.inputs.size() && r.inputs[r.nextInput].frame <= frame)
    applyInput(r.inputs[r.nextInput++]);
}

// Each dump is one JSON line: the frame first, then the game's fields and the open question's. It
// is appended, so several dumps to one path pile up line by line. A failure to create the folder
// is ignored and shows up as the failed open.
void writeDump(const ScriptAction& action, int frame) {
  Json::Members dump;
  dump.add("frame", frame);
  if (dumpSource()) dump.join(dumpSource()());
  dump.join(questionDumpFields());
  const std::string line = "{" + dump.str() + "}\n";
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(action.path).parent_path(), ec);
  FILE* f = std::fopen(action.path.c_str(), "ab");
  if (!f || std::fwrite(line.data(), 1, line.size(), f) != line.size()) {
    std::fprintf(stderr, "Cannot write the state dump %s\n", action.path.c_str());
  }
  if (f) std::fclose(f);
}

}  // namespace

// The music member is null when no music plays.
std::string soundDumpFields(const SoundHeard& sound) {
  Json::Members d;
  if (sound.musicPlaying) {
    Json::Members music;
    music.text("file", sound.musicPath).add("volume", sound.musicVolume).add("loop", sound.musicLooped);
    if (sound.musicLevel < FullVolumeLevel || sound.effectsLevel < FullVolumeLevel)
      music.add("heard", sound.musicVolume * sound.musicLevel / FullVolumeLevel);
    d.object("music", music);
  } else {
    d.null("music");
  }
  Json::List played;
  for (const std::string& file : sound.played) played.text(file);
  d.raw("played", played.bracketed());
  // The player's volumes show only once set below full, so a run without settings dumps as before.
  if (sound.musicLevel < FullVolumeLevel || sound.effectsLevel < FullVolumeLevel) {
    Json::Members levels;
    levels.add("music", sound.musicLevel).add("effects", sound.effectsLevel);
    d.object("volumes", levels);
  }
  return d.str();
}

// Stops at the first bad line and reports it as name:line: why, counting lines from 1.
bool parseScript(std::string_view text, const std::string& name, Script& script, std::string& error) {
  script = Script{};
  bool seedSeen = false;
  int lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    // With no newline left, npos is cut down to the text's end.
    const std::size_t end = std::min(text.find('\n'), text.size());
    // Trimming also drops a '\r' before the newline, and a '#' counts as a comment only after
    // leading space.
    const std::string_view line = trim(text.substr(0, end));
    // The min keeps the last line, with no newline after it, from removing past the end.
    text.remove_prefix(std::min(end + 1, text.size()));
    if (line.empty() || line.front() == '#') continue;
    const std::string why = parseLine(line, script, seedSeen);
    if (!why.empty()) {
      error = name + ":" + std::to_string(lineNumber) + ": " + why;
      return false;
    }
  }
  // A stable sort keeps file order within a frame: "5 press a" then "5 release a" act in that
  // order.
  std::stable_sort(script.actions.begin(), script.actions.end(),
                   [](const ScriptAction& a, const ScriptAction& b) { return a.frame < b.frame; });
  return true;
}

// A null script leaves the run reset and inactive.
void beginScript(const Script* script) {
  auto& r = run();
  r = Run{};
  if (!script) return;
  r.active = true;
  r.seed = script->seed;
  r.settings = script->settings;
  for (const auto& action : script->actions) {
    switch (action.kind) {
      case Kind::Screenshot:
      case Kind::Dump:
        r.outputs.push_back(action);
        break;
      case Kind::Quit:
        // Of several quit lines, the earliest one ends the run.
        r.quitFrame = std::min(r.quitFrame, action.frame);
        break;
      default:
        r.inputs.push_back(action);
    }
  }
  // Frames 0 and 1 both describe the state before the first picture is made.
  applyInputsUpTo(1);
}

bool scriptTakesPictures() {
  const auto& outputs = run().outputs;
  return std::any_of(outputs.begin(), outputs.end(),
                     [](const ScriptAction& a) { return a.kind == Kind::Screenshot; });
}

int64_t scriptedMicros() {
  return scriptedMicrosAfter(int64_t(run().presents)) + run().extraMicros;
}

int64_t scriptSeed() {
  return run().seed;
}

const std::string& scriptSettings() {
  return run().settings;
}

void rememberStartFolder() {
  startFolder().clear();
  startFolder();
}

// Empty and absolute paths pass unchanged; "shots/a.png" becomes the start folder joined with
// shots/a.png.
std::string fromStartFolder(const std::string& path) {
  if (path.empty() || std::filesystem::path(path).is_absolute()) return path;
  return (std::filesystem::path(startFolder()) / path).string();
}

namespace {

// The screenshots and dumps of the frame being presented.
void scriptOutputs(const FrameDevices& devices) {
  auto& r = run();
  if (!r.active) return;
  // A loop that presents twice without ending its frame still gets each frame's input in time.
  applyInputsUpTo(r.presents + 1);
  // The count goes up before the outputs are matched, so a dump for frame 5 is written on the
  // fifth present.
  ++r.presents;
  while (r.nextOutput < r.outputs.size() && r.outputs[r.nextOutput].frame <= r.presents) {
    const auto& action = r.outputs[r.nextOutput++];
    // Any output that is not a screenshot is a dump.
    if (action.kind != Kind::Screenshot)
      writeDump(action, r.presents);
    else if (devices.savePicture)
      devices.savePicture(action.path);
    else
      std::fprintf(stderr, "No picture to save as %s: nothing draws one\n", action.path.c_str());
  }
  // Called on every present of an active run, whether or not an output was due.
  if (devices.soundsHeard) devices.soundsHeard();
}

}  // namespace

// The script's outputs run inside a TimingAside scope that ends before the frame's readings are
// closed.
void frameFinished(const FrameDevices& devices) {
  {
    const TimingAside aside;
    scriptOutputs(devices);
  }
  readingsFrameEnds();
}

bool nextFrameBegins() {
  auto& r = run();
  // Applies the inputs of the frame about to be drawn, presents + 1.
  if (r.active) applyInputsUpTo(r.presents + 1);
  // After "100 quit", the 100th present makes presents 100, so no further frame begins.
  return !(r.active && r.presents >= r.quitFrame) && !playbackOver();
}

bool scriptKeyDown(int scanCode) {
  // scriptKeyHeld checks the range first, so `keptUp` is only indexed with a valid scan code.
  return scriptKeyHeld(scanCode) && !run().keptUp[scanCode];
}

uint32_t scriptInputWord() {
  // Bits kept up after answering a question stay hidden from the game until applyInput lets them
  // go.
  return run().word & ~run().wordKeptUp;
}

bool scriptKeyHeld(int scanCode) {
  return scanCode >= 0 && scanCode < KeyCount && run().keys[scanCode];
}

uint32_t scriptRawWord() {
  return run().word;
}

// Only keys and bits held now are kept up, and they stay so until released.
void scriptForgetPresses(const std::vector<int>& keys, uint32_t bits) {
  auto& r = run();
  for (int key : keys)
    if (scriptKeyHeld(key)) r.keptUp[key] = true;
  r.wordKeptUp |= bits & r.word;
}

bool takeScriptUnfocus() {
  // One-shot: reading the flag also clears it.
  return std::exchange(run().unfocused, false);
}

bool takeScriptAnswer(ScriptAnswer& answer) {
  auto& r = run();
  if (r.answers.empty()) return false;
  answer = r.answers.front();
  r.answers.pop_front();
  return true;
}

}  // namespace Ostrel::Platform::Harness

namespace Ostrel::Platform {

bool scriptedRun() {
  return Harness::run().active;
}

void setStateDumpSource(std::function<std::string()> source) {
  Harness::dumpSource() = std::move(source);
}

}  // namespace Ostrel::Platform

namespace Ostrel::Platform {

std::string scriptSettingsFile() {
  return Harness::scriptSettings();
}

}  // namespace Ostrel::Platform
