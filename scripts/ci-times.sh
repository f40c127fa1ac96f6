#!/usr/bin/env bash
# Times the test command as CI runs it: in a fresh clone of the committed HEAD (a folder of its
# own under $TMPDIR), with JOBS parallel jobs (default 8), and prints the wall and CPU time of
# each phase, the CPU time of the whole command, the compiler cache's hit rate, the two build
# folders' sizes and the machine's load while it ran.
#   scripts/ci-times.sh           warm: the user's compiler cache, as a second clone finds it
#   scripts/ci-times.sh --cold    cold: an empty compiler cache of its own, as on a new machine
# The clone is removed afterwards unless KEEP=1. Its log, the builds' step times (.ninja_log), the
# builds' step graphs and the test runs' times (JUnit) are kept in $TMPDIR/vudadi-ci-times-<mode>/,
# from which scripts/ci-model.py models the phases on an idle machine.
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
# The one-minute load average, once a minute: on a shared machine the wall times follow it.
( while sleep 60; do cut -d' ' -f1 /proc/loadavg; done ) >"$work/load" &
sampler=$!
code=0
( cd "$work/main" && PHASE_TIMES="$times" JOBS="${JOBS:-8}" /usr/bin/time -f "%U %S" -o "$work/cpu" \
    bash scripts/test.sh </dev/null >"$log" 2>&1 ) || code=$?
wall=$(( $(date +%s) - start ))
kill "$sampler" 2>/dev/null || true
kept="${TMPDIR:-/tmp}/vudadi-ci-times-$mode"
rm -rf "$kept"
mkdir -p "$kept"
cp "$times" "$kept/phases.tsv"
for b in build build-asan; do
  d="$work/main/$b"
  [ -d "$d" ] || continue
  [ -f "$d/.ninja_log" ] && cp "$d/.ninja_log" "$kept/$b.ninja_log"
  [ -f "$d/build.ninja" ] && ninja -C "$d" -t graph all >"$kept/$b.graph.dot" 2>/dev/null || true
  cp "$d"/Testing/*.xml "$kept/" 2>/dev/null || true
done
sizes=$(du -sh "$work/main/build" "$work/main/build-asan" 2>/dev/null | awk '{printf "%s%s %s", (NR > 1 ? ", " : ""), $2, $1}' |
        sed "s|$work/main/||g")
read -r user sys < <(tail -1 "$work/cpu" 2>/dev/null || echo "0 0")
stats=$(ccache --print-stats 2>/dev/null || true)
hits=$(( $(echo "$stats" | awk -F'\t' '$1=="direct_cache_hit"||$1=="preprocessed_cache_hit"{s+=$2} END{print s+0}') ))
misses=$(echo "$stats" | awk -F'\t' '$1=="cache_miss"{print $2+0}')
echo
echo "| phase | wall | CPU |"
echo "|---|---|---|"
while IFS=$'\t' read -r name secs cpu; do
  cpu=${cpu:-0}
  printf '| %s | %d min %02d s | %d min %02d s |\n' "$name" $(( secs / 60 )) $(( secs % 60 )) \
    $(( cpu / 60 )) $(( cpu % 60 ))
done < "$times"
printf '| **whole command** | **%d min %02d s** | |\n' $(( wall / 60 )) $(( wall % 60 ))
echo
awk -v u="$user" -v s="$sys" 'BEGIN{printf "CPU time: %.0f min user, %.0f min system\n", u/60, s/60}'
total=$(( hits + ${misses:-0} ))
[ "$total" -gt 0 ] && echo "compiler cache: $hits hits of $total compiles ($(( 100 * hits / total )) %)"
[ -n "$sizes" ] && echo "build folders: $sizes"
awk '{s += $1; n++; if (n == 1 || $1 < lo) lo = $1; if ($1 > hi) hi = $1}
     END {if (n) printf "load average while it ran: mean %.1f, %.1f to %.1f (%d cores)\n", s / n, lo, hi, '"$(nproc)"'}' "$work/load"
echo "exit status $code"
cp "$log" "$kept/test.log"
echo "log, step times and test times kept in $kept"
if [ "$code" = 0 ] && [ "${KEEP:-0}" != 1 ]; then
  rm -rf "$work"
fi
exit "$code"
