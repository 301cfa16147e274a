#!/usr/bin/env bash
# Builds and drives the fuzz target of the headless window (clang, libFuzzer, ASan + UBSan).
#   fuzz/fuzz.sh check [RUNS [SEED]]  the gate of `make test`: RUNS inputs (2000) from the seeds of
#                                fuzz/corpus alone, with the random seed SEED (1) and the address
#                                layout fixed, so that a commit passes or fails alike on every run;
#                                what it grows is thrown away
#   fuzz/fuzz.sh run [SECONDS]   open-ended: fuzz for SECONDS (60; 0 does nothing) with a fresh
#                                random seed, from the seeds and the corpus grown by earlier runs,
#                                kept in build-fuzz/corpus/ (outside git)
#   fuzz/fuzz.sh corpus          remake the seeds of fuzz/corpus/ from scenario/cases/*.vsn, one input
#                                per case; the seeds of findings (finding-*) stay
# Both fuzzing commands exit non-zero on a finding, which is kept in build-fuzz/run/findings/ and
# printed as a scenario script.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"

build_target() {
  cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
  cmake --build "$build" --target "$@"
}

# Runs the fuzzer over the folders given (new inputs go to the first) with the further options
# given; reports a finding with the actions that led to it.
fuzz() {
  local work="$build/run"
  rm -rf "$work"
  mkdir -p "$work/findings"
  local status=0
  "$@" -timeout=30 -print_final_stats=1 -artifact_prefix="$work/findings/" 2>"$work/fuzzer.log" || status=$?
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
      echo "Replay it with: $build/vorn-form-fuzzer $finding" >&2
    done
    echo "The fuzzer found a fault (exit status $status); the full log is $work/fuzzer.log." >&2
    echo "Once it is mended, keep the input as a seed: cp FINDING fuzz/corpus/finding-NAME" >&2
    exit "$status"
  fi
}

whole_number() {
  if ! [[ "$2" =~ ^[0-9]+$ ]]; then
    echo "fuzz/fuzz.sh: $1 must be a whole number, not '$2'" >&2
    exit 2
  fi
}

check() {
  local runs=${1:-2000} seed=${2:-1}
  whole_number RUNS "$runs"
  whole_number SEED "$seed"
  build_target vorn-form-fuzzer vorn-fuzz-codec
  local fresh="$build/check-corpus"
  rm -rf "$fresh"
  mkdir -p "$fresh"
  echo "Fuzzing the headless window: $runs inputs with seed $seed from $(ls "$root/fuzz/corpus" | wc -l) seeds"
  # One process, one seed, one address layout (setarch -R): the same inputs on every run.
  fuzz setarch "$(uname -m)" -R "$build/vorn-form-fuzzer" -seed="$seed" -runs="$runs" -reload=0 -use_cmp=0 "$fresh" "$root/fuzz/corpus"
  rm -rf "$fresh"
}

run() {
  local seconds=${1:-60}
  whole_number SECONDS "$seconds"
  if [ "$seconds" -eq 0 ]; then
    echo "Fuzzing skipped (0 s)"
    return 0
  fi
  build_target vorn-form-fuzzer vorn-fuzz-codec
  # New inputs go to the grown corpus, the first folder named; the committed seeds are only read.
  local grown="$build/corpus"
  mkdir -p "$grown"
  echo "Fuzzing the headless window for $seconds s from $(ls "$root/fuzz/corpus" | wc -l) seeds" \
       "and $(ls "$grown" | wc -l) grown inputs"
  fuzz "$build/vorn-form-fuzzer" -max_total_time="$seconds" "$grown" "$root/fuzz/corpus"
}

corpus() {
  build_target vorn-fuzz-codec
  mkdir -p "$root/fuzz/corpus"
  find "$root/fuzz/corpus" -type f ! -name 'finding-*' -delete
  for case in "$root"/scenario/cases/*.vsn; do
    [ -f "$case" ] || continue
    "$build/vorn-fuzz-codec" --to-input <"$case" >"$root/fuzz/corpus/$(basename "$case" .vsn)"
  done
  echo "fuzz/corpus: $(ls "$root/fuzz/corpus" | wc -l) seeds"
}

case "${1:-}" in
  check) check "${2:-2000}" "${3:-1}" ;;
  run) run "${2:-60}" ;;
  corpus) corpus ;;
  *) echo "usage: fuzz/fuzz.sh check [RUNS [SEED]] | run [SECONDS] | corpus" >&2; exit 2 ;;
esac
