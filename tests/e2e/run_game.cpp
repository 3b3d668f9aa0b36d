// Starting the program in a clean environment and reading back its dumps and messages.
#include "run_game.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace OstrelTest {

namespace {

// Wraps a value in single quotes for the shell and turns each embedded single quote into '\''
// (close, escaped quote, reopen), so "it's" becomes 'it'\''s' and no character inside is expanded.
std::string quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// The search resumes after the inserted text, so a replacement that itself contains the pattern is
// not scanned again.
std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
  for (std::size_t i = s.find(from); i != std::string::npos; i = s.find(from, i + to.size()))
    s.replace(i, from.size(), to);
  return s;
}

// A file that cannot be opened yields an empty string, so a run that wrote no dump file simply
// returns no dump lines.
std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

std::filesystem::path freshDir(const std::string& name) {
  // The process id keeps test runs of other checkouts on the same machine apart.
  auto dir =
      std::filesystem::temp_directory_path() / ("ostrel_e2e_" + name + "_" + std::to_string(::getpid()));
  // Clearing first removes leftovers from an earlier run that had the same name and process id.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

RunResult GameRun::go() const {
  // Numbers each call within one test process, so consecutive runs get separate folders: run1,
  // run2, and so on.
  static int counter = 0;
  auto dir = freshDir("run" + std::to_string(++counter));
  auto dumpFile = dir / "dump.jsonl";
  auto scriptFile = dir / "script.txt";
  auto errFile = dir / "stderr.txt";
  // The script must exist before the program starts, with every @DUMP already turned into this
  // run's absolute dump path.
  std::ofstream(scriptFile) << replaceAll(script, "@DUMP", dumpFile.string());
  std::filesystem::create_directories(dir / "data-home");
  if (setup) setup(dir);

  // LC_ALL, LC_MESSAGES and LANGUAGE are emptied so LANG alone picks the language; the extra
  // settings follow, and because env applies them in order, one such as LANG=ja_JP.UTF-8 overrides
  // the default.
  std::string cmd = "cd " + quote(dir.string()) + " && env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy" +
                    " OSTREL_SCRIPT=" + quote(scriptFile.string()) + " OSTREL_GAME_DIR=" + quote(gameDir) +
                    " XDG_DATA_HOME=" + quote((dir / "data-home").string()) +
                    " LANG=en_US.UTF-8 LC_ALL= LC_MESSAGES= LANGUAGE=";
  for (const auto& e : env) cmd += " " + quote(e);
  // The prefix comes between the settings and the program, so the program becomes that command's
  // argument.
  for (const auto& p : prefix) cmd += " " + quote(p);
  cmd += " " + quote(program);
  for (const auto& a : args) cmd += " " + quote(a);
  // Standard output is discarded; only standard error is kept for the test to read.
  cmd += " 2>" + quote(errFile.string()) + " >/dev/null";

  RunResult result;
  const int status = std::system(cmd.c_str());
  // A run killed by a signal is reported the way a shell does: SIGKILL (9) gives 137.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.errors = readFile(errFile);
  std::istringstream dumps(readFile(dumpFile));
  for (std::string line; std::getline(dumps, line);) result.dumps.push_back(line);
  return result;
}

std::string shippedText(const std::string& language, const std::string& key) {
  const std::string file = std::string(OSTREL_SOURCE_GAME_DIR) + "/text/" + language + ".txt";
  // The shipped language files are in CP932, so they are piped through iconv; if the pipe cannot
  // be opened, nothing is read and the result is "".
  const std::string cmd = "iconv -f CP932 -t UTF-8 " + quote(file);
  std::string all;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;) all.append(buffer, n);
    pclose(p);
  }
  std::istringstream lines(all);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind(key + ",", 0) == 0) return line.substr(key.size() + 1);
  return "";
}

std::pair<int, int> pngSize(const std::filesystem::path& path) {
  const std::string bytes = readFile(path);
  // Only bytes 1–3 of the signature are checked; the width and height are read as big-endian
  // values at offsets 16 and 20, so a width of 1366 is stored as the bytes 00 00 05 56.
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
  auto be32 = [&](std::size_t at) {
    return int((unsigned char)bytes[at] << 24 | (unsigned char)bytes[at + 1] << 16 |
               (unsigned char)bytes[at + 2] << 8 | (unsigned char)bytes[at + 3]);
  };
  return {be32(16), be32(20)};
}

}  // namespace OstrelTest
