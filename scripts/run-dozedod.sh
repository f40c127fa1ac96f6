#!/bin/sh
# Builds and starts the plan editor on a plan data set:
#   scripts/run-dozedod.sh [data folder]
# Without a folder it writes the sample data set of tests/fixtures/plan_data (as CP932 with CR LF,
# as the estimating program hands it over) and a system folder under $TMPDIR/dozedod-sample, and
# starts the editor on that. BUILD names the build folder (default build).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build}
# The same configuration as the run and test commands, so none of them rebuilds the others' work.
BUILD_DIR="$build" JOBS="${JOBS:-4}" "$root/scripts/build.sh" dozedod

if [ $# -ge 1 ]; then
  data=$(cd "$1" && pwd)
  sys=${SYS_FOLDER:-$(dirname "$data")/sys}
  mkdir -p "$sys"
else
  base=${TMPDIR:-/tmp}/dozedod-sample
  sys=$base/sys
  data=$base/CAD/SAMPLE
  mkdir -p "$sys" "$data"
  for f in "$root"/tests/fixtures/plan_data/*.csv; do
    name=$(basename "$f")
    # The section lists and the storeys are rewritten each time; a saved drawing stays.
    sed 's/$/\r/' "$f" | iconv -f UTF-8 -t CP932 > "$data/$name"
  done
fi
exec "$build/planeditor/dozedod" "$sys,$data"
