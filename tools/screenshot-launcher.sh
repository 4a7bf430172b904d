#!/usr/bin/env bash
# Inside a Wine session: starts the launcher, photographs the logo and then the menu, and closes it.
set -u
exe=$1 shots=$2
xsetroot -solid '#203040'
wine "$exe" &
launcher=$!
sleep 4
import -window root -depth 8 "$shots/logo.png"
sleep 7
import -window root -depth 8 "$shots/menu.png"
kill "$launcher" 2>/dev/null
wait "$launcher" 2>/dev/null
exit 0
