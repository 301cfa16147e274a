#!/usr/bin/env bash
# Renders the window with the project's own tool, vorn-page-shots (offscreen, no display needed),
# into BUILD/shots/ (build/ by default), and copies the pictures that the README and the AppStream
# file show to docs/: screenshot.png (the entry page with a curve), results-page.png and
# periods-page.png.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target vorn-page-shots
source scripts/runtime-dir.sh
QT_QPA_PLATFORM=offscreen "$build/ui/tools/vorn-page-shots" "$build/shots" >/dev/null
mkdir -p docs
cp "$build/shots/entry-page.png" docs/screenshot.png
cp "$build/shots/results-page.png" "$build/shots/periods-page.png" docs/
echo "docs/screenshot.png, docs/results-page.png and docs/periods-page.png updated;" \
     "the pictures of all pages are in $build/shots/"
