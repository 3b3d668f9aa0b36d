#!/usr/bin/env bash
# Test-plays a stage file in the game: the test start, which plays that file at once in a window,
# without music, count-down, loss of lives or saving. Uses the game in the repository's build
# folder when there is one, otherwise builds it first (scripts/play.sh).
set -euo pipefail
if [[ $# -ne 1 ]]; then
  echo "usage: test-play.sh STAGE.tmx" >&2
  exit 2
fi
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
stage="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
if [[ -x "$root/build/ostrel" ]]; then
  exec "$root/build/ostrel" "$stage"
fi
exec bash "$root/scripts/play.sh" "$stage"
