// ostrel-autoplay: plays stage files with the automatic player for a range of seeds, prints a
// line per game and a table per stage, and writes the quickest won game as a scripted run.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "autoplay.h"
#include "textres/exceptions.h"

namespace fs = std::filesystem;
using namespace Ostrel::Autoplay;

namespace {

constexpr int DefaultSeeds = 8;

void usage() {
  std::fprintf(stderr,
               "usage: ostrel-autoplay [options] STAGE.tmx...\n"
               "  --seeds N         play seeds FROM .. FROM+N-1 (default %d)\n"
               "  --from S          the first seed (default 1)\n"
               "  --seed S          play seed S (may be given several times; replaces --seeds)\n"
               "  --game-dir DIR    the game folder (its stage order gives a stage its height)\n"
               "  --script FILE     write the quickest won game of the (one) stage as a script\n"
               "  --script-dir DIR  write DIR/<stage>.script for every stage won at least once\n"
               "  --dump PATH       where the script's final dump goes (default autoplay-dump.jsonl)\n"
               "  --max-frames N    a game not cleared after N frames is lost (default 30000)\n"
               "  --lookahead 1|2   plan with the piece in play only, or also the next (default 1)\n"
               "  --verbose         a line per piece on standard error\n"
               "  --any             write the script of the last game played even if it was lost\n"
               "  --round-dump FILE write the round's dump fields at the end of the quickest won game\n",
               DefaultSeeds);
}

std::string stageName(const std::string& path) {
  return fs::path(path).stem().string();
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::vector<std::string> stages;
  std::vector<int> seeds;
  int seedCount = DefaultSeeds, firstSeed = 1;
  bool writeLost = false;
  std::string gameDir = OSTREL_GAME_DIR, scriptFile, scriptDir, roundDumpFile,
              dumpPath = "autoplay-dump.jsonl";
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        usage();
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--seeds") {
      seedCount = std::atoi(value().c_str());
    } else if (a == "--from") {
      firstSeed = std::atoi(value().c_str());
    } else if (a == "--seed") {
      seeds.push_back(std::atoi(value().c_str()));
    } else if (a == "--game-dir") {
      gameDir = value();
    } else if (a == "--script") {
      scriptFile = value();
    } else if (a == "--script-dir") {
      scriptDir = value();
    } else if (a == "--dump") {
      dumpPath = value();
    } else if (a == "--max-frames") {
      options.maxFrames = std::atoi(value().c_str());
    } else if (a == "--lookahead") {
      options.lookahead = std::atoi(value().c_str());
    } else if (a == "--any") {
      writeLost = true;
    } else if (a == "--round-dump") {
      roundDumpFile = value();
    } else if (a == "--verbose") {
      options.verbose = true;
    } else if (a == "--help" || a == "-h") {
      usage();
      return 0;
    } else if (!a.empty() && a[0] == '-') {
      usage();
      return 2;
    } else {
      stages.push_back(fs::absolute(a).lexically_normal().string());
    }
  }
  if (stages.empty() || (!scriptFile.empty() && stages.size() != 1)) {
    usage();
    return 2;
  }
  if (seeds.empty())
    for (int s = 0; s < seedCount; ++s) seeds.push_back(firstSeed + s);
  if (!scriptFile.empty()) scriptFile = fs::absolute(scriptFile).string();
  if (!scriptDir.empty()) scriptDir = fs::absolute(scriptDir).string();
  if (!roundDumpFile.empty()) roundDumpFile = fs::absolute(roundDumpFile).string();

  // The round reads the stage order list and its sounds from the game folder, as the game does.
  std::error_code ec;
  fs::current_path(gameDir, ec);
  if (ec) {
    std::fprintf(stderr, "ostrel-autoplay: cannot enter the game folder %s\n", gameDir.c_str());
    return 2;
  }

  struct Row {
    std::string name;
    int won = 0, tried = 0, targets = 0, climber = 0;
    int minPieces = 0, maxPieces = 0, minFrames = 0, maxFrames = 0;
  };
  std::vector<Row> table;
  bool everyStageWon = true;
  for (const std::string& stage : stages) {
    Row row;
    row.name = stageName(stage);
    GameResult quickest;
    bool haveWin = false;
    for (int seed : seeds) {
      GameResult g;
      try {
        g = playStage(stage, seed, options);
      } catch (const Ostrel::exceptf& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
      }
      ++row.tried;
      if (writeLost && !haveWin) quickest = g;
      std::printf("%-22s seed %5d  %-11s %-7s %4d pieces %6d frames%s\n", row.name.c_str(), seed,
                  outcomeName(g.outcome), conditionName(g.condition), g.pieces, g.frame,
                  g.mismatches ? "  (plans missed their lock!)" : "");
      std::fflush(stdout);
      if (g.outcome != Outcome::Cleared) continue;
      ++row.won;
      (g.condition == Condition::Targets ? row.targets : row.climber)++;
      row.minPieces = row.won == 1 ? g.pieces : std::min(row.minPieces, g.pieces);
      row.maxPieces = std::max(row.maxPieces, g.pieces);
      row.minFrames = row.won == 1 ? g.frame : std::min(row.minFrames, g.frame);
      row.maxFrames = std::max(row.maxFrames, g.frame);
      if (!haveWin || g.frame < quickest.frame) quickest = g;
      haveWin = true;
    }
    table.push_back(row);
    everyStageWon = everyStageWon && haveWin;
    if (!haveWin && !(writeLost && row.tried > 0)) continue;
    std::string target = scriptFile;
    if (!scriptDir.empty()) {
      fs::create_directories(scriptDir);
      target = (fs::path(scriptDir) / (row.name + ".script")).string();
    }
    if (!target.empty()) std::ofstream(target, std::ios::binary) << winningScript(quickest, dumpPath);
    if (!roundDumpFile.empty()) std::ofstream(roundDumpFile, std::ios::app) << quickest.roundDump << "\n";
  }

  std::printf("\n| stage | cleared | by targets / climber | pieces | frames |\n|---|---|---|---|---|\n");
  for (const Row& r : table) {
    if (r.won == 0) {
      std::printf("| %s | 0 of %d | - | - | - |\n", r.name.c_str(), r.tried);
      continue;
    }
    std::printf("| %s | %d of %d | %d / %d | %d-%d | %d-%d |\n", r.name.c_str(), r.won, r.tried, r.targets,
                r.climber, r.minPieces, r.maxPieces, r.minFrames, r.maxFrames);
  }
  return everyStageWon ? 0 : 1;
}
