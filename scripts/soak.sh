#!/usr/bin/env bash
# Long random play on a build of the program with AddressSanitizer and UBSan: one scripted run
# from a normal start with random input words, checked for sanitizer reports, hangs and memory
# that grows after the first tenth of the run. Then the whole game's recording (every stage, the
# bonus, the ending and the credits) plays the same way and must end with its score. Every frame
# is drawn (OSTREL_DRAW=all), so the drawing runs under the sanitizers too; the suite's short
# versions leave the pixels out.
#
#   scripts/soak.sh [frames] [seed]     default 10000000 frames (hours), seed 1
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh" --tests
cmake -S "$root" -B "$root/build" -G Ninja -DOSTREL_TESTS=ON >/dev/null
cmake --build "$root/build" --target hardening_soak_tests ostrel
cmake -S "$root" -B "$root/build-sanitize" -G Ninja -DOSTREL_SANITIZE=ON -DOSTREL_TESTS=OFF >/dev/null
cmake --build "$root/build-sanitize" --target ostrel
OSTREL_SOAK_FRAMES="${1:-10000000}" OSTREL_SOAK_SEED="${2:-1}" \
  OSTREL_SANITIZED_PROGRAM="$root/build-sanitize/ostrel" OSTREL_DRAW=all SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  "$root/build/tests/hardening/hardening_soak_tests"
