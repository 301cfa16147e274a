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
# Qt wants a private runtime folder; without one it names the folder it falls back on, at every start.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  runtime="${TMPDIR:-/tmp}/vorn-runtime-$(id -u)"
  mkdir -p -m 0700 "$runtime" 2>/dev/null || true
  # A folder of that name that someone else made, or a link, is not ours to use.
  if [ -L "$runtime" ] || [ ! -O "$runtime" ]; then runtime=$(mktemp -d); fi
  chmod 0700 "$runtime"
  export XDG_RUNTIME_DIR="$runtime"
fi
exec "$build/ui/vorn"
