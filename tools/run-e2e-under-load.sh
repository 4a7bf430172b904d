#!/usr/bin/env bash
# Runs the whole end-to-end tier several times in a row (3 unless told otherwise) while a busy loop runs on every
# core, as on a player's machine that is compiling or gaming at the same time, and prints each run's counts. The tier
# waits for what it checks, so it must pass every time. Expects a built `windows` preset; extra arguments go to ctest.
# Usage: run-e2e-under-load.sh [RUNS] [CTEST ARG...]
set -u
cd "$(dirname "$0")/.."
runs=${1:-3}
shift $(($# > 0 ? 1 : 0))

hogs=()
end_hogs() {
  [ "${#hogs[@]}" -eq 0 ] && return
  kill "${hogs[@]}" 2>/dev/null
  wait "${hogs[@]}" 2>/dev/null
  hogs=()
}
trap end_hogs EXIT
trap 'exit 130' INT TERM

for _ in $(seq "$(nproc)"); do
  sh -c 'while :; do :; done' &
  hogs+=($!)
done
echo "CPU hogs on $(nproc) cores: ${hogs[*]}"

commit=$(git rev-parse --short HEAD)
summary=()
failed_runs=0
for run in $(seq "$runs"); do
  log="build/windows/e2e-under-load-$commit-$run.log"
  started=$SECONDS
  ctest --preset windows -L e2e --output-on-failure "$@" >"$log" 2>&1
  status=$?
  counts=$(grep -E '^[0-9]+% tests passed' "$log" || echo "no result (ctest exit code $status)")
  failures=$(grep -E '^\s+[0-9]+ - ' "$log" | sed 's/^\s*/    /')
  summary+=("run $run: $counts, $((SECONDS - started)) s, log $log${failures:+$'\n'$failures}")
  echo "${summary[-1]}"
  [ "$status" -eq 0 ] || failed_runs=$((failed_runs + 1))
done

end_hogs
echo "Under a CPU hog on each core, on $commit:"
printf '%s\n' "${summary[@]}"
exit "$failed_runs"
