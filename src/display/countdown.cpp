// The count-down's pictures, sounds and timing.
#include "display/countdown.h"

#include "platform/platform.h"

namespace Ostrel {

namespace {
constexpr const char* StepImages[Countdown::Steps] = {"data/gph/3.png", "data/gph/2.png", "data/gph/1.png",
                                                      "data/gph/go.png"};
// "3" may still sound when "2" starts; the final sound plays once per sequence.
constexpr uint32_t CountCopies = 2;
constexpr uint32_t CountFinishCopies = 1;

constexpr int32_t CounterStep = 15;  // per frame: 900 a second
constexpr int32_t StepLength = 700;  // counter units each picture stays, a little under 47 frames
constexpr int32_t FinalStep = 3;     // "go", which sounds the final note
constexpr int32_t SequenceEnd = Countdown::Steps * StepLength;

constexpr int ScreenCentreX = 683;
constexpr int ScreenCentreY = 384;
constexpr int Opaque = 255;
}  // namespace

Countdown::Countdown() {
  for (int i = 0; i < Steps; ++i) {
    images[i] = Platform::loadImage(StepImages[i]);
    if (images[i] != -1) Platform::imageSize(images[i], &widths[i], &heights[i]);
  }
  count.load("data/se/count.mp3", CountCopies);
  countFinish.load("data/se/count_fin.mp3", CountFinishCopies);
}

Countdown::~Countdown() {
  for (int image : images) Platform::releaseImage(image);
  count.release();
  countFinish.release();
}

void Countdown::resetCountdown() {
  counter = 0;
  step = -1;
}

bool Countdown::updateCountdown() {
  counter += CounterStep;
  const int32_t s = counter / StepLength;
  if (s != step) {
    step = s;
    // The step past "go" asks for the final sound again; with its one copy still sounding it
    // stays silent.
    if (s < FinalStep)
      count.play();
    else
      countFinish.play();
  }
  return counter < SequenceEnd;
}

void Countdown::drawCountdown() const {
  const int32_t s = counter / StepLength;
  if (s < 0 || s >= Steps || images[s] == -1) return;
  // Each picture starts at nearly twice its size and fully opaque, and shrinks to its own size
  // while it fades.
  const int32_t r = counter % StepLength;
  const int alpha = Opaque - r * Opaque / StepLength;
  const float scale = 1.0f + float(StepLength - r) / float(StepLength);
  const int w = int(float(widths[s]) * scale);
  const int h = int(float(heights[s]) * scale);
  const int left = ScreenCentreX - w / 2;
  const int top = ScreenCentreY - h / 2;
  Platform::setBlendMode(Platform::Blend::Alpha, alpha);
  Platform::drawImageStretched(left, top, left + w, top + h, images[s], true);
  Platform::setBlendMode(Platform::Blend::None, Opaque);
}

}  // namespace Ostrel
