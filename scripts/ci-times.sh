#!/usr/bin/env bash
# Times the test command as CI runs it: in a fresh clone of the committed HEAD (a folder of its
# own under $TMPDIR), with JOBS parallel jobs (default 8), and prints the wall time of each phase,
# the CPU time of the whole command and the compiler cache's hit rate.
#   scripts/ci-times.sh           warm: the user's compiler cache, as a second clone finds it
#   scripts/ci-times.sh --cold    cold: an empty compiler cache of its own, as on a new machine
# The clone is removed afterwards unless KEEP=1; its log stays beside the table printed.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
mode=warm
[ "${1:-}" = --cold ] && mode=cold
work=$(mktemp -d "${TMPDIR:-/tmp}/vudadi-ci-times.XXXXXX")
git clone -q "$here" "$work/main"
git -C "$work/main" checkout -q "$(git -C "$here" rev-parse HEAD)"
[ -d "$here/../shared" ] && cp -r "$here/../shared" "$work/shared"
if [ "$mode" = cold ]; then export CCACHE_DIR="$work/ccache"; fi
ccache -z >/dev/null 2>&1 || true
times="$work/phases.tsv"
log="$work/test.log"
echo "ci-times: $mode run of $(git -C "$work/main" rev-parse --short HEAD) in $work/main, JOBS=${JOBS:-8}, log $log"
start=$(date +%s)
code=0
( cd "$work/main" && PHASE_TIMES="$times" JOBS="${JOBS:-8}" /usr/bin/time -f "%U %S" -o "$work/cpu" \
    bash scripts/test.sh </dev/null >"$log" 2>&1 ) || code=$?
wall=$(( $(date +%s) - start ))
read -r user sys < <(tail -1 "$work/cpu" 2>/dev/null || echo "0 0")
stats=$(ccache --print-stats 2>/dev/null || true)
hits=$(( $(echo "$stats" | awk -F'\t' '$1=="direct_cache_hit"||$1=="preprocessed_cache_hit"{s+=$2} END{print s+0}') ))
misses=$(echo "$stats" | awk -F'\t' '$1=="cache_miss"{print $2+0}')
echo
echo "| phase | wall |"
echo "|---|---|"
while IFS=$'\t' read -r name secs; do
  printf '| %s | %d min %02d s |\n' "$name" $(( secs / 60 )) $(( secs % 60 ))
done < "$times"
printf '| **whole command** | **%d min %02d s** |\n' $(( wall / 60 )) $(( wall % 60 ))
echo
awk -v u="$user" -v s="$sys" 'BEGIN{printf "CPU time: %.0f min user, %.0f min system\n", u/60, s/60}'
total=$(( hits + ${misses:-0} ))
[ "$total" -gt 0 ] && echo "compiler cache: $hits hits of $total compiles ($(( 100 * hits / total )) %)"
echo "exit status $code"
if [ "$code" = 0 ] && [ "${KEEP:-0}" != 1 ]; then
  cp "$log" "${TMPDIR:-/tmp}/vudadi-ci-times-$mode.log"
  rm -rf "$work"
  echo "log kept as ${TMPDIR:-/tmp}/vudadi-ci-times-$mode.log"
fi
exit "$code"
