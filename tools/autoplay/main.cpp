// ostrel-autoplay: plays stage files with the automatic player for a range of seeds, prints a
// line per game and a table per stage, and writes the quickest won game as a scripted run; or
// plays the whole game for each seed and tells how far it got.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "autoplay.h"
#include "platform/platform.h"
#include "stages/stage.h"
#include "textres/exceptions.h"
#include "tool_options.h"
#include "whole_game.h"

namespace fs = std::filesystem;
using namespace Ostrel::Autoplay;

namespace {

// Eight seeds unless --from or --seed says otherwise; the usage text prints this same value as the
// default.
constexpr int DefaultSeeds = 8;
// A macro rather than a constant, so that it can be joined to the usage text's string literal and
// used as the CSV header's printf format.
#define CsvHeader "stage,seeds,cleared,share_cleared,median_pieces,median_seconds,median_lost,fall_speed"
// A whole game still running after this many frames (about five hours) is given up.
constexpr int WholeGameFrames = 1000000;

// The middle value, or the mean of the two middle values.
double median(std::vector<double> v) {
  // No values give 0, so a stage with no games still prints a number.
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  // Odd count: {3,1,2} sorts to 1,2,3 and gives v[1] = 2; even count: {4,1,3,2} gives (2 + 3) / 2
  // = 2.5.
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The defaults shown are read from a default-built HumanPace, so the text follows the struct; the
// arguments must stay in the order of the %d and %g fields in the text.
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
               "  --round-dump FILE write the round's dump fields at the end of the quickest won game\n"
               "  --human           play as a person would (the figures below; see the README)\n"
               "  --expert          with --human: the expert, who sees every chain and tucks pieces in\n"
               "  --key-changes N   with --human: key changes a second at most (default %g)\n"
               "  --misjudge P      with --human: chance per piece of a wrong place (default %g)\n"
               "  --reaction-min-ms N, --reaction-max-ms N\n"
               "                    the person's reaction, drawn for each piece (default %d-%d)\n"
               "  --new-shape-ms N  the person: more for a shape new in the stage (default %d)\n"
               "  --slip P          the person: chance per piece of a turn too many or a move one\n"
               "                    column short, at the start speed; times the speed over 2 (default %g)\n"
               "  --reaction-ms N   the expert: from a spawn to the first key (default %d)\n"
               "  --csv             one row per stage: " CsvHeader
               "\n"
               "  --whole-game      play NEW GAME to the ending with the game's lives, a row per seed\n",
               DefaultSeeds, HumanPace{}.keyChangesPerSecond, HumanPace{}.misjudgeChance,
               HumanPace{}.reactionMinMs, HumanPace{}.reactionMaxMs, HumanPace{}.newShapeMs,
               HumanPace{}.slipChance, HumanPace{}.reactionMs);
}

// The file name without folder or extension, e.g. "/a/b/cliffs.tmx" gives "cliffs"; it names the
// table row and the per-stage script file.
std::string stageName(const std::string& path) {
  return fs::path(path).stem().string();
}

// The whole game for each seed: how far it got, and how many seeds finished it.
int playWholeGames(const std::vector<int>& seeds, const Options& options, bool csv) {
  // Read from the working folder, so main must have entered the game folder before this call.
  const std::vector<std::string> order = Ostrel::readStageOrder();
  if (csv)
    std::printf("seed,finished,stage,stage_name,lives_lost,frames,score\n");
  else
    std::printf(
        "| seed | finished | stage reached | lives lost | minutes | score |\n|---|---|---|---|---|---|\n");
  int finished = 0;
  for (int seed : seeds) {
    const WholeGame g = playWholeGame(seed, options, WholeGameFrames);
    // The bool adds as 0 or 1.
    finished += g.won;
    // A finished game has gone past the last stage, to its final bonus.
    const int stage = g.won ? int(order.size()) : g.stage;
    const std::string name = stage >= 1 && stage <= int(order.size()) ? order[stage - 1] : "?";
    if (csv)
      std::printf("%d,%d,%d,%s,%d,%d,%d\n", seed, int(g.won), stage, name.c_str(), g.livesLost, g.lastFrame,
                  g.score);
    else
      std::printf("| %d | %s | %d %s | %d | %.1f | %d |\n", seed, g.won ? "yes" : "no", stage, name.c_str(),
                  g.livesLost, g.lastFrame / Ostrel::Platform::FramesPerSecond / 60.0, g.score);
    // Each row is flushed at once, so progress shows while long games run.
    std::fflush(stdout);
  }
  // With --csv the summary goes to standard error, keeping standard output to rows; the status is
  // 0 only if every seed finished.
  std::fprintf(csv ? stderr : stdout, "%sfinished %d of %zu\n", csv ? "" : "\n", finished, seeds.size());
  return finished == int(seeds.size()) ? 0 : 1;
}

}  // namespace

// Options are read and paths made absolute, then the game folder is entered, and either whole
// games are played or each stage is played for each seed; per-game lines, a per-stage table and
// scripts follow.
int main(int argc, char** argv) {
  Options options;
  std::vector<std::string> stages;
  std::vector<int> seeds;
  int seedCount = DefaultSeeds, firstSeed = 1;
  bool writeLost = false, csv = false, wholeGame = false;
  std::string gameDir = OSTREL_GAME_DIR, scriptFile, scriptDir, roundDumpFile,
              dumpPath = "autoplay-dump.jsonl";
  bool help = false;
  // --seed appends one seed per use; once any is given, the --from/--seeds range is not built.
  const std::vector<ToolOption> optionTable = {
      intOption("--seeds", seedCount),
      intOption("--from", firstSeed),
      {"--seed", [&](const std::string& v) { seeds.push_back(std::atoi(v.c_str())); }},
      textOption("--game-dir", gameDir),
      textOption("--script", scriptFile),
      textOption("--script-dir", scriptDir),
      textOption("--dump", dumpPath),
      intOption("--max-frames", options.maxFrames),
      intOption("--lookahead", options.lookahead),
      flagOption("--any", writeLost),
      textOption("--round-dump", roundDumpFile),
      flagOption("--human", options.human.on),
      flagOption("--expert", options.human.expert),
      intOption("--reaction-ms", options.human.reactionMs),
      intOption("--reaction-min-ms", options.human.reactionMinMs),
      intOption("--reaction-max-ms", options.human.reactionMaxMs),
      intOption("--new-shape-ms", options.human.newShapeMs),
      realOption("--slip", options.human.slipChance),
      flagOption("--whole-game", wholeGame),
      realOption("--key-changes", options.human.keyChangesPerSecond),
      realOption("--misjudge", options.human.misjudgeChance),
      flagOption("--csv", csv),
      flagOption("--verbose", options.verbose),
      flagOption("--help", help),
      flagOption("-h", help),
  };
  // Every argument that is not an option is a stage; it is made absolute now because the working
  // folder changes below and playStage needs an absolute path.
  const auto stage = [&](const std::string& a) {
    stages.push_back(fs::absolute(a).lexically_normal().string());
    return true;
  };
  // A failed read of the arguments ends with status 2.
  if (!readToolOptions(argc, argv, optionTable, stage, usage)) return 2;
  if (help) {
    usage();
    return 0;
  }
  // Whole games need no stage files; a single --script file can hold the game of one stage only.
  if ((stages.empty() && !wholeGame) || (!scriptFile.empty() && stages.size() != 1)) {
    usage();
    return 2;
  }
  // For example, --from 5 --seeds 3 plays seeds 5, 6 and 7.
  if (seeds.empty())
    for (int s = 0; s < seedCount; ++s) seeds.push_back(firstSeed + s);
  // These output paths are made absolute before the folder changes, so relative ones stay relative
  // to where the tool started; dumpPath is left as given because it is written into the script.
  if (!scriptFile.empty()) scriptFile = fs::absolute(scriptFile).string();
  if (!scriptDir.empty()) scriptDir = fs::absolute(scriptDir).string();
  if (!roundDumpFile.empty()) roundDumpFile = fs::absolute(roundDumpFile).string();

  // The round reads the stage order list and its sounds from the game folder, as the game does.
  std::error_code ec;
  // The error_code form reports a missing folder as a message and status 2 instead of throwing.
  fs::current_path(gameDir, ec);
  if (ec) {
    std::fprintf(stderr, "ostrel-autoplay: cannot enter the game folder %s\n", gameDir.c_str());
    return 2;
  }

  if (wholeGame) return playWholeGames(seeds, options, csv);

  // One table row per stage, gathered over all its seeds.
  struct Row {
    std::string name;
    int won = 0, tried = 0, targets = 0, climber = 0;
    int minPieces = 0, maxPieces = 0, minFrames = 0, maxFrames = 0;
    // Of the won games, by frames of play.
    std::vector<std::pair<int, float>> speedByFrames;
    // Lost games count at the length they reached.
    std::vector<double> pieces, seconds;  // of every game, lost ones at their length
    // Each game's seconds paired with whether it was lost, for medianLost below.
    std::vector<std::pair<double, bool>> secondsLost;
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
      // A stage that fails to load stops the whole run with status 2.
      try {
        g = playStage(stage, seed, options);
      } catch (const Ostrel::exceptf& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
      }
      ++row.tried;
      // With --any and no win yet, the latest game is kept, so a stage never won still gets the
      // script of its last game.
      if (writeLost && !haveWin) quickest = g;
      // With --csv the standard output holds the rows alone.
      std::FILE* games = csv ? stderr : stdout;
      std::fprintf(games, "%-22s seed %5d  %-11s %-7s %4d pieces %6d frames %5.1f px/frame%s\n",
                   row.name.c_str(), seed, outcomeName(g.outcome), conditionName(g.condition), g.pieces,
                   g.frame, g.fallSpeed, g.mismatches ? "  (plans missed their lock!)" : "");
      std::fflush(games);
      // Frames over frames per second gives seconds of play.
      const double seconds = double(g.frame) / Ostrel::Platform::FramesPerSecond;
      row.pieces.push_back(g.pieces);
      row.seconds.push_back(seconds);
      row.secondsLost.emplace_back(seconds, g.outcome != Outcome::Cleared);
      if (g.outcome != Outcome::Cleared) continue;
      ++row.won;
      (g.condition == Condition::Targets ? row.targets : row.climber)++;
      // The first win sets the minimum outright instead of comparing with the starting 0.
      row.minPieces = row.won == 1 ? g.pieces : std::min(row.minPieces, g.pieces);
      row.maxPieces = std::max(row.maxPieces, g.pieces);
      row.minFrames = row.won == 1 ? g.frame : std::min(row.minFrames, g.frame);
      row.maxFrames = std::max(row.maxFrames, g.frame);
      row.speedByFrames.emplace_back(g.frame, g.fallSpeed);
      // Strict less-than keeps the earlier seed when two wins take the same number of frames.
      if (!haveWin || g.frame < quickest.frame) quickest = g;
      haveWin = true;
    }
    table.push_back(row);
    everyStageWon = everyStageWon && haveWin;
    // Stages with no win get no script or dump unless --any is on.
    if (!haveWin && !(writeLost && row.tried > 0)) continue;
    std::string target = scriptFile;
    // --script-dir takes over from --script and names the file after the stage.
    if (!scriptDir.empty()) {
      fs::create_directories(scriptDir);
      target = (fs::path(scriptDir) / (row.name + ".script")).string();
    }
    // Binary mode writes the script's line endings unchanged.
    if (!target.empty()) std::ofstream(target, std::ios::binary) << winningScript(quickest, dumpPath);
    // Appended, so one file gathers a dump line per stage.
    if (!roundDumpFile.empty()) std::ofstream(roundDumpFile, std::ios::app) << quickest.roundDump << "\n";
  }

  // The median clear is the won game in the middle by frames (the later of two middle ones); the
  // fall speed it ended at tells how fast the stage has become when a player typically wins it.
  auto speedAtMedian = [](Row r) {
    if (r.speedByFrames.empty()) return 0.0f;
    std::sort(r.speedByFrames.begin(), r.speedByFrames.end());
    // Pairs sort by frames first; index size / 2 takes the later middle one, e.g. the third of
    // four wins.
    return r.speedByFrames[r.speedByFrames.size() / 2].second;
  };
  // The median game by seconds is a lost one (or one of the two middle ones is): the time to clear
  // is longer than the median says.
  auto medianLost = [](Row r) {
    if (r.secondsLost.empty()) return false;
    std::sort(r.secondsLost.begin(), r.secondsLost.end());
    const std::size_t n = r.secondsLost.size();
    // For n = 4 the sorted indices 2 and 1 are the middle pair; either one lost marks the median
    // as lost.
    return r.secondsLost[n / 2].second || (n % 2 == 0 && r.secondsLost[n / 2 - 1].second);
  };
  if (csv) {
    std::printf(CsvHeader "\n");
    for (const Row& r : table)
      std::printf("%s,%d,%d,%.2f,%.1f,%.1f,%d,%.1f\n", r.name.c_str(), r.tried, r.won,
                  r.tried ? double(r.won) / r.tried : 0.0, median(r.pieces), median(r.seconds),
                  int(medianLost(r)), speedAtMedian(r));
    // Status 1 when any stage was never won, the same as after the table below.
    return everyStageWon ? 0 : 1;
  }
  std::printf(
      "\n| stage | cleared | by targets / climber | pieces won | frames won | median pieces | median seconds "
      "| fall speed |\n|---|---|---|---|---|---|---|---|\n");
  for (const Row& r : table) {
    const char* mark = medianLost(r) ? " (lost)" : "";
    // A stage never won has no ranges or fall speed to show, only its medians.
    if (r.won == 0) {
      std::printf("| %s | 0 of %d | - | - | - | %.1f | %.1f%s | - |\n", r.name.c_str(), r.tried,
                  median(r.pieces), median(r.seconds), mark);
      continue;
    }
    std::printf("| %s | %d of %d | %d / %d | %d-%d | %d-%d | %.1f | %.1f%s | %.1f |\n", r.name.c_str(), r.won,
                r.tried, r.targets, r.climber, r.minPieces, r.maxPieces, r.minFrames, r.maxFrames,
                median(r.pieces), median(r.seconds), mark, speedAtMedian(r));
  }
  return everyStageWon ? 0 : 1;
}
