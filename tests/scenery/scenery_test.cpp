// The scenery on the recording double: construction order, sky colours, stars, what each height
// level switches, the vehicles, balloon haze, meteorite edges and the groups' limit.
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
    Testing::resetRandomState();
    Testing::resetSceneryCounters();
    scenery = std::make_unique<Scenery>();
  }
  void TearDown() override { scenery.reset(); }

  void resetAtLevel(int32_t level) {
    scenery->viewBottom = -LevelHeight * level;
    scenery->resetScenery();
  }

  std::vector<Fake::DrawCall> drawsOf(Fake::Op op) const {
    std::vector<Fake::DrawCall> found;
    for (const auto& d : Fake::draws())
      if (d.op == op) found.push_back(d);
    return found;
  }

  std::unique_ptr<Scenery> scenery;
};

TEST_F(SceneryTest, ConstructionLoadsInOrderAndPlacesTheStarsFromTheGenerator) {
  // Each file once, in the order of loading (sub-images and scaled copies left out).
  std::vector<std::string> files;
  for (int h = 0, end = Platform::makeImage(1, 1); h < end; ++h) {
    const auto* info = Fake::image(h);
    if (info && info->source < 0 && !info->made) files.push_back(info->path);
  }
  const std::vector<std::string> expected = {
      "data/gph/baloon.png",       "data/gph/cloud1.png",     "data/gph/cloud2.png",
      "data/gph/cloud3.png",       "data/gph/cloud4.png",     "data/gph/cloud5.png",
      "data/gph/cloud6.png",       "data/gph/cloud7.png",     "data/gph/airplane.png",
      "data/gph/spaceshuttle.png", "data/gph/satellite1.png", "data/gph/satellite2.png",
      "data/gph/meteorite.png",    "data/gph/jupiter.png",    "data/gph/mars.png",
      "data/gph/stratosphere.png", "data/gph/city.png",       "data/gph/gameover.png",
      "data/gph/gameover_text.png"};
  EXPECT_EQ(files, expected);
  ASSERT_NE(Fake::sound(scenery->airlinerSound), nullptr);
  EXPECT_EQ(Fake::sound(scenery->airlinerSound)->path, "data/se/airliner.mp3");
  EXPECT_EQ(Fake::sound(scenery->rocketSound)->path, "data/se/rocket.ogg");
  EXPECT_EQ(Fake::sound(scenery->rocketSound)->buffers, 3);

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
    int32_t kind;
    float x, yAboveBottom;
  };
  const Case cases[] = {
      {10, Vehicle::Airplane, -380.0f, -110.0f - 768.0f},  // top-left corner
      {11, Vehicle::None, 0, 0},                           // the airplane dropped again
      {12, Vehicle::SpaceShuttle, 683.0f, 0.0f},           // the shuttle at the bottom edge
  };
  for (const Case& c : cases) {
    resetAtLevel(c.level);
    const Vehicle& v = scenery->vehicle;
    EXPECT_EQ(v.kind, c.kind) << "level " << c.level;
    if (c.kind == Vehicle::None) continue;
    EXPECT_EQ(v.delay, 6000);
    EXPECT_FLOAT_EQ(v.x, c.x);
    EXPECT_FLOAT_EQ(v.y, float(scenery->viewBottom) + c.yAboveBottom);
  }
  // Level 12 also carries what levels 6 to 9 left: no balloons, the strong wind, level 8's
  // clouds stopped by level 9.
  EXPECT_EQ(scenery->balloons.interval, 0);
  EXPECT_FLOAT_EQ(scenery->balloons.windTarget, -1.0f);
  EXPECT_EQ(scenery->clouds.interval, 0);
  EXPECT_FLOAT_EQ(scenery->clouds.scaleMean, 3.0f);
  EXPECT_EQ(scenery->clouds.lowestAlpha, 224);
  // The shuttle waits: nothing of it is drawn yet.
  scenery->drawScenery();
  for (const auto& d : Fake::draws())
    EXPECT_NE(d.handle, scenery->vehicle.images[Vehicle::SpaceShuttle]) << "drawn before its delay";
  EXPECT_EQ(scenery->dumpFields(),
            "\"viewBottom\":-2304,\"level\":12,\"balloons\":0,\"clouds\":0,\"meteors\":0,\"vehicle\":1");
}

// Every setting a height level may change, to compare a scenery's groups before and after one.
struct Settings {
  int32_t balloonInterval, balloonTimer;
  float balloonWind, balloonDrift;
  int32_t cloudInterval, cloudTimer;
  float cloudScale, cloudSpeed;
  int32_t cloudLowestAlpha, cloudHighestAlpha;
  int32_t vehicle, vehicleDelay;
  int32_t meteorInterval;
  float meteorScale, meteorDirectionX, meteorDirectionY, meteorSpin;
  bool operator==(const Settings&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Settings& s) {
  return os << "balloons " << s.balloonInterval << "/" << s.balloonTimer << " wind " << s.balloonWind
            << " drift " << s.balloonDrift << "; clouds " << s.cloudInterval << "/" << s.cloudTimer
            << " scale " << s.cloudScale << " speed " << s.cloudSpeed << " alpha " << s.cloudLowestAlpha
            << ".." << s.cloudHighestAlpha << "; vehicle " << s.vehicle << " delay " << s.vehicleDelay
            << "; meteors " << s.meteorInterval << " scale " << s.meteorScale << " direction "
            << s.meteorDirectionX << "," << s.meteorDirectionY << " spin " << s.meteorSpin;
}

Settings settingsOf(const Scenery& s) {
  return {s.balloons.interval,  s.balloons.timer,      s.balloons.windTarget, s.balloons.drift,
          s.clouds.interval,    s.clouds.timer,        s.clouds.scaleMean,    s.clouds.speedMean,
          s.clouds.lowestAlpha, s.clouds.highestAlpha, s.vehicle.kind,        s.vehicle.delay,
          s.meteors.interval,   s.meteors.scaleMean,   s.meteors.directionX,  s.meteors.directionY,
          s.meteors.spinMean};
}

void give(Scenery& s, const Settings& v) {
  s.balloons.interval = v.balloonInterval;
  s.balloons.timer = v.balloonTimer;
  s.balloons.windTarget = v.balloonWind;
  s.balloons.drift = v.balloonDrift;
  s.clouds.interval = v.cloudInterval;
  s.clouds.timer = v.cloudTimer;
  s.clouds.scaleMean = v.cloudScale;
  s.clouds.speedMean = v.cloudSpeed;
  s.clouds.lowestAlpha = v.cloudLowestAlpha;
  s.clouds.highestAlpha = v.cloudHighestAlpha;
  s.vehicle.kind = v.vehicle;
  s.vehicle.delay = v.vehicleDelay;
  s.meteors.interval = v.meteorInterval;
  s.meteors.scaleMean = v.meteorScale;
  s.meteors.directionX = v.meteorDirectionX;
  s.meteors.directionY = v.meteorDirectionY;
  s.meteors.spinMean = v.meteorSpin;
}

// What the levels below might have left: values no level sets, so every change shows.
constexpr Settings Left{1234, 555, 0.5f, 0.25f, 4321, 666, 9.0f, 8.0f, 7, 200, Vehicle::Satellite2,
                        777,  999, 9.0f, 7.0f,  6.0f, 5.0f};
constexpr int32_t LeftMeteorTimer = 888;

// The meteorites' spin mean for a spin period: 30 pi over the period.
float spinFor(int32_t period) {
  return float(30.0 * std::numbers::pi) / float(period);
}

TEST_F(SceneryTest, EachHeightLevelSwitchesItsGroups) {
  using Change = std::function<void(Settings&)>;
  const Change nothing = [](Settings&) {};
  const Change ground = [](Settings& s) {
    s.balloonInterval = 0, s.balloonWind = 0.0f, s.balloonDrift = 0.0f;
    s.cloudInterval = 0, s.vehicle = Vehicle::None, s.meteorInterval = 0;
  };
  auto clouds = [](int32_t interval, float scale, float speed, int32_t lowestAlpha) {
    return [=](Settings& s) {
      s.cloudInterval = interval, s.cloudScale = scale, s.cloudSpeed = speed;
      s.cloudLowestAlpha = lowestAlpha, s.cloudHighestAlpha = 255, s.cloudTimer = 0;
    };
  };
  auto start = [](int32_t kind) { return [=](Settings& s) { s.vehicle = kind, s.vehicleDelay = 6000; }; };
  const Change dropVehicle = [](Settings& s) { s.vehicle = Vehicle::None; };
  const Change stopMeteors = [](Settings& s) { s.meteorInterval = 0; };
  struct Case {
    int32_t level;
    Change change;
  };
  const Case cases[] = {
      {-4, nothing},  // the game-over view
      {-2, nothing},
      {-1, ground},
      {0, ground},
      {1, [](Settings& s) { s.balloonInterval = 8000, s.balloonTimer = 0; }},  // the first balloon at once
      {2, clouds(8000, 1.5f, 0.5f, 32)},
      {3, nothing},
      {4, clouds(6000, 1.75f, 0.5f, 64)},
      {5, nothing},
      {6,
       [&](Settings& s) {
         s.balloonInterval = 0, s.balloonDrift = 0.0f, s.balloonWind = -0.75f;
         clouds(4000, 2.0f, 0.75f, 96)(s);
       }},
      {7,
       [&](Settings& s) {
         s.balloonWind = -1.0f;
         clouds(2000, 2.5f, 1.0f, 160)(s);
       }},
      {8, clouds(1000, 3.0f, 1.0f, 224)},
      {9, [](Settings& s) { s.cloudInterval = 0; }},
      {10, start(Vehicle::Airplane)},
      {11, dropVehicle},
      {12, start(Vehicle::SpaceShuttle)},
      {13, dropVehicle},
      {14,
       [](Settings& s) {
         s.meteorScale = 0.3f, s.meteorDirectionX = -1.0f, s.meteorInterval = 6000;
         s.meteorDirectionY = 10.0f, s.meteorSpin = spinFor(2000);
       }},
      {15, nothing},
      {16, nothing},
      {17, nothing},
      {18, nothing},
      {19,
       [&](Settings& s) {
         stopMeteors(s);
         start(Vehicle::Satellite1)(s);
       }},
      {20, start(Vehicle::Satellite2)},
      {21, dropVehicle},
      {31, stopMeteors},
      {32, nothing},
      {40, nothing},
  };
  scenery->viewBottom = -LevelHeight * 12;  // where the vehicles start does not matter here
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    give(*scenery, Left);
    scenery->meteors.timer = LeftMeteorTimer;
    const std::uint32_t before = Testing::randomState();
    scenery->applyLevel(c.level);
    Settings expected = Left;
    c.change(expected);
    EXPECT_EQ(settingsOf(*scenery), expected);
    if (c.level == 14) {
      // Level 14's stream waits half to one and a half of its interval for its first meteorite.
      EXPECT_GE(scenery->meteors.timer, 3000);
      EXPECT_LE(scenery->meteors.timer, 9000);
    } else {
      EXPECT_EQ(scenery->meteors.timer, LeftMeteorTimer);
      EXPECT_EQ(Testing::randomState(), before) << "draws nothing from the generator";
    }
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
      scenery->meteors.timer = LeftMeteorTimer;
      const std::uint32_t before = Testing::randomState();
      scenery->applyLevel(level);
      EXPECT_NE(Testing::randomState(), before) << "every time such a level is applied";
      Settings s = settingsOf(*scenery);
      if (s == Left) {
        EXPECT_EQ(scenery->meteors.timer, LeftMeteorTimer);
        ++seen.kept;
        continue;
      }
      Settings stopped = Left;
      stopped.meteorInterval = 0;
      if (s == stopped) {
        EXPECT_EQ(scenery->meteors.timer, LeftMeteorTimer);
        ++seen.stops;
        continue;
      }
      ++seen.showers;
      // A new shower: only the meteorites change, each setting within its range.
      Settings others = s;
      others.meteorInterval = Left.meteorInterval, others.meteorScale = Left.meteorScale;
      others.meteorDirectionX = Left.meteorDirectionX, others.meteorDirectionY = Left.meteorDirectionY;
      others.meteorSpin = Left.meteorSpin;
      EXPECT_EQ(others, Left);
      EXPECT_GE(s.meteorInterval, 3000);
      EXPECT_LE(s.meteorInterval, 8000);
      EXPECT_GE(s.meteorScale, 0.1f);
      EXPECT_LE(s.meteorScale, 1.0f);
      EXPECT_LE(std::fabs(s.meteorDirectionX), 0.5f);
      EXPECT_LE(std::fabs(s.meteorDirectionY), 0.5f);
      EXPECT_TRUE(std::fabs(s.meteorDirectionX) >= 0.2f || std::fabs(s.meteorDirectionY) >= 0.2f)
          << "never two weak directions";
      EXPECT_GE(s.meteorSpin, spinFor(8000));
      EXPECT_LE(s.meteorSpin, spinFor(3000));
      EXPECT_GE(scenery->meteors.timer, s.meteorInterval / 2);
      EXPECT_LE(scenery->meteors.timer, s.meteorInterval * 3 / 2);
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
    const Vehicle& v = scenery->vehicle;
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
  ASSERT_EQ(scenery->vehicle.kind, Vehicle::Airplane);
  scenery->viewBottom = -LevelHeight * 11;
  scenery->updateScenery();
  EXPECT_EQ(scenery->vehicle.kind, Vehicle::None);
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
    auto& group = scenery->balloons;
    group.clearGroup();
    Balloon b;
    b.scale = c.scale;
    b.x = 100.0f;
    b.y = -500.0f;
    b.frame = 3;
    group.balloons.append(b);
    group.drawGroup();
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
  auto& group = scenery->balloons;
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
  group.drawGroup();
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
    auto& group = scenery->meteors;
    group.clearGroup();
    group.setupMeteors(0.3f, c.dx, 6000, c.dy, 2000);
    group.timer = 0;
    group.updateGroup();  // spawns, then moves once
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
         scenery->balloons.interval = 1;
         scenery->balloons.timer = 0;
       },
       [&] {
         std::vector<float> s;
         for (const auto& b : scenery->balloons.balloons) s.push_back(b.scale);
         return s;
       }},
      {"clouds", [&] { scenery->clouds.setParameters(1, 2.0f, 0.0f, 100); },
       [&] {
         std::vector<float> s;
         for (const auto& c : scenery->clouds.clouds) s.push_back(c.scale);
         return s;
       }},
      {"meteors", [&] { scenery->meteors.setupMeteors(0.5f, -1.0f, 1, 0.0f, 0); },
       [&] { return std::vector<float>(std::size_t(scenery->meteors.meteors.count)); }},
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
