#!/usr/bin/env bash
# Runs one command inside a Wine session of its own: the given prefix (made on first use), a fresh virtual X display
# (1024 x 768 x 24) and a fresh wineserver, both ended afterwards. Exits with the command's exit code.
# Usage: wine-session.sh PREFIX COMMAND [ARG...]
set -u
prefix=$(realpath -m "$1"); shift

export WINEPREFIX="$prefix" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset WAYLAND_DISPLAY

# The display: a private Xvfb that tells us its number.
fifo=$(mktemp -u) && mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$fifo" 2>/dev/null &
xvfb=$!
read -r -t 20 number <"$fifo"
rm -f "$fifo"
if [ -z "${number:-}" ]; then echo "wine-session: Xvfb did not start" >&2; kill "$xvfb" 2>/dev/null; exit 125; fi
export DISPLAY=":$number"

cleanup() {
  wineserver -k 2>/dev/null
  wineserver -w 2>/dev/null
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null
}
trap cleanup EXIT

"$(dirname "$0")/prepare-wine-prefix.sh"

"$@"
