#!/usr/bin/env bash
# Inside a Wine session: the screenshot step against launchers that never show the logo, one that ends at once (the
# stand-in game) and one that shows another window and runs on (Wine's Notepad). Each run must end non-zero, say
# which window never came, and leave no screenshot.
# Usage: screenshot-without-window.sh SOURCE_DIR STAND_IN_EXE
set -u
source=$1 stand_in=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$stand_in" "$work/TheDustvale.exe"
failures=0

# $3: the seconds the step waits for each window; a launcher that ends on its own is given plenty on a busy machine.
expect_failure() {
  local expected=$1 launcher=$2 limit=$3 output status
  output=$(DV_WINDOW_TIMEOUT=$limit "$source/tools/screenshot-launcher.sh" "$launcher" "$work" 2>&1)
  status=$?
  if [ "$status" -eq 0 ]; then
    echo "FAIL: $launcher: the screenshot step succeeded"; failures=$((failures + 1))
  fi
  if ! grep -qF "$expected" <<<"$output"; then
    echo "FAIL: $launcher: no \"$expected\" in: $output"; failures=$((failures + 1))
  fi
  if [ -e "$work/logo.png" ] || [ -e "$work/menu.png" ]; then
    echo "FAIL: $launcher: a screenshot was saved"; failures=$((failures + 1))
  fi
}

expect_failure "the launcher ended (exit code 0) without showing the logo window with its fire risen" \
  "$work/TheDustvale.exe" 120
expect_failure "the logo window with its fire risen did not come within 10 s" notepad 10
[ "$failures" -eq 0 ] && echo "PASS"
exit "$failures"
