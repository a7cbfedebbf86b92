#!/usr/bin/env bash
# tools/soak.sh BUILD_DIR SEEDS JOBS [--first S] [mia-soak options...]: plays the seeds in JOBS
# parallel runs of mia-soak and prints one summary line for them all, then each failure with the
# script that replays it; a run that crashed shows its seed's script up to the crash.
set -uo pipefail
cd "$(dirname "$0")/.."
build=$1 seeds=$2 jobs=$3; shift 3
first=1 extra=()
while [ $# -gt 0 ]; do
  case $1 in
    --first) first=$2; shift 2 ;;
    --first=*) first=${1#--first=}; shift ;;
    *) extra+=("$1"); shift ;;
  esac
done
[ "$jobs" -gt "$seeds" ] && jobs=$seeds
[ "$jobs" -lt 1 ] && jobs=1
out=$build/soak; rm -rf "$out"; mkdir -p "$out"
pids=() start=$first
for ((k = 0; k < jobs; k++)); do
  count=$(( seeds / jobs + (k < seeds % jobs ? 1 : 0) ))
  "$build/mia-soak" "$count" --first "$start" --progress "$out/$k.progress" "${extra[@]}" >"$out/$k.log" 2>&1 &
  pids+=($!); start=$(( start + count ))
done
rc=0 crashed=()
for k in "${!pids[@]}"; do
  wait "${pids[$k]}"; r=$?
  [ $r -gt 1 ] && crashed+=("$k")
  [ $r -gt $rc ] && rc=$r
done
# Every run ends with "soak: seeds S, levels played L, endings E LevelEnd / F LevelFail, failures X".
awk '/^soak: seeds/ { gsub(",", ""); s += $3; l += $6; e += $8; f += $11; x += $14; runs++ }
     END { printf "soak: seeds %d, levels played %d, endings %d LevelEnd / %d LevelFail, failures %d\n", s, l, e, f, x + crashes }' \
  crashes="${#crashed[@]}" "$out"/*.log
grep -h -A1 "^soak: seed [0-9]* failed" "$out"/*.log || true
for k in "${crashed[@]}"; do
  echo "soak: a run crashed (log $out/$k.log); the running seed and its script so far:"
  cat "$out/$k.progress"; tail -20 "$out/$k.log"
done
exit $rc
