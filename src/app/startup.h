// Start-up and shutdown of the whole program.
#pragma once

#include <string>

namespace Ostrel {

// The stage path on a command line: a leading double quote is skipped, the next double quote
// ends the path; everything else, spaces included, is kept. Never cut short.
std::string readCommandLineStage(const std::string& commandLine);

// Loads the texts of the user's language, falling back to English. Returns false (after the
// error box) when not even the English texts can be read.
bool loadLanguage();

// The whole program: start-up, the scenes, shutdown. Returns the process exit code: 0 after a
// normal quit, 1 after a failure that ended the program.
int runProgram(int argc, char** argv);

}  // namespace Ostrel
