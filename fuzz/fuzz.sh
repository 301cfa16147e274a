#!/usr/bin/env bash
# Builds and drives the fuzz target of the headless window (clang, libFuzzer, ASan + UBSan).
#   fuzz/fuzz.sh run [SECONDS]   fuzz for SECONDS (60; 0 does nothing) from the seeds of fuzz/corpus
#                                and the corpus grown by earlier runs, kept in build-fuzz/corpus/
#                                (outside git); non-zero exit on a finding, which is kept in
#                                build-fuzz/run/findings/
#   fuzz/fuzz.sh corpus          remake fuzz/corpus/ from scenario/cases/*.vsn, one input per case
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"

build_target() {
  cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
  cmake --build "$build" --target "$@"
}

run() {
  local seconds=${1:-60}
  if ! [[ "$seconds" =~ ^[0-9]+$ ]]; then
    echo "fuzz/fuzz.sh: SECONDS must be a whole number, not '$seconds'" >&2
    exit 2
  fi
  if [ "$seconds" -eq 0 ]; then
    echo "Fuzzing skipped (0 s)"
    return 0
  fi
  build_target vorn-form-fuzzer vorn-fuzz-codec
  # New inputs go to the grown corpus, the first folder named; the committed seeds are only read.
  local grown="$build/corpus"
  local work="$build/run"
  rm -rf "$work"
  mkdir -p "$grown" "$work/findings"
  echo "Fuzzing the headless window for $seconds s from $(ls "$root/fuzz/corpus" | wc -l) seeds" \
       "and $(ls "$grown" | wc -l) grown inputs"
  local status=0
  "$build/vorn-form-fuzzer" -max_total_time="$seconds" -timeout=30 -print_final_stats=1 \
    -artifact_prefix="$work/findings/" "$grown" "$root/fuzz/corpus" 2>"$work/fuzzer.log" || status=$?
  grep -E '^(stat::number_of_executed_units|stat::average_exec_per_sec|vorn-form-fuzzer:)' "$work/fuzzer.log" || true
  if [ "$status" -ne 0 ]; then
    # A broken invariant reports itself with the actions that led to it; a sanitizer, with its trace.
    local report
    report=$(sed -n '/^--- the actions/,/^==[0-9]*==/p' "$work/fuzzer.log")
    if [ -n "$report" ]; then echo "$report"; else tail -n 60 "$work/fuzzer.log"; fi
    for finding in "$work"/findings/*; do
      [ -f "$finding" ] || continue
      echo "--- $finding as a scenario script ---"
      "$build/vorn-fuzz-codec" --to-script <"$finding" || true
    done
    echo "The fuzzer found a fault (exit status $status); the full log is $work/fuzzer.log" >&2
    exit "$status"
  fi
}

corpus() {
  build_target vorn-fuzz-codec
  rm -f "$root"/fuzz/corpus/*
  mkdir -p "$root/fuzz/corpus"
  for case in "$root"/scenario/cases/*.vsn; do
    [ -f "$case" ] || continue
    "$build/vorn-fuzz-codec" --to-input <"$case" >"$root/fuzz/corpus/$(basename "$case" .vsn)"
  done
  echo "fuzz/corpus: $(ls "$root/fuzz/corpus" | wc -l) seeds"
}

case "${1:-}" in
  run) run "${2:-60}" ;;
  corpus) corpus ;;
  *) echo "usage: fuzz/fuzz.sh run [SECONDS] | corpus" >&2; exit 2 ;;
esac
