#!/usr/bin/env bash
# Builds the launcher and its benchmarks and prints every performance figure: the executable's size without its
# assets, the fire's burn step on the host, the logo's frame under Wine, and the launcher against a minimal Win32
# program under the same Wine on the same virtual display with a window manager, as players have (start-up,
# frames on screen, processor time, responsiveness, idle, and a double-click while starved).
# Usage: tools/run-benchmarks.sh [ROUNDS [BEFORE]]   (default 5 rounds each, after one warm-up round)
# With BEFORE (a commit), the launcher of that commit is built too (its sources exported into build/before-src, with
# this tree's frame benchmark) and timed in the same run, round by round in turn with this tree's ("after").
# DV_WINDOWS_BUILD and DV_BENCH_BUILD choose other build folders than build/windows and build/bench.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-5}
before=${2:-}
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

# name=build folder of each launcher timed
builds=("after=$windows")
if [ -n "$before" ]; then
  source=build/before-src
  rm -rf "$source" && mkdir -p "$source"
  git archive "$before" | tar -x -C "$source"
  cp bench/frame/FrameBench.cpp "$source/bench/frame/FrameBench.cpp"
  (cd "$source" && cmake --preset windows >/dev/null &&
     cmake --build build/windows -j"$jobs" --target TheDustvale dv_frame_bench >/dev/null)
  builds=("before=$source/build/windows" "${builds[@]}")
else
  builds=("launcher=$windows")
fi

echo "Machine: $(nproc) cores, $(uptime | sed 's/.*load average/load average/'); $(wine --version 2>/dev/null);" \
  "window manager: $DV_WINDOW_MANAGER"

objdump=x86_64-w64-mingw32-objdump
echo
echo "== Size: $objdump -h TheDustvale.exe"
for build in "${builds[@]}"; do
  exe="${build#*=}/TheDustvale.exe"
  total=$(stat -c %s "$exe")
  assets=$(( 16#$($objdump -h "$exe" | awk '$2 == ".rsrc" { print $3 }') ))
  awk -v name="${build%%=*}" -v total="$total" -v assets="$assets" 'BEGIN {
    printf "  %s: %d bytes, of which .rsrc (the assets) %d: without assets %d bytes = %.1f KB (goal: under 400 KB)\n",
           name, total, assets, total - assets, (total - assets) / 1024 }'
done

echo
echo "== Burn step on the host: $native/bench/dv_bench_fire"
"$native/bench/dv_bench_fire" --benchmark_min_time=0.5 2>/dev/null | grep -E '^BM_'

# The frame benchmark of each build twice, taking turns, so both meet the same load.
for turn in 1 2; do
  for build in "${builds[@]}"; do
    echo
    echo "== The logo's frame under Wine, ${build%%=*} (turn $turn): wine ${build#*=}/dv_frame_bench.exe" \
      "(inside tools/wine-session.sh); $(uptime | sed 's/.*load average/load average/')"
    tools/wine-session.sh "$windows/wineprefix" wine "${build#*=}/dv_frame_bench.exe"
  done
done

launchers=()
for build in "${builds[@]}"; do launchers+=("${build%%=*}=${build#*=}/TheDustvale.exe"); done
bench="$windows/launcher-bench/dv_launcher_bench"
echo
echo "== Launchers against the minimal Win32 program: $bench ... $rounds ${launchers[*]} (inside tools/wine-session.sh)"
echo "   $(uptime | sed 's/.*load average/load average/') at the start"
# A wineserver that stays between the programs, as it does on a player's desktop.
tools/wine-session.sh "$windows/wineprefix" sh -c 'wineserver -p && exec "$@"' sh "$bench" \
  "$windows/dv_minimal_window.exe" "$windows/tests/fakes/WolfMP.exe" assets/menu.bmp "$windows/bench-folders" \
  "$rounds" "${launchers[@]}"
echo "   $(uptime | sed 's/.*load average/load average/') at the end"
