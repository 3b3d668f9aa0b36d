// Overlays and sounds made in the game folder, so that their pictures and sounds load, over the
// recording double of the platform.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "core/sound_list.h"
#include "pieces/catalogue.h"
#include "platform/fake/fake_platform.h"

namespace Ostrel::Testing {

namespace Fake = Platform::Fake;

class InGameFolder : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::current_path(OSTREL_SOURCE_GAME_DIR);
    Fake::reset();
    BuildPieceCatalogue();
  }

  static bool started(int handle) {
    for (const auto& call : Fake::sounds())
      if (call.op == Fake::SoundOp::Play && call.handle == handle) return true;
    return false;
  }
  static bool started(const SoundList& list) {
    for (uint32_t i = 0; i < list.size(); ++i)
      if (started(list.handle(i))) return true;
    return false;
  }
  // Short effects: each has ended by the next frame.
  static void endSounds(const SoundList& list) {
    for (uint32_t i = 0; i < list.size(); ++i) Fake::setSoundPlaying(list.handle(i), false);
  }

  // The pictures drawn, without the mode changes between them.
  static std::vector<Fake::DrawCall> pictures() {
    std::vector<Fake::DrawCall> out;
    for (const auto& d : Fake::draws())
      if (d.op != Fake::Op::Blend && d.op != Fake::Op::Brightness) out.push_back(d);
    return out;
  }
};

}  // namespace Ostrel::Testing
