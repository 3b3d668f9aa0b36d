// The program's first and last word: texts, the kit, key bindings, pacing, shared resources,
// then the scenes; on the way out everything is freed in reverse order.
#include "app/startup.h"

#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>

#include "app/frame_loop.h"
#include "scenes/app_state.h"
#include "app/frame_pacer.h"
#include "app/game_recording.h"
#include "core/sprite_sheet.h"
#include "pieces/catalogue.h"
#include "pieces/piece_bag.h"
#include "platform/platform.h"
#include "textres/exceptions.h"
#include "textres/format.h"
#include "textres/text_table.h"

namespace Ostrel {


namespace {

constexpr int ExitFailure = 1;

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
  if (!Platform::startProcess(argc, argv)) return ExitFailure;
  if (!loadLanguage()) return ExitFailure;

  const std::string& commandLine = Platform::commandLine();
  Platform::setWindowTitle(LookupText("GAME_TITLE"));
  Platform::setAnswerLabels(LookupText("ANSWER_YES"), LookupText("ANSWER_NO"));
  bool fullScreen = false;
  if (commandLine.empty())
    fullScreen =
        Platform::askYesNo(LookupText("CONFIRM_FULLSCREEN"), LookupText("CONFIRM")) == Platform::Answer::Yes;
  Platform::setWindowed(!fullScreen);
  if (Platform::initialise() == -1) return ExitFailure;

  Platform::setClearColour(ClearR, ClearG, ClearB);
  Platform::setMouseVisible(false);
  bindGameKeys();
  calibrateFramePacing();
  seedPieces(unsigned(Platform::calendarSeconds()));

  bool failed = false;
  std::string stagePath;
  std::unique_ptr<SpriteSheet> sheet;
  std::unique_ptr<AppState> app;
  try {
    sheet = std::make_unique<SpriteSheet>();
    TheSpriteSheet = sheet.get();
    BuildPieceCatalogue();
    const std::string replay = replayOption(commandLine);
    stagePath = replay.empty() ? readCommandLineStage(commandLine) : "";
    if (!stagePath.empty()) stagePath = Platform::resolveUserPath(stagePath);
    app = std::make_unique<AppState>(stagePath.c_str());
    if (replay.empty())
      runSequencer(*app);
    else
      failed = !playRecording(*app, Platform::resolveUserPath(replay));
  } catch (const std::exception& e) {
    Platform::showError(e.what());
    failed = true;
  }

  app.reset();
  FreePieceCatalogue();
  TheSpriteSheet = nullptr;
  sheet.reset();
  Platform::shutdown();
  return failed ? ExitFailure : 0;
}

}  // namespace Ostrel
