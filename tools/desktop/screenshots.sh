#!/usr/bin/env bash
# Takes the screenshots the README and the AppStream metainfo show, with scripted runs of the
# program: the title screen, and a stage in play (the automatic player's won game of "balloons").
# Usage: tools/desktop/screenshots.sh [program]   (default build/ostrel)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
program="$(realpath "${1:-$root/build/ostrel}")"
out="$root/dist/screenshots"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$work/data"

# The title, once its scenery has risen into view.
printf '0 answer no\n240 screenshot %s/title.png\n240 quit\n' "$out" >"$work/title.script"
OSTREL_SCRIPT="$work/title.script" "$program"

# Play: the won game's input, stopped while the pieces pile up and the balloons fly.
{ cat "$root/tests/stageset/scripts/balloons.script"; printf '330 screenshot %s/play.png\n330 quit\n' "$out"; } \
  >"$work/play.script"
OSTREL_SCRIPT="$work/play.script" "$program" "$root/game/stage/balloons.tmx"
echo "Wrote $out/title.png and $out/play.png"
