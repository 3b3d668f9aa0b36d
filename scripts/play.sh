#!/usr/bin/env bash
# Builds the game and starts it. An optional stage file path plays that stage at once.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DOSTREL_TESTS=OFF >/dev/null
cmake --build "$root/build" --target ostrel
# Started from the user's folder, so a relative stage path means what the user typed.
exec "$root/build/ostrel" "$@"
