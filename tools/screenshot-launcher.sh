#!/usr/bin/env bash
# Inside a Wine session: starts the launcher, photographs the logo once its fire has risen and the menu once it is
# painted, and closes the launcher. Waits for each window instead of guessing how long the machine needs, up to
# DV_WINDOW_TIMEOUT seconds (default 120) each, and ends non-zero, saying which window never came, when one does not
# come in time or the launcher ends first.
# Usage: screenshot-launcher.sh EXE SHOTS_FOLDER
set -u
exe=$1 shots=$2
limit=${DV_WINDOW_TIMEOUT:-120}
menu_picture="$(cd "$(dirname "$0")/.." && pwd)/assets/menu.bmp"
work=$(mktemp -d)
desktop='#203040'

xsetroot -solid "$desktop"
# No sound driver on a virtual display: the logo's sound goes nowhere, without a line of noise per missing card.
WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-};winealsa.drv,winepulse.drv,wineoss.drv=" wine "$exe" &
launcher=$!
trap 'kill "$launcher" 2>/dev/null; wait "$launcher" 2>/dev/null; rm -rf "$work"' EXIT

# Prints "WIDTHxHEIGHT+X+Y" of a shown window captioned exactly $1, and fails when there is none.
window_geometry() {
  local id info
  for id in $(xwininfo -root -tree 2>/dev/null | awk -v caption="\"$1\": " '
      { at = index($0, caption); if (at && substr($0, 1, at - 1) ~ /^ *0x[0-9a-f]+ $/) print $1 }'); do
    info=$(xwininfo -id "$id" 2>/dev/null) || continue
    grep -q 'Map State: IsViewable' <<<"$info" || continue
    awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
         /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { printf "%sx%s+%s+%s\n", w, h, x, y }' <<<"$info"
    return 0
  done
  return 1
}

# Saves the screen area $1 ("WIDTHxHEIGHT+X+Y") as the picture $2.
grab() {
  import -window root -crop "$1" +repage -depth 8 "$2" 2>/dev/null
}

# The fire has risen once the flames light the logo's upper part (rows 55 to 137 of its 549): the first frames are
# dark red (every cell cold), and the flames need a moment to climb from the centre line.
fire_risen() {
  local red
  red=$(convert "$1" -crop 100%x15%+0+55 +repage -channel R -separate -format '%[fx:int(mean*1000)]' info: \
    2>/dev/null) || return 1
  [ "${red:-0}" -ge 220 ]
}

# The menu is painted once it shows its picture: the desktop outside its shape counts as the picture's background.
menu_painted() {
  local differing
  differing=$(convert "$1" -fill 'rgb(128,64,0)' -opaque "$desktop" png:- 2>/dev/null |
    compare -metric AE -fuzz 3% - "$menu_picture" null: 2>&1)
  [ $? -le 1 ] || return 1  # 2: no comparison, for instance a window of another size
  differing=${differing%% *}
  [ "${differing%%.*}" -lt $((640 * 244 / 10)) ] 2>/dev/null
}

# Waits until the window captioned $1 is shown and its grab passes the check $2, then saves the whole screen as $3;
# $4 names what is awaited, for the message when it never comes.
wait_for() {
  local caption=$1 check=$2 picture=$3 what=$4 deadline=$((SECONDS + limit)) geometry
  while [ "$SECONDS" -lt "$deadline" ]; do
    if ! kill -0 "$launcher" 2>/dev/null; then
      wait "$launcher"
      echo "screenshot-launcher: the launcher ended (exit code $?) without showing $what" >&2
      exit 1
    fi
    if geometry=$(window_geometry "$caption") && grab "$geometry" "$work/window.png" && "$check" "$work/window.png"; then
      import -window root -depth 8 "$picture"
      return 0
    fi
    sleep 0.2
  done
  echo "screenshot-launcher: $what did not come within $limit s" >&2
  exit 1
}

wait_for " " fire_risen "$shots/logo.png" "the logo window with its fire risen"
wait_for "The Dustvale Main Menu" menu_painted "$shots/menu.png" "the menu window with its picture painted"
exit 0
