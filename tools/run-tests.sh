#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: native unit tests (with sanitizers), then the Windows tests
# and the end-to-end tests under Wine on a virtual display. Extra arguments go to the last ctest (e.g. -L e2e).
# The launcher and the Windows test programs are also built with clang (windows-clang): building is the check.
set -uo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh || exit 1

jobs=$(nproc)
status=0
cmake --preset native >/dev/null && cmake --build --preset native -j"$jobs" || exit 1
cmake --preset windows >/dev/null && cmake --build --preset windows -j"$jobs" || exit 1
cmake --preset windows-clang >/dev/null && cmake --build --preset windows-clang -j"$jobs" || exit 1

ctest --preset native -j"$jobs" || status=1
ctest --preset windows "$@" || status=1
exit $status
