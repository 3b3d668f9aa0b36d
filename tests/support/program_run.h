// Runs the real program as a process of its own under a script, with SDL's dummy drivers, and
// collects how it ended: exit status, standard error, the state dump lines and its peak memory.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace OstrelTest {

namespace fs = std::filesystem;

// This build's program.
std::string plainProgram();
// The program the hardening runs check: OSTREL_SANITIZED_PROGRAM when it names one (a build with
// AddressSanitizer and UBSan), else this build's.
std::string checkedProgram();
bool checkedProgramIsSanitized();

// The game folder of the source tree.
const fs::path& shippedGame();

// A fresh empty folder under this test process's own temporary folder, which goes when the
// process ends with every test passed (a failed one leaves it to look at).
fs::path freshFolder(const std::string& name);

struct RunResult {
  bool killed = false;             // over its time limit, or stopped by whileRunning
  int exitCode = -1;               // when it exited by itself
  int signal = 0;                  // when a signal ended it
  std::string errors;              // standard error
  std::vector<std::string> dumps;  // the dump lines, in order
  long peakKb = 0;                 // peak resident size
  double seconds = 0;
};

struct ProgramRun {
  std::string script;  // "dump" lines may write @DUMP for the run's dump file
  std::vector<std::string> args;
  fs::path gameDir = shippedGame();
  // NAME=value settings over the run's own (dummy drivers, the script, the game folder, a save
  // folder inside the run's folder, an English desktop).
  std::vector<std::string> env;
  std::string program = plainProgram();
  std::vector<std::string> prefix;  // a command the program runs under (one that changes its user)
  fs::path folder;  // where it starts, holding the script, the dumps and standard error; fresh when empty
  std::chrono::seconds timeLimit{300};
  // Called about ten times a second while the program runs; returning false kills it (a hang).
  std::function<bool(pid_t)> whileRunning;

  RunResult go() const;
  // The file @DUMP stands for (once folder is set).
  fs::path dumpFile() const { return folder / "dump.jsonl"; }
};

// Script lines: a key pressed on a frame and released two frames later; a dump on every frame
// from 1 to `last`, then the end of the run.
std::string tap(int frame, const char* key);
std::string dumpsUpTo(int last);

// What a sanitizer wrote, if anything: the first line of its report, else "".
std::string sanitizerReport(const std::string& errors);

// A short account of how a run ended, for failure messages.
std::string describe(const RunResult& result);

}  // namespace OstrelTest
