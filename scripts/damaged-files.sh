#!/usr/bin/env bash
# The full matrix of damaged game files: every file of the game folder removed, emptied, halved
# and overwritten in its middle, each case started normally and as a test start, with longer runs
# than CI's, on a build of the program with AddressSanitizer and UBSan. Prints the cases that
# failed; the folder of a failed case is kept (its path is in the log).
#
#   scripts/damaged-files.sh [jobs]     cases run in that many processes at once (default 2)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="${1:-2}"
"$root/scripts/install-deps.sh" --tests
cmake -S "$root" -B "$root/build" -G Ninja -DOSTREL_TESTS=ON >/dev/null
cmake --build "$root/build" --target hardening_damage_tests ostrel
cmake -S "$root" -B "$root/build-sanitize" -G Ninja -DOSTREL_SANITIZE=ON -DOSTREL_TESTS=OFF >/dev/null
cmake --build "$root/build-sanitize" --target ostrel

logs="$root/build/damaged-files"
mkdir -p "$logs"
start=$(date +%s)
pids=()
for ((i = 0; i < jobs; i++)); do
  OSTREL_DAMAGE_MATRIX=full OSTREL_SANITIZED_PROGRAM="$root/build-sanitize/ostrel" \
    GTEST_TOTAL_SHARDS="$jobs" GTEST_SHARD_INDEX="$i" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    "$root/build/tests/hardening/hardening_damage_tests" >"$logs/shard$i.log" 2>&1 &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done

passed=$(cat "$logs"/shard*.log | grep -c '^\[       OK \]' || true)
failed=$(cat "$logs"/shard*.log | grep '^\[  FAILED  \].*GetParam' | sort -u || true)
echo "$passed cases passed, $(echo -n "$failed" | grep -c . || true) failed, in $(($(date +%s) - start)) s (logs: $logs)"
if [[ -n "$failed" ]]; then echo "$failed"; fi
exit $status
