#!/usr/bin/env bash
# Installs what is missing, builds the launcher and starts it under Wine: on your display when DISPLAY is set,
# otherwise on a virtual display with a window manager, saving screenshots of the logo (fire risen) and of the menu.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake --preset windows >/dev/null
cmake --build --preset windows -j"$(nproc)" --target TheDustvale
exe=build/windows/TheDustvale.exe

if [ -n "${DISPLAY:-}" ]; then
  if ! reason=$(xdpyinfo 2>&1 >/dev/null); then
    socket="/tmp/.X11-unix/X$(sed 's/^[^:]*:\([0-9]*\).*/\1/' <<<"$DISPLAY")"
    case $DISPLAY in :*) [ -S "$socket" ] || reason="$reason (no X server listens on $socket)" ;; esac
    echo "The display DISPLAY=$DISPLAY cannot be reached: ${reason:-xdpyinfo failed without a reason}" >&2
    echo "Fix the display (or unset DISPLAY to run on a virtual one with screenshots)." >&2
    exit 1
  fi
  # The project's own prefix, as the tests use it: the user's ~/.wine is neither used nor updated.
  export WINEPREFIX="$PWD/build/windows/wineprefix" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  tools/prepare-wine-prefix.sh
  exec wine "$exe" "$@"
fi

shots="$PWD/build/screenshots"
mkdir -p "$shots"
rm -f "$shots/logo.png" "$shots/menu.png"
if ! DV_WINDOW_MANAGER=openbox tools/wine-session.sh build/windows/wineprefix tools/screenshot-launcher.sh "$exe" "$shots"; then
  echo "No display set: the launcher ran on a virtual one, but the screenshots could not be taken (see above)." >&2
  exit 1
fi
echo "No display set: the launcher ran on a virtual one. Screenshots: $shots/logo.png and $shots/menu.png"
