// Helpers of the tests that play whole games: a game folder with its own stage list, reading
// dump lines, and key taps.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "run_game.h"

namespace OstrelTest {

namespace fs = std::filesystem;

// A game folder with the shipped pictures, sounds and texts and a list of test stages.
inline std::string gameWith(const std::string& name, const std::vector<std::string>& stages) {
  const fs::path dir = freshDir(name);
  fs::create_directory_symlink(fs::path(OSTREL_SOURCE_GAME_DIR) / "data", dir / "data");
  fs::create_directory_symlink(fs::path(OSTREL_SOURCE_GAME_DIR) / "text", dir / "text");
  fs::create_directories(dir / "stage");
  std::ofstream order(dir / "stage/_order.txt");
  for (const std::string& s : stages) {
    order << s << "\n";
    fs::copy_file(fs::path(OSTREL_TEST_DIR) / "stages" / (s + ".tmx"), dir / "stage" / (s + ".tmx"));
  }
  return dir.string();
}

// An integer member of a dump line, or -999 when the line has none.
inline int field(const std::string& line, const std::string& key) {
  const std::string tag = "\"" + key + "\":";
  const std::size_t at = line.find(tag);
  return at == std::string::npos ? -999 : std::stoi(line.substr(at + tag.size()));
}

// The snapshot a dump line says "save1" would keep: [lives, score, pieces].
inline std::vector<int> savedOf(const std::string& line) {
  const std::string tag = "\"saved\":[";
  std::size_t at = line.find(tag);
  if (at == std::string::npos) return {};
  at += tag.size();
  std::vector<int> out;
  for (int i = 0; i < 3; ++i) {
    std::size_t used = 0;
    out.push_back(std::stoi(line.substr(at), &used));
    at += used + 1;
  }
  return out;
}

inline std::vector<unsigned char> fileBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
inline std::vector<unsigned char> le(std::initializer_list<int> values) {
  std::vector<unsigned char> out;
  for (int v : values) {
    for (int i = 0; i < 4; ++i) out.push_back((unsigned char)(unsigned(v) >> (8 * i)));
  }
  return out;
}

// Key presses of two frames each.
inline std::string tap(int frame, const char* key) {
  return std::to_string(frame) + " press " + key + "\n" + std::to_string(frame + 2) + " release " + key +
         "\n";
}

// A string member of a dump line (the raw JSON of its value up to the next comma or bracket).
inline std::string rawField(const std::string& line, const std::string& key) {
  const std::string tag = "\"" + key + "\":";
  const std::size_t at = line.find(tag);
  if (at == std::string::npos) return "";
  const std::size_t from = at + tag.size();
  int depth = 0;
  std::size_t end = from;
  for (; end < line.size(); ++end) {
    const char c = line[end];
    if (c == '{' || c == '[') ++depth;
    if (c == '}' || c == ']') {
      if (depth == 0) break;
      --depth;
    }
    if (c == ',' && depth == 0) break;
  }
  return line.substr(from, end - from);
}

}  // namespace OstrelTest
