// The move search: a breadth-first search of the piece's moves on the planner's field, the chains
// and the climber run on each place it can lock in, and the score that picks one.
#include "planner.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <unordered_set>

namespace Ostrel::Autoplay {

namespace {

// How long the climber is followed on a result.
constexpr int ClimberFrames = 360;
// The breadth-first search gives up beyond this many states, and allows moves without down only
// above this field y (the hidden rows).
constexpr std::size_t MaxSearchNodes = 20000;
constexpr int SlowBandBottom = 96;
constexpr float SearchBand = 12.0f;

// Score weights. A win outweighs everything; then target blocks; then the shape of the stack.
constexpr double WinScore = 1.0e7;
constexpr double ClimberOutScore = 5.0e6;
constexpr double ClimberOutPerFrame = 100.0;
constexpr double TargetScore = 4000.0;
constexpr double RowScore = 342.0;
constexpr double LandingCost = 450.0;
constexpr double RowTransitionCost = 322.0;
constexpr double ColumnTransitionCost = 935.0;
constexpr double HoleCost = 790.0;
constexpr double WellCost = 339.0;
constexpr double DangerRows = 21.0;  // stack height from which the top-out risk is paid
constexpr double DangerCost = 3000.0;
// A row to be erased earns for its filled cells, and more the fuller it is.
constexpr double KeyRowScore = 300.0;
constexpr double KeyRowSquareScore = 40.0;
constexpr double KeySupportScore = 300.0;
constexpr double ClimbScore = 100.0;  // per row the climber can float up to
constexpr double ClimberFreeScore = 2.0e5;
constexpr double FrameCost = 0.3;
// The places a person also tries the next piece on.
constexpr std::size_t NextPieceLooks = 5;
// A person likes to see a row go, whatever else it does.
constexpr double PersonRowScore = 2000.0;

CellKind kindAt(const Field& f, int column, int row) {
  if (column < 0 || column >= FieldColumns || row >= FieldRows) return CellKind::Wall;
  if (row < 0) return CellKind::Empty;
  return f[row * FieldColumns + column].kind;
}

// The highest row the climber can reach by floating up and walking sideways from its cell: it
// never moves down, so the cells it can visit are those joined to its own by open cells to the
// left, right and above. -1 (above the grid) when the top is open to it.
int highestReach(const Field& f, float x, float y) {
  const int column = fieldCellOf(x);
  const int row = fieldCellOf(y);
  if (row < 0) return -1;
  std::vector<bool> seen(FieldCells, false);
  std::vector<int> todo;
  auto visit = [&](int c, int r) {
    if (c < 0 || c >= FieldColumns || r >= FieldRows) return;
    if (r < 0) {
      todo.push_back(-1);
      return;
    }
    if (kindAt(f, c, r) != CellKind::Empty || seen[r * FieldColumns + c]) return;
    seen[r * FieldColumns + c] = true;
    todo.push_back(r * FieldColumns + c);
  };
  visit(column, row);
  // A block that landed on the climber pushes it aside.
  if (todo.empty()) {
    visit(column - 1, row);
    visit(column + 1, row);
  }
  int best = row;
  for (std::size_t i = 0; i < todo.size(); ++i) {
    if (todo[i] < 0) return -1;
    const int c = todo[i] % FieldColumns, r = todo[i] / FieldColumns;
    best = std::min(best, r);
    visit(c - 1, r);
    visit(c + 1, r);
    visit(c, r - 1);
  }
  return best;
}

// The rows whose erasing would let the climber float higher: those of the blocks right above the
// cells it can reach.
std::vector<int> ceilingRows(const Field& f, float x, float y) {
  std::vector<int> rows;
  const int column = fieldCellOf(x);
  const int row = fieldCellOf(y);
  if (row < 0 || column < 0 || column >= FieldColumns || row >= FieldRows) return rows;
  std::vector<bool> seen(FieldCells, false);
  std::vector<int> todo{row * FieldColumns + column};
  if (kindAt(f, column, row) != CellKind::Empty) return rows;
  seen[todo[0]] = true;
  for (std::size_t i = 0; i < todo.size(); ++i) {
    const int c = todo[i] % FieldColumns, r = todo[i] / FieldColumns;
    for (const auto& [dc, dr] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}}) {
      const int nc = c + dc, nr = r + dr;
      if (nc < 0 || nc >= FieldColumns || nr < 0) continue;
      const CellKind k = kindAt(f, nc, nr);
      if (k == CellKind::Empty) {
        if (!seen[nr * FieldColumns + nc]) {
          seen[nr * FieldColumns + nc] = true;
          todo.push_back(nr * FieldColumns + nc);
        }
      } else if (dr == -1 && std::find(rows.begin(), rows.end(), nr) == rows.end()) {
        rows.push_back(nr);
      }
    }
  }
  return rows;
}

// The erase a person foresees: the rows the piece completes go, then every block falls once in its
// column onto what is below it (target blocks stay). Returns the rows erased.
int eraseOnce(Field& f, int& targetsLeft, const std::vector<int>& pieceCells) {
  int rows = 0;
  for (int r = 0; r < FieldRows; ++r) {
    bool full =
        std::any_of(pieceCells.begin(), pieceCells.end(), [r](int i) { return i / FieldColumns == r; });
    for (int c = 0; c < FieldColumns && full; ++c) full = f[r * FieldColumns + c].kind != CellKind::Empty;
    if (!full) continue;
    for (int c = 0; c < FieldColumns; ++c) {
      if (f[r * FieldColumns + c].kind == CellKind::Target) --targetsLeft;
      f[r * FieldColumns + c] = Cell{};
    }
    ++rows;
  }
  if (rows == 0) return 0;
  for (int c = 0; c < FieldColumns; ++c) {
    int floor = FieldRows - 1;  // where the next block down lands
    for (int r = FieldRows - 1; r >= 0; --r) {
      Cell& cell = f[r * FieldColumns + c];
      if (cell.kind == CellKind::Target) {
        floor = r - 1;
      } else if (cell.kind == CellKind::Block) {
        if (floor != r) {
          f[floor * FieldColumns + c] = cell;
          cell = Cell{};
        }
        --floor;
      }
    }
  }
  return rows;
}

// The shape dropped straight down at this orientation and column from above the field: false when
// it sticks out of the sides or locks above the field.
bool dropStraight(const Situation& s, int orientation, int column, Planner::Trial& t) {
  const Info::Align& shape = *s.shape;
  const int n = shape.gridSize();
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x)
      if (shape.isFilled(orientation, x, y) && (column + x < 0 || column + x >= FieldColumns)) return false;
  auto fits = [&](int row) {
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x)
        if (shape.isFilled(orientation, x, y) && kindAt(s.field, column + x, row + y) != CellKind::Empty)
          return false;
    return true;
  };
  int row = -n;
  while (fits(row + 1)) ++row;
  t.settled = s.field;
  t.cells.clear();
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      if (!shape.isFilled(orientation, x, y)) continue;
      if (row + y < 0) return false;
      const int i = (row + y) * FieldColumns + column + x;
      t.settled[i] = Cell{CellKind::Block, shape.blockColor()};
      t.cells.push_back(i);
    }
  std::sort(t.cells.begin(), t.cells.end());
  t.locked = true;
  return true;
}

}  // namespace

Planner::Planner(const Options& o) : options(o) {}

Situation Planner::take(const Manager& game) {
  const RoundState& round = game.view();
  Situation s;
  s.field = round.stage.cells;
  s.targetsLeft = round.stage.targetsLeft;
  s.column = round.piece.column;
  s.y = round.piece.y;
  s.orientation = round.piece.orientation;
  s.shape = round.piece.shape;
  s.next = round.piece.next;
  s.climberX = round.climber.x;
  s.climberY = round.climber.y;
  s.climberVx = round.climber.vx;
  s.climberVy = round.climber.vy;
  s.climberActive = round.climber.active;
  s.scrollY = round.scrollY;
  s.stageY = round.stage.y;
  s.speed = round.fallSpeed;
  s.spawnedInStage = round.spawnedInStage;
  s.speedupEvery = round.speedupEvery;
  s.speedupRatio = round.speedupRatio;
  return s;
}

Planner::Outcome Planner::settle(const Situation& s, const Field& settled) {
  Outcome o;
  stage.cells = settled;
  stage.targetsLeft = s.targetsLeft;
  o.rowsErased = settleChains(stage, looseBlocks);
  o.field = stage.cells;
  o.targetsLeft = stage.targetsLeft;

  Climber& c = climber;
  c.x = s.climberX;
  c.y = s.climberY;
  c.vx = s.climberVx;
  c.vy = s.climberVy;
  c.active = s.climberActive;
  stage.y = s.stageY;
  // Followed for a while on the settled field; where it ends up is what the score looks at.
  for (int frame = 0; frame < ClimberFrames && c.active; ++frame) {
    if (c.outOfTop(stage, s.scrollY)) {
      o.climberOut = true;
      o.climberOutFrame = frame;
      break;
    }
    c.updateClimber(stage, s.scrollY);
  }
  o.climberX = c.x;
  o.climberY = c.y;
  o.climberVx = c.vx;
  o.climberVy = c.vy;
  o.climberActive = c.active;
  return o;
}

Planner::Outcome Planner::glance(const Situation& s, const Trial& trial) {
  Outcome o;
  o.field = trial.settled;
  o.targetsLeft = s.targetsLeft;
  o.rowsErased = eraseOnce(o.field, o.targetsLeft, trial.cells);
  o.climberX = s.climberX;
  o.climberY = s.climberY;
  o.climberVx = s.climberVx;
  o.climberVy = s.climberVy;
  o.climberActive = s.climberActive;
  o.climberOut = s.climberActive && highestReach(o.field, s.climberX, s.climberY) < 0;
  return o;
}

std::vector<Planner::Judged> Planner::judgeByEye(const Situation& now,
                                                 const std::vector<Trial>& trials) const {
  std::vector<Judged> out;
  std::vector<Outcome> outcomes;
  for (std::size_t i = 0; i < trials.size(); ++i) {
    outcomes.push_back(glance(now, trials[i]));
    out.push_back(
        Judged{i, score(now, trials[i], outcomes.back()) + PersonRowScore * outcomes.back().rowsErased});
  }
  auto better = [](const Judged& a, const Judged& b) { return a.value > b.value; };
  std::stable_sort(out.begin(), out.end(), better);
  if (now.next < 0 || now.next >= PieceCount) return out;
  const std::size_t few = std::min(out.size(), NextPieceLooks);
  for (std::size_t k = 0; k < few; ++k) {
    Judged& j = out[k];
    const Outcome& o = outcomes[j.index];
    if (o.targetsLeft == 0 || o.climberOut) continue;
    Situation then = now;
    then.field = o.field;
    then.targetsLeft = o.targetsLeft;
    then.shape = PieceCatalogue[now.next];
    then.next = NoPiece;
    double best = -std::numeric_limits<double>::infinity();
    Trial t;
    for (int orientation = 0; orientation < 4; ++orientation)
      for (int column = -Info::MaxGridSize; column < FieldColumns; ++column)
        if (dropStraight(then, orientation, column, t)) {
          const Outcome next = glance(then, t);
          best = std::max(best, score(then, t, next) + PersonRowScore * next.rowsErased);
        }
    j.value = best == -std::numeric_limits<double>::infinity()
                  ? -WinScore
                  : best + TargetScore * (now.targetsLeft - o.targetsLeft) +
                        (RowScore + PersonRowScore) * o.rowsErased -
                        FrameCost * double(trials[j.index].words.size());
  }
  std::stable_sort(out.begin(), out.begin() + std::ptrdiff_t(few), better);
  return out;
}

double Planner::score(const Situation& start, const Trial& trial, const Outcome& o) const {
  const int frames = int(trial.words.size());
  double total = -FrameCost * frames;
  if (o.targetsLeft == 0) return WinScore + total;
  if (o.climberOut) return ClimberOutScore - ClimberOutPerFrame * o.climberOutFrame + total;
  total += TargetScore * (start.targetsLeft - o.targetsLeft);
  total += RowScore * o.rowsErased;

  // The stack's shape, in the manner of the classic falling-block evaluations: how high the piece
  // landed, how ragged the rows and columns are, covered holes and deep wells.
  double landing = 0;
  for (int cell : trial.cells) landing += FieldRows - cell / FieldColumns;
  landing /= double(std::max<std::size_t>(1, trial.cells.size()));
  const Field& f = o.field;
  auto filled = [&](int c, int r) { return kindAt(f, c, r) != CellKind::Empty; };
  int rowTransitions = 0, columnTransitions = 0, holes = 0, wells = 0, highest = 0;
  for (int r = 0; r < FieldRows; ++r) {
    bool any = false;
    for (int c = 0; c < FieldColumns; ++c) any = any || filled(c, r);
    if (!any) continue;
    highest = std::max(highest, FieldRows - r);
    for (int c = 0; c <= FieldColumns; ++c) rowTransitions += filled(c - 1, r) != filled(c, r);
  }
  for (int c = 0; c < FieldColumns; ++c) {
    bool covered = false;
    int well = 0;
    for (int r = 0; r <= FieldRows; ++r) {
      if (r > 0) columnTransitions += filled(c, r - 1) != filled(c, r);
      if (r == FieldRows) break;
      if (filled(c, r)) {
        covered = true;
        well = 0;
        continue;
      }
      if (covered) ++holes;
      if (filled(c - 1, r) && filled(c + 1, r)) {
        ++well;
        wells += well;
      } else {
        well = 0;
      }
    }
  }
  total -= LandingCost * landing + RowTransitionCost * rowTransitions +
           ColumnTransitionCost * columnTransitions + HoleCost * holes + WellCost * wells;
  if (highest > DangerRows) total -= DangerCost * (highest - DangerRows) * (highest - DangerRows);

  // The row to fill next: the lowest that holds target blocks, and the rows right above the
  // climber when it cannot float out.
  std::vector<int> keyRows;
  for (int r = FieldRows - 1; r >= 0 && keyRows.empty(); --r)
    for (int c = 0; c < FieldColumns; ++c)
      if (f[r * FieldColumns + c].kind == CellKind::Target) {
        keyRows.push_back(r);
        break;
      }
  if (o.climberActive) {
    const int reach = highestReach(f, o.climberX, o.climberY);
    if (reach < 0) {
      total += ClimberFreeScore;
    } else {
      total += ClimbScore * (FieldRows - reach);
      for (int r : ceilingRows(f, o.climberX, o.climberY))
        if (std::find(keyRows.begin(), keyRows.end(), r) == keyRows.end()) keyRows.push_back(r);
    }
  }
  for (int r : keyRows) {
    int count = 0;
    for (int c = 0; c < FieldColumns; ++c) count += filled(c, r);
    total += KeyRowScore * count + KeyRowSquareScore * count * count;
  }
  // A key row in mid-air is filled from a stack that reaches it: columns earn for their height up
  // to the lowest key row's.
  if (!keyRows.empty()) {
    const int lowest = *std::max_element(keyRows.begin(), keyRows.end());
    for (int c = 0; c < FieldColumns; ++c) {
      int top = FieldRows;
      for (int r = 0; r < FieldRows; ++r)
        if (filled(c, r) && f[r * FieldColumns + c].kind != CellKind::Target) {
          top = r;
          break;
        }
      total += KeySupportScore * std::min(FieldRows - top, FieldRows - lowest);
    }
  }
  return total;
}

void Planner::explore(const Situation& s, bool wide, std::map<std::vector<int>, Candidate>& byPlace) {
  // A breadth-first search over the piece's states between moves. Every move is two frames: a
  // press (or nothing) and a frame with the press let go, so the controller is in the same state
  // at every node: nothing held but, perhaps, down. Down is held in every move but those at the
  // top of the field, where a slow fall leaves time for more moves.
  struct Node {
    int32_t column;
    float y;
    int32_t orientation;
    int32_t lockTimer;
    int parent;
    uint32_t word;  // the press that led here, down included
  };
  static constexpr uint32_t Presses[] = {0,       LeftBit,           RightBit,
                                         TurnBit, LeftBit | TurnBit, RightBit | TurnBit};
  std::vector<Node> nodes{{s.column, s.y, s.orientation, 0, -1, 0}};
  // States a few pixels apart lead to the same places: one of them is kept (its words stay exact,
  // since every path is simulated from the state it really reaches).
  std::unordered_set<uint64_t> seen;
  auto key = [](const Node& n) {
    const int64_t band = int64_t(std::floor(n.y / SearchBand)) + 1024;
    return uint64_t(band) | uint64_t(n.column + 16) << 32 | uint64_t(n.orientation) << 40 |
           uint64_t(n.lockTimer / LockTimerStep) << 42;
  };
  seen.insert(key(nodes[0]));
  FallingPiece& p = piece;
  p.shape = s.shape;
  stage.cells = s.field;
  bool dirty = false;
  for (std::size_t at = 0; at < nodes.size() && nodes.size() < MaxSearchNodes; ++at) {
    const Node from = nodes[at];
    const bool slowAllowed = wide && from.y < float(SlowBandBottom);
    for (int slow = 0; slow < (slowAllowed ? 2 : 1); ++slow) {
      const uint32_t down = slow ? 0 : DownBit;
      for (uint32_t press : Presses) {
        // Only a lock writes into the field.
        if (dirty) stage.cells = s.field;
        dirty = false;
        p.column = from.column;
        p.y = from.y;
        p.orientation = from.orientation;
        p.lockTimer = from.lockTimer;
        p.pendingStep = 0;
        pad.feed(0);
        const uint32_t words[2] = {press | down, down};
        PieceResult result = PieceResult::Falling;
        int used = 0;
        for (uint32_t w : words) {
          pad.feed(w);
          result = p.update(pad, stage, s.speed, silent);
          ++used;
          if (result != PieceResult::Falling) break;
        }
        if (result != PieceResult::Falling) dirty = true;
        if (result == PieceResult::ToppedOut) continue;
        if (result == PieceResult::Locked) {
          Trial t;
          t.locked = true;
          t.settled = stage.cells;
          for (int i = 0; i < FieldCells; ++i)
            if (s.field[i].kind == CellKind::Empty && t.settled[i].kind != CellKind::Empty)
              t.cells.push_back(i);
          // The words back to the spawn.
          std::vector<uint32_t> back;
          if (used == 2) back.push_back(words[1]);
          back.push_back(words[0]);
          for (int n = int(at); nodes[n].parent >= 0; n = nodes[n].parent) {
            back.push_back(nodes[n].word & DownBit);
            back.push_back(nodes[n].word);
          }
          t.words.assign(back.rbegin(), back.rend());
          auto it = byPlace.find(t.cells);
          if (it != byPlace.end() && it->second.trial.words.size() <= t.words.size()) continue;
          Candidate c;
          c.trial = std::move(t);
          byPlace[c.trial.cells] = std::move(c);
          continue;
        }
        const Node to{p.column, p.y, p.orientation, p.lockTimer, int(at), press | down};
        if (seen.insert(key(to)).second) nodes.push_back(to);
      }
    }
  }
}

std::vector<Planner::Candidate> Planner::candidates(const Situation& s, bool wide) {
  // Placements reached by several ways are kept once, with the shortest words.
  std::map<std::vector<int>, Candidate> byPlace;
  explore(s, wide, byPlace);
  std::vector<Candidate> out;
  out.reserve(byPlace.size());
  for (auto& [cells, c] : byPlace) {
    c.outcome = settle(s, c.trial.settled);
    c.score = score(s, c.trial, c.outcome);
    out.push_back(std::move(c));
  }
  std::sort(out.begin(), out.end(), [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
  return out;
}

std::vector<Plan> Planner::rank(const Situation& now, std::vector<Trial> trials) {
  std::vector<Plan> out;
  out.reserve(trials.size());
  for (Trial& t : trials) {
    const Outcome o = settle(now, t.settled);
    Plan p;
    p.score = score(now, t, o);
    p.settled = t.settled;
    p.words = std::move(t.words);
    out.push_back(std::move(p));
  }
  std::stable_sort(out.begin(), out.end(), [](const Plan& a, const Plan& b) { return a.score > b.score; });
  return out;
}

Plan Planner::plan(const Situation& now) {
  std::vector<Candidate> first = candidates(now, true);
  Plan best;
  if (first.empty()) return best;

  std::size_t chosen = 0;
  if (options.lookahead >= 2 && now.next >= 0 && now.next < PieceCount) {
    double bestScore = -std::numeric_limits<double>::infinity();
    const std::size_t wide = std::min<std::size_t>(first.size(), std::size_t(options.wideSearch));
    for (std::size_t i = 0; i < wide; ++i) {
      const Candidate& c = first[i];
      double value = c.score;
      if (c.outcome.targetsLeft > 0 && !c.outcome.climberOut) {
        // The next piece enters as the spawn puts it, at the speed the spawn leaves.
        Situation then = now;
        then.field = c.outcome.field;
        then.targetsLeft = c.outcome.targetsLeft;
        then.shape = PieceCatalogue[now.next];
        then.next = NoPiece;
        then.orientation = 0;
        then.column = (FieldColumns - then.shape->gridSize()) / 2 + 1;
        then.y = float(-CellSize * then.shape->bottomExtent(0));
        then.climberX = c.outcome.climberX;
        then.climberY = c.outcome.climberY;
        then.climberVx = c.outcome.climberVx;
        then.climberVy = c.outcome.climberVy;
        then.climberActive = c.outcome.climberActive;
        const int32_t spawned = now.spawnedInStage;
        then.spawnedInStage = spawned + 1;
        if (spawned > 0 && now.speedupEvery > 0 && spawned % now.speedupEvery == 0 &&
            then.speed < SpeedupCeiling)
          then.speed = std::min(then.speed * now.speedupRatio, MaxFallSpeed);
        const std::vector<Candidate> second = candidates(then, false);
        // Nothing fits the next piece: this placement loses the game.
        value = second.empty()
                    ? -WinScore
                    : second.front().score + TargetScore * (now.targetsLeft - then.targetsLeft) +
                          RowScore * c.outcome.rowsErased - FrameCost * double(c.trial.words.size());
      }
      if (value > bestScore) {
        bestScore = value;
        chosen = i;
      }
    }
  }
  best.words = first[chosen].trial.words;
  best.settled = first[chosen].trial.settled;
  best.score = first[chosen].score;
  return best;
}

}  // namespace Ostrel::Autoplay
