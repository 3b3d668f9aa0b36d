// The stage order list and the stage file loader: defaults, properties, tiles, file choice, errors.
// Fixture files lie in stage/ (an order list and its stages) and files/ beside this file; the
// property cases are written on the fly from one template.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "pieces/catalogue.h"
#include "pieces/piece_bag.h"
#include "stages/stage.h"
#include "stages/stage_loader.h"

using namespace Ostrel;
namespace fs = std::filesystem;

namespace {

// The bag the loader builds from DefaultPieceRatios. As the property cases show, a bag holds each
// piece index as many times as its ratio, in index order, so this one implies ratio 2 for indices
// 0, 1, 2, 3, 4 and 6 and ratio 1 for 8 and 9.
const std::vector<int> DefaultBag = {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 6, 6, 8, 9};

// 288 tile numbers as the editor writes them (12 a row, a comma after every number but the last),
// all 0 but the ones given by layer index; `count` cuts the list short.
std::string csvTiles(const std::map<int, std::string>& tiles = {}, int count = 288) {
  // The leading line break puts the first number on its own line after the opening data tag, the
  // way the editor lays it out.
  std::string out = "\n";
  // With the default count of 288 this gives 24 rows of 12, which matches the map's 12 x 24 size;
  // a smaller count gives a list the loader must refuse.
  for (int i = 0; i < count; ++i) {
    auto it = tiles.find(i);
    out += it == tiles.end() ? "0" : it->second;
    // Index 11 gets ",\n" and index 12 starts the next row. The last index gets no separator, so
    // no empty field follows it.
    if (i + 1 < count) out += (i % 12 == 11) ? ",\n" : ",";
  }
  // TileListEnds removes this final line break to check that the last number needs nothing after
  // it.
  return out + "\n";
}

// A std::nullopt value leaves out the value attribute entirely, which the "without value" cases
// use. For example, ("bgcolor", "80C0C0FF") gives `  <property name="bgcolor" value="80C0C0FF"/>`.
std::string property(const std::string& name, const std::optional<std::string>& value) {
  return "  <property name=\"" + name + "\"" + (value ? " value=\"" + *value + "\"" : "") + "/>\n";
}

// firstgid 1 makes layer number 1 the tileset's first tile. TilesCountFromFirstGid shows that the
// loader uses firstgid, not the image or sizes.
const char* const Tileset =
    " <tileset firstgid=\"1\" name=\"graph\" tilewidth=\"24\" tileheight=\"24\" tilecount=\"60\" "
    "columns=\"15\">\n"
    "  <image source=\"graph.png\" width=\"360\" height=\"96\"/>\n"
    " </tileset>\n";

// A whole stage file; properties are the <property> lines (no <properties> element when empty).
std::string stageXml(const std::string& properties, const std::string& tiles = csvTiles(),
                     const std::string& tileset = Tileset) {
  // Passing an empty tileset string produces the no_tileset error case; an empty properties string
  // produces a file with no properties element at all.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<map version=\"1.10\" orientation=\"orthogonal\" width=\"12\" height=\"24\" tilewidth=\"24\" "
         "tileheight=\"24\">\n" +
         (properties.empty() ? "" : " <properties>\n" + properties + " </properties>\n") + tileset +
         " <layer id=\"1\" name=\"field\" width=\"12\" height=\"24\">\n  <data encoding=\"csv\">" + tiles +
         "</data>\n </layer>\n</map>\n";
}

// Every test works on one Stage member, loading into it directly, so state left by an earlier load
// in the same test shows up.
class StageFiles : public testing::Test {
 protected:
  void SetUp() override {
    // Relative paths such as stage/_order.txt and files/tiles.tmx, and the loader's own
    // stage/<name>.tmx paths, resolve against the test folder.
    fs::current_path(OSTREL_TEST_DIR);
    // Needed before any load, because the loader draws the first and next shapes from
    // PieceCatalogue.
    BuildPieceCatalogue();
    // The bag and ratio table start empty, so a case only passes if the load itself rebuilds them.
    stage.PieceBag.clear();
    stage.PieceRatios = {};
  }

  // Writes a stage file into a scratch folder and gives its path.
  static std::string write(const std::string& name, const std::string& content) {
    // All tests share one scratch folder. Files differ by name, and writing an existing name
    // overwrites it.
    const fs::path dir = fs::temp_directory_path() / "ostrel_stages_tests";
    fs::create_directories(dir);
    const fs::path path = dir / (name + ".tmx");
    // Binary mode writes the text byte for byte, so a removed final line break stays removed.
    std::ofstream(path, std::ios::binary) << content;
    return path.string();
  }

  // Stage number 0 with an explicit path: a given path wins over the order list for any number, as
  // CommandLineStageServesEveryNumberAndIsKeptWhole checks.
  StageLoadResult loadPath(const std::string& path) { return loadStageFile(stage, 0, path); }

  Stage stage;
};

// ---- The order list -----------------------------------------------------------------------

TEST_F(StageFiles, OrderListSkipsTakenOutStagesAndExtraFields) {
  // The fixture list still names "missing", which has no stage file; the order list is only read,
  // and a missing file is found only when that stage is loaded.
  const std::vector<std::string> names = {"first", "second", "a_stage_name_longer_than_21_bytes", "missing",
                                          "last"};
  EXPECT_EQ(readStageOrder("stage/_order.txt"), names);
  Stage built("stage/_order.txt");
  EXPECT_EQ(built.StageOrder, names);
  // Building a Stage from the list reads names only and leaves every cell empty.
  for (const Cell& c : built.cells) ASSERT_EQ(c.kind, CellKind::Empty);
}

TEST_F(StageFiles, MissingOrderListNamesItsPath) {
  try {
    Stage built("stage/no_order.txt");
    FAIL() << "no exception";
  } catch (const FileOpenErr& e) {
    // The message is the exception kind, " : ", then the path exactly as given.
    EXPECT_STREQ(e.what(), "FileOpenErr : stage/no_order.txt");
  }
}

// Each fixture stage of the order list holds as many target blocks as its place in the list.
TEST_F(StageFiles, StageNumberChoosesTheFile) {
  // Without this the fixture's StageOrder stays empty, and an empty-path load is refused as in
  // EmptyOrderListIsRefused.
  stage.StageOrder = readStageOrder("stage/_order.txt");
  struct Case {
    int number;
    std::string path;
    int targets;
  } const cases[] = {
      {0, "stage/first.tmx", 1},
      {1, "stage/second.tmx", 2},
      // Past the 21 bytes a 32-byte path buffer allows: the whole name is used.
      {2, "stage/a_stage_name_longer_than_21_bytes.tmx", 3},
      {4, "stage/last.tmx", 4},
      {5, "stage/last.tmx", 4},  // past the end: the last stage again
      {40, "stage/last.tmx", 4},
      {-1, "stage/first.tmx", 1},
  };
  // Each number picks stage/<name>.tmx from the list, clamped at both ends: 5 and 40 give the last
  // entry, -1 gives the first. targetsLeft confirms which file was really read.
  for (const Case& c : cases) {
    const StageLoadResult r = loadStageFile(stage, c.number, "");
    EXPECT_EQ(r.path, c.path) << "stage number " << c.number;
    EXPECT_EQ(stage.targetsLeft, c.targets) << "stage number " << c.number;
  }
  try {
    // Number 3 is "missing": the path is built and the open fails, naming stage/missing.tmx.
    loadStageFile(stage, 3, "");
    FAIL() << "no exception";
  } catch (const FileOpenErr& e) {
    EXPECT_STREQ(e.what(), "FileOpenErr : stage/missing.tmx");
  }
}

TEST_F(StageFiles, CommandLineStageServesEveryNumberAndIsKeptWhole) {
  stage.StageOrder = readStageOrder("stage/_order.txt");
  for (int number : {0, 4}) {
    // tiles.tmx holds two target tiles, so targetsLeft 2 shows this file was read, not the listed
    // stage.
    const StageLoadResult r = loadStageFile(stage, number, "files/tiles.tmx");
    EXPECT_EQ(r.path, "files/tiles.tmx");
    EXPECT_EQ(stage.targetsLeft, 2);
  }
  // A path far longer than 259 characters.
  fs::path deep = fs::temp_directory_path() / "ostrel_stages_tests";
  // Eight folder names of 40 letters plus separators already come to 328 characters before the
  // file name, whatever the temp folder's own length.
  for (int i = 0; i < 8; ++i) deep /= std::string(40, char('a' + i));
  fs::create_directories(deep);
  const fs::path longPath = deep / "second.tmx";
  fs::copy_file("stage/second.tmx", longPath, fs::copy_options::overwrite_existing);
  // Guards the premise: if the path were not longer than 300, the test would prove nothing about
  // long paths.
  ASSERT_GT(longPath.string().size(), 300u);
  const StageLoadResult r = loadStageFile(stage, 0, longPath.string());
  // The path comes back whole, not cut to any fixed buffer length.
  EXPECT_EQ(r.path, longPath.string());
  EXPECT_EQ(stage.targetsLeft, 2);
}

TEST_F(StageFiles, EmptyOrderListIsRefused) {
  try {
    loadStageFile(stage, 0, "");
    FAIL() << "no exception";
  } catch (const StageErr& e) {
    // With no names in StageOrder the loader reports the default order path, even though nothing
    // was read from it.
    EXPECT_STREQ(e.what(), "StageErr : stage/_order.txt : the list holds no stage name");
  }
}

// ---- Properties ---------------------------------------------------------------------------

TEST_F(StageFiles, DefaultsWithoutProperties) {
  const StageLoadResult r = loadPath(write("defaults", stageXml("")));
  // The defaults when a file has no properties: this backdrop colour at alpha 128, a speedup every
  // 8 landings by a ratio of 1.3, and the default ratios.
  EXPECT_EQ(stage.backColour, Platform::rgb(128, 192, 192));
  EXPECT_EQ(stage.backAlpha, 128);
  EXPECT_EQ(r.speedupEvery, 8);
  EXPECT_FLOAT_EQ(r.speedupRatio, 1.3f);
  EXPECT_EQ(stage.PieceRatios, DefaultPieceRatios);
  EXPECT_EQ(stage.PieceBag, DefaultBag);
  // The tile list is all zeros, so there is no climber tile and these are the default climber
  // coordinates. With zero tiles there are also no targets, hence 0.
  EXPECT_FLOAT_EQ(r.climberX, 132.0f);
  EXPECT_FLOAT_EQ(r.climberY, 648.0f);
  EXPECT_EQ(stage.targetsLeft, 0);
}

// Fields left at their defaults equal the loader's own defaults, so a case lists only what its
// properties change.
struct PropertyCase {
  const char* name;
  std::string properties;
  // An empty map means the default ratio table is expected; otherwise the expected table is all 0
  // except these indices.
  std::map<int, int> ratios;  // the stage's own ratios; none: the defaults
  // std::nullopt means the bag is not checked.
  std::optional<std::vector<int>> bag;
  Platform::Colour back = Platform::rgb(128, 192, 192);
  int alpha = 128;
  int every = 8;
  float ratio = 1.3f;
};

// Lets gtest print a failing case by its name instead of dumping its bytes.
void PrintTo(const PropertyCase& c, std::ostream* os) {
  *os << c.name;
}

class Properties : public StageFiles, public testing::WithParamInterface<PropertyCase> {};

TEST_P(Properties, AreRead) {
  const PropertyCase& c = GetParam();
  const StageLoadResult r = loadPath(write(c.name, stageXml(c.properties)));
  // Builds the expected table the way the loader does: any stage ratio replaces the whole default
  // table, not just one entry.
  PieceRatioTable ratios = DefaultPieceRatios;
  if (!c.ratios.empty()) {
    ratios = {};
    for (auto [index, ratio] : c.ratios) ratios[index] = ratio;
  }
  EXPECT_EQ(stage.PieceRatios, ratios);
  if (c.bag) {
    EXPECT_EQ(stage.PieceBag, *c.bag);
  }
  EXPECT_EQ(stage.backColour, c.back);
  EXPECT_EQ(stage.backAlpha, c.alpha);
  EXPECT_EQ(r.speedupEvery, c.every);
  EXPECT_FLOAT_EQ(r.speedupRatio, c.ratio);
}

// Traced cases: 12 is capped to 8 copies; -2 stays in the table but adds nothing to the bag; names
// are case sensitive; bgcolor reads RRGGBBAA pairs, so "G0C08GFF" gives 0, 192, 8 and alpha 255.
// The last argument names each instance by its case name, which gtest requires to be letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, Properties,
    testing::Values(
        PropertyCase{"only_square", property("ratio-org-square", "3"), {{5, 3}}, std::vector<int>{5, 5, 5}},
        PropertyCase{"capped_at_8", property("ratio-org-stick", "12"), {{0, 8}}, std::vector<int>(8, 0)},
        PropertyCase{"negative_kept",
                     property("ratio-org-t", "-2") + property("ratio-org-stick", "1"),
                     {{6, -2}, {0, 1}},
                     std::vector<int>{0}},
        PropertyCase{"stick_and_x",
                     property("ratio-org-stick", "8") + property("ratio-unb-x", "1"),
                     {{0, 8}, {29, 1}},
                     std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 29}},
        // A ratio without a value is 0 but still switches to the stage's own ratios.
        PropertyCase{"ratio_without_value",
                     property("ratio-org-stick", std::nullopt) + property("ratio-org-l", "2"),
                     {{1, 2}},
                     std::vector<int>{1, 1}},
        PropertyCase{
            "unknown_names",
            property("ratio-org-squre", "3") + property("Ratio-org-t", "4") + property("BGCOLOR", "000000ff"),
            {},
            DefaultBag},
        PropertyCase{"no_name", "  <property value=\"3\"/>\n", {}, DefaultBag},
        PropertyCase{"bgcolor", property("bgcolor", "80C0C0FF"), {}, {}, Platform::rgb(128, 192, 192), 255},
        PropertyCase{
            "bgcolor_lower_case", property("bgcolor", "ff000080"), {}, {}, Platform::rgb(255, 0, 0), 128},
        // Missing pairs read as 0, a pair cut short reads its one digit.
        PropertyCase{"bgcolor_short", property("bgcolor", "80C0"), {}, {}, Platform::rgb(128, 192, 0), 0},
        PropertyCase{"bgcolor_odd", property("bgcolor", "80C0C"), {}, {}, Platform::rgb(128, 192, 12), 0},
        PropertyCase{
            "bgcolor_without_value", property("bgcolor", std::nullopt), {}, {}, Platform::rgb(0, 0, 0), 0},
        // Each pair on its own: one that does not begin with a digit is 0, one that does stops there.
        PropertyCase{
            "bgcolor_not_hex", property("bgcolor", "G0C08GFF"), {}, {}, Platform::rgb(0, 192, 8), 255},
        PropertyCase{"speedup",
                     property("speedup-landing-time", "12") + property("speedup-ratio", "1.5"),
                     {},
                     {},
                     Platform::rgb(128, 192, 192),
                     128,
                     12,
                     1.5f},
        PropertyCase{"speedup_ratio_without_value",
                     property("speedup-ratio", std::nullopt),
                     {},
                     {},
                     Platform::rgb(128, 192, 192),
                     128,
                     8,
                     0.0f},
        // A value that does not scan leaves the default.
        PropertyCase{"speedup_not_a_number",
                     property("speedup-landing-time", "often") + property("speedup-ratio", "fast"),
                     {},
                     {},
                     Platform::rgb(128, 192, 192),
                     128,
                     8,
                     1.3f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StageFiles, PreviousBackdropIsKept) {
  // The second load shifts the first file's backdrop, 102030ff, to the prev fields as rgb(16, 32,
  // 48) at 255, then takes the defaults.
  loadPath(write("backdrop_a", stageXml(property("bgcolor", "102030ff"))));
  loadPath(write("backdrop_b", stageXml("")));
  EXPECT_EQ(stage.prevBackColour, Platform::rgb(16, 32, 48));
  EXPECT_EQ(stage.prevBackAlpha, 255);
  EXPECT_EQ(stage.backColour, Platform::rgb(128, 192, 192));
  EXPECT_EQ(stage.backAlpha, 128);
}

TEST_F(StageFiles, FirstAndNextShapesAreTheNextTwoDraws) {
  const std::string path = write("draws", stageXml(""));
  // The test relies on drawFromBag taking its numbers from std::rand, so reseeding with 99 replays
  // the exact draws the loader made.
  std::srand(99);
  const StageLoadResult r = loadPath(path);
  const int afterLoad = drawFromBag(stage.PieceBag);
  std::srand(99);
  const int first = drawFromBag(stage.PieceBag);
  const int next = drawFromBag(stage.PieceBag);
  EXPECT_EQ(r.firstIndex, first);
  EXPECT_EQ(r.firstShape, PieceCatalogue[first]);
  EXPECT_EQ(r.nextIndex, next);
  // The draw after the load matches the third draw from the same seed only if the loader drew
  // exactly two.
  EXPECT_EQ(afterLoad, drawFromBag(stage.PieceBag)) << "the load draws exactly two";
}

// ---- Tiles --------------------------------------------------------------------------------

// Rows 4..27 are rewritten, stale cells included; rows 0..3 stay as they were.
TEST_F(StageFiles, TilesBecomeCells) {
  // Every cell is filled beforehand, so cells the load does not rewrite keep Block 7. Those are
  // the ones below FirstVisibleCell, the first four rows of 12.
  stage.cells.fill({CellKind::Block, 7});
  const StageLoadResult r = loadPath("files/tiles.tmx");
  // Row 4 holds tiles 1, 14, 15, 16, 29, 30, 0, 46 (climber), 61, a flipped tile, 45 and 3.
  const std::map<int, Cell> expected = {
      {48, {CellKind::Block, 0}},   {49, {CellKind::Block, 13}}, {51, {CellKind::Target, 0}},
      {52, {CellKind::Target, 13}}, {59, {CellKind::Block, 2}},  {335, {CellKind::Block, 4}},
  };
  // Cell index is row × 12 + column, so 48 is row 4, column 0 and 335 is row 27, column 11. Tiles
  // 1 and 14 give blocks 0 and 13, 16 and 29 give targets 0 and 13, and 15, 30, 45, 61 and the
  // flipped tile leave the cell empty.
  for (int i = 0; i < FieldCells; ++i) {
    Cell want = i < FirstVisibleCell ? Cell{CellKind::Block, 7} : Cell{};
    if (auto it = expected.find(i); it != expected.end()) want = it->second;
    EXPECT_EQ(stage.cells[i].kind, want.kind) << "cell " << i;
    EXPECT_EQ(stage.cells[i].appearance, want.appearance) << "cell " << i;
  }
  // The two targets come from tiles 16 and 29 in row 4.
  EXPECT_EQ(stage.targetsLeft, 2);
  // The second climber tile, in row 26 column 2, wins over the one in row 4.
  EXPECT_FLOAT_EQ(r.climberX, 60.0f);
  EXPECT_FLOAT_EQ(r.climberY, 624.0f);
}

TEST_F(StageFiles, TilesCountFromFirstGid) {
  const std::string tileset = " <tileset firstgid=\"5\" name=\"graph\"/>\n";
  // With firstgid 5, every number is 4 above its firstgid-1 equal: 5, 20, 50 and 18 read as 1, 16,
  // 46 and 14. Number 4 falls below firstgid and leaves the cell empty.
  const std::map<int, std::string> tiles = {{0, "5"}, {1, "4"}, {2, "0"}, {3, "20"}, {4, "50"}, {5, "18"}};
  const StageLoadResult r = loadPath(write("firstgid5", stageXml("", csvTiles(tiles), tileset)));
  const Cell expected[] = {{CellKind::Block, 0}, {}, {}, {CellKind::Target, 0}, {}, {CellKind::Block, 13}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(stage.cells[48 + i].kind, expected[i].kind) << "tile " << tiles.at(i);
    EXPECT_EQ(stage.cells[48 + i].appearance, expected[i].appearance) << "tile " << tiles.at(i);
  }
  // The climber from "50" sits at row 4, column 4: 4.5 × 24 = 108 and 4 × 24 = 96.
  EXPECT_FLOAT_EQ(r.climberX, 108.0f);
  EXPECT_FLOAT_EQ(r.climberY, 96.0f);
}

TEST_F(StageFiles, SecondTilesetAndLayerChangeNothing) {
  loadPath("files/extra_tileset_layer.tmx");
  for (int i = FirstVisibleCell; i < FieldCells; ++i) {
    // Cell 324 is row 27, column 0, the only block the first layer holds; everything from the
    // second tileset and layer is ignored.
    const CellKind kind = i == 27 * 12 ? CellKind::Block : CellKind::Empty;
    ASSERT_EQ(stage.cells[i].kind, kind) << "cell " << i;
  }
  EXPECT_EQ(stage.cells[27 * 12].appearance, 0);
}

// Only the first 288 numbers count, and the last needs no separator after it.
TEST_F(StageFiles, TileListEnds) {
  // Index 287 lands in cell 48 + 287 = 335, and tile 2 reads as block appearance 1.
  std::string exact = csvTiles({{287, "2"}});
  exact.pop_back();  // no line break after the last number
  loadPath(write("exact", stageXml("", exact)));
  EXPECT_EQ(stage.cells[335].kind, CellKind::Block);
  EXPECT_EQ(stage.cells[335].appearance, 1);

  // Numbers after the 288th are ignored: tile 3 in the last place still gives appearance 2.
  loadPath(write("longer", stageXml("", csvTiles({{287, "3"}}, 288) + ",9,9,9\n")));
  EXPECT_EQ(stage.cells[335].appearance, 2);
}

// ---- Errors -------------------------------------------------------------------------------

struct ErrorCase {
  const char* name;
  // An empty content means the case loads a fixture file from files/ by its path.
  std::string content;  // a stage file to write, or empty to load `path`
  std::string path;
  std::string message;  // "%s" stands for the path
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
  *os << c.name;
}

class Errors : public StageFiles, public testing::WithParamInterface<ErrorCase> {};

TEST_P(Errors, NameTheFileAndChangeNothing) {
  const ErrorCase& c = GetParam();
  const std::string path = c.content.empty() ? c.path : write(c.name, c.content);
  // Every field is set to an odd value beforehand, so any write made before the failure would show
  // after it.
  stage.cells.fill({CellKind::Target, 3});
  stage.targetsLeft = 336;
  stage.backColour = Platform::rgb(1, 2, 3);
  stage.backAlpha = 4;
  // This rebuilds PieceBag from the ratios, which is why DefaultBag is expected afterwards.
  stage.setPieceRatios(DefaultPieceRatios);
  std::string message = c.message;
  // The scratch path depends on the machine's temp folder, so it is put into the message here, not
  // written in the case table.
  message.replace(message.find("%s"), 2, path);
  try {
    loadPath(path);
    FAIL() << "no exception";
  } catch (const exceptf& e) {
    EXPECT_EQ(std::string(e.what()), message);
  }
  for (const Cell& cell : stage.cells) ASSERT_EQ(cell.kind, CellKind::Target);
  EXPECT_EQ(stage.targetsLeft, 336);
  EXPECT_EQ(stage.backColour, Platform::rgb(1, 2, 3));
  // prevBackColour stays 0, so a failed load does not shift the backdrop into the prev fields.
  EXPECT_EQ(stage.prevBackColour, 0u);
  EXPECT_EQ(stage.PieceBag, DefaultBag);
}

// Shared by zero, negative and valueless landing times; a missing value counts as 0.
const std::string SpeedupRule = "StageErr : %s : \"speedup-landing-time\" must be 1 or more";

// A missing map, tileset or firstgid fails like a missing file. 4294967296 is 2^32, one past the
// largest 32-bit value. empty_bag has only ratios -2 and 0, so no piece gets a bag entry.
INSTANTIATE_TEST_SUITE_P(
    Cases, Errors,
    testing::Values(
        ErrorCase{"missing", "", "files/none.tmx", "FileOpenErr : %s"},
        ErrorCase{"malformed", "", "files/malformed.tmx", "FileOpenErr : %s"},
        ErrorCase{"no_map", "<?xml version=\"1.0\"?>\n<level/>\n", "", "FileOpenErr : %s"},
        ErrorCase{"no_tileset", stageXml("", csvTiles(), ""), "", "FileOpenErr : %s"},
        ErrorCase{"no_firstgid", stageXml("", csvTiles(), " <tileset name=\"graph\"/>\n"), "",
                  "FileOpenErr : %s"},
        ErrorCase{"base64", "", "files/base64.tmx", "SyntaxErr : %s"},
        ErrorCase{"letters", stageXml("", csvTiles({{30, "x7"}})), "", "SyntaxErr : %s"},
        ErrorCase{"past_32_bits", stageXml("", csvTiles({{30, "4294967296"}})), "", "SyntaxErr : %s"},
        ErrorCase{"no_layer", "<map>\n" + std::string(Tileset) + "</map>\n", "", "SyntaxErr : %s"},
        ErrorCase{"short_tiles", stageXml("", csvTiles({}, 287)), "",
                  "StageErr : %s : the tile data holds fewer than 288 tiles (12 x 24)"},
        ErrorCase{"speedup_zero", stageXml(property("speedup-landing-time", "0")), "", SpeedupRule},
        ErrorCase{"speedup_negative", stageXml(property("speedup-landing-time", "-3")), "", SpeedupRule},
        ErrorCase{"speedup_without_value", stageXml(property("speedup-landing-time", std::nullopt)), "",
                  SpeedupRule},
        ErrorCase{"speedup_ratio_nan", stageXml(property("speedup-ratio", "nan")), "",
                  "StageErr : %s : \"speedup-ratio\" is not a number"},
        ErrorCase{"empty_bag", stageXml(property("ratio-org-t", "-2") + property("ratio-org-s", "0")), "",
                  "StageErr : %s : no piece has a ratio above 0"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The game's own stages ----------------------------------------------------------------

// Every stage the game ships loads, and has a target block: one without would count as cleared
// the moment it starts.
TEST_F(StageFiles, ShippedStagesLoad) {
  // Reads the game's own order list and stages from the source tree, not the test fixtures.
  fs::current_path(OSTREL_SOURCE_GAME_DIR);
  Stage game(StageOrderPath);
  ASSERT_FALSE(game.StageOrder.empty());
  // Loads each number in turn into one Stage. ASSERT stops at the first stage that throws, and
  // SCOPED_TRACE names it.
  for (int number = 0; number < int(game.StageOrder.size()); ++number) {
    SCOPED_TRACE(game.StageOrder[number]);
    ASSERT_NO_THROW(loadStageFile(game, number, ""));
    EXPECT_GT(game.targetsLeft, 0);
  }
}

}  // namespace
