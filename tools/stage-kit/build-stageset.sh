#!/usr/bin/env bash
# Builds the game's stage set from its pages: stageset/order.txt names the stages in play order,
# stageset/<name>.txt is each stage's page; writes game/stage/<name>.tmx and game/stage/_order.txt.
set -euo pipefail
kit="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="$kit/../../game/stage"
: > "$out/_order.txt.new"
while read -r name; do
  [[ -z "$name" || "$name" == \#* ]] && continue
  /usr/bin/python3 "$kit/stagetext.py" build "$kit/stageset/$name.txt" "$out/$name.tmx"
  echo "$name" >> "$out/_order.txt.new"
done < "$kit/stageset/order.txt"
mv "$out/_order.txt.new" "$out/_order.txt"
