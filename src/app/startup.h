// Start-up and shutdown of the whole program.
#pragma once

#include <string>
#include <vector>

namespace Ostrel {

// The stage path on a command line: a leading double quote is skipped, the next double quote
// ends the path; everything else, spaces included, is kept. Never cut short.
std::string readCommandLineStage(const std::string& commandLine);

// What the command line asks before the game starts. Words starting with "--" are options (after
// a bare "--" none are); the other arguments, in order, are what the start-up rules read.
struct ProgramOptions {
  bool help = false;
  bool version = false;
  std::string replay;             // --replay FILE: the recorded game to watch
  std::string settings;           // --settings FILE: the settings file to use instead of the player's
  std::string error;              // one line on an option the program does not know
  std::vector<std::string> rest;  // the arguments that are not options
};
ProgramOptions readOptions(int argc, const char* const* argv);

// The text of --help: usage, the keys, where the saves and the game folder are.
std::string helpText();

// Loads the texts of the chosen language ("" the user's), falling back to English. Returns false
// (after the error box) when not even the English texts can be read.
bool loadLanguage(const std::string& chosen = "");

// The settings file a run uses: the one --settings names; else in a scripted run only the one its
// script names (a run is the same on every machine), the player's otherwise.
std::string settingsPathFor(const ProgramOptions& options);

// The whole program: start-up, the scenes, shutdown. Returns the process exit code: 0 after a
// normal quit (or after --help or --version), 1 after a failure that ended the program, 2 for an
// unknown option.
int runProgram(int argc, char** argv);

}  // namespace Ostrel
