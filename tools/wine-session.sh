#!/usr/bin/env bash
# Runs one command inside a Wine session of its own: the given prefix (made on first use), a fresh virtual X display
# (1024 x 768 x 24) with, when DV_WINDOW_MANAGER=openbox, a window manager as players have, and a fresh wineserver,
# all ended afterwards. Exits with the command's exit code.
# Usage: [DV_WINDOW_MANAGER=openbox|none] wine-session.sh PREFIX COMMAND [ARG...]
set -u
prefix=$(realpath -m "$1"); shift

export WINEPREFIX="$prefix" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset WAYLAND_DISPLAY

# The display: a private Xvfb that tells us its number. The limits here and below only catch a server that never
# comes: a loaded machine may take many seconds.
fifo=$(mktemp -u) && mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$fifo" 2>/dev/null &
xvfb=$!
read -r -t 120 number <"$fifo"
rm -f "$fifo"
if [ -z "${number:-}" ]; then echo "wine-session: Xvfb did not start" >&2; kill "$xvfb" 2>/dev/null; exit 125; fi
export DISPLAY=":$number"

wm="" wmconfig=""
cleanup() {
  wineserver -k 2>/dev/null
  wineserver -w 2>/dev/null
  if [ -n "$wm" ]; then kill "$wm" 2>/dev/null; wait "$wm" 2>/dev/null; fi
  [ -z "$wmconfig" ] || rm -rf "$wmconfig"
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null
}
trap cleanup EXIT

# The window manager: Debian's openbox with its system-wide settings (an empty private configuration folder keeps
# the user's own settings out), ready once it has announced itself on the root window.
case "${DV_WINDOW_MANAGER:-none}" in
  openbox)
    wmconfig=$(mktemp -d)
    XDG_CONFIG_HOME="$wmconfig" openbox --sm-disable >/dev/null 2>&1 &
    wm=$!
    deadline=$((SECONDS + 120))
    while [ "$SECONDS" -lt "$deadline" ] && ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
      sleep 0.05
    done
    if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
      echo "wine-session: openbox did not start" >&2; exit 125
    fi ;;
  none) ;;
  *) echo "wine-session: unknown DV_WINDOW_MANAGER $DV_WINDOW_MANAGER" >&2; exit 125 ;;
esac

"$(dirname "$0")/prepare-wine-prefix.sh"

"$@"
