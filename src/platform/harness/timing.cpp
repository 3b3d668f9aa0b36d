// Frame timing for OSTREL_TIMING: each frame's update and drawing on the real monotonic clock,
// written as CSV when the program ends, with a one-line summary on standard error.
#include "platform/harness/timing.h"

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/harness/script.h"
#include "platform/platform.h"

namespace Ostrel::Platform::Harness {
namespace {

using Clock = std::chrono::steady_clock;

// As early as the program can read a clock: static initialisation, before main.
const Clock::time_point ProgramStart = Clock::now();

// Room for ten minutes of frames before the list grows, so a timed run rarely allocates.
constexpr std::size_t ReservedFrames = 36000;
constexpr double NanosPerMilli = 1e6;
constexpr double NanosPerMicro = 1e3;
constexpr double KilobytesPerMegabyte = 1024.0;
constexpr int PercentMedian = 50, PercentHigh = 99, PercentAll = 100;

struct Frame {
  int64_t update = 0, draw = 0;  // nanoseconds
};

struct Timing {
  bool on = false;
  std::string path;
  // Frames count from the scene loop's first mark; the presents before it (the pacing's
  // calibration) are no scene's frames.
  bool started = false;
  Clock::time_point updateMark, drawMark, lastPresentEnd;
  bool drawMarked = false;
  Clock::duration aside{};  // this frame's time spent on the script's screenshots and dumps
  bool firstShown = false;
  double firstFrameMs = 0;
  // Processor time from the first frame shown on, of the whole process and of the thread that
  // draws: what a frame costs the machine, however busy it is with other work.
  int64_t firstProcessCpu = 0, firstThreadCpu = 0;
  Clock::time_point firstFrameAt;
  std::vector<Frame> frames;
};

Timing& timing() {
  static Timing t;
  return t;
}

int64_t nanos(Clock::duration d) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(d).count();
}

// The value below which `percent` of the sorted values lie (nearest rank).
double percentile(const std::vector<int64_t>& sorted, int percent) {
  if (sorted.empty()) return 0;
  const std::size_t rank = (sorted.size() * std::size_t(percent) + PercentAll - 1) / PercentAll;
  return double(sorted[std::max<std::size_t>(rank, 1) - 1]) / NanosPerMilli;
}

std::string spread(std::vector<int64_t> values) {
  std::sort(values.begin(), values.end());
  char text[96];
  std::snprintf(text, sizeof text, "p50 %.2f p99 %.2f max %.2f ms", percentile(values, PercentMedian),
                percentile(values, PercentHigh), percentile(values, PercentAll));
  return text;
}

int64_t cpuNanos(clockid_t clock) {
  timespec t{};
  if (clock_gettime(clock, &t) != 0) return 0;
  return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

double peakMemoryMb() {
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
  return double(usage.ru_maxrss) / KilobytesPerMegabyte;  // Linux counts kilobytes
}

bool writeCsv(const Timing& t) {
  std::FILE* f = std::fopen(t.path.c_str(), "w");
  if (!f) return false;
  std::fputs("frame,update_us,draw_us\n", f);
  for (std::size_t i = 0; i < t.frames.size(); ++i)
    std::fprintf(f, "%zu,%.1f,%.1f\n", i + 1, double(t.frames[i].update) / NanosPerMicro,
                 double(t.frames[i].draw) / NanosPerMicro);
  return std::fclose(f) == 0;
}

}  // namespace

void startTiming() {
  auto& t = timing();
  t = Timing{};
  const char* path = std::getenv("OSTREL_TIMING");
  if (!path || !*path) return;
  t.on = true;
  t.path = fromStartFolder(path);
  t.frames.reserve(ReservedFrames);
}

bool timingOn() {
  return timing().on;
}

void frameDrawn() {
  auto& t = timing();
  if (!t.on || !t.started) return;
  const auto now = Clock::now();
  // A frame begins with its update mark, or, when a loop of the platform's own presents again
  // without one (a question in the window), where the last present ended.
  const auto begin = std::max(t.updateMark, t.lastPresentEnd);
  const auto drawBegin = t.drawMarked ? std::max(t.drawMark, begin) : begin;
  t.frames.push_back({nanos(drawBegin - begin), nanos(now - drawBegin - t.aside)});
  if (!t.firstShown) {
    t.firstShown = true;
    t.firstFrameMs = double(nanos(now - ProgramStart)) / NanosPerMilli;
    t.firstFrameAt = now;
    t.firstProcessCpu = cpuNanos(CLOCK_PROCESS_CPUTIME_ID);
    t.firstThreadCpu = cpuNanos(CLOCK_THREAD_CPUTIME_ID);
  }
  t.drawMarked = false;
  t.aside = {};
}

void framePresented() {
  auto& t = timing();
  if (t.on) t.lastPresentEnd = Clock::now();
}

TimingAside::TimingAside() {
  if (timingOn()) began = nanos(Clock::now() - ProgramStart);
}

TimingAside::~TimingAside() {
  if (timingOn()) timing().aside += std::chrono::nanoseconds(nanos(Clock::now() - ProgramStart) - began);
}

void finishTiming(const std::string& renderer) {
  auto& t = timing();
  if (!t.on || t.frames.empty()) return;
  std::vector<int64_t> update, draw, both;
  for (const Frame& f : t.frames) {
    update.push_back(f.update);
    draw.push_back(f.draw);
    both.push_back(f.update + f.draw);
  }
  if (!writeCsv(t)) std::fprintf(stderr, "Cannot write the frame timing to %s\n", t.path.c_str());
  const double seconds = double(nanos(Clock::now() - t.firstFrameAt)) / 1e9;
  const double processCpuMs = double(cpuNanos(CLOCK_PROCESS_CPUTIME_ID) - t.firstProcessCpu) / NanosPerMilli;
  const double threadCpuMs = double(cpuNanos(CLOCK_THREAD_CPUTIME_ID) - t.firstThreadCpu) / NanosPerMilli;
  std::fprintf(stderr,
               "timing: %zu frames (%s); update %s; draw %s; both %s; first frame %.1f ms after start; "
               "peak memory %.1f MB; then %.2f s with cpu %.1f ms, drawing thread %.1f ms\n",
               t.frames.size(), renderer.c_str(), spread(update).c_str(), spread(draw).c_str(),
               spread(both).c_str(), t.firstFrameMs, peakMemoryMb(), seconds, processCpuMs, threadCpuMs);
  t.frames.clear();
}

}  // namespace Ostrel::Platform::Harness

namespace Ostrel::Platform {

void frameUpdateBegins() {
  auto& t = Harness::timing();
  if (!t.on) return;
  t.started = true;
  t.updateMark = Harness::Clock::now();
  t.drawMarked = false;
}

void frameDrawBegins() {
  auto& t = Harness::timing();
  if (!t.on) return;
  t.drawMark = Harness::Clock::now();
  t.drawMarked = true;
}

}  // namespace Ostrel::Platform
