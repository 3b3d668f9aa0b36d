#!/usr/bin/env bash
# Builds the game with its tests and runs the whole suite, the scripted runs of the real program
# (with SDL's dummy video and audio drivers) included. The hardening runs (damaged game files,
# the random-play soak) start a second build of the program with AddressSanitizer and UBSan, and
# every fuzz target of the file readers replays its seeds and fuzzes for a few seconds.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh" --tests --fuzz
cmake -S "$root" -B "$root/build" -G Ninja -DOSTREL_TESTS=ON >/dev/null
cmake --build "$root/build"
cmake -S "$root" -B "$root/build-sanitize" -G Ninja -DOSTREL_SANITIZE=ON -DOSTREL_TESTS=OFF >/dev/null
cmake --build "$root/build-sanitize" --target ostrel
cd "$root/build"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy OSTREL_SANITIZED_PROGRAM="$root/build-sanitize/ostrel" \
  ctest --output-on-failure --timeout 300 -j2 "$@"
# With a selection of tests given, only those run.
if [[ $# -eq 0 ]]; then "$root/scripts/fuzz.sh" 8; fi
