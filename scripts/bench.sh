#!/usr/bin/env bash
# Times the game: builds an optimised program, plays the scenarios of bench/ as scripted runs with
# frame timing (the software renderer, and the renderer SDL picks when a display is there) and
# prints one table, then the start-up time, the peak memory and the speed of headless play.
# Usage: bash scripts/bench.sh [scenario...]   (all scenarios when none is named)
# OSTREL_BENCH_DISPLAY=0 leaves out the runs under a display; OSTREL_BENCH_PROGRAM times that
# program instead of building one (to compare two builds under the same load).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bench="$root/bench"
build="${OSTREL_BENCH_BUILD:-$root/build-bench}"
budget_ms=16.7
starts=5

program="${OSTREL_BENCH_PROGRAM:-}"
if [[ -z "$program" ]]; then
  "$root/scripts/install-deps.sh"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DOSTREL_TESTS=OFF >/dev/null
  cmake --build "$build" --target ostrel >/dev/null
  program="$build/ostrel"
fi

work="$(mktemp -d /tmp/ostrel_bench_XXXXXX)"
xvfb_pid=""
cleanup() {
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# name | stage set (bench/stages/<set>, or "shipped") | stage played at once ("-": a normal start
# with the title; "first": the shipped order's first stage) | script | first frame measured
scenarios=(
  "title|shipped|-|title.script|1"
  "first-stage|shipped|first|first_stage.script|1"
  "cloud-band|band|band|cloud_band.script|2400"
  "space|space|space|space.script|1"
  "top-out|top_out|top_out|top_out.script|1"
  "erase|erase|erase|erase.script|1"
  "credits|credits|-|credits.script|810"
)

# A game folder: the shipped pictures, sounds and texts with the scenario's stages.
game_folder() {
  local set="$1" dir="$work/game_$1"
  if [[ ! -d "$dir" ]]; then
    mkdir -p "$dir"
    ln -s "$root/game/data" "$dir/data"
    ln -s "$root/game/text" "$dir/text"
    if [[ "$set" == shipped ]]; then
      ln -s "$root/game/stage" "$dir/stage"
    else
      cp -r "$bench/stages/$set" "$dir/stage"
    fi
  fi
  echo "$dir"
}

# Runs the program in a clean data folder; $1 names the run, the rest are NAME=value settings,
# then "--", then the program's arguments. Standard error goes to $work/<name>.err.
run_game() {
  local name="$1"
  shift
  local settings=()
  while [[ "$1" != "--" ]]; do
    settings+=("$1")
    shift
  done
  shift
  rm -rf "$work/data_home"
  mkdir -p "$work/data_home"
  (cd "$work" && env SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$work/data_home" LANG=en_US.UTF-8 LC_ALL= \
    LC_MESSAGES= LANGUAGE= "${settings[@]}" "$program" "$@" 2>"$work/$name.err" >/dev/null)
}

# p50 p99 max of column $2 of a timing CSV from frame $3 on (nearest rank), in milliseconds.
spread() {
  awk -F, -v col="$2" -v from="$3" 'NR > 1 && $1 >= from {
      v = col == 4 ? $2 + $3 : $col; print v / 1000 }' "$1" | sort -g |
    awk '{ v[NR] = $1 } END {
      if (NR == 0) { print "- - -"; exit }
      r50 = int((NR * 50 + 99) / 100); r99 = int((NR * 99 + 99) / 100)
      printf "%.2f %.2f %.2f\n", v[r50], v[r99], v[NR] }'
}

summary_field() {  # the number after a phrase of the summary line in $1
  sed -n "s/.*$2 \([0-9.]*\).*/\1/p" "$1" | tail -1
}

peak_mb=0
note_memory() {
  local mb
  mb="$(summary_field "$1" "peak memory")"
  [[ -n "$mb" ]] && peak_mb="$(awk -v a="$peak_mb" -v b="$mb" 'BEGIN { print (b > a ? b : a) }')"
}

# One scenario under one video setting: a row of the table.
time_scenario() {
  local label="$1" entry="$2"
  shift 2
  local name set stage script from
  IFS='|' read -r name set stage script from <<<"$entry"
  local game args=()
  game="$(game_folder "$set")"
  case "$stage" in
    -) ;;
    first) args=("$game/stage/$(head -n1 "$game/stage/_order.txt" | tr -d '\r').tmx") ;;
    *) args=("$game/stage/$stage.tmx") ;;
  esac
  local csv="$work/$name.csv"
  rm -f "$csv"
  if ! run_game "$name" "$@" OSTREL_GAME_DIR="$game" OSTREL_SCRIPT="$bench/$script" OSTREL_TIMING="$csv" \
    -- "${args[@]}" || [[ ! -s "$csv" ]]; then
    printf '%-12s %-9s the run failed: %s\n' "$name" "$label" "$(tail -n1 "$work/$name.err")"
    return
  fi
  note_memory "$work/$name.err"
  local renderer frames u d b
  renderer="$(sed -n 's/^timing: [0-9]* frames (\([^)]*\)).*/\1/p' "$work/$name.err" | tail -1)"
  frames="$(awk -F, -v from="$from" 'NR > 1 && $1 >= from' "$csv" | wc -l)"
  read -r -a u <<<"$(spread "$csv" 2 "$from")"
  read -r -a d <<<"$(spread "$csv" 3 "$from")"
  read -r -a b <<<"$(spread "$csv" 4 "$from")"
  printf '%-12s %-9s %6d  %5s %5s %5s   %6s %6s %6s   %6s %6s  %5.0f %%\n' "$name" "$renderer" "$frames" \
    "${u[@]}" "${d[@]}" "${b[1]}" "${b[2]}" "$(awk -v m="${b[2]}" -v f="$budget_ms" 'BEGIN { print 100 * m / f }')"
}

# The renderer SDL picks under a display: the window's own, or a virtual X server's.
display_settings=()
if [[ "${OSTREL_BENCH_DISPLAY:-1}" == 0 ]]; then
  :
elif [[ -n "${DISPLAY:-}" ]]; then
  display_settings=(SDL_VIDEODRIVER=x11 "DISPLAY=$DISPLAY")
elif command -v Xvfb >/dev/null; then
  for n in $(seq 90 99); do
    [[ -e "/tmp/.X11-unix/X$n" || -e "/tmp/.X$n-lock" ]] && continue
    Xvfb ":$n" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do
      [[ -e "/tmp/.X11-unix/X$n" ]] && break
      sleep 0.1
    done
    display_settings=(SDL_VIDEODRIVER=x11 "DISPLAY=:$n")
    break
  done
fi
# A scripted run asks for the software renderer; SDL_RENDER_DRIVER names SDL's own first choice
# (opengl on Linux) instead. Presents do not wait for the display, so each frame's work is timed.
display_settings+=(SDL_RENDER_DRIVER="${OSTREL_BENCH_RENDERER:-opengl}" SDL_RENDER_VSYNC=0)

selected=("$@")
wanted() {
  [[ ${#selected[@]} -eq 0 ]] && return 0
  local s
  for s in "${selected[@]}"; do [[ "$s" == "$1" ]] && return 0; done
  return 1
}

echo "Load average at the start: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores (wall-clock times grow with it)."
echo "Frame times in milliseconds; busiest: the slowest frame (update and drawing) of the 16.7 ms budget."
printf '%-12s %-9s %6s  %-17s   %-20s   %-13s  %s\n' scenario renderer frames "update p50 p99 max" \
  "draw p50 p99 max" "both p99 max" busiest
for entry in "${scenarios[@]}"; do
  wanted "${entry%%|*}" || continue
  time_scenario software "$entry" SDL_VIDEODRIVER=dummy
  if [[ ${#display_settings[@]} -gt 2 ]]; then
    time_scenario display "$entry" "${display_settings[@]}"
  fi
done
if [[ ${#display_settings[@]} -le 2 && "${OSTREL_BENCH_DISPLAY:-1}" != 0 ]]; then
  echo "(no display and no Xvfb: only the software renderer was timed; apt-get install xvfb adds the other)"
fi

# Processor time a second of play costs in a real window (not a scripted run: the frame pacer
# sleeps between frames as it does for a player), for the process and for its drawing thread, and
# its peak memory. Runs "$@" in the background under the display; sets cpu_ms, main_ms and peak.
measure_window() {
  rm -rf "$work/data_home"
  mkdir -p "$work/data_home"
  (cd "$work" && exec env SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$work/data_home" LANG=en_US.UTF-8 LC_ALL= \
    "${display_settings[@]:0:2}" "$@" 2>"$work/window.err" >/dev/null) &
  local pid=$! ticks0 main0 ticks1 main1 began ended
  sleep "$window_warmup"
  read -r ticks0 main0 < <(awk '{ print $14 + $15 }' "/proc/$pid/stat" "/proc/$pid/task/$pid/stat" | xargs)
  began=$(date +%s%N)
  sleep "$window_seconds"
  read -r ticks1 main1 < <(awk '{ print $14 + $15 }' "/proc/$pid/stat" "/proc/$pid/task/$pid/stat" | xargs)
  ended=$(date +%s%N)
  peak="$(awk '/^VmHWM:/ { printf "%.0f", $2 / 1024 }' "/proc/$pid/status")"
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null || true
  read -r cpu_ms main_ms < <(awk -v t=$((ticks1 - ticks0)) -v m=$((main1 - main0)) -v ns=$((ended - began)) \
    -v hz="$(getconf CLK_TCK)" 'BEGIN { s = ns / 1e9; printf "%.0f %.0f\n", t * 1000 / hz / s, m * 1000 / hz / s }')
}

# The game left alone on a stage in a window: stage set, stage, program, then settings.
game_window() {
  local set="$1" stage="$2" prog="$3" game
  shift 3
  game="$(game_folder "$set")"
  [[ "$stage" == first ]] && stage="$(head -n1 "$game/stage/_order.txt" | tr -d '\r')"
  measure_window OSTREL_GAME_DIR="$game" OSTREL_TIMING="$work/window.csv" "$@" "$prog" "$game/stage/$stage.tmx"
  renderer="$(sed -n 's/^timing: [0-9]* frames (\([^)]*\)).*/\1/p' "$work/window.err" | tail -1)"
}

# The floor: bench/floor.cpp, built beside the game, on the renderer named (software: presented the
# way the game presents its software picture). Sets floor_ms[renderer].
declare -A floor_ms=()
floor_window() {
  measure_window "$work/floor" "$@"
  floor_ms["$1${2:+ $2}"]="$cpu_ms"
  printf '%-12s %-9s %6s ms a second, drawing thread %4s, peak %3s MB  (%s)\n' floor "$1${2:+ $2}" "$cpu_ms" \
    "$main_ms" "$peak" "one full-screen copy and one translucent box a frame"
}

# Met or missed: $1 the value, $2 the target (at most), $3 the unit.
against() {
  awk -v v="$1" -v t="$2" -v u="$3" 'BEGIN {
    if (v <= t) printf "met (at most %s%s)", t, u; else printf "MISSED by %.2f%s (at most %s%s)", v - t, u, t, u }'
}

window_warmup=4
window_seconds="${OSTREL_BENCH_SECONDS:-10}"
compare="${OSTREL_BENCH_COMPARE:-}"
if [[ ${#display_settings[@]} -gt 2 ]] && { wanted first-stage || wanted cloud-band; }; then
  c++ -O2 -std=c++20 -o "$work/floor" "$bench/floor.cpp" $(pkg-config --cflags --libs sdl2)
  echo "Processor time in a window under a display, ${window_seconds} s after ${window_warmup} s of start, as a"
  echo "ratio to the floor program in the same run (targets: first stage 1.0, cloud band 2.0; peak memory"
  echo "80 MB with the game's choice without a GPU, 64 MB with software asked for):"
  floor_window software target
  programs=("$program")
  [[ -n "$compare" ]] && programs+=("$compare")
  for entry in "first-stage|shipped|first|1.0" "cloud-band|band|band|2.0"; do
    IFS='|' read -r name set stage goal <<<"$entry"
    wanted "$name" || continue
    # The floor again before each scenario, so that the ratio compares runs under the same load.
    floor_ms=()
    floor_window software
    for choice in chosen software; do
      for prog in "${programs[@]}"; do
        settings=()
        [[ "$choice" == software ]] && settings=(OSTREL_RENDERER=software)
        game_window "$set" "$stage" "$prog" "${settings[@]}"
        floor_of="software"
        [[ "$renderer" == software* || -z "$renderer" ]] || floor_of="${renderer%%;*}"
        [[ -n "${floor_ms[$floor_of]:-}" ]] || floor_window "$floor_of"
        ratio="$(awk -v a="$cpu_ms" -v b="${floor_ms[$floor_of]}" 'BEGIN { printf "%.2f", a / b }')"
        mem_goal=80
        [[ "$choice" == software ]] && mem_goal=64
        label="$name"
        [[ "$prog" != "$program" ]] && label="$name (compared)"
        printf '%-12s %-9s %6s ms a second, drawing thread %4s, peak %3s MB  (%s)\n' "$label" "$choice" \
          "$cpu_ms" "$main_ms" "$peak" "$renderer"
        printf '%-12s %-9s %6s x the floor: %s; memory %s\n' "" "" "$ratio" "$(against "$ratio" "$goal" "")" \
          "$(against "$peak" "$mem_goal" " MB")"
      done
    done
  done
fi

# Where the time goes: a profile of a second run of the game's choice, by library and function.
if [[ ${#display_settings[@]} -gt 2 && "${OSTREL_BENCH_PROFILE:-1}" != 0 ]] && command -v perf >/dev/null &&
  { wanted first-stage || wanted cloud-band; }; then
  for entry in "first-stage|shipped|first" "cloud-band|band|band"; do
    IFS='|' read -r name set stage <<<"$entry"
    wanted "$name" || continue
    game="$(game_folder "$set")"
    [[ "$stage" == first ]] && stage="$(head -n1 "$game/stage/_order.txt" | tr -d '\r')"
    (cd "$work" && exec env SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$work/data_home" LANG=en_US.UTF-8 LC_ALL= \
      "${display_settings[@]:0:2}" OSTREL_GAME_DIR="$game" "$program" "$game/stage/$stage.tmx" \
      2>/dev/null >/dev/null) &
    pid=$!
    sleep "$window_warmup"
    if perf record -q -F 499 -p "$pid" -o "$work/perf.data" -- sleep 5 >/dev/null 2>&1; then
      echo "Where the time goes in the $name (the game's choice; share of samples, library, function):"
      # Read to the end (no head): a pipe closed early would stop the script.
      perf report -i "$work/perf.data" --stdio --sort dso,symbol 2>/dev/null | grep -v '^#' | grep -v '^$' |
        awk 'NR <= 8 { sub(/^ */, "  "); print }'
    fi
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null || true
  done
fi

# Start to the first presented frame: the median of several starts.
firsts=()
for i in $(seq "$starts"); do
  run_game start SDL_VIDEODRIVER=dummy OSTREL_GAME_DIR="$(game_folder shipped)" \
    OSTREL_SCRIPT="$bench/start.script" OSTREL_TIMING="$work/start.csv" --
  firsts+=("$(summary_field "$work/start.err" "first frame")")
  note_memory "$work/start.err"
done
first_ms="$(printf '%s\n' "${firsts[@]}" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')"
echo "start to the first presented frame: $first_ms ms (median of $starts starts: ${firsts[*]})"
echo "peak resident memory: $peak_mb MB (the largest of the runs above)"

# Headless play: 10,000 frames of the first stage, without timing, by the wall clock.
game="$(game_folder shipped)"
stage="$game/stage/$(head -n1 "$game/stage/_order.txt" | tr -d '\r').tmx"
began=$(date +%s%N)
run_game play SDL_VIDEODRIVER=dummy OSTREL_GAME_DIR="$game" OSTREL_SCRIPT="$bench/play_10000.script" -- "$stage"
ended=$(date +%s%N)
awk -v ns=$((ended - began)) 'BEGIN {
  printf "10,000 frames of headless scripted play: %.1f s, %.0f frames a second\n", ns / 1e9, 10000 / (ns / 1e9) }'
