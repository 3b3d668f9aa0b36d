// The program's first and last word: texts, the kit, key bindings, pacing, shared resources,
// then the scenes; on the way out everything is freed in reverse order.
#include "app/startup.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <string_view>
#include <vector>

#include "app/frame_loop.h"
#include "app/frame_pacer.h"
#include "app/game_recording.h"
#include "core/question_panel.h"
#include "core/sprite_sheet.h"
#include "platform/platform.h"
#include "round/round_frame.h"
#include "scenes/app_state.h"
#include "textres/exceptions.h"
#include "textres/format.h"
#include "textres/text_table.h"

#ifndef OSTREL_VERSION
#define OSTREL_VERSION "unknown"
#endif

namespace Ostrel {

namespace {

constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;  // the command line itself is wrong

// The field's backdrop colour shows wherever nothing else is drawn.
constexpr int ClearR = 0, ClearG = 117, ClearB = 117;

void bindGameKeys() {
  using namespace Platform;
  bindKeys(0x10, Key::Z, Key::Space);  // both decide
  bindKeys(0x800);                     // joypad Start alone pauses
  bindKeys(0x2000, Key::Enter);        // Enter pauses and skips
  bindKeys(0x80000000, Key::Up);       // the Up arrow decides (turns) and moves up in menus
  bindKeys(0x8);                       // only the joypad moves up
}

// A run ended by SIGTERM or SIGINT (after ending as a closed window does) says so the shell's way.
constexpr int ExitBySignal = 128;
int endStatus(int status) {
  const int signal = Platform::endSignal();
  return signal != 0 ? ExitBySignal + signal : status;
}

bool tryLoad(const char* path) {
  try {
    LoadTextTable(path);
    return true;
  } catch (const exceptf&) {
    return false;
  }
}

}  // namespace

std::string readCommandLineStage(const std::string& commandLine) {
  std::string path;
  for (std::size_t i = 0; i < commandLine.size(); ++i) {
    const char c = commandLine[i];
    if (c == '"') {
      if (i == 0) continue;
      break;
    }
    if (c == '\0') break;
    path.push_back(c);
  }
  return path;
}

ProgramOptions readOptions(int argc, const char* const* argv) {
  ProgramOptions options;
  bool optionsEnd = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i] ? argv[i] : "";
    if (!optionsEnd && arg == "-h") {
      options.help = true;
    } else if (optionsEnd || !arg.starts_with("--")) {
      options.rest.emplace_back(arg);
    } else if (arg == "--") {
      optionsEnd = true;  // a stage file whose name starts with "--" comes after it
    } else if (arg == "--help") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "--replay" && i + 1 < argc && argv[i + 1]) {
      options.replay = argv[++i];
    } else if (arg == "--replay") {
      if (options.error.empty()) options.error = "--replay needs the file of a recorded game";
    } else if (options.error.empty()) {
      options.error = "unknown option '" + std::string(arg) + "' (ostrel --help lists the options)";
    }
  }
  return options;
}

std::string helpText() {
  std::string text =
      "Usage: ostrel [-h | --help | --version] [STAGE.tmx]\n"
      "       ostrel --replay FILE\n"
      "\n"
      "Ostrel " OSTREL_VERSION
      ", a falling-block puzzle game: drop pieces to build a way for a small\n"
      "climber, erase full rows, and climb stage by stage from a city into space.\n"
      "Given a stage file, the game plays that stage at once in a window, without music,\n"
      "count-down or saving; Escape ends it.\n"
      "\n"
      "Options:\n"
      "  -h, --help     show this text and exit\n"
      "  --version      show the version and exit\n"
      "  --replay FILE  watch a recorded game (Enter pauses, Right held goes faster,\n"
      "                 Escape ends it); the last game is last.replay in the save folder\n"
      "\n"
      "Keys (joypad):\n"
      "  Left, Right                 move the piece (D-pad, left stick)\n"
      "  Down                        drop faster (D-pad down)\n"
      "  Z, Space, X, C, A, Up       turn the piece, choose (A, B, X, Y)\n"
      "  Enter                       pause, skip (Start)\n"
      "  Escape                      quit\n"
      "  Alt+Enter, F11              window or full screen\n"
      "\n"
      "Saves: " +
      Platform::saveFolder() + "\n";
  const Platform::GameFolderSearch search = Platform::findGameFolder();
  if (!search.found.empty()) {
    text += "Game folder: " + search.found + "\n";
  } else {
    text += "Game folder: not found; looked in:\n";
    for (const std::string& place : search.looked) text += "  " + place + "\n";
  }
  text += "OSTREL_GAME_DIR names another game folder.\n";
  return text;
}

bool loadLanguage() {
  const std::string code = Platform::userLanguage().substr(0, sizeof LanguageCode - 1);
  std::strcpy(LanguageCode, code.c_str());
  // A file that opens but cannot be read is treated like a missing one, and its half-read texts
  // are dropped so the game never mixes two languages.
  if (tryLoad(FormatShared("text/%s.txt", LanguageCode))) return true;
  TheTextTable().clear();
  std::strcpy(LanguageCode, "en");
  try {
    LoadTextTable("text/en.txt");
    return true;
  } catch (const std::exception& e) {
    Platform::showError(e.what());
    return false;
  }
}

int runProgram(int argc, char** argv) {
  ProgramOptions options = readOptions(argc, argv);
  if (!options.error.empty()) {
    std::fprintf(stderr, "ostrel: %s\n", options.error.c_str());
    return ExitUsage;
  }
  if (options.help) {
    std::fputs(helpText().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::puts("ostrel " OSTREL_VERSION);
    return 0;
  }
  if (!options.replay.empty() && !options.rest.empty()) {
    std::fprintf(stderr, "ostrel: --replay plays a recorded game; it takes no stage file\n");
    return ExitUsage;
  }
  // The start-up rules read what is left of the command line, as if the options were never there.
  std::vector<char*> rest{argc > 0 ? argv[0] : nullptr};
  for (std::string& arg : options.rest) rest.push_back(arg.data());
  if (!Platform::startProcess(int(rest.size()), rest.data())) return ExitFailure;
  // Before anything is asked: without a display the question could only be printed.
  if (const std::string missing = Platform::displayMissing(); !missing.empty()) {
    std::fprintf(stderr, "ostrel: %s\n", missing.c_str());
    return ExitFailure;
  }
  if (!loadLanguage()) return ExitFailure;

  const std::string& commandLine = Platform::commandLine();
  Platform::setWindowTitle(LookupText("GAME_TITLE"));
  Platform::setAnswerLabels(LookupText("ANSWER_YES"), LookupText("ANSWER_NO"));
  Platform::setWatchLabels({LookupText("REPLAY_MARK"), LookupText("REPLAY_FAST"), LookupText("REPLAY_PAUSED"),
                            LookupText("REPLAY_END")});
  Platform::setQuestionPainter(&questionPanel());
  bool fullScreen = false;
  // A stage to try or a game to watch opens in a window at once.
  if (commandLine.empty() && options.replay.empty())
    fullScreen =
        Platform::askYesNo(LookupText("CONFIRM_FULLSCREEN"), LookupText("CONFIRM")) == Platform::Answer::Yes;
  Platform::setWindowed(!fullScreen);
  if (Platform::initialise() == -1) return ExitFailure;
  // Closed or signalled while the question was open: nothing has started that needs ending.
  if (Platform::endRequested()) {
    Platform::shutdown();
    return endStatus(0);
  }

  Platform::setClearColour(ClearR, ClearG, ClearB);
  Platform::setMouseVisible(false);
  bindGameKeys();
  calibrateFramePacing();

  bool failed = false;
  std::string stagePath, typedStage;
  std::unique_ptr<SpriteSheet> sheet;
  std::unique_ptr<AppState> app;
  try {
    sheet = std::make_unique<SpriteSheet>();
    TheSpriteSheet = sheet.get();
    startRules();
    if (options.replay.empty()) {
      typedStage = readCommandLineStage(commandLine);
      if (!typedStage.empty()) stagePath = Platform::resolveUserPath(typedStage);
    }
    app = std::make_unique<AppState>(stagePath.c_str(), typedStage.c_str());
    if (options.replay.empty())
      runSequencer(*app);
    else
      failed = !playRecording(*app, Platform::resolveUserPath(options.replay));
  } catch (const std::exception& e) {
    Platform::showError(e.what());
    failed = true;
  }

  app.reset();
  endRules();
  TheSpriteSheet = nullptr;
  sheet.reset();
  Platform::shutdown();
  return endStatus(failed ? ExitFailure : 0);
}

}  // namespace Ostrel
