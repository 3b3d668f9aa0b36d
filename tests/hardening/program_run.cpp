// Starting the game in a process of its own, watching it, and reading back what it left.
#include "program_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace Hardening {

namespace {

constexpr auto PollInterval = std::chrono::milliseconds(100);
constexpr int ExecFailed = 127;

std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t i = text.find(from); i != std::string::npos; i = text.find(from, i + to.size()))
    text.replace(i, from.size(), to);
  return text;
}

// In the child, between fork and exec: its folder, environment and files, then the program.
[[noreturn]] void startChild(const ProgramRun& run, const std::string& program, const fs::path& scriptFile,
                             const fs::path& errorFile) {
  // Any failure before exec ends the child with 127; the parent reads that as an ordinary exit
  // code, since it cannot tell it apart from the program's own.
  if (::chdir(run.folder.c_str()) != 0) _exit(ExecFailed);
  // For example, language "en" gives LANG "en_XX.UTF-8".
  const std::string locale = run.language + "_XX.UTF-8";
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  ::setenv("OSTREL_SCRIPT", scriptFile.c_str(), 1);
  ::setenv("OSTREL_GAME_DIR", run.gameDir.c_str(), 1);
  ::setenv("XDG_DATA_HOME", (run.folder / "data-home").c_str(), 1);
  ::setenv("LANG", locale.c_str(), 1);
  // These would take precedence over LANG, so they are removed and only LANG picks the language.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"}) ::unsetenv(name);
  // Every sanitizer report ends the run, with its stack, where the test reads it.
  ::setenv("ASAN_OPTIONS", "halt_on_error=1:detect_leaks=1", 0);
  ::setenv("UBSAN_OPTIONS", "halt_on_error=1:print_stacktrace=1", 0);
  // The run's own settings come after the defaults above, so they can replace any of them.
  for (const std::string& setting : run.env) {
    const std::size_t equals = setting.find('=');
    ::setenv(setting.substr(0, equals).c_str(), setting.substr(equals + 1).c_str(), 1);
  }
  // Standard output is thrown away, and standard error goes to the file that runProgram reads back
  // after the child ends.
  const int quiet = ::open("/dev/null", O_WRONLY);
  const int errors = ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (quiet < 0 || errors < 0) _exit(ExecFailed);
  ::dup2(quiet, STDOUT_FILENO);
  ::dup2(errors, STDERR_FILENO);
  // argv points into these strings, so words must stay unchanged until execv.
  std::vector<std::string> words{program};
  words.insert(words.end(), run.args.begin(), run.args.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  ::execv(program.c_str(), argv.data());
  // Reached only when execv itself fails.
  _exit(ExecFailed);
}

}  // namespace

// An empty OSTREL_SANITIZED_PROGRAM counts as unset.
std::string programPath() {
  const char* sanitized = std::getenv("OSTREL_SANITIZED_PROGRAM");
  return sanitized && *sanitized ? sanitized : OSTREL_PROGRAM;
}

std::string plainProgramPath() {
  return OSTREL_PROGRAM;
}

bool programIsSanitized() {
  const char* sanitized = std::getenv("OSTREL_SANITIZED_PROGRAM");
  return sanitized && *sanitized;
}

fs::path freshFolder(const std::string& name) {
  // The process id in the path keeps test processes running at the same time from sharing folders.
  const fs::path folder =
      fs::temp_directory_path() / ("ostrel_hardening_" + std::to_string(::getpid())) / name;
  // Clears what an earlier process with the same id left.
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

void removeFolder(const fs::path& folder) {
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  // Removing a non-empty folder fails, and that error is ignored on purpose.
  fs::remove(folder.parent_path(), ignored);  // only when no other run's folder is left in it
}

fs::path dumpFile(const ProgramRun& run) {
  return run.folder / "dump.jsonl";
}

RunOutcome runProgram(const ProgramRun& run) {
  const fs::path scriptFile = run.folder / "run.script";
  const fs::path errorFile = run.folder / "stderr.txt";
  // Each @DUMP in the script becomes the full path of dump.jsonl in the run folder.
  std::ofstream(scriptFile) << replaceAll(run.script, "@DUMP", dumpFile(run).string());
  fs::create_directories(run.folder / "data-home");
  const std::string program = run.program.empty() ? programPath() : run.program;

  RunOutcome outcome;
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child < 0) {
    outcome.errors = "fork failed";
    return outcome;
  }
  // startChild never returns, so only the parent reaches the loop below.
  if (child == 0) startChild(run, program, scriptFile, errorFile);

  int status = 0;
  rusage usage{};
  for (;;) {
    // With WNOHANG this returns 0 while the child is still running, so the loop checks about every
    // PollInterval.
    const pid_t ended = ::wait4(child, &status, WNOHANG, &usage);
    if (ended == child) break;
    const bool overTime = std::chrono::steady_clock::now() - start > run.timeLimit;
    // A wait4 error, the time limit or a false from whileRunning kills the child. The blocking
    // wait4 then reaps it and fills in usage.
    if (ended < 0 || overTime || (run.whileRunning && !run.whileRunning(child))) {
      ::kill(child, SIGKILL);
      ::wait4(child, &status, 0, &usage);
      outcome.killed = true;
      break;
    }
    std::this_thread::sleep_for(PollInterval);
  }
  outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // On Linux ru_maxrss is in kilobytes.
  outcome.peakKb = usage.ru_maxrss;
  // A killed run keeps exitCode -1 and signal 0, so describe reports it only as killed.
  if (!outcome.killed) {
    if (WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
  }
  outcome.errors = readText(errorFile);
  // A missing dump file reads as empty, which leaves dumps empty.
  std::istringstream dumps(readText(dumpFile(run)));
  for (std::string line; std::getline(dumps, line);) outcome.dumps.push_back(line);
  return outcome;
}

std::string sanitizerReport(const std::string& errors) {
  // Marks are tried in this order, not by where they appear. The line holding the first mark found
  // is returned, up to the end of the text when no newline follows.
  for (const char* mark :
       {"AddressSanitizer", "LeakSanitizer", "UndefinedBehaviorSanitizer", "runtime error:"}) {
    const std::size_t at = errors.find(mark);
    if (at == std::string::npos) continue;
    const std::size_t begin = errors.rfind('\n', at);
    const std::size_t from = begin == std::string::npos ? 0 : begin + 1;
    return errors.substr(from, errors.find('\n', at) - from);
  }
  return "";
}

long dumpField(const std::string& dump, const std::string& name, long fallback) {
  // The quotes and colon stop "frame" from matching a key like "lastframe". For example,
  // {"frame":1200} gives 1200 for "frame".
  const std::string key = "\"" + name + "\":";
  const std::size_t at = dump.find(key);
  if (at == std::string::npos) return fallback;
  // Text after the colon that does not start with a number gives 0, not fallback.
  return std::strtol(dump.c_str() + at + key.size(), nullptr, 10);
}

std::string describe(const RunOutcome& outcome) {
  std::ostringstream text;
  if (outcome.killed)
    text << "killed after " << outcome.seconds << " s (a hang)";
  else if (outcome.signal)
    text << "ended by signal " << outcome.signal;
  else
    text << "exit code " << outcome.exitCode;
  // Standard error is cut to its first 4000 characters so failure messages stay short.
  text << ", " << outcome.dumps.size() << " dumps; standard error:\n" << outcome.errors.substr(0, 4000);
  return text.str();
}

}  // namespace Hardening
