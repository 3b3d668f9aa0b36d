#!/usr/bin/env bash
# The game's stages are their pages built: every page passes the kit's checks without a warning,
# and building it gives the stage file and the order list that ship.
set -euo pipefail
kit="$1"
game="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
status=0
while read -r name; do
  [[ -z "$name" || "$name" == \#* ]] && continue
  if /usr/bin/python3 "$kit/stagetext.py" check "$kit/stageset/$name.txt" | grep .; then status=1; fi
  /usr/bin/python3 "$kit/stagetext.py" build "$kit/stageset/$name.txt" "$tmp/$name.tmx"
  if ! cmp -s "$tmp/$name.tmx" "$game/stage/$name.tmx"; then
    echo "$name.tmx is not its page built: run tools/stage-kit/build-stageset.sh"
    status=1
  fi
  echo "$name" >> "$tmp/order"
done < "$kit/stageset/order.txt"
if ! cmp -s "$tmp/order" "$game/stage/_order.txt"; then
  echo "stage/_order.txt is not stageset/order.txt: run tools/stage-kit/build-stageset.sh"
  status=1
fi
if /usr/bin/python3 "$kit/stagetext.py" check "$kit/template.txt" | grep .; then status=1; fi
# The kit's tables of colours and heights are the game's.
/usr/bin/python3 "$kit/kit-tables.py" check || status=1
exit "$status"
