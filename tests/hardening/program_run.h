// Runs the game as a separate process under a script with SDL's dummy drivers and a time limit,
// and collects how it ended, what it said on standard error, its state dumps and its peak memory.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Hardening {

namespace fs = std::filesystem;

// The program the runs start: OSTREL_SANITIZED_PROGRAM when it names one (a build with
// AddressSanitizer and UBSan), else this build's own.
std::string programPath();
bool programIsSanitized();
// This build's own program, without sanitizers.
std::string plainProgramPath();

// A fresh empty folder under the system's temporary folder.
fs::path freshFolder(const std::string& name);
// Removes a folder freshFolder made, and this process's folder around it once that is empty.
void removeFolder(const fs::path& folder);

struct ProgramRun {
  std::string program;  // programPath() when empty
  fs::path folder;      // where it starts; the script, its dumps, standard error and saves go here
  fs::path gameDir;     // the game folder it reads
  std::string script;
  std::vector<std::string> args;
  std::string language = "en";
  std::vector<std::string> env;  // extra NAME=value settings
  std::chrono::seconds timeLimit{120};
  // Called about ten times a second while the program runs; returning false kills it (a hang).
  std::function<bool(pid_t)> whileRunning;
};

struct RunOutcome {
  bool killed = false;  // over its time limit, or stopped by whileRunning
  int exitCode = -1;    // when it exited by itself
  int signal = 0;       // when a signal ended it
  std::string errors;   // standard error
  std::vector<std::string> dumps;
  long peakKb = 0;  // peak resident size
  double seconds = 0;
};

RunOutcome runProgram(const ProgramRun& run);

// The dump file a run's script names as @DUMP.
fs::path dumpFile(const ProgramRun& run);

// What a sanitizer wrote, if anything: the first line of its report, else "".
std::string sanitizerReport(const std::string& errors);

// The number after "name": in a dump line, or fallback when the field is missing.
long dumpField(const std::string& dump, const std::string& name, long fallback = -1);

// A short account of how a run ended, for failure messages.
std::string describe(const RunOutcome& outcome);

}  // namespace Hardening
