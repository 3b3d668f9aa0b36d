// Score tokens: each erased block's points fly away from the score, turn and are pulled into it;
// only on arrival are they counted.
#include <algorithm>
#include <cmath>

#include "core/random.h"
#include "round/manager.h"

namespace Ostrel {

namespace {
constexpr int32_t BasePoints = 10;
constexpr int32_t TopLevel = 7;           // from here on a token is worth the most
constexpr float DigitHalfHeight = 18.0f;  // the digits' lower edge at rest lies this far below the centre
constexpr int32_t DigitWidth = 24;

float sign(float v) {
  return v > 0 ? 1.0f : v < 0 ? -1.0f : 0.0f;
}
}  // namespace

int32_t tokenPoints(int32_t level) {
  return BasePoints << std::clamp(level, 0, TopLevel);
}

void Manager::makeToken(float x, float y, int32_t level) {
  const float dx = float(score.x) - x;
  const float dy = float(score.y) - y;
  const float k = std::fabs(dy / dx);
  const float d = randomRealBetween(10.0f, 20.0f);
  const float e = randomRealBetween(0.5f, 1.0f);
  Token* t = tokens.take();
  if (!t) return;
  t->active = true;
  t->x = x;
  t->y = y;
  // First straight away from the score, then pulled back towards it.
  t->vx = -sign(dx) * d;
  t->vy = -sign(dy) * d * k;
  t->ax = sign(dx) * e;
  t->ay = sign(dy) * e * k;
  t->level = level;
}

bool Token::updateToken(ScoreCounter& score) {
  const int32_t halfWidth = score.digitCount * DigitWidth / 2;
  if (x > float(score.x - halfWidth) && y < float(score.y) + DigitHalfHeight) {
    score.pending += tokenPoints(level);
    active = false;
    return true;
  }
  vx += ax;
  vy += ay;
  x += vx;
  y += vy;
  return false;
}

void Manager::updateTokens() {
  for (Token& t : tokens.entries) {
    if (t.active && t.updateToken(score)) sounds.eraseAura.play();
  }
}

}  // namespace Ostrel
