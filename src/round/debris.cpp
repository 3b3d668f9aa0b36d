// Debris: the quarters of shattered blocks, whole blocks falling apart at a top-out and the
// climber thrown off the field. Pure decoration in screen pixels; each random number is one step
// of the effects generator, in a fixed order, so runs repeat.
#include "core/random.h"
#include "core/sprite_sheet.h"
#include "round/manager.h"

namespace Ostrel {

namespace {
constexpr int HalfCell = CellSize / 2;
// Beyond these the particle is gone: 24 pixels past the left or top edge, or past the right or
// bottom edge.
constexpr float OffLeft = -24.0f, OffTop = -24.0f;
constexpr float OffRight = float(ScreenWidth), OffBottom = float(ScreenHeight);

void addDebris(DebrisPool& pool, float x, float y, float vx, float vy, float ay, int sprite) {
  Debris* d = pool.take();
  if (!d) return;
  d->active = true;
  d->x = x;
  d->y = y;
  d->vx = vx;
  d->vy = vy;
  d->ay = ay;
  d->sprite = sprite;
}
}  // namespace

void Manager::makeShatter(int32_t column, int32_t row) {
  const float cx = float(stage.x + CellSize * column - scrollX);
  const float cy = float(stage.y - HiddenRows * CellSize + CellSize * row - scrollY);
  const float s = randomRealBetween(0.1f, 1.6f) * 10.0f;
  const float g = randomRealBetween(0.5f, 1.0f);
  // The four quarters burst out diagonally at one speed and fall back.
  addDebris(debris, cx, cy, -s, -s, g, Sprite::FlashQuarter + 0);
  addDebris(debris, cx + HalfCell, cy, s, -s, g, Sprite::FlashQuarter + 1);
  addDebris(debris, cx, cy + HalfCell, -s, s, g, Sprite::FlashQuarter + 2);
  addDebris(debris, cx + HalfCell, cy + HalfCell, s, s, g, Sprite::FlashQuarter + 3);
}

void Manager::makeFallingApart(int32_t column, int32_t row) {
  const float cx = float(stage.x + CellSize * column - scrollX);
  const float cy = float(stage.y - HiddenRows * CellSize + CellSize * row - scrollY);
  const float h = randomRealBetween(-0.5f, 0.5f) * 10.0f;
  const float g = randomRealBetween(0.5f, 1.0f);
  const Cell& cell = stage.cells[row * FieldColumns + column];
  const int sprite =
      cell.kind == CellKind::Target ? Sprite::TargetBlock + cell.appearance : Sprite::Block + cell.appearance;
  addDebris(debris, cx, cy, -h, 0.0f, g, sprite);
}

void Manager::throwClimber() {
  const float x = float(stage.x) + climber.x - float(ClimberHalfWidth) - float(scrollX);
  const float y =
      float(stage.y - HiddenRows * CellSize) + climber.y - float(ClimberHalfHeight) - float(scrollY);
  const float vx = -(randomRealBetween(-0.5f, 0.5f) * 10.0f);
  const float ay = randomRealBetween(0.5f, 1.0f);
  addDebris(debris, x, y, vx, 0.0f, ay, Sprite::Climber);
}

void Manager::updateDebris() {
  for (Debris& d : debris.entries) {
    if (!d.active) continue;
    if (d.x < OffLeft || d.x > OffRight || d.y < OffTop || d.y > OffBottom) {
      d.active = false;
      continue;
    }
    d.x += d.vx;
    d.y += d.vy;
    d.vy += d.ay;
  }
}

}  // namespace Ostrel
