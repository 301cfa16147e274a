#!/usr/bin/env bash
# Starts the window from the given build folder.
#   scripts/run-window.sh --check-display   only tell whether there is a display to open it on
#   scripts/run-window.sh [BUILD]           start BUILD/ui/vorn (build/ by default)
set -euo pipefail

check_display() {
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "No display to open the VORN window on: run 'make run' in a desktop session, or under a virtual X server with 'xvfb-run make run' (Debian packages xvfb and xauth)." >&2
    exit 1
  fi
}

if [ "${1:-}" = --check-display ]; then
  check_display
  exit 0
fi

build=${1:-build}
check_display
if [ ! -x "$build/ui/vorn" ]; then
  echo "The window is not built yet ($build/ui/vorn)." >&2
  exit 1
fi
source "$(dirname "$0")/runtime-dir.sh"
exec "$build/ui/vorn"
