// Recorded games: what a game takes over from before it, the files it is kept in, and its playback.
#include "app/game_recording.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <sstream>

#include "app/frame_loop.h"
#include "core/random.h"
#include "core/save_files.h"
#include "input/controller.h"
#include "pieces/piece_bag.h"
#include "platform/platform.h"
#include "round/manager.h"
#include "scenes/app_state.h"
#include "stages/stage.h"
#include "textres/text_table.h"

namespace Ostrel {

namespace {
bool readFile(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  bytes = text.str();
  return true;
}

uint32_t hashFile(const std::string& path, uint32_t hash) {
  std::string bytes;
  // A missing file counts as an empty one; the order list already names each file.
  readFile(path, bytes);
  return fnv1a(bytes, hash);
}

void writeGame(const std::string& path, const std::string& bytes) {
  if (!Platform::writeFileAtomically(path, bytes.data(), bytes.size()))
    std::fprintf(stderr, "ostrel: could not write the recorded game \"%s\"\n", path.c_str());
}

// Whether the recording kept as the best is beaten by a game of this score.
bool beatsBest(int32_t score) {
  std::string bytes, error;
  Recording best;
  if (!readFile(Platform::userDataFile(BestGameFile), bytes) || !readRecording(bytes, best, error))
    return true;
  return score > best.finalScore;
}

// The scene and its frames run only where the game ran them; these are a normal start's game scenes.
bool gameScene(Scene scene) {
  return scene == Scene::Opening || scene == Scene::Play;
}
}  // namespace

uint32_t stageSetDigest(const std::string& testStage) {
  if (!testStage.empty()) return hashFile(testStage, FnvStart);
  uint32_t hash = hashFile(StageOrderPath, FnvStart);
  try {
    for (const std::string& name : readStageOrder()) hash = hashFile("stage/" + name + ".tmx", hash);
  } catch (const std::exception&) {
    // An order list that cannot be read is still a stage set: the one of these bytes.
  }
  return hash;
}

bool GameRecorder::between() {
  if (playback) return app.scene != Scene::Title && app.scene != Scene::Quit;
  if (inGame && (app.scene == Scene::Title || app.scene == Scene::Quit)) endGame();
  const bool fromTitle = lastScene == Scene::Title && gameScene(app.scene);
  const bool testGame = !lastScene && app.testStart() && !Platform::recordingRequested().empty();
  if (!inGame && (fromTitle || testGame)) beginGame();
  lastScene = app.scene;
  return true;
}

void GameRecorder::finish() {
  if (inGame) endGame();
  if (playback) {
    Platform::endPlayback();
    setRecordedProgress(nullptr);
  }
}

void GameRecorder::beginGame() {
  current = Recording{};
  current.version = programVersion();
  current.stageSet = stageSetDigest(app.commandLineStage);
  GameStart& s = current.start;
  s.scene = int32_t(app.scene);
  s.stage = app.commandLineStage;
  s.continueGame = app.continueGame;
  s.musicOn = app.musicOn;
  s.highScore = app.highScore;
  s.pieces = pieceSnapshot();
  s.effects = randomSnapshot();
  if (!app.testStart()) s.progress = progressFileBytes();
  s.cover = app.transition.snapshot();
  s.controller = app.controller->snapshot();
  s.scenery = app.scenery.snapshot();
  Platform::beginRecording();
  inGame = true;
}

void GameRecorder::endGame() {
  inGame = false;
  current.readings = Platform::endRecording();
  current.finalScore = app.manager ? app.manager->view().score.points : 0;
  const std::string bytes = writeRecording(current);
  const std::string requested = Platform::recordingRequested();
  if (!requested.empty()) writeGame(requested, bytes);
  if (app.testStart()) return;
  writeGame(Platform::userDataFile(LastGameFile), bytes);
  if (beatsBest(current.finalScore)) writeGame(Platform::userDataFile(BestGameFile), bytes);
}

void GameRecorder::startPlayback(const Recording& recording) {
  const GameStart& s = recording.start;
  playback = true;
  app.replaying = true;
  stage = s.stage;
  app.commandLineStage = stage.c_str();
  app.scene = gameScene(Scene(s.scene)) ? Scene(s.scene) : Scene::Play;
  app.continueGame = s.continueGame;
  app.musicOn = s.musicOn;
  app.highScore = s.highScore;
  restorePieces(s.pieces);
  setRecordedProgress(&s.progress);
  app.transition.restore(s.cover);
  app.controller->restore(s.controller);
  // The scenery's restore draws from the effects' generator, which is put back after it.
  app.scenery.restore(s.scenery);
  restoreRandom(s.effects);
}

bool playRecording(AppState& app, const std::string& path) {
  std::string bytes, error;
  Recording recording;
  if (!readFile(path, bytes))
    error = "cannot open " + path;
  else if (!readRecording(bytes, recording, error))
    error += " (" + path + ")";
  else if (!recording.start.stage.empty() && !std::ifstream(recording.start.stage))
    error = "its stage " + recording.start.stage + " is missing";
  if (error.empty()) {
    const bool sameGame =
        recording.version == programVersion() && recording.stageSet == stageSetDigest(recording.start.stage);
    if (!sameGame &&
        Platform::askYesNo(LookupText("REPLAY_OTHER_GAME"), LookupText("CONFIRM")) != Platform::Answer::Yes)
      return true;
    Platform::beginPlayback(recording.readings, error);
  }
  if (!error.empty()) {
    Platform::showError((std::string(LookupText("REPLAY_UNREADABLE")) + " " + error).c_str());
    return false;
  }
  runSequencer(app, &recording);
  return true;
}

}  // namespace Ostrel
