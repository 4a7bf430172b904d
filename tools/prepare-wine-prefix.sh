#!/usr/bin/env bash
# Makes the Wine prefix $WINEPREFIX on first use, with no Mono or Gecko installer offered; later calls return at once.
# Several sessions may ask at the same time: one makes it, the others wait.
set -u
mkdir -p "$(dirname "$WINEPREFIX")"
(
  flock 9
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wineboot -i >/dev/null 2>&1
    wineserver -w
  fi
) 9>"$WINEPREFIX.lock"
