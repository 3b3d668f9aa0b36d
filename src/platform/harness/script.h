// Scripted runs, free of any device: the script's format, the keys, input words and answers it
// gives frame by frame, its screenshots and state dumps, and the folder the user started from.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace Ostrel::Platform::Harness {

// What a script answers a question or error box with. Keys leaves a question open in the window,
// to be answered by the script's keys and input words as a player would.
enum class ScriptAnswer { Yes, No, Ok, Keys };

// One line of a script that acts on a frame.
struct ScriptAction {
  enum class Kind { Press, Release, Input, Answer, Screenshot, Dump, Quit, Unfocus, Clock };
  int frame = 0;
  Kind kind = Kind::Quit;
  std::vector<int> keys;              // Press, Release
  uint32_t word = 0;                  // Input; Clock: the milliseconds added
  std::vector<ScriptAnswer> answers;  // Answer
  std::string path;                   // Screenshot, Dump: absolute
};

struct Script {
  int64_t seed = 1;
  std::string settings;               // the settings file the run reads and writes (absolute), or none
  std::vector<ScriptAction> actions;  // ordered by frame, file order within a frame
};

// Reads a script. On a malformed line returns false and sets `error` to "<name>:<line>: <why>".
// Relative paths are taken relative to the folder the program was started from.
bool parseScript(std::string_view text, const std::string& name, Script& script, std::string& error);

// PC scan code of a key name of the script ("Escape", "Z", "Pad2", "F11" ...; any case), or -1.
int keyByName(std::string_view name);
// The script's name of a PC scan code, or "" when a script cannot name it.
std::string_view keyName(int code);

// Starts a scripted run with this script (frame 0 and frame 1 actions take effect at once), or
// ends the scripted run when `script` is null.
void beginScript(const Script* script);

// The folder the program was started from becomes the working folder as it is now; until then it
// is the working folder when first asked for.
void rememberStartFolder();
// A path the user typed (a script's, an environment variable's), absolute against that folder.
std::string fromStartFolder(const std::string& path);

// Whether the script asks for any screenshot.
bool scriptTakesPictures();
// The clocks of a scripted run: 1/60 s a presented frame, plus the script's clock lines.
int64_t scriptedMicros();
int64_t scriptSeed();
// The settings file a "settings" line names, absolute, or "".
const std::string& scriptSettings();

// The script's keys and input word as the game reads them: those pressed to answer a question
// read as up until the script lets them go.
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
// The script turned the player away (an unfocus line): true once.
bool takeScriptUnfocus();

}  // namespace Ostrel::Platform::Harness
