// Helpers of the platform tests: temporary folders, starting the process with a script over SDL's
// dummy drivers, and reading back the pictures a run saves.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "picture.h"
#include "platform/harness/script.h"
#include "platform/platform.h"
#include "platform/sdl/backend.h"

namespace PlatformTest {

namespace fs = std::filesystem;
namespace P = Ostrel::Platform;

inline const fs::path TestDir = OSTREL_TEST_DIR;
inline const fs::path SourceGameDir = OSTREL_SOURCE_GAME_DIR;

// A fresh folder under the system's temporary folder, removed with everything in it afterwards.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "ostrel_platform_XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const fs::path& path() const { return path_; }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

 private:
  fs::path path_;
};

inline void writeText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

inline std::string readText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// No window shows and no sound reaches a device, as on a build machine.
inline void useDummyDrivers() {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// Starts the process as the game does: with `script` as its OSTREL_SCRIPT (none when empty), the
// repository's game folder and these arguments.
inline bool startWith(const TempDir& dir, const std::string& script, std::vector<std::string> args = {}) {
  useDummyDrivers();
  setenv("OSTREL_GAME_DIR", SourceGameDir.c_str(), 1);
  if (script.empty()) {
    unsetenv("OSTREL_SCRIPT");
  } else {
    writeText(dir.path() / "run.script", script);
    setenv("OSTREL_SCRIPT", (dir / "run.script").c_str(), 1);
  }
  std::vector<char*> argv{const_cast<char*>("ostrel")};
  for (auto& a : args) argv.push_back(a.data());
  const bool ok = P::startProcess(int(argv.size()), argv.data());
  unsetenv("OSTREL_SCRIPT");
  return ok;
}

// The platform started and its window open for one test, shut down when the test ends.
class PlatformRun {
 public:
  // `script` may name "{dir}", which stands for the run's temporary folder.
  explicit PlatformRun(std::string script = "", std::vector<std::string> args = {}) {
    for (std::size_t at; (at = script.find("{dir}")) != std::string::npos;)
      script.replace(at, 5, dir.path().string());
    started = startWith(dir, script, std::move(args)) && P::initialise() == 0;
  }
  ~PlatformRun() {
    P::shutdown();
    P::setStateDumpSource(nullptr);
    Ostrel::Platform::Harness::beginScript(nullptr);
    P::endRecording();
    P::endPlayback();
  }
  TempDir dir;
  bool started = false;
};

// A picture a run saved, read back as 0xRRGGBB pixels.
using OstrelTest::Picture;

}  // namespace PlatformTest
