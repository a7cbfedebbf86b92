#!/usr/bin/env bash
# tools/fuzz.sh BUILD_DIR TARGET|all SECONDS: replays each target's saved corpus, then fuzzes it
# for SECONDS, seeded from our own data files. New inputs go to BUILD_DIR/fuzz-corpus/TARGET;
# a crash, leak or hang leaves its input in BUILD_DIR/fuzz-crashes/TARGET and fails the run.
# One line per target says how it went.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1 which=$2 seconds=$3
targets=(json scene animator localization patch script)
[ "$which" = all ] || targets=("$which")

seeds() {  # the data files a target starts from
  case $1 in
    json) ls scenes/*.json scenes/prefabs/*.json data/animators/*.json data/config/*.json ;;
    # A level with the level kit takes about a second to load here; the small scenes reach the
    # same readers and leave a short run its time for mutations.
    scene) find scenes -maxdepth 1 -name '*.json' -size -3500c; ls tests/fixtures/*.json ;;
    animator) ls data/animators/*.json ;;
    localization) echo data/localization/en.json ;;
    patch) ls data/config/*.json ;;
    script) ;;  # tests/fuzz/corpus/script holds scripts in the form the tests write them
  esac
}

maxlen() {  # the largest input worth mutating
  case $1 in
    scene) echo 16384 ;;
    *) echo 65536 ;;
  esac
}

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
for t in "${targets[@]}"; do
  bin=$build/fuzz-$t
  [ -x "$bin" ] || { echo "fuzz: no target '$t' (targets: json scene animator localization patch script)"; exit 2; }
  saved=tests/fuzz/corpus/$t work=$build/fuzz-corpus/$t crashes=$build/fuzz-crashes/$t
  mkdir -p "$saved" "$work" "$crashes"
  for f in $(seeds "$t"); do cp -n "$f" "$work/" 2>/dev/null || true; done
  nsaved=$(ls "$saved" | wc -l)
  replay=$build/fuzz-$t.replay.log log=$build/fuzz-$t.log
  if ! "$bin" -runs=0 "$saved" >/dev/null 2>"$replay"; then
    echo "fuzz: $t: FAILED: a saved input of $saved fails (see $replay)"
    tail -30 "$replay" | sed 's/^/    /'
    status=1
    continue
  fi
  if "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="$(maxlen "$t")" \
      -artifact_prefix="$crashes/" "$work" "$saved" >"$log" 2>&1; then
    runs=$(sed -n 's/^Done \([0-9]*\) runs in \([0-9]*\) second.*/\1 runs in \2 s/p' "$log" | tail -1)
    echo "fuzz: $t: ok: $nsaved saved inputs replayed, ${runs:-no runs}, corpus $(ls "$work" | wc -l) inputs"
  else
    artifact=$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log" | tail -1)
    echo "fuzz: $t: FAILED: ${artifact:-the fuzzer stopped without leaving an input} (see $log)"
    tail -30 "$log" | sed 's/^/    /'
    status=1
  fi
done
exit $status
