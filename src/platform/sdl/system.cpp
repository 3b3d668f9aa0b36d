// The process around the game: the game folder, the command line, save files, clocks, the user's
// language and the error box.
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/harness/recording.h"
#include "platform/harness/script.h"
#include "platform/harness/timing.h"
#include "platform/sdl/backend.h"
#include "platform/sdl/sdl_state.h"

#ifndef OSTREL_BUILD_GAME_DIR
#define OSTREL_BUILD_GAME_DIR ""
#endif
// The installed game folder as seen from the installed program's folder.
#ifndef OSTREL_INSTALLED_GAME_DIR
#define OSTREL_INSTALLED_GAME_DIR "../share/ostrel"
#endif

namespace fs = std::filesystem;

namespace Ostrel::Platform::Sdl {
namespace {

// Names the save folder under the user's data folder.
constexpr const char* AppFolder = "ostrel";
// ISO 639 codes are two or three letters; the game keeps at most eight.
constexpr std::size_t LanguageCodeMax = 8;

const auto ProcessStart = std::chrono::steady_clock::now();

// After SIGTERM or SIGINT the game has this long to wind down and save before the system's own
// ending of the signal takes over; a second signal does not wait.
constexpr unsigned EndGraceSeconds = 3;

volatile sig_atomic_t askedToEnd = 0;  // the signal's number
// An error box that waits in SDL's own loop, where the game cannot look at askedToEnd: a signal
// then ends the program at once (nothing is left to save when an error is shown).
volatile sig_atomic_t blindBoxOpen = 0;

extern "C" void onEndSignal(int signal) {
  if (askedToEnd != 0 || blindBoxOpen != 0) {
    ::signal(signal, SIG_DFL);
    ::raise(signal);
    return;
  }
  askedToEnd = signal;
  ::alarm(EndGraceSeconds);
}

// SDL shows its error box from a process of its own, forked from this one: should this one end
// while the box is open, the box ends with it instead of lingering on the desktop.
pid_t gameProcess = 0;

void boxEndsWithTheGame() {
  if (blindBoxOpen == 0) return;
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (::getppid() != gameProcess) _exit(0);  // the game ended before the line above
}

void catchEndSignals() {
  if (gameProcess == 0) ::pthread_atfork(nullptr, nullptr, boxEndsWithTheGame);
  gameProcess = ::getpid();
  // SDL's own handlers would turn the signal into a quit event that a waiting box never reads.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  struct sigaction action {};
  action.sa_handler = onEndSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGTERM, SIGINT}) ::sigaction(signal, &action, nullptr);
}

struct Process {
  std::string commandLine;
};

Process& process() {
  static Process p;
  return p;
}

bool holdsGame(const fs::path& dir) {
  std::error_code ec;
  return fs::is_directory(dir / "text", ec) && fs::is_directory(dir / "data", ec);
}

fs::path programFolder() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) return exe.parent_path();
  if (char* base = SDL_GetBasePath()) {
    fs::path dir(base);
    SDL_free(base);
    return dir;
  }
  return {};
}

// A folder the user named only has to exist: a damaged game folder is still the one to use.
enum class Need { Folder, Game };

void look(GameFolderSearch& search, const fs::path& candidate, Need need = Need::Game) {
  std::error_code ec;
  const fs::path place = candidate.lexically_normal();
  search.looked.push_back(place.string());
  const bool fits = need == Need::Game ? holdsGame(place) : fs::is_directory(place, ec);
  if (search.found.empty() && fits) search.found = place.string();
}

bool loadScript(const char* named) {
  const std::string path = resolveUserPath(named);
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    std::fprintf(stderr, "Cannot open the script %s\n", named);
    return false;
  }
  std::ostringstream text;
  text << file.rdbuf();
  Harness::Script script;
  std::string error;
  if (!Harness::parseScript(text.str(), named, script, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
  }
  Harness::beginScript(&script);
  return true;
}

bool writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= std::size_t(n);
  }
  return true;
}

// Temporary files of earlier writes to `target` whose writer died before its rename (killed, or
// the machine stopped): their process no longer exists. Left alone they would pile up beside the
// saves; a writer still alive keeps its file.
void removeDeadTemporaries(const fs::path& target) {
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  const std::string prefix = target.filename().string() + ".tmp";
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string pid = name.substr(prefix.size());
    if (pid.find_first_not_of("0123456789") != std::string::npos || pid.size() > 9) continue;
    if (::kill(pid_t(std::stol(pid)), 0) == -1 && errno == ESRCH) fs::remove(entry.path(), ec);
  }
}

const char* environment(const char* name) {
  return std::getenv(name);
}

std::string preferredLocaleLanguage() {
  std::string code;
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    if (locales[0].language) code = locales[0].language;
    SDL_free(locales);
  }
  return code.substr(0, LanguageCodeMax);
}

}  // namespace

std::string joinCommandLine(int argc, const char* const* argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i] ? argv[i] : "";
    if (i > 1) line += ' ';
    // Quoted as the shell had it, so that a path with spaces stays one path even when more words
    // follow, and an empty argument still makes the command line non-empty.
    const bool quote = arg.empty() || arg.find_first_of(" \t") != std::string_view::npos;
    if (quote) line += '"';
    line += arg;
    if (quote) line += '"';
  }
  return line;
}

std::string languageFromEnvironment(const char* (*env)(const char* name)) {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"}) {
    const char* value = env(name);
    if (!value) continue;
    std::string code = value;
    // LANGUAGE is a list in order of preference: "ja:en".
    if (std::strcmp(name, "LANGUAGE") == 0) code = code.substr(0, code.find(':'));
    code = code.substr(0, code.find_first_of("_.@"));
    if (code.empty() || code == "C" || code == "POSIX") continue;
    return code.substr(0, LanguageCodeMax);
  }
  return "";
}

}  // namespace Ostrel::Platform::Sdl

namespace Ostrel::Platform::Sdl {

bool closeAsked() {
  return askedToEnd != 0;
}

}  // namespace Ostrel::Platform::Sdl

namespace Ostrel::Platform {

bool startProcess(int argc, char** argv) {
  auto& p = Sdl::process();
  Sdl::catchEndSignals();
  Harness::rememberStartFolder();
  p.commandLine = Sdl::joinCommandLine(argc, argv);
  Harness::beginScript(nullptr);
  Harness::startTiming();
  if (const char* script = std::getenv("OSTREL_SCRIPT"); script && *script && !Sdl::loadScript(script))
    return false;

  const GameFolderSearch search = findGameFolder();
  if (search.found.empty()) {
    std::fprintf(stderr, "Cannot find the game folder; looked in:\n");
    for (const std::string& place : search.looked) std::fprintf(stderr, "  %s\n", place.c_str());
    std::fprintf(stderr, "Set OSTREL_GAME_DIR to the folder that holds the game's data/ and text/.\n");
    return false;
  }
  const fs::path folder = search.found;
  std::error_code ec;
  fs::current_path(folder, ec);
  if (ec) {
    std::fprintf(stderr, "Cannot enter the game folder %s: %s\n", folder.c_str(), ec.message().c_str());
    return false;
  }
  return true;
}

GameFolderSearch findGameFolder() {
  GameFolderSearch search;
  // Named by the user: it is the only place looked in, so a wrong name is never papered over.
  if (const char* env = std::getenv("OSTREL_GAME_DIR"); env && *env) {
    Sdl::look(search, resolveUserPath(env), Sdl::Need::Folder);
    return search;
  }
  const fs::path programDir = Sdl::programFolder();
  if (!programDir.empty()) {
    Sdl::look(search, programDir / "game");
    Sdl::look(search, programDir);
    Sdl::look(search, programDir / OSTREL_INSTALLED_GAME_DIR);
  }
  if (*OSTREL_BUILD_GAME_DIR) Sdl::look(search, OSTREL_BUILD_GAME_DIR);
  return search;
}

std::string saveFolder() {
  // SDL's rule for its preference path, without making the folder.
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  fs::path base;
  if (dataHome && *dataHome) {
    base = dataHome;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = fs::path(home) / ".local/share";
  } else {
    return "(no home folder: the game folder)";
  }
  return (base / Sdl::AppFolder).string() + "/";
}

const std::string& commandLine() {
  return Sdl::process().commandLine;
}

std::string resolveUserPath(const std::string& path) {
  return Harness::fromStartFolder(path);
}

std::string recordingRequested() {
  const char* path = std::getenv("OSTREL_RECORD");
  return path && *path ? resolveUserPath(path) : std::string();
}

std::string userDataFile(const char* name) {
  // The folder is made by the first write (writeFileAtomically), so a run that saves nothing
  // leaves none behind.
  const std::string folder = saveFolder();
  if (!folder.empty() && folder.back() == '/') return folder + name;
  // Without a home folder the save lives in the working folder rather than nowhere.
  std::fprintf(stderr, "No user data folder; saving %s in the game folder\n", name);
  return name;
}

bool writeFileAtomically(const std::string& path, const void* data, std::size_t size) {
  const fs::path target(path);
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  // The save folder is made by its first save, as SDL would make it: the player's alone. Any other
  // folder must exist already.
  if (target.has_parent_path() && folder == fs::path(saveFolder()).parent_path()) {
    std::error_code ec;
    if (fs::create_directories(folder, ec)) fs::permissions(folder, fs::perms::owner_all, ec);
  }
  const std::string temp = path + ".tmp" + std::to_string(::getpid());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool ok = Sdl::writeAll(fd, static_cast<const char*>(data), size) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  // The rename itself must reach the disk, or a crash could bring back the old file.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  Sdl::removeDeadTemporaries(target);
  return true;
}

// ---- Clocks ----

int64_t micros() {
  if (scriptedRun()) return Harness::scriptedMicros();
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                               Sdl::ProcessStart)
             .count() +
         Harness::playbackClockLead();
}

int32_t millis() {
  const uint32_t now = uint32_t(uint64_t(micros() / 1000));
  return int32_t(Harness::gameReading(Harness::ReadingKind::Millis, now));
}

void sleepMs(int ms) {
  if (scriptedRun()) return;
  if (ms <= 0)
    std::this_thread::yield();
  else
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void sleepMicros(int64_t us) {
  if (scriptedRun() || us <= 0) return;
  std::this_thread::sleep_for(std::chrono::microseconds(us));
}

int64_t calendarSeconds() {
  return scriptedRun() ? Harness::scriptSeed() : int64_t(std::time(nullptr));
}

// ---- Language and the error box ----

std::string userLanguage() {
  std::string code = Sdl::languageFromEnvironment(Sdl::environment);
  if (code.empty()) code = Sdl::preferredLocaleLanguage();
  return code.empty() ? "en" : code;
}

void showError(const char* text) {
  const std::string message = text ? text : "";
  std::fprintf(stderr, "%s\n", message.c_str());
  if (scriptedRun()) {
    Harness::ScriptAnswer ignored;
    Harness::takeScriptAnswer(ignored);
    return;
  }
  if (Sdl::headlessVideo() || Sdl::closeAsked()) return;
  Sdl::blindBoxOpen = 1;
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Error", message.c_str(), Sdl::window());
  Sdl::blindBoxOpen = 0;
}

int endSignal() {
  return Sdl::askedToEnd;
}

std::string displayMissing() {
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (scriptedRun() || (asked && *asked)) return "";
  std::string why;
  // The display libraries tried on the way complain on standard error in their own words; the
  // one line below says it all.
  std::fflush(stderr);
  const int savedErrors = ::dup(STDERR_FILENO);
  const int quiet = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (savedErrors >= 0 && quiet >= 0) ::dup2(quiet, STDERR_FILENO);
  const int started = SDL_InitSubSystem(SDL_INIT_VIDEO);
  std::fflush(stderr);
  if (savedErrors >= 0) {
    ::dup2(savedErrors, STDERR_FILENO);
    ::close(savedErrors);
  }
  if (quiet >= 0) ::close(quiet);
  if (started != 0) {
    why = SDL_GetError();
  } else {
    // Without a display SDL falls back to drivers that show nothing.
    if (Sdl::headlessVideo())
      why = std::string("only the '") + SDL_GetCurrentVideoDriver() + "' video driver";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  if (why.empty()) return "";
  return "no display to open the window on (DISPLAY and WAYLAND_DISPLAY are unset or unreachable: " + why +
         ")";
}

std::string settingsFile() {
  // The XDG rule for configuration, beside the saves' rule for data.
  fs::path base;
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
    base = config;
  else if (const char* home = std::getenv("HOME"); home && *home)
    base = fs::path(home) / ".config";
  else
    return {};
  return (base / Sdl::AppFolder / "settings.ini").string();
}

}  // namespace Ostrel::Platform
