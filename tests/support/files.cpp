/*
 * Helpers for tests that move whole files as text or bytes, build save-file numbers byte by byte,
 * and read the shipped game's stage order and language texts. gameFolder builds a fresh game
 * folder under the test process's temporary folder, mostly from symbolic links into the shipped
 * game, so a run can go without one picture or play stages of its own without copying the rest.
 * shippedText reads language files through the game's own record reader and text decoder, so what
 * it returns matches what the game shows.
 */
#include "files.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "program_run.h"
#include "textres/csv_reader.h"
#include "textres/game_text.h"

namespace OstrelTest {

namespace {

// Strips spaces, tabs and carriage returns at both ends; an all-blank line gives "" because
// find_first_not_of then returns npos.
std::string trimmed(const std::string& text) {
  const std::size_t from = text.find_first_not_of(" \t\r");
  return from == std::string::npos ? "" : text.substr(from, text.find_last_not_of(" \t\r") + 1 - from);
}

}  // namespace

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<unsigned char> fileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each int goes through unsigned and out four bytes, lowest first: 258 gives 02 01 00 00 and -1
// gives four 0xFF bytes.
std::vector<unsigned char> le(std::initializer_list<int> values) {
  std::vector<unsigned char> out;
  for (int v : values)
    for (int i = 0; i < 4; ++i) out.push_back((unsigned char)(unsigned(v) >> (8 * i)));
  return out;
}

std::vector<std::string> shippedStageOrder() {
  std::vector<std::string> names;
  std::istringstream in(readFile(shippedGame() / "stage/_order.txt"));
  for (std::string line; std::getline(in, line);) {
    // Only the part before the first comma names the stage; with no comma, find gives npos and
    // substr takes the whole line.
    const std::string name = trimmed(line.substr(0, line.find(',')));
    if (!name.empty() && name[0] != '*') names.push_back(name);
  }
  return names;
}

std::string shippedText(const std::string& language, const std::string& key) {
  const std::string file = (shippedGame() / "text" / (language + ".txt")).string();
  // Read as the game reads it, so the text is the one the game shows; a later key wins.
  std::string text;
  Ostrel::CsvReader reader(file.c_str());
  // Only two-field records with the asked key count, and each later match overwrites the text
  // taken before, so the last one is returned; no match leaves "".
  while (reader.ReadRecord())
    if (reader.fields().size() == 2 && reader.fields()[0] == key)
      text = Ostrel::GameText(reader.fields()[1]).utf8();
  return text;
}

fs::path gameFolder(const std::string& name, const std::vector<fs::path>& stages,
                    const std::string& missingPicture) {
  const fs::path dir = freshFolder("game_" + name);
  const fs::path& source = shippedGame();
  fs::create_directories(dir / "data/gph");
  for (const char* sub : {"data/se", "data/bgm", "text"})
    fs::create_directory_symlink(source / sub, dir / sub);
  for (const auto& entry : fs::directory_iterator(source / "data/gph"))
    if (entry.path().filename() != missingPicture)
      fs::create_symlink(entry.path(), dir / "data/gph" / entry.path().filename());
  // With no stages named, the shipped stage folder is linked whole, its own order file included.
  if (stages.empty()) {
    fs::create_directory_symlink(source / "stage", dir / "stage");
    return dir;
  }
  fs::create_directories(dir / "stage");
  // The order file lists each named stage by its file name without extension, in the order given,
  // and the stage files are copied rather than linked.
  std::ofstream order(dir / "stage/_order.txt");
  for (const fs::path& stage : stages) {
    order << stage.stem().string() << "\n";
    fs::copy_file(stage, dir / "stage" / stage.filename());
  }
  return dir;
}

}  // namespace OstrelTest
