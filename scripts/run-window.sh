#!/usr/bin/env bash
# Starts the window from the given build folder.
set -euo pipefail
build=${1:-build}
if [ ! -x "$build/ui/vorn" ]; then
  echo "The window is not built yet ($build/ui/vorn)." >&2
  exit 1
fi
exec "$build/ui/vorn"
