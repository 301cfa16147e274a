# Sourced by the scripts that start the window. Qt wants a private runtime folder; without one it
# names the folder it falls back on, at every start. This gives it one (mode 0700) when none is set.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  runtime="${TMPDIR:-/tmp}/vorn-runtime-$(id -u)"
  mkdir -p -m 0700 "$runtime" 2>/dev/null || true
  # A folder of that name that someone else made, or a link, is not ours to use.
  if [ -L "$runtime" ] || [ ! -O "$runtime" ]; then runtime=$(mktemp -d); fi
  chmod 0700 "$runtime"
  export XDG_RUNTIME_DIR="$runtime"
fi
