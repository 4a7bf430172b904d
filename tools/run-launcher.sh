#!/usr/bin/env bash
# Installs what is missing, builds the launcher and starts it under Wine: on your display when there is one,
# otherwise on a virtual display with a window manager, saving screenshots of the logo and the menu.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake --preset windows >/dev/null
cmake --build --preset windows -j"$(nproc)" --target TheDustvale
exe=build/windows/TheDustvale.exe

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  exec wine "$exe" "$@"
fi

shots="$PWD/build/screenshots"
mkdir -p "$shots"
DV_WINDOW_MANAGER=openbox tools/wine-session.sh build/windows/wineprefix tools/screenshot-launcher.sh "$exe" "$shots"
echo "No display found: the launcher ran on a virtual one. Screenshots: $shots/logo.png and $shots/menu.png"
