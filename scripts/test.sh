#!/usr/bin/env bash
# Builds the game with its tests and runs the whole suite, the scripted runs of the real program
# (with SDL's dummy video and audio drivers) included.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh" --tests
cmake -S "$root" -B "$root/build" -G Ninja -DOSTREL_TESTS=ON >/dev/null
cmake --build "$root/build"
cd "$root/build"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ctest --output-on-failure --timeout 300 -j2 "$@"
