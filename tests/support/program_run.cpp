// Starting the program in a process of its own, watching it, and reading back what it left.
#include "program_run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "files.h"

namespace OstrelTest {

namespace {

// The child's end is polled every 20 ms, while whileRunning is asked at most every 100 ms, about
// ten times a second.
constexpr auto PollInterval = std::chrono::milliseconds(20);
constexpr auto WatchInterval = std::chrono::milliseconds(100);
// The child exits with this code when it cannot set itself up or exec, so the parent reads it as
// an ordinary exit code.
constexpr int ExecFailed = 127;

// This process's temporary folder: the process id keeps parallel tests and other checkouts apart.
fs::path processFolder() {
  return fs::temp_directory_path() / ("ostrel_test_" + std::to_string(::getpid()));
}

// Removes the process's folder after the last test, unless one failed.
class RemoveFoldersAfterPassing : public testing::Environment {
 public:
  // A global environment's TearDown runs once after the last test; when any test failed the folder
  // stays, and errors while removing it are ignored.
  void TearDown() override {
    if (!testing::UnitTest::GetInstance()->Passed()) return;
    std::error_code ignored;
    fs::remove_all(processFolder(), ignored);
  }
};
// Registering during static initialization hands the environment to gtest before any test runs;
// the variable exists only to make that call.
[[maybe_unused]] testing::Environment* const folderCleanup =
    testing::AddGlobalTestEnvironment(new RemoveFoldersAfterPassing);

// The search resumes after the inserted text, so a replacement that contains `from` is never
// replaced again and the loop ends.
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t i = text.find(from); i != std::string::npos; i = text.find(from, i + to.size()))
    text.replace(i, from.size(), to);
  return text;
}

// In the child, between fork and exec: its folder, environment and files, then the program.
[[noreturn]] void startChild(const ProgramRun& run, const fs::path& folder, const fs::path& scriptFile,
                             const fs::path& errorFile) {
  // The working folder changes first so that relative paths the program uses fall inside the run's
  // folder.
  if (::chdir(folder.c_str()) != 0) _exit(ExecFailed);
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  ::setenv("OSTREL_SCRIPT", scriptFile.c_str(), 1);
  ::setenv("OSTREL_GAME_DIR", run.gameDir.c_str(), 1);
  ::setenv("XDG_DATA_HOME", (folder / "data-home").c_str(), 1);
  ::setenv("LANG", "en_US.UTF-8", 1);
  // With these cleared, LANG alone decides the language the program picks.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"}) ::unsetenv(name);
  // Every sanitizer report ends the run, with its stack, where the test reads it.
  ::setenv("ASAN_OPTIONS", "halt_on_error=1:detect_leaks=1", 0);
  ::setenv("UBSAN_OPTIONS", "halt_on_error=1:print_stacktrace=1", 0);
  // The run's own settings come last and overwrite, so a test can replace any value set above, the
  // drivers included.
  for (const std::string& setting : run.env) {
    const std::size_t equals = setting.find('=');
    ::setenv(setting.substr(0, equals).c_str(), setting.substr(equals + 1).c_str(), 1);
  }
  // Standard output is thrown away; standard error goes to a file that is emptied at the start of
  // every run.
  const int quiet = ::open("/dev/null", O_WRONLY);
  const int errors = ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (quiet < 0 || errors < 0) _exit(ExecFailed);
  ::dup2(quiet, STDOUT_FILENO);
  ::dup2(errors, STDERR_FILENO);
  // The command is the prefix words, then the program, then its arguments; execvp searches PATH
  // for the first word.
  std::vector<std::string> words = run.prefix;
  words.push_back(run.program);
  words.insert(words.end(), run.args.begin(), run.args.end());
  std::vector<char*> argv;
  // The pointers point into `words`, which lives until exec replaces the process.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  ::execvp(argv[0], argv.data());
  // Reached only when exec fails.
  _exit(ExecFailed);
}

}  // namespace

std::string plainProgram() {
  return OSTREL_PROGRAM;
}

std::string checkedProgram() {
  return checkedProgramIsSanitized() ? std::getenv("OSTREL_SANITIZED_PROGRAM") : plainProgram();
}

bool checkedProgramIsSanitized() {
  const char* sanitized = std::getenv("OSTREL_SANITIZED_PROGRAM");
  // An empty value counts as unset.
  return sanitized && *sanitized;
}

const fs::path& shippedGame() {
  static const fs::path folder = OSTREL_SOURCE_GAME_DIR;
  return folder;
}

fs::path freshFolder(const std::string& name) {
  const fs::path folder = processFolder() / name;
  // Removing first clears what an earlier run of the same name left behind.
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

RunResult ProgramRun::go() const {
  // Numbers the default folders run1, run2, and so on within one test process.
  static int runs = 0;
  // A copy, so the folder can be filled in while go() stays const.
  ProgramRun run = *this;
  if (run.folder.empty()) run.folder = freshFolder("run" + std::to_string(++runs));
  const fs::path scriptFile = run.folder / "run.script";
  const fs::path errorFile = run.folder / "stderr.txt";
  // Every @DUMP in the script becomes the path of this run's dump file before the script is
  // written.
  writeFile(scriptFile, replaceAll(script, "@DUMP", run.dumpFile().string()));
  fs::create_directories(run.folder / "data-home");

  RunResult result;
  const auto start = std::chrono::steady_clock::now();
  auto lastWatch = start;
  const pid_t child = ::fork();
  if (child < 0) {
    result.errors = "fork failed";
    return result;
  }
  // startChild never returns, so only the parent goes on from here.
  if (child == 0) startChild(run, run.folder, scriptFile, errorFile);

  int status = 0;
  rusage usage{};
  for (;;) {
    // With WNOHANG, wait4 returns 0 while the child still runs and a negative value on error,
    // which stops the child like a hang.
    const pid_t ended = ::wait4(child, &status, WNOHANG, &usage);
    if (ended == child) break;
    const auto now = std::chrono::steady_clock::now();
    // The time limit counts from just before the fork, so it covers the child's setup too.
    bool stop = ended < 0 || now - start > timeLimit;
    if (!stop && whileRunning && now - lastWatch >= WatchInterval) {
      lastWatch = now;
      stop = !whileRunning(child);
    }
    // SIGKILL cannot be caught, and the blocking wait then reaps the child and fills in its usage.
    if (stop) {
      ::kill(child, SIGKILL);
      ::wait4(child, &status, 0, &usage);
      result.killed = true;
      break;
    }
    std::this_thread::sleep_for(PollInterval);
  }
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // ru_maxrss comes from the rusage that wait4 filled for this child.
  result.peakKb = usage.ru_maxrss;
  // A killed run keeps exitCode -1 and signal 0, so describe reports it as a hang.
  if (!result.killed) {
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  }
  result.errors = readFile(errorFile);
  // When the program wrote no dump file, readFile gives "" and the run has no dump lines.
  std::istringstream dumps(readFile(run.dumpFile()));
  for (std::string line; std::getline(dumps, line);) result.dumps.push_back(line);
  return result;
}

// tap(10, "z") gives "10 press z\n12 release z\n".
std::string tap(int frame, const char* key) {
  return std::to_string(frame) + " press " + key + "\n" + std::to_string(frame + 2) + " release " + key +
         "\n";
}

std::string dumpsUpTo(int last) {
  std::string lines;
  // dumpsUpTo(2) gives "1 dump @DUMP\n2 dump @DUMP\n2 quit\n": the quit shares the last dump's
  // frame.
  for (int f = 1; f <= last; ++f) lines += std::to_string(f) + " dump @DUMP\n";
  return lines + std::to_string(last) + " quit\n";
}

std::string sanitizerReport(const std::string& errors) {
  for (const char* mark :
       {"AddressSanitizer", "LeakSanitizer", "UndefinedBehaviorSanitizer", "runtime error:"}) {
    const std::size_t at = errors.find(mark);
    if (at == std::string::npos) continue;
    // The report's line starts after the newline before the mark, or at the text's start; when no
    // newline follows, find gives npos and substr runs to the end.
    const std::size_t begin = errors.rfind('\n', at);
    const std::size_t from = begin == std::string::npos ? 0 : begin + 1;
    return errors.substr(from, errors.find('\n', at) - from);
  }
  return "";
}

std::string describe(const RunResult& result) {
  std::ostringstream text;
  if (result.killed)
    text << "killed after " << result.seconds << " s (a hang)";
  else if (result.signal)
    text << "ended by signal " << result.signal;
  else
    text << "exit code " << result.exitCode;
  // Standard error is cut to its first 4000 characters to keep failure messages short.
  text << ", " << result.dumps.size() << " dumps; standard error:\n" << result.errors.substr(0, 4000);
  return text.str();
}

}  // namespace OstrelTest
