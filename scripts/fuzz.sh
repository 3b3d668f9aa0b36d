#!/usr/bin/env bash
# Fuzzes every file reader of the game (text_table, stage_order, stage_file, credits, save_files,
# script, recording: libFuzzer under AddressSanitizer and UBSan, built with
# clang into build-fuzz/) and prints each target's executions and findings.
#
#   scripts/fuzz.sh [seconds] [target...]       each target for that long (default 60)
#   scripts/fuzz.sh --runs N [target...]        each target for N executions
#
# Targets run one after another at low priority. Each starts from its seeds in
# tests/fuzz/corpus/<target>/ and from what earlier runs found in build-fuzz/corpus/<target>/;
# a crash, hang, leak or broken promise is saved in build-fuzz/findings/<target>/ and makes the
# script fail. Turn a finding into a seed of the target's corpus once it is fixed.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-fuzz"

limit=(-max_total_time=60)
seconds=60
if [[ "${1:-}" == "--runs" ]]; then
  limit=(-runs="$2")
  seconds=""
  shift 2
elif [[ "${1:-}" =~ ^[0-9]+$ ]]; then
  seconds="$1"
  limit=(-max_total_time="$1")
  shift
fi

"$root/scripts/install-deps.sh" --fuzz
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DOSTREL_FUZZ=ON >/dev/null
cmake --build "$build" --target fuzz_targets

# The words that steer each reader (libFuzzer dictionaries).
dictionary() {
  case "$1" in
    text_table | stage_order) echo "$root/tests/fuzz/dict/records.dict" ;;
    *) echo "$root/tests/fuzz/dict/$1.dict" ;;
  esac
}

targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
  for bin in "$build"/fuzz/fuzz_*; do targets+=("$(basename "$bin" | sed 's/^fuzz_//')"); done
fi

# A smaller hold of freed memory than AddressSanitizer's 256 MB: cycling through that much costs
# page faults on every input and halves the pace, and one input frees far less.
export ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=32}"

failed=0
printf '%-12s %8s %12s %10s  %s\n' target seconds executions "per sec" findings
for t in "${targets[@]}"; do
  bin="$build/fuzz/fuzz_$t"
  if [[ ! -x "$bin" ]]; then
    echo "No fuzz target '$t'" >&2
    failed=1
    continue
  fi
  work="$build/corpus/$t"
  findings="$build/findings/$t"
  log="$build/logs/$t.log"
  mkdir -p "$work" "$findings" "$(dirname "$log")"
  dict=()
  if [[ -f "$(dictionary "$t")" ]]; then dict=(-dict="$(dictionary "$t")"); fi
  before=$(find "$findings" -type f | wc -l)
  start=$(date +%s)
  status=0
  # An input that takes 10 seconds is a hang; every path is absolute, as some targets move into
  # their own scratch folder.
  nice -n "${OSTREL_FUZZ_NICE:-10}" "$bin" "${limit[@]}" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$findings/" "${dict[@]}" "$work" "$root/tests/fuzz/corpus/$t" >"$log" 2>&1 ||
    status=$?
  elapsed=$(($(date +%s) - start))
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  new=$(($(find "$findings" -type f | wc -l) - before))
  # A run stopped from outside (Ctrl+C) found nothing but did not finish either.
  if [[ $status -ne 0 && $new -eq 0 ]] && grep -q 'run interrupted' "$log"; then
    printf '%-12s %8s %12s %10s  %s\n' "$t" "$elapsed" "${runs:-?}" "${rate:-?}" "0 (stopped)"
    failed=1
    continue
  fi
  if [[ $status -ne 0 && $new -eq 0 ]]; then new=1; fi
  printf '%-12s %8s %12s %10s  %s\n' "$t" "$elapsed" "${runs:-?}" "${rate:-?}" "$new"
  if [[ $new -ne 0 ]]; then
    failed=1
    grep -m1 -E 'ERROR|runtime error|deadly signal|Timeout|out-of-memory' "$log" | sed 's/^/    /' || true
    find "$findings" -type f -newermt "@$start" | sed 's/^/    saved: /'
    echo "    log: $log"
  fi
done
if [[ -n "$seconds" ]]; then echo "(each target ran for up to $seconds seconds)"; fi
exit $failed
