// Runs the real program under a script, with SDL's dummy drivers, and collects what it left.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace OstrelTest {

struct RunResult {
  int exitCode = -1;
  std::string errors;              // standard error
  std::vector<std::string> dumps;  // state dump lines, in order
};

struct GameRun {
  std::string script;             // script text; "dump" lines may use @DUMP for the dump file
  std::vector<std::string> args;  // program arguments
  std::string gameDir = OSTREL_SOURCE_GAME_DIR;
  std::vector<std::string> env;     // extra NAME=value settings
  std::vector<std::string> prefix;  // a command the program runs under (e.g. to change its user)
  std::string program = OSTREL_PROGRAM;
  // Prepares the folder the program is started from (stage files for the command line, say).
  std::function<void(const std::filesystem::path&)> setup;

  RunResult go() const;
};

// A fresh empty folder under the system's temporary folder.
std::filesystem::path freshDir(const std::string& name);

// The text of a key as the game prints it (UTF-8), read from the shipped language file in its
// code page ("en" or "ja").
std::string shippedText(const std::string& language, const std::string& key);

// Width and height of a PNG file, or {0, 0} when it is not one.
std::pair<int, int> pngSize(const std::filesystem::path& path);

}  // namespace OstrelTest
