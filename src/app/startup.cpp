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
#include "core/settings.h"
#include "core/sprite_sheet.h"
#include "platform/platform.h"
#include "round/round_frame.h"
#include "scenes/app_state.h"
#include "scenes/options_screen.h"
#include "textres/exceptions.h"
#include "textres/format.h"
#include "textres/languages.h"
#include "textres/text_table.h"

#ifndef OSTREL_VERSION
// Used when the build does not define the version.
#define OSTREL_VERSION "unknown"
#endif

namespace Ostrel {

namespace {

constexpr int ExitFailure = 1;
// Returned for a wrong command line: an option error, or --replay given together with a stage
// file.
constexpr int ExitUsage = 2;  // the command line itself is wrong

// The field's backdrop colour shows wherever nothing else is drawn.
constexpr int ClearR = 0, ClearG = 117, ClearB = 117;

// A run ended by SIGTERM or SIGINT (after ending as a closed window does) says so the shell's way.
constexpr int ExitBySignal = 128;
// SIGTERM (15) gives 143 and SIGINT (2) gives 130. Without a signal, the status passes through
// unchanged.
int endStatus(int status) {
  const int signal = Platform::endSignal();
  return signal != 0 ? ExitBySignal + signal : status;
}

}  // namespace

// A leading quote is skipped, and the path ends at the next quote or a NUL. For example, "my
// stage.tmx" x gives my stage.tmx. Unquoted text is kept whole, spaces included: a.tmx b stays
// a.tmx b.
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

// Only the first error is kept. Single-dash arguments other than -h, and every argument after
// "--", go to rest. The form "--replay=x" counts as an unknown option.
ProgramOptions readOptions(int argc, const char* const* argv) {
  ProgramOptions options;
  bool optionsEnd = false;
  for (int i = 1; i < argc; ++i) {
    // A null argv entry reads as an empty argument.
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
    } else if (arg == "--settings" && i + 1 < argc && argv[i + 1]) {
      options.settings = argv[++i];
    } else if (arg == "--settings") {
      if (options.error.empty()) options.error = "--settings needs the file of the settings";
    } else if (options.error.empty()) {
      options.error = "unknown option '" + std::string(arg) + "' (ostrel --help lists the options)";
    }
  }
  return options;
}

// The text is built at run time, because the settings file, the save folder and the game folder
// all come from the platform.
std::string helpText() {
  std::string text =
      "Usage: ostrel [-h | --help | --version] [--settings FILE] [STAGE.tmx]\n"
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
      "  --settings FILE  use FILE as the settings file\n"
      "\n"
      "Keys (joypad):\n"
      "  Left, Right                 move the piece (D-pad, left stick)\n"
      "  Down                        drop faster (D-pad down)\n"
      "  Z, Space, X, C, A, Up       turn the piece, choose (A, B, X, Y)\n"
      "  Enter                       pause, skip (Start)\n"
      "  Escape                      quit\n"
      "  Alt+Enter, F11              window or full screen\n"
      "OPTIONS on the title changes them, the volumes, the display and the language.\n"
      "\n"
      "Settings: " +
      (Platform::settingsFile().empty() ? std::string("(no home folder: not kept)")
                                        : Platform::settingsFile()) +
      "\n"
      "  [sound] music, effects = 0 to 10\n"
      "  [keys] left, right, down, turn, up, pause = key names, comma-separated:\n"
      "         Left, Right, Up, Down, A to Z, 0 to 9, Space, Enter, Tab, Pad0 to Pad9, F1 to F12 ...\n"
      "  [pad]  the same actions = a, b, x, y, start, leftshoulder, rightshoulder, leftstick,\n"
      "         rightstick, dpup, dpdown, dpleft, dpright\n"
      "  [display] mode = ask, window or fullscreen; window_scale = fit, 1, 2 ...\n"
      "  [general] language = system, en, ja, de, fr, es, pt, zh or ko\n"
      "A gamecontrollerdb.txt beside it adds joypad mappings (SDL's format).\n"
      "\n"
      "Languages: English (en), Japanese (ja), German (de), French (fr), Spanish (es), Brazilian\n"
      "Portuguese (pt), Simplified Chinese (zh), Korean (ko). The system's (LC_ALL, LC_MESSAGES, LANG,\n"
      "LANGUAGE) unless OPTIONS chooses one; e.g. LANGUAGE=de LC_ALL= LANG= ostrel\n"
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

// Precedence: an explicit --settings file, resolved as a user path; then a scripted run's own
// file; then the player's usual file.
std::string settingsPathFor(const ProgramOptions& options) {
  if (!options.settings.empty()) return Platform::resolveUserPath(options.settings);
  return Platform::scriptedRun() ? Platform::scriptSettingsFile() : Platform::settingsFile();
}

// An empty choice means the system's language. A failure is shown in a window and returns false.
bool loadLanguage(const std::string& chosen) {
  try {
    LoadLanguage(chosen.empty() ? Platform::userLanguage() : chosen);
    return true;
  } catch (const std::exception& e) {
    Platform::showError(e.what());
    return false;
  }
}

int runProgram(int argc, char** argv) {
  ProgramOptions options = readOptions(argc, argv);
  // Errors are checked before help, so "--help --bogus" still exits with the usage status.
  if (!options.error.empty()) {
    std::fprintf(stderr, "ostrel: %s\n", options.error.c_str());
    return ExitUsage;
  }
  // When both are given, help wins over version.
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
  // The pointers point into options.rest's strings, which stay alive and unchanged for the rest of
  // the function.
  for (std::string& arg : options.rest) rest.push_back(arg.data());
  if (!Platform::startProcess(int(rest.size()), rest.data())) return ExitFailure;
  // Before anything is asked: without a display the question could only be printed.
  if (const std::string missing = Platform::displayMissing(); !missing.empty()) {
    std::fprintf(stderr, "ostrel: %s\n", missing.c_str());
    return ExitFailure;
  }
  SettingsFile& settingsFile = TheSettingsFile();
  settingsFile.open(settingsPathFor(options));
  const Settings& settings = settingsFile.settings();
  if (!loadLanguage(settings.language)) return ExitFailure;

  const std::string& commandLine = Platform::commandLine();
  Platform::setWindowTitle(LookupText("GAME_TITLE"));
  Platform::setAnswerLabels(LookupText("ANSWER_YES"), LookupText("ANSWER_NO"));
  Platform::setWatchLabels({LookupText("REPLAY_MARK"), LookupText("REPLAY_FAST"), LookupText("REPLAY_PAUSED"),
                            LookupText("REPLAY_END")});
  Platform::setQuestionPainter(&questionPanel());
  // Only a plain start asks the question or follows the settings. Everything else starts windowed.
  bool fullScreen = false;
  // A stage to try or a game to watch opens in a window at once; the player's settings may have
  // chosen the mode for every start.
  if (commandLine.empty() && options.replay.empty()) {
    if (settings.display == DisplayMode::Ask)
      fullScreen = Platform::askYesNo(LookupText("CONFIRM_FULLSCREEN"), LookupText("CONFIRM")) ==
                   Platform::Answer::Yes;
    else
      fullScreen = settings.display == DisplayMode::FullScreen;
  }
  Platform::setWindowed(!fullScreen);
  if (Platform::initialise() == -1) return ExitFailure;
  // Closed or signalled while the question was open: nothing has started that needs ending.
  if (Platform::endRequested()) {
    Platform::shutdown();
    return endStatus(0);
  }

  Platform::setClearColour(ClearR, ClearG, ClearB);
  Platform::setMouseVisible(false);
  // Unusual pads: SDL's own mapping file, kept beside the settings.
  if (!settingsFile.path().empty()) {
    // The folder keeps its trailing '/'. Without any '/', find_last_of gives npos, npos + 1 wraps
    // to 0, and the mappings are then looked for under the bare file name.
    const std::string folder = settingsFile.path().substr(0, settingsFile.path().find_last_of('/') + 1);
    Platform::addPadMappings(folder + "gamecontrollerdb.txt");
  }
  applySettings(settings);
  // A scale of 0 or less leaves the window size as initialise made it. Full screen ignores the
  // scale.
  if (!fullScreen && settings.windowScale > 0) Platform::setWindowScale(settings.windowScale);
  // This comes after the window exists and the settings are applied, because calibration presents
  // real frames.
  calibrateFramePacing();

  bool failed = false;
  std::string stagePath, typedStage;
  // These are declared outside the try, so the release sequence below runs after an exception too.
  std::unique_ptr<SpriteSheet> sheet;
  std::unique_ptr<AppState> app;
  try {
    sheet = std::make_unique<SpriteSheet>();
    TheSpriteSheet = sheet.get();
    startRules();
    // A replay takes its stage from the recording, so the command line is not read for one.
    if (options.replay.empty()) {
      typedStage = readCommandLineStage(commandLine);
      if (!typedStage.empty()) stagePath = Platform::resolveUserPath(typedStage);
    }
    // AppState keeps pointers into stagePath and typedStage. Both strings are declared before app
    // and outlive it, since app is reset first below.
    app = std::make_unique<AppState>(stagePath.c_str(), typedStage.c_str());
    if (options.replay.empty())
      runSequencer(*app);
    else
      failed = !playRecording(*app, Platform::resolveUserPath(options.replay));
  } catch (const std::exception& e) {
    Platform::showError(e.what());
    failed = true;
  }

  // Release runs in reverse order of creation. The global sheet pointer is cleared before the
  // sheet is freed, and the platform shuts down last.
  app.reset();
  endRules();
  TheSpriteSheet = nullptr;
  sheet.reset();
  Platform::shutdown();
  return endStatus(failed ? ExitFailure : 0);
}

}  // namespace Ostrel
