// The scenery on the recording double: what it loads and lets go, sky colours, stars, how the
// height levels switch the groups, the vehicles, balloon haze, meteorite edges, the groups' limit
// and the snapshot a recorded game restores.
#include "scenery/scenery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "core/random.h"
#include "platform/fake/fake_platform.h"
#include "scenery/balloons.h"
#include "scenery/clouds.h"
#include "scenery/meteors.h"
#include "scenery/vehicle.h"

using namespace Ostrel;
namespace Fake = Ostrel::Platform::Fake;
using Platform::rgb;

namespace {

constexpr int32_t LevelHeight = 192;

class SceneryTest : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::current_path(OSTREL_SOURCE_GAME_DIR);
    Fake::reset();
    // The sizes the start positions and removals depend on.
    Fake::declareImageSize("data/gph/airplane.png", 380, 220);
    Fake::declareImageSize("data/gph/spaceshuttle.png", 150, 360);
    Fake::declareImageSize("data/gph/satellite1.png", 280, 130);
    Fake::declareImageSize("data/gph/cloud1.png", 480, 210);
    resetRandom();
    scenery = std::make_unique<Scenery>();
  }
  void TearDown() override { scenery.reset(); }

  void resetAtLevel(int32_t level) {
    scenery->viewBottom = -LevelHeight * level;
    scenery->resetScenery();
  }

  BalloonGroup& balloons() const { return *scenery->group<BalloonGroup>(); }
  CloudGroup& clouds() const { return *scenery->group<CloudGroup>(); }
  MeteorGroup& meteors() const { return *scenery->group<MeteorGroup>(); }
  Vehicle& vehicle() const { return *scenery->group<Vehicle>(); }

  std::vector<Fake::DrawCall> drawsOf(Fake::Op op) const {
    std::vector<Fake::DrawCall> found;
    for (const auto& d : Fake::draws())
      if (d.op == op) found.push_back(d);
    return found;
  }

  std::unique_ptr<Scenery> scenery;
};

TEST_F(SceneryTest, ConstructionLoadsShippedFilesOnceAndPlacesTheStarsFromTheGenerator) {
  // Every file it loads is one of the game's, loaded once (sub-images and scaled copies left out).
  std::vector<std::string> files;
  const int images = Platform::makeImage(1, 1);
  for (int h = 0; h < images; ++h) {
    const auto* info = Fake::image(h);
    if (info && info->source < 0 && !info->made) files.push_back(info->path);
  }
  std::vector<std::string> sounds;
  for (int h = 0; Fake::sound(h); ++h) sounds.push_back(Fake::sound(h)->path);
  ASSERT_FALSE(files.empty());
  for (const auto* list : {&files, &sounds}) {
    std::vector<std::string> sorted = *list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a file loaded twice";
    for (const std::string& file : *list) EXPECT_TRUE(std::filesystem::exists(file)) << file;
  }
  ASSERT_FALSE(sounds.empty());

  // Flying objects with pictures of their own, then the scenery goes: everything is let go.
  resetAtLevel(8);
  for (int update = 0; update < 200; ++update) scenery->updateScenery();
  ASSERT_GT(clouds().clouds.count, 0);
  const int before = Platform::makeImage(1, 1);
  // A grid's sheet stays with the platform, which cut the frames from it.
  std::vector<int> sheets;
  for (int h = 0; h < before; ++h)
    if (const auto* info = Fake::image(h); info && !info->made && info->source >= 0)
      sheets.push_back(info->source);
  scenery.reset();
  // The double forgets a handle once it is released.
  for (int h = 0; h < before; ++h) {
    const auto* info = Fake::image(h);
    if (info && h != images && std::find(sheets.begin(), sheets.end(), h) == sheets.end())
      ADD_FAILURE() << "picture " << h << " " << info->path << " still held";
  }
  for (int h = 0; Fake::sound(h); ++h) EXPECT_TRUE(Fake::sound(h)->released) << Fake::sound(h)->path;
  resetRandom();
  scenery = std::make_unique<Scenery>();

  // The generator's first raw values 1732, 8308, 31229, 25487, 4906, 24394 make the first star:
  // x 72, y 194, not big (60 of 64), radius 1, tint 2, dim 1 + 2.
  const Star& first = scenery->stars.stars[0];
  EXPECT_EQ(first.x, 72);
  EXPECT_EQ(first.y, 194);
  EXPECT_EQ(first.radius, 1);
  EXPECT_EQ(first.tint, 2);
  EXPECT_EQ(first.dim, 3);
  EXPECT_EQ(first.colour, 0u);
  for (const Star& s : scenery->stars.stars) {
    ASSERT_TRUE(s.radius >= 0 && s.radius <= 2);
    ASSERT_TRUE(s.dim >= 1 && s.dim <= 3);
    ASSERT_TRUE(s.radius != 2 || s.dim == 1) << "big stars shine at full light";
  }
}

TEST_F(SceneryTest, SkyColourByHeight) {
  struct Case {
    int32_t y;
    Platform::Colour colour;
  };
  const Case cases[] = {
      {-768, rgb(160, 205, 251)},  // the top row at the ground, between -960 and -300
      {-301, rgb(238, 239, 241)}, {-300, rgb(240, 240, 240)},  // exactly at a key: the next segment
      {-1, rgb(240, 240, 240)},   {0, rgb(0, 0, 0)},           // the ground passes entries 5 and 6
  };
  for (const Case& c : cases) {
    scenery->skySearch = 0;
    EXPECT_EQ(scenery->skyColourAt(c.y), c.colour) << "y " << c.y;
  }
}

TEST_F(SceneryTest, SkyRowsGoIntoOnePictureRedrawnOnlyWhenTheViewMoves) {
  auto lines = [&] { return drawsOf(Fake::Op::Line); };
  scenery->viewBottom = 0;
  scenery->drawScenery();
  const auto rows = lines();
  ASSERT_EQ(rows.size(), 768u);
  EXPECT_EQ(rows[0].colour, rgb(160, 205, 251));
  EXPECT_EQ(rows[467].colour, rgb(238, 239, 241));  // y -301
  EXPECT_EQ(rows[767].colour, rgb(240, 240, 240));
  EXPECT_EQ(rows[10].y, 10);
  EXPECT_EQ(rows[10].x2, 1366);
  // The rows and the city went into a picture that is then copied opaque onto the screen.
  const auto& all = Fake::draws();
  ASSERT_EQ(all.front().op, Fake::Op::Target);
  const int sky = all.front().handle;
  EXPECT_GE(sky, 0);
  const auto back = std::find_if(all.begin(), all.end(),
                                 [](const auto& d) { return d.op == Fake::Op::Target && d.handle == -1; });
  ASSERT_NE(back, all.end());
  EXPECT_TRUE(std::any_of(all.begin(), back, [](const auto& d) { return d.op == Fake::Op::Image; }))
      << "the city is in the picture";
  ASSERT_NE(back + 1, all.end());
  EXPECT_EQ((back + 1)->op, Fake::Op::Image);
  EXPECT_EQ((back + 1)->handle, sky);
  EXPECT_FALSE((back + 1)->transparent);

  Fake::clearDraws();
  scenery->drawScenery();
  EXPECT_TRUE(lines().empty()) << "the view did not move";
  EXPECT_EQ(Fake::draws().front().handle, sky);

  Fake::clearDraws();
  scenery->stars.twinkle();
  scenery->drawScenery();
  EXPECT_EQ(lines().size(), 768u) << "the stars twinkled";

  // Below the ground, the game-over view: every row black.
  Fake::clearDraws();
  scenery->viewBottom = 768;
  scenery->drawScenery();
  const auto below = lines();
  ASSERT_EQ(below.size(), 768u);
  EXPECT_TRUE(std::all_of(below.begin(), below.end(), [](const auto& d) { return d.colour == 0u; }));
}

TEST_F(SceneryTest, StarsFirstShowAtTheTopOfTheSkyAndTwinkleEveryEighthUpdate) {
  auto colours = [&] {
    std::vector<Platform::Colour> c;
    for (const Star& s : scenery->stars.stars) c.push_back(s.colour);
    return c;
  };
  const std::vector<Platform::Colour> black(StarField::Count, 0u);

  // One row lower the star region is still under the screen: no stars, no twinkle.
  scenery->viewBottom = -3291;
  scenery->updateScenery();  // the count's first value, 0, is spent here
  scenery->drawScenery();
  EXPECT_TRUE(drawsOf(Fake::Op::Circle).empty());
  EXPECT_EQ(colours(), black);

  Fake::clearDraws();
  scenery->viewBottom = -3292;
  scenery->drawScenery();
  const auto first = drawsOf(Fake::Op::Circle);
  ASSERT_FALSE(first.empty());
  for (const auto& d : first) {
    EXPECT_EQ(d.colour, 0u) << "black before the first twinkle";
    EXPECT_TRUE(d.y >= -2 && d.y <= 0) << "only the tile's bottom rows reach the screen";
  }

  for (int update = 1; update <= 7; ++update) scenery->updateScenery();
  EXPECT_EQ(colours(), black) << "counts 1 to 7 do not twinkle";
  scenery->updateScenery();
  const auto lit = colours();
  EXPECT_NE(lit, black) << "count 8 twinkles";
  for (int update = 1; update <= 7; ++update) scenery->updateScenery();
  EXPECT_EQ(colours(), lit);
  scenery->updateScenery();
  EXPECT_NE(colours(), lit);
}

// A recorded game keeps the update count and the view; a scenery restored from them twinkles on
// the same later updates, and does not apply the level again, drawing what the original draws.
TEST_F(SceneryTest, ARestoredSceneryGoesOnAsTheOriginal) {
  for (const uint64_t count : {0u, 1u, 8u, 13u, 16u}) {
    SCOPED_TRACE(count);
    scenery->viewBottom = -3400;  // level 17, the stars' lowest rows in view
    for (uint64_t update = 0; update < count; ++update) scenery->updateScenery();
    const Scenery::Snapshot kept = scenery->snapshot();
    EXPECT_EQ(kept.updates, count);

    auto copy = std::make_unique<Scenery>();
    copy->restore(kept);
    EXPECT_EQ(copy->snapshot().updates, kept.updates);
    EXPECT_EQ(copy->snapshot().view, kept.view);
    EXPECT_EQ(copy->viewBottom, kept.view);
    const std::uint32_t start = randomSnapshot().state;
    // Which of the next updates twinkle, and where the generator ends.
    auto goOn = [&](Scenery& s) {
      restoreRandom({start});
      std::vector<int32_t> twinkles;
      for (int update = 0; update < 20; ++update) {
        s.viewBottom = -3400;  // as a scene sets it before each update
        s.updateScenery();
        twinkles.push_back(s.stars.twinkles);
      }
      twinkles.push_back(int32_t(randomSnapshot().state));
      return twinkles;
    };
    const auto original = goOn(*scenery);
    auto restored = goOn(*copy);
    // The restored stars count their twinkles from their own start.
    const int32_t offset = restored[0] - original[0];
    for (std::size_t i = 0; i + 1 < restored.size(); ++i) restored[i] -= offset;
    EXPECT_EQ(restored, original);
    scenery = std::make_unique<Scenery>();
  }
}

TEST_F(SceneryTest, StarTilesAtFourThousandNineHundredTwentyEight) {
  scenery->viewBottom = -4928;  // b = 1636: offsets 1636 - 1536 = 100 and 100 - 768
  scenery->drawScenery();
  // Every star of the two tiles that reaches the screen, lower tile first.
  struct Dot {
    int32_t x, y, radius;
  };
  std::vector<Dot> expected;
  for (int32_t offset : {100, -668}) {
    for (const Star& s : scenery->stars.stars) {
      const int32_t y = s.y + offset;
      if (y + s.radius >= 0 && y - s.radius < 768) expected.push_back({s.x, y, s.radius});
    }
  }
  const auto drawn = drawsOf(Fake::Op::Circle);
  ASSERT_EQ(drawn.size(), expected.size());
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    ASSERT_EQ(drawn[i].x, expected[i].x) << i;
    ASSERT_EQ(drawn[i].y, expected[i].y) << i;
    ASSERT_EQ(drawn[i].param, expected[i].radius) << i;
    ASSERT_TRUE(drawn[i].filled);
  }
}

TEST_F(SceneryTest, ResetReplaysTheLevelsUpToTheCurrentOne) {
  struct Case {
    int32_t level;
    Vehicle::Kind kind;
    float x, yAboveBottom;
  };
  const Case cases[] = {
      {10, Vehicle::Kind::Airplane, -380.0f, -110.0f - 768.0f},  // top-left corner
      {11, Vehicle::Kind::None, 0, 0},                           // the airplane dropped again
      {12, Vehicle::Kind::SpaceShuttle, 683.0f, 0.0f},           // the shuttle at the bottom edge
  };
  for (const Case& c : cases) {
    resetAtLevel(c.level);
    const Vehicle& v = vehicle();
    EXPECT_EQ(v.kind, c.kind) << "level " << c.level;
    if (c.kind == Vehicle::Kind::None) continue;
    EXPECT_EQ(v.delay, 6000);
    EXPECT_FLOAT_EQ(v.x, c.x);
    EXPECT_FLOAT_EQ(v.y, float(scenery->viewBottom) + c.yAboveBottom);
  }
  // Level 12 also carries what levels 6 to 9 left: no balloons, the strong wind, level 8's
  // clouds stopped by level 9.
  EXPECT_EQ(balloons().interval, 0);
  EXPECT_FLOAT_EQ(balloons().windTarget, -1.0f);
  EXPECT_EQ(clouds().interval, 0);
  EXPECT_FLOAT_EQ(clouds().scaleMean, 3.0f);
  EXPECT_EQ(clouds().lowestAlpha, 224);
  // The shuttle waits: nothing of it is drawn yet.
  scenery->drawScenery();
  for (const auto& d : Fake::draws())
    EXPECT_NE(d.handle, vehicle().images[int(Vehicle::Kind::SpaceShuttle)]) << "drawn before its delay";
  EXPECT_EQ(scenery->dumpFields(),
            "\"viewBottom\":-2304,\"level\":12,\"balloons\":0,\"clouds\":0,\"meteors\":0,\"vehicle\":1");
}

// Every setting a height level may change, group by group, to compare a scenery before and after.
struct BalloonSettings {
  int32_t interval, timer;
  float wind, drift;
  bool operator==(const BalloonSettings&) const = default;
};
struct CloudSettings {
  int32_t interval, timer;
  float scale, speed;
  int32_t lowestAlpha, highestAlpha;
  bool operator==(const CloudSettings&) const = default;
};
struct VehicleSettings {
  Vehicle::Kind kind;
  int32_t delay;
  bool operator==(const VehicleSettings&) const = default;
};
struct MeteorSettings {
  int32_t interval, timer;
  float scale, directionX, directionY, spin;
  bool operator==(const MeteorSettings&) const = default;
};
struct Settings {
  BalloonSettings balloons;
  CloudSettings clouds;
  VehicleSettings vehicle;
  MeteorSettings meteors;
  bool operator==(const Settings&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Settings& s) {
  return os << "balloons " << s.balloons.interval << "/" << s.balloons.timer << " wind " << s.balloons.wind
            << " drift " << s.balloons.drift << "; clouds " << s.clouds.interval << "/" << s.clouds.timer
            << " scale " << s.clouds.scale << " speed " << s.clouds.speed << " alpha " << s.clouds.lowestAlpha
            << ".." << s.clouds.highestAlpha << "; vehicle " << int(s.vehicle.kind) << " delay "
            << s.vehicle.delay << "; meteors " << s.meteors.interval << "/" << s.meteors.timer << " scale "
            << s.meteors.scale << " direction " << s.meteors.directionX << "," << s.meteors.directionY
            << " spin " << s.meteors.spin;
}

Settings settingsOf(const Scenery& s) {
  const auto& b = *s.group<BalloonGroup>();
  const auto& c = *s.group<CloudGroup>();
  const auto& v = *s.group<Vehicle>();
  const auto& m = *s.group<MeteorGroup>();
  return {{b.interval, b.timer, b.windTarget, b.drift},
          {c.interval, c.timer, c.scaleMean, c.speedMean, c.lowestAlpha, c.highestAlpha},
          {v.kind, v.delay},
          {m.interval, m.timer, m.scaleMean, m.directionX, m.directionY, m.spinMean}};
}

void give(Scenery& s, const Settings& v) {
  auto& b = *s.group<BalloonGroup>();
  auto& c = *s.group<CloudGroup>();
  auto& vehicle = *s.group<Vehicle>();
  auto& m = *s.group<MeteorGroup>();
  b.interval = v.balloons.interval, b.timer = v.balloons.timer;
  b.windTarget = v.balloons.wind, b.drift = v.balloons.drift;
  c.interval = v.clouds.interval, c.timer = v.clouds.timer, c.scaleMean = v.clouds.scale;
  c.speedMean = v.clouds.speed, c.lowestAlpha = v.clouds.lowestAlpha, c.highestAlpha = v.clouds.highestAlpha;
  vehicle.kind = v.vehicle.kind, vehicle.delay = v.vehicle.delay;
  m.interval = v.meteors.interval, m.timer = v.meteors.timer, m.scaleMean = v.meteors.scale;
  m.directionX = v.meteors.directionX, m.directionY = v.meteors.directionY, m.spinMean = v.meteors.spin;
}

// What the levels below might have left: every group on, with values no level sets, so every
// change shows.
constexpr Settings Left{{1234, 555, -0.5f, 0.25f},
                        {4321, 666, 9.0f, 8.0f, 7, 200},
                        {Vehicle::Kind::Satellite2, 777},
                        {999, 888, 9.0f, 7.0f, 6.0f, 5.0f}};

// The meteorites' spin mean for a spin period: 30 pi over the period.
float spinFor(int32_t period) {
  return float(30.0 * std::numbers::pi) / float(period);
}

// Past the table's levels (none below the ground's -1, none above the last stage's 31) and between
// them, where no group names a level, nothing changes.
TEST_F(SceneryTest, LevelsNoGroupNamesChangeNothingAndDrawNothing) {
  scenery->viewBottom = -LevelHeight * 12;
  int32_t named = 0;
  for (int32_t level = -40; level <= 40; ++level) {
    SCOPED_TRACE(level);
    give(*scenery, Left);
    const std::uint32_t before = randomSnapshot().state;
    scenery->applyLevel(level);
    if (settingsOf(*scenery) != Left || randomSnapshot().state != before) {
      ++named;
      EXPECT_TRUE(level >= -1 && level <= 31) << "a level beyond the stages changed " << settingsOf(*scenery);
    }
  }
  EXPECT_GT(named, 0);
}

// A level switches groups through each group's own row: applying it to the scenery does what
// applying it to each group alone does, and one group's row never touches another group.
TEST_F(SceneryTest, ALevelChangesEachGroupByItsOwnRowOnly) {
  scenery->viewBottom = -LevelHeight * 12;
  using Part = std::function<bool(const Settings&, const Settings&)>;
  struct Group {
    const char* name;
    FlyingGroup* group;
    Part same;  // the group's own settings alike
  };
  const Group groups[] = {
      {"balloons", &balloons(),
       [](const Settings& a, const Settings& b) { return a.balloons == b.balloons; }},
      {"clouds", &clouds(), [](const Settings& a, const Settings& b) { return a.clouds == b.clouds; }},
      {"vehicle", &vehicle(), [](const Settings& a, const Settings& b) { return a.vehicle == b.vehicle; }},
      {"meteors", &meteors(), [](const Settings& a, const Settings& b) { return a.meteors == b.meteors; }},
  };
  for (int32_t level = -2; level <= 33; ++level) {
    SCOPED_TRACE(level);
    const std::uint32_t seed = randomSnapshot().state;
    give(*scenery, Left);
    scenery->applyLevel(level);
    const Settings whole = settingsOf(*scenery);

    restoreRandom({seed});
    give(*scenery, Left);
    for (const Group& g : groups) {
      SCOPED_TRACE(g.name);
      const Settings before = settingsOf(*scenery);
      g.group->applyLevel(level, scenery->viewBottom);
      const Settings after = settingsOf(*scenery);
      for (const Group& other : groups)
        if (other.group != g.group) {
          EXPECT_TRUE(other.same(before, after)) << "changed " << other.name;
        }
    }
    EXPECT_EQ(settingsOf(*scenery), whole);
  }
}

// Only the meteorites draw from the effects' generator when a level is applied, so the groups may
// take their levels in any order without moving a draw.
TEST_F(SceneryTest, OnlyTheMeteoritesDrawFromTheGeneratorOnALevel) {
  scenery->viewBottom = -LevelHeight * 12;
  for (int32_t level = -2; level <= 33; ++level) {
    SCOPED_TRACE(level);
    for (FlyingGroup* g : std::initializer_list<FlyingGroup*>{&balloons(), &clouds(), &vehicle()}) {
      give(*scenery, Left);
      const std::uint32_t before = randomSnapshot().state;
      g->applyLevel(level, scenery->viewBottom);
      EXPECT_EQ(randomSnapshot().state, before) << g->name();
    }
  }
}

// At the ground and just under it nothing flies, whatever the levels above left.
TEST_F(SceneryTest, TheGroundStopsEveryGroup) {
  for (const int32_t level : {0, -1}) {
    SCOPED_TRACE(level);
    scenery->viewBottom = -LevelHeight * level;
    scenery->resetScenery();
    const std::string nothingFlies = scenery->dumpFields();
    give(*scenery, Left);
    scenery->applyLevel(level);
    const Settings s = settingsOf(*scenery);
    EXPECT_EQ(s.balloons.interval, 0);
    EXPECT_EQ(s.balloons.wind, 0.0f);
    EXPECT_EQ(s.balloons.drift, 0.0f);
    EXPECT_EQ(s.clouds.interval, 0);
    EXPECT_EQ(s.meteors.interval, 0);
    EXPECT_EQ(s.vehicle.kind, Vehicle::Kind::None);
    // Every group, whichever there are, shows nothing flying.
    for (int update = 0; update < 2000; ++update) scenery->updateScenery();
    EXPECT_EQ(scenery->dumpFields(), nothingFlies);
  }
}

TEST_F(SceneryTest, LevelsTwentyTwoToThirtyDrawAShowerStopOrKeepTheMeteorites) {
  constexpr int32_t First = 22, Last = 30;
  struct Outcomes {
    int showers = 0, stops = 0, kept = 0;
  };
  Outcomes byLevel[Last - First + 1];
  for (int round = 0; round < 60; ++round) {
    for (int32_t level = First; level <= Last; ++level) {
      SCOPED_TRACE(level);
      Outcomes& seen = byLevel[level - First];
      give(*scenery, Left);
      const std::uint32_t before = randomSnapshot().state;
      scenery->applyLevel(level);
      EXPECT_NE(randomSnapshot().state, before) << "every time such a level is applied";
      const Settings s = settingsOf(*scenery);
      if (s == Left) {
        ++seen.kept;
        continue;
      }
      Settings stopped = Left;
      stopped.meteors.interval = 0;
      if (s == stopped) {
        ++seen.stops;
        continue;
      }
      ++seen.showers;
      // A new shower: only the meteorites change, each setting within its range.
      Settings others = s;
      others.meteors = Left.meteors;
      EXPECT_EQ(others, Left);
      const MeteorSettings& m = s.meteors;
      EXPECT_GE(m.interval, 3000);
      EXPECT_LE(m.interval, 8000);
      EXPECT_GE(m.scale, 0.1f);
      EXPECT_LE(m.scale, 1.0f);
      EXPECT_LE(std::fabs(m.directionX), 0.5f);
      EXPECT_LE(std::fabs(m.directionY), 0.5f);
      EXPECT_TRUE(std::fabs(m.directionX) >= 0.2f || std::fabs(m.directionY) >= 0.2f)
          << "never two weak directions";
      EXPECT_GE(m.spin, spinFor(8000));
      EXPECT_LE(m.spin, spinFor(3000));
      EXPECT_GE(m.timer, m.interval / 2);
      EXPECT_LE(m.timer, m.interval * 3 / 2);
    }
  }
  // One kind in six starts a shower, one stops the meteorites, the rest keep them.
  for (int32_t level = First; level <= Last; ++level) {
    const Outcomes& seen = byLevel[level - First];
    EXPECT_GT(seen.showers, 0) << "level " << level;
    EXPECT_GT(seen.stops, 0) << "level " << level;
    EXPECT_GT(seen.kept, seen.showers + seen.stops) << "level " << level;
  }
}

TEST_F(SceneryTest, VehicleSoundsOnTheFourHundredthUpdateAndMovesOnTheNext) {
  struct Case {
    int32_t level;
    const char* sound;  // nullptr: silent
  };
  const Case cases[] = {{10, "data/se/airliner.mp3"}, {12, "data/se/rocket.ogg"}, {19, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    resetAtLevel(c.level);
    Fake::clearSounds();
    const Vehicle& v = vehicle();
    const float x0 = v.x, y0 = v.y;
    for (int update = 1; update < 400; ++update) scenery->updateScenery();
    EXPECT_TRUE(Fake::sounds().empty());
    EXPECT_GT(v.delay, 0);
    scenery->updateScenery();
    if (c.sound) {
      ASSERT_EQ(Fake::sounds().size(), 1u);
      EXPECT_EQ(Fake::sounds()[0].op, Fake::SoundOp::Play);
      EXPECT_EQ(Fake::sounds()[0].path, c.sound);
      EXPECT_EQ(Fake::sounds()[0].value, 0) << "not looped";
    } else {
      EXPECT_TRUE(Fake::sounds().empty());
    }
    EXPECT_EQ(v.x, x0);
    EXPECT_EQ(v.y, y0);
    scenery->updateScenery();
    EXPECT_FLOAT_EQ(v.x, x0 + v.speedX);
    EXPECT_FLOAT_EQ(v.y, y0 + v.speedY);
    EXPECT_FALSE(v.x == x0 && v.y == y0) << "it moved";
    EXPECT_EQ(Fake::sounds().size(), c.sound ? 1u : 0u);
  }
}

TEST_F(SceneryTest, ReachingTheNextLevelDropsTheAirplaneMidWay) {
  resetAtLevel(10);
  for (int update = 0; update < 450; ++update) scenery->updateScenery();
  ASSERT_EQ(vehicle().kind, Vehicle::Kind::Airplane);
  scenery->viewBottom = -LevelHeight * 11;
  scenery->updateScenery();
  EXPECT_EQ(vehicle().kind, Vehicle::Kind::None);
}

TEST_F(SceneryTest, BalloonHazeVeilsSmallBalloons) {
  struct Case {
    float scale;
    int32_t haze;  // 0: none drawn
  };
  const Case cases[] = {{1.0f, 0}, {0.25f, 192}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    Fake::clearDraws();
    scenery->viewBottom = -192;
    auto& group = balloons();
    group.reset();
    Balloon b;
    b.scale = c.scale;
    b.x = 100.0f;
    b.y = -500.0f;
    b.frame = 3;
    group.balloons.append(b);
    group.draw(scenery->viewBottom);
    const auto& d = Fake::draws();
    ASSERT_EQ(d.size(), c.haze > 0 ? 4u : 1u);
    const int x2 = 100 + int(c.scale * 250), y2 = 460 + int(c.scale * 323);
    EXPECT_EQ(d[0].op, Fake::Op::ImageStretched);
    EXPECT_EQ(d[0].handle, group.frames[3]);
    EXPECT_EQ(d[0].blend, Platform::Blend::None);
    EXPECT_EQ(d[0].y, 460);  // -500 - -192 + 768
    EXPECT_EQ(d[0].x2, x2);
    EXPECT_EQ(d[0].y2, y2);
    if (c.haze == 0) continue;
    EXPECT_EQ(d[1].op, Fake::Op::Blend);
    EXPECT_EQ(d[1].param, c.haze);
    EXPECT_EQ(d[2].handle, group.frames[0]);
    EXPECT_EQ(d[2].blend, Platform::Blend::Alpha);
    EXPECT_EQ(d[2].x2, x2);
    EXPECT_EQ(d[3].op, Fake::Op::Blend);
    EXPECT_EQ(d[3].blend, Platform::Blend::None);
  }
}

TEST_F(SceneryTest, SpawnedBalloonRisesFromTheBottomEdgeWithItsPicturesMadeOnce) {
  resetAtLevel(1);
  scenery->updateScenery();
  auto& group = balloons();
  ASSERT_EQ(group.balloons.count, 1) << "level 1 sends the first balloon at once";
  const Balloon& b = group.balloons.items[0];
  EXPECT_FLOAT_EQ(b.y, -192.0f - b.scale * 0.5f) << "its top edge started on the screen's bottom edge";
  const float w = b.scale * 250.0f;
  EXPECT_GE(b.x, float(int(w * 0.5f) - int(w)));
  EXPECT_LE(b.x, float(1366 - int(w * 0.5f)));
  EXPECT_TRUE(group.timer >= 4000 && group.timer <= 12000);

  const auto* picture = Fake::image(b.picture);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->source, group.frames[b.frame]);
  EXPECT_EQ(picture->w, int(b.scale * 250.0f));
  EXPECT_EQ(picture->h, int(b.scale * 323.0f));
  EXPECT_EQ(picture->alpha, 255);
  const int haze = 255 - int(b.scale * 255.0f);
  if (haze > 0) {
    const auto* veil = Fake::image(b.haze);
    ASSERT_NE(veil, nullptr);
    EXPECT_EQ(veil->source, group.frames[0]);
    EXPECT_EQ(veil->alpha, haze);
  }
  // Drawing uses the made pictures, with no blending left to do.
  Fake::clearDraws();
  group.draw(scenery->viewBottom);
  ASSERT_FALSE(Fake::draws().empty());
  EXPECT_EQ(Fake::draws()[0].handle, b.picture);
  for (const auto& d : Fake::draws()) EXPECT_NE(d.op, Fake::Op::Blend);
}

TEST_F(SceneryTest, MeteoriteWithAZeroAxisSpawnsBeyondTheOtherEdge) {
  struct Case {
    float dx, dy;
    const char* edge;
  };
  const Case cases[] = {
      {0.0f, 10.0f, "top"}, {0.0f, -0.4f, "bottom"}, {-1.0f, 0.0f, "right"}, {0.3f, 0.0f, "left"}};
  scenery->viewBottom = -2880;
  const float vb = -2880.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edge);
    auto& group = meteors();
    group.reset();
    group.setupMeteors(0.3f, c.dx, 6000, c.dy, 2000);
    group.timer = 0;
    group.update(scenery->viewBottom);  // spawns, then moves once
    ASSERT_EQ(group.meteors.count, 1);
    const Meteor& m = group.meteors.items[0];
    const float size = m.scale * 360.0f;
    if (c.dx == 0.0f) {
      EXPECT_EQ(m.speedX, 0.0f);
      EXPECT_TRUE(m.x >= 0.0f && m.x <= 1366.0f);
      EXPECT_FLOAT_EQ(m.y, (c.dy > 0 ? vb - 768.0f - size : vb + size) + m.speedY);
      EXPECT_EQ(m.speedY > 0, c.dy > 0);
    } else {
      EXPECT_EQ(m.speedY, 0.0f);
      EXPECT_TRUE(m.y >= vb - 768.0f && m.y <= vb);
      EXPECT_FLOAT_EQ(m.x, (c.dx < 0 ? 1366.0f + size : -size) + m.speedX);
      EXPECT_EQ(m.speedX > 0, c.dx > 0);
    }
  }
}

TEST_F(SceneryTest, GroupsStopAtThirtyTwoAndKeepTheirOrder) {
  scenery->viewBottom = -1536;
  scenery->updateScenery();  // level 8 applied now, so the updates below keep each case's settings
  struct Case {
    const char* name;
    std::function<void()> start;
    std::function<std::vector<float>()> scales;  // empty when the order is by spawn
  };
  const Case cases[] = {
      {"balloons",
       [&] {
         balloons().interval = 1;
         balloons().timer = 0;
       },
       [&] {
         std::vector<float> s;
         for (const auto& b : balloons().balloons) s.push_back(b.scale);
         return s;
       }},
      {"clouds", [&] { clouds().setParameters(1, 2.0f, 0.0f, 100); },
       [&] {
         std::vector<float> s;
         for (const auto& c : clouds().clouds) s.push_back(c.scale);
         return s;
       }},
      {"meteors", [&] { meteors().setupMeteors(0.5f, -1.0f, 1, 0.0f, 0); },
       [&] { return std::vector<float>(std::size_t(meteors().meteors.count)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scenery->resetScenery();
    c.start();
    // A spawn timer of 0 or 1 sends one object every update.
    for (int update = 0; update < 60; ++update) scenery->updateScenery();
    const auto scales = c.scales();
    EXPECT_EQ(scales.size(), 32u);
    EXPECT_TRUE(std::is_sorted(scales.begin(), scales.end())) << "far (small) objects first";
  }
  // A reset lets go of every picture made for the objects.
  scenery->resetScenery();
  int made = 0;
  for (int h = 0, end = Platform::makeImage(1, 1); h < end; ++h) {
    const auto* info = Fake::image(h);
    if (info && info->made && info->source >= 0) ++made;
  }
  EXPECT_EQ(made, 0);
}

}  // namespace
