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
kit="$root/tools/stage-kit"
# Tiled saves the map before F5 runs this: on the template that would keep the edits in it. They
# go to a new stage beside it instead, the template is built anew from its page, and the copy plays.
if [[ "$stage" -ef "$kit/template.tmx" ]]; then
  n=1
  copy="$kit/new-stage.tmx"
  while [[ -e "$copy" ]]; do
    n=$((n + 1))
    copy="$kit/new-stage-$n.tmx"
  done
  cp "$stage" "$copy"
  /usr/bin/python3 "$kit/stagetext.py" build "$kit/template.txt" "$kit/template.tmx" --tileset ostrel-tiles.tsx
  echo "The template stays as it was; your stage is saved as $(basename "$copy"): open that one to go on."
  stage="$copy"
fi
if [[ -x "$root/build/ostrel" ]]; then
  exec "$root/build/ostrel" "$stage"
fi
exec bash "$root/scripts/play.sh" "$stage"
