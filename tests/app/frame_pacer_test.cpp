// The vertical-sync calibration and the software frame pacing, with a fake clock.
#include "app/frame_pacer.h"

#include <gtest/gtest.h>

#include <ostream>

#include "platform/fake/fake_platform.h"
#include "platform/platform.h"

using namespace Ostrel;
namespace Fake = Ostrel::Platform::Fake;

namespace {

// A display that paces presents at 60 Hz, a sixtieth of a second apart rounded up.
constexpr int64_t SixtyHertzPresent = Platform::FrameMicros + 1;

struct CalibrationCase {
  const char* name;
  int64_t microsPerPresent;
  bool pacingAfter;
  int presents;
};
// Names the case in test listings instead of dumping its bytes.
void PrintTo(const CalibrationCase& c, std::ostream* os) {
  *os << c.name;
}

class Calibration : public testing::TestWithParam<CalibrationCase> {};

TEST_P(Calibration, DecidesWhetherPresentingPacesFrames) {
  const auto& c = GetParam();
  Fake::reset();
  Fake::setMicrosPerPresent(c.microsPerPresent);
  calibrateFramePacing();
  EXPECT_EQ(TheFramePacer().softwarePacing, c.pacingAfter);
  EXPECT_EQ(Fake::presentCount(), c.presents);
}

INSTANTIATE_TEST_SUITE_P(Displays, Calibration,
                         testing::Values(CalibrationCase{"sixty_hertz", SixtyHertzPresent, false, 7},
                                         CalibrationCase{"edge_low_excluded", 16166, true, 31},
                                         CalibrationCase{"edge_high_excluded", 17166, true, 31},
                                         CalibrationCase{"seventy_five_hertz", 13333, true, 31},
                                         CalibrationCase{"no_sync", 0, true, 31}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Calibration, SixthHitOnTheLastPresentStillTurnsPacingOff) {
  Fake::reset();
  // The first present sets the mark; then 24 slow intervals and 6 display-paced ones.
  std::vector<int64_t> steps(1 + 24, 5000);
  steps.insert(steps.end(), 6, SixtyHertzPresent);
  Fake::schedulePresentSteps(steps);
  calibrateFramePacing();
  EXPECT_FALSE(TheFramePacer().softwarePacing);
  EXPECT_EQ(Fake::presentCount(), 31);
}

TEST(EndFrame, HoldsFramesAtLeastOneSixtiethApartWhenPacing) {
  Fake::reset();
  Fake::setYieldMicros(20);
  auto& pacer = TheFramePacer();
  pacer.softwarePacing = true;
  pacer.lastMark = 0;
  Fake::setMicros(2000);  // the frame's work took 2 ms
  endFrame();
  // Slept to 0.2 ms before the end, then yielded up to a frame's end: no whole milliseconds spun.
  EXPECT_EQ(Fake::sleptMicros(), Platform::FrameMicros - 2000 - 200);
  EXPECT_EQ(Fake::sleptMs(), 0);
  EXPECT_GE(pacer.lastMark, Platform::FrameMicros);
  EXPECT_LT(pacer.lastMark, Platform::FrameMicros + 20);

  // A slow frame is not made up for: the next one is measured from its own end.
  const int64_t mark = pacer.lastMark;
  Fake::setMicros(mark + 40000);
  endFrame();
  EXPECT_EQ(pacer.lastMark, mark + 40000);
  EXPECT_EQ(Fake::sleptMicros(), Platform::FrameMicros - 2000 - 200);
}

TEST(EndFrame, SleepsAgainAfterAnEarlyWakeAndNeverPastTheSpin) {
  struct Case {
    int64_t oversleep;  // how late each sleep wakes; negative: early
    int64_t lastAtMost;
  };
  for (const Case c : {Case{-3000, Platform::FrameMicros + 20}, Case{50, Platform::FrameMicros + 20},
                       Case{900, 2000 + 14466 + 900}}) {
    SCOPED_TRACE(c.oversleep);
    Fake::reset();
    Fake::setYieldMicros(20);
    Fake::setOversleepMicros(c.oversleep);
    auto& pacer = TheFramePacer();
    pacer.softwarePacing = true;
    pacer.lastMark = 0;
    Fake::setMicros(2000);
    endFrame();
    EXPECT_GE(pacer.lastMark, Platform::FrameMicros);
    EXPECT_LE(pacer.lastMark, c.lastAtMost);
  }
}

TEST(EndFrame, OnlyPresentsWhenTheDisplayPaces) {
  Fake::reset();
  TheFramePacer().softwarePacing = false;
  endFrame();
  EXPECT_EQ(Fake::presentCount(), 1);
  EXPECT_EQ(Fake::sleptMs(), 0);
}

}  // namespace
