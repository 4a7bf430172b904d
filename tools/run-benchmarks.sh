#!/usr/bin/env bash
# Builds the launcher and its benchmarks and prints every performance figure: the executable's size without its
# assets, the fire's burn step on the host, the logo's frame under Wine, and the launcher against a minimal Win32
# program under the same Wine on the same virtual display with a window manager, as players have (start-up,
# responsiveness, frames on screen, idle).
# Usage: tools/run-benchmarks.sh [ROUNDS]   (default 5 rounds each, after one warm-up round)
# DV_WINDOWS_BUILD and DV_BENCH_BUILD choose other build folders than build/windows and build/bench.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-5}
windows=${DV_WINDOWS_BUILD:-build/windows}
native=${DV_BENCH_BUILD:-build/bench}
jobs=$(nproc)
# Every Wine session of the benchmarks runs under openbox, as the end-to-end tests do (DV_WINDOW_MANAGER=none: none).
export DV_WINDOW_MANAGER=${DV_WINDOW_MANAGER:-openbox}

cmake --preset windows -B "$windows" >/dev/null
cmake --build "$windows" -j"$jobs" --target TheDustvale WolfMP dv_minimal_window dv_frame_bench dv_launcher_bench \
  >/dev/null
cmake --preset bench -B "$native" >/dev/null
cmake --build "$native" -j"$jobs" --target dv_bench_fire >/dev/null

echo "Machine: $(nproc) cores, $(uptime | sed 's/.*load average/load average/'); $(wine --version 2>/dev/null);" \
  "window manager: $DV_WINDOW_MANAGER"

exe="$windows/TheDustvale.exe"
objdump=x86_64-w64-mingw32-objdump
total=$(stat -c %s "$exe")
assets=$(( 16#$($objdump -h "$exe" | awk '$2 == ".rsrc" { print $3 }') ))
echo
echo "== Size: $objdump -h $exe"
awk -v exe="$exe" -v total="$total" -v assets="$assets" 'BEGIN {
  printf "  %s: %d bytes, of which .rsrc (the assets) %d: without assets %d bytes = %.1f KB (goal: under 400 KB)\n",
         exe, total, assets, total - assets, (total - assets) / 1024 }'

echo
echo "== Burn step on the host: $native/bench/dv_bench_fire"
"$native/bench/dv_bench_fire" --benchmark_min_time=0.5 2>/dev/null | grep -E '^BM_'

echo
echo "== The logo's frame under Wine: wine $windows/dv_frame_bench.exe (inside tools/wine-session.sh)"
tools/wine-session.sh "$windows/wineprefix" wine "$windows/dv_frame_bench.exe"

bench="$windows/launcher-bench/dv_launcher_bench"
echo
echo "== Launcher against the minimal Win32 program: $bench ... $rounds (inside tools/wine-session.sh)"
# A wineserver that stays between the programs, as it does on a player's desktop.
tools/wine-session.sh "$windows/wineprefix" sh -c 'wineserver -p && exec "$@"' sh "$bench" "$exe" \
  "$windows/dv_minimal_window.exe" "$windows/tests/fakes/WolfMP.exe" assets/menu.bmp "$windows/bench-folders" "$rounds"
