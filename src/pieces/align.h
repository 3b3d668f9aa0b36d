// The shape family of the falling pieces: the abstract Align, the grid-size and stored-orientation
// templates, the mirror template, and the orientation arithmetic every turn goes through.
#pragma once

#include <array>
#include <cstdint>

namespace Ostrel {

namespace Info {
class Align;
}

// Shapes in the catalogue; the index PieceCount itself stands for "no shape yet".
constexpr int PieceCount = 37;
constexpr int NoPiece = PieceCount;

// Pixels of one field cell, and so of one block sprite.
constexpr int CellSize = 24;

// One object per shape, by catalogue index; filled by BuildPieceCatalogue (catalogue.h).
extern std::array<const Info::Align*, PieceCount> PieceCatalogue;

// Orientations 0..3 are quarter turns clockwise from the base grid; sums wrap into 0..3 also
// when negative, so undoing a turn from 0 gives 3.
constexpr int OrientationCount = 4;
constexpr int turned(int orientation, int quarterTurns) {
  const int sum = (orientation + quarterTurns) % OrientationCount;
  return sum < 0 ? sum + OrientationCount : sum;
}
constexpr int turnClockwise(int orientation) {
  return turned(orientation, 1);
}
constexpr int turnBack(int orientation) {
  return turned(orientation, -1);
}

namespace Info {

class Align {
 public:
  virtual int gridSize() const = 0;
  // Coordinates outside 0..N-1 answer empty: the field asks for the row above a shape's top.
  virtual bool isFilled(int orientation, int x, int y) const = 0;
  virtual int blockColor() const = 0;

  // Row of the lowest filled cell plus 1 (1 for a shape with no cell): how far a new piece must
  // stand above the field.
  int bottomExtent(int orientation) const;
  // Orientation 0 in screen pixels, one block sprite per filled cell (next-piece box, pause list).
  void drawAt(int x, int y) const;

 protected:
  // Shapes are owned and freed as their concrete classes by the catalogue, never through Align.
  ~Align() = default;
};

template <int N>
class Align_ : public Align {
 public:
  int gridSize() const override { return N; }

 protected:
  ~Align_() = default;
};

// A base grid written the way the catalogue shows it, row by row from the top: '#' filled,
// anything else empty.
template <int N>
using GridPattern = char[N * N + 1];

namespace Detail {
constexpr bool inside(int n, int x, int y) {
  return x >= 0 && x < n && y >= 0 && y < n;
}

// Fills grid k of a shape from its base pattern. Each orientation is turned from the base
// directly, never from the previous one, so no step can carry another's mistake.
template <int N>
void fillTurned(std::uint8_t* grid, const char* base, int k) {
  for (int y = 0; y < N; ++y) {
    for (int x = 0; x < N; ++x) {
      int bx = x, by = y;
      switch (k) {
        case 1:
          bx = y, by = N - 1 - x;
          break;
        case 2:
          bx = N - 1 - x, by = N - 1 - y;
          break;
        case 3:
          bx = N - 1 - y, by = x;
          break;
        default:
          break;
      }
      grid[y * N + x] = base[by * N + bx] == '#' ? 1 : 0;
    }
  }
}
}  // namespace Detail

// A shape that looks the same in every orientation.
template <int N>
class Align1Dir : public Align_<N> {
 public:
  explicit Align1Dir(const GridPattern<N>& base) { Detail::fillTurned<N>(grid.data(), base, 0); }
  bool isFilled(int, int x, int y) const override { return Detail::inside(N, x, y) && grid[y * N + x]; }

 protected:
  ~Align1Dir() = default;

 private:
  std::array<std::uint8_t, N * N> grid{};
};

// A shape with two positions: orientations 2 and 3 repeat 0 and 1, so a stick turned twice stands
// in the same column again.
template <int N>
class Align2Dir : public Align_<N> {
 public:
  explicit Align2Dir(const GridPattern<N>& base) {
    for (int k = 0; k < 2; ++k) Detail::fillTurned<N>(grids[k].data(), base, k);
  }
  bool isFilled(int orientation, int x, int y) const override {
    const int k = (orientation == 0 || orientation == 2) ? 0 : 1;
    return Detail::inside(N, x, y) && grids[k][y * N + x];
  }

 protected:
  ~Align2Dir() = default;

 private:
  std::array<std::array<std::uint8_t, N * N>, 2> grids{};
};

template <int N>
class Align4Dir : public Align_<N> {
 public:
  explicit Align4Dir(const GridPattern<N>& base) {
    for (int k = 0; k < OrientationCount; ++k) Detail::fillTurned<N>(grids[k].data(), base, k);
  }
  // Only the low two bits of the orientation count, so no orientation reads outside the grids.
  bool isFilled(int orientation, int x, int y) const override {
    return Detail::inside(N, x, y) && grids[orientation & 3][y * N + x];
  }

 protected:
  ~Align4Dir() = default;

 private:
  std::array<std::array<std::uint8_t, N * N>, OrientationCount> grids{};
};

// The left-right mirror of catalogue entry K. It stores nothing and asks K, so it must live in the
// catalogue after K. Mirroring across rows instead of columns in orientations 1 and 3 makes it turn
// exactly like a shape that stored the mirrored grids.
template <int K>
class AlignReverse : public Align {
 public:
  int gridSize() const override { return PieceCatalogue[K]->gridSize(); }
  bool isFilled(int orientation, int x, int y) const override {
    const Align& source = *PieceCatalogue[K];
    const int last = source.gridSize() - 1;
    if (orientation == 0 || orientation == 2) return source.isFilled(orientation, last - x, y);
    return source.isFilled(orientation, x, last - y);
  }

 protected:
  ~AlignReverse() = default;
};

}  // namespace Info
}  // namespace Ostrel
