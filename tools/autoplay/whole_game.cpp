// ostrel-whole-game: plays the whole game from a normal start with the automatic player: the real
// program's scenes on the recording platform with a scripted run's clock, NEW GAME, the opening
// story skipped, every stage of the order list, the final bonus, the ending and its credits. It
// writes the game as a scripted run; run with OSTREL_RECORD, the program turns it into a recording.
#include "whole_game.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tool_options.h"

namespace fs = std::filesystem;
using namespace Ostrel::Autoplay;

namespace {

void usage() {
  std::fprintf(stderr,
               "usage: ostrel-whole-game [options] SCRIPT\n"
               "  --seed S          the scripted run's seed (default 1)\n"
               "  --game-dir DIR    the game folder\n"
               "  --lookahead 1|2   plan with the piece in play only, or also the next (default 1)\n"
               "  --max-frames N    give up after N frames (default 1000000)\n");
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  int seed = 1, maxFrames = 1000000;
  std::string gameDir = OSTREL_GAME_DIR, scriptFile;
  const std::vector<ToolOption> table = {
      intOption("--seed", seed),
      textOption("--game-dir", gameDir),
      intOption("--lookahead", options.lookahead),
      intOption("--max-frames", maxFrames),
  };
  const auto script = [&](const std::string& a) {
    if (a.empty() || !scriptFile.empty()) return false;
    scriptFile = fs::absolute(a).string();
    return true;
  };
  if (!readToolOptions(argc, argv, table, script, usage)) return 2;
  if (scriptFile.empty()) {
    usage();
    return 2;
  }
  std::error_code ec;
  fs::current_path(gameDir, ec);
  if (ec) {
    std::fprintf(stderr, "ostrel-whole-game: cannot enter the game folder %s\n", gameDir.c_str());
    return 2;
  }
  const WholeGame game = playWholeGame(seed, options, maxFrames);
  std::fprintf(stderr, "seed %d: %s at frame %d, stage %d, score %d\n", seed, game.won ? "won" : "lost",
               game.lastFrame, game.stage, game.score);
  if (!game.won) return 1;
  std::ofstream(scriptFile) << wholeGameScript(game);
  return 0;
}
