#!/bin/sh
# Regenerates every picture, sound, track and text of the game from the
# sources in this folder, then checks the results.
#   tools/assets/generate.sh            everything
#   tools/assets/generate.sh --no-music  skip the slow music render
set -eu
export PYTHONDONTWRITEBYTECODE=1

HERE=$(cd "$(dirname "$0")" && pwd)
GAME=$(cd "$HERE/../../game" && pwd)
PY=/usr/bin/python3   # Debian's interpreter: the modules below belong to it

PACKAGES="python3-pil python3-numpy python3-scipy python3-cairo python3-mido fluidsynth musescore-general-soundfont
avldrums.lv2-soundfont vorbis-tools lame sox libsox-fmt-mp3 fonts-dejavu-core fonts-dejavu-extra fonts-vlgothic fonts-wqy-microhei fonts-nanum python3-fonttools"

missing=""
for p in $PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
    echo "installing:$missing"
    # shellcheck disable=SC2086
    apt-get install -y --no-install-recommends $missing || { apt-get update && apt-get install -y --no-install-recommends $missing; }
fi

mkdir -p "$GAME/data/gph" "$GAME/data/se" "$GAME/data/bgm" "$GAME/text/credit"

echo "texts"
(cd "$HERE/text" && $PY make_text.py "$GAME")
echo "pictures"
(cd "$HERE/gfx" && $PY sheet.py "$GAME/data/gph/graph.png" && $PY lettering.py "$GAME/data/gph" \
    && $PY scenery.py "$GAME/data/gph" && $PY story.py "$GAME/data/gph")
echo "sound effects"
(cd "$HERE/sound" && $PY sfx.py "$GAME/data/se")
if [ "${1:-}" != "--no-music" ]; then
    echo "music"
    (cd "$HERE/music" && $PY -W ignore songs.py "$GAME/data/bgm")
fi
echo "checking"
$PY "$HERE/check.py" "$GAME"
