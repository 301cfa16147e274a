#!/usr/bin/env bash
# Rewrites the expected outputs of the scenario cases (scenario/cases/*.out) from the current
# vorn-scenario, and the window runner's own expectations (*.window.out) from vorn-window-scenario.
# The expected script errors (*.err) are written by hand and never refreshed. A line marked
# "NAME.PROPERTY ≈ VALUE" (compared within the processors' tolerance) keeps its mark: the n-th line
# of a property in the refreshed output is marked where its n-th line was.
#
# The .out files are golden: they state what the program must do. Every difference that a refresh
# makes must be read, line by line (`git diff scenario/cases`), and justified by a deliberate
# change of behaviour before it is committed. A difference that cannot be explained is a fault.
#
#   scripts/refresh-scenarios.sh [BUILD_DIR] [CASE.vsn ...]
# BUILD_DIR defaults to build; without cases, every case is refreshed.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
shift || true
runner="$(realpath "$build")/scenario/vorn-scenario"
window_runner="$(realpath "$build")/ui/scenario/vorn-window-scenario"

# The runners are test programs: a folder that `make run` configured has to build them too.
cmake -S "$root" -B "$build" -DBUILD_TESTING=ON >/dev/null
cmake --build "$build" --target vorn-scenario vorn-window-scenario >/dev/null

cases=()
for case in "$@"; do cases+=("$(realpath "$case")"); done
if [ ${#cases[@]} -eq 0 ]; then
  cases=("$root"/scenario/cases/*.vsn)
fi
# Each case runs in a folder of its own, as under CTest, for the files it saves and opens, holding
# only the files of the case's NAME.input/ folder where it has one.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
files="$work/files" previous="$work/previous.out"
mkdir "$files"

for case in "${cases[@]}"; do
  options=()
  first="$(head -n 1 "$case")"
  if [[ "$first" == '#! '* ]]; then
    read -r -a options <<<"${first#'#! '}"
  fi
  # NAME.out from the headless runner; NAME.window.out, where a case keeps one, from the window's.
  outputs=("$runner:${case%.vsn}.out")
  if [ -f "${case%.vsn}.window.out" ]; then
    outputs+=("$window_runner:${case%.vsn}.window.out")
  fi
  for output in "${outputs[@]}"; do
    program="${output%%:*}" expected="${output#*:}" status=0
    rm -rf "${files:?}"/* "$files"/.[!.]*
    if [ -d "${case%.vsn}.input" ]; then cp -R "${case%.vsn}.input"/. "$files"/; fi
    if [ -f "$expected" ]; then cp "$expected" "$previous"; else : >"$previous"; fi
    (cd "$files" && QT_QPA_PLATFORM=offscreen "$program" "${options[@]}" <"$case" >"$expected" 2>/dev/null) ||
      status=$?
    # The n-th line of a property keeps the mark that the n-th line of it had.
    awk 'function property(line) { return match(line, /^[^ ]+ (=|≈) /) ? substr(line, 1, index(line, " ") - 1) : "" }
         FILENAME == ARGV[1] { p = property($0); if (p != "" && index($0, p " ≈ ") == 1) marked[p, ++seen[p]] = 1
                               else if (p != "") ++seen[p]; next }
         { p = property($0); if (p != "" && ((p, ++count[p]) in marked)) sub(/ = /, " ≈ "); print }' \
      "$previous" "$expected" >"$previous.new" && mv "$previous.new" "$expected"
    if [ "$status" -ne 0 ] && [ ! -f "${case%.vsn}.err" ]; then
      echo "${case#"$root"/}: $(basename "$program") ended with status $status" >&2
      exit 1
    fi
    echo "refreshed ${expected#"$root"/}"
  done
done
