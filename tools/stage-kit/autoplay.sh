#!/usr/bin/env bash
# Checks a stage file with the automatic player: plays it for a range of seeds (SEEDS, default 10)
# and prints a line per game and a table. Further arguments go to ostrel-autoplay (for example
# --script won.script to keep the quickest won game as a scripted run).
set -euo pipefail
if [[ $# -lt 1 ]]; then
  echo "usage: autoplay.sh STAGE.tmx [ostrel-autoplay options]" >&2
  exit 2
fi
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
stage="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
shift
if [[ ! -x "$root/build/ostrel-autoplay" ]]; then
  "$root/scripts/install-deps.sh"
  cmake -S "$root" -B "$root/build" -G Ninja >/dev/null
  cmake --build "$root/build" --target ostrel-autoplay
fi
exec "$root/build/ostrel-autoplay" --seeds "${SEEDS:-10}" "$@" "$stage"
