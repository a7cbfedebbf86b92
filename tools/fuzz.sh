#!/usr/bin/env bash
# tools/fuzz.sh BUILD_DIR TARGET|all SECONDS: replays each target's saved corpus, then fuzzes it
# for SECONDS, seeded from our own data files. New inputs go to BUILD_DIR/fuzz-corpus/TARGET;
# a crash leaves its input in BUILD_DIR/fuzz-crashes/TARGET and fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1 which=$2 seconds=$3
targets=(json scene animator localization patch script)
[ "$which" = all ] || targets=("$which")

seeds() {  # the data files a target starts from
  case $1 in
    json) ls scenes/*.json scenes/prefabs/*.json data/animators/*.json data/config/*.json ;;
    scene) ls scenes/*.json tests/fixtures/*.json ;;
    animator) ls data/animators/*.json ;;
    localization) echo data/localization/en.json ;;
    patch) ls data/config/*.json ;;
    script) ;;  # tests/fuzz/corpus/script holds scripts in the form the tests write them
  esac
}

export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
for t in "${targets[@]}"; do
  bin=$build/fuzz-$t
  [ -x "$bin" ] || { echo "fuzz: no target '$t' (targets: json scene animator localization patch script)"; exit 2; }
  saved=tests/fuzz/corpus/$t work=$build/fuzz-corpus/$t crashes=$build/fuzz-crashes/$t
  mkdir -p "$saved" "$work" "$crashes"
  for f in $(seeds "$t"); do cp -n "$f" "$work/" 2>/dev/null || true; done
  echo "fuzz: $t: replaying $(ls "$saved" | wc -l) saved inputs"
  "$bin" -runs=0 "$saved" >/dev/null 2>"$build/fuzz-$t.replay.log" || { echo "fuzz: $t: a saved input fails"; tail -30 "$build/fuzz-$t.replay.log"; status=1; continue; }
  echo "fuzz: $t: fuzzing for $seconds s"
  "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 -artifact_prefix="$crashes/" \
    "$work" "$saved" >"$build/fuzz-$t.log" 2>&1 || { echo "fuzz: $t: found a crash (see $crashes)"; tail -30 "$build/fuzz-$t.log"; status=1; }
done
exit $status
