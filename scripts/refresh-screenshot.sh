#!/usr/bin/env bash
# Renders the window's pages with the project's own test (offscreen, no display needed) and
# copies the main window's picture to docs/screenshot.png, the README's screenshot.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
if [ ! -d "$build" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target vorn_ui_tests
QT_QPA_PLATFORM=offscreen "$build/ui/tests/vorn_ui_tests" --gtest_filter='PageShots.*'
mkdir -p docs
cp "$build/ui/tests/shots/window.png" docs/screenshot.png
echo "docs/screenshot.png updated; the pictures of all pages are in $build/ui/tests/shots/"
