#!/usr/bin/env bash
# Runs a GoogleTest program under Wine and passes only when it ran to its end and every test passed. Its exit code
# alone is not enough: code under test that ends the process half way (ExitProcess, a quit message taken for the
# end of a loop) would leave code 0 behind and the tests after it unrun. GoogleTest writes its XML report only
# once all tests have run.
# Usage: run-gtest-to-the-end.sh PROGRAM [ARG...]   (inside tools/wine-session.sh)
set -u
program=$1; shift
report=$(mktemp --suffix=.xml)
trap 'rm -f "$report"' EXIT

wine "$program" --gtest_output="xml:Z:${report//\//\\}" "$@"
status=$?
if [ $status -ne 0 ]; then
  exit $status
fi
if ! grep -q '<testsuites ' "$report"; then
  echo "run-gtest-to-the-end: $(basename "$program") ended with code 0 before its tests had all run" >&2
  exit 1
fi
if ! grep -q '<testsuites [^>]*failures="0"' "$report" || ! grep -q '<testsuites [^>]*errors="0"' "$report"; then
  echo "run-gtest-to-the-end: $(basename "$program") ended with code 0 although its report holds failures" >&2
  exit 1
fi
