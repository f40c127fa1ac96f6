#!/usr/bin/env bash
# The test command: setup, then two builds, each configured, built and tested; fails when any
# build or test fails.
#   build/       the normal build, warnings as errors
#   build-asan/  the same with AddressSanitizer and UndefinedBehaviorSanitizer, every finding fatal
# BUILD_DIR and ASAN_BUILD_DIR move them; SKIP_ASAN=1 runs the normal build only; JOBS sets the
# parallel compile and test jobs (default: all cores).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh"
build=${BUILD_DIR:-$here/build}
asan=${ASAN_BUILD_DIR:-$here/build-asan}
jobs=${JOBS:-$(nproc)}
export QT_QPA_PLATFORM=offscreen

run_tests() {
  local dir=$1
  shift
  cd "$dir"
  # Tests that need a GL display run under a virtual X server.
  if command -v xvfb-run >/dev/null 2>&1; then
    xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j "$jobs" --timeout 300 "$@"
  else
    ctest --output-on-failure -j "$jobs" --timeout 300 "$@"
  fi
}

BUILD_DIR=$build VUDADI_WERROR=ON JOBS=$jobs "$here/scripts/build.sh"
run_tests "$build"

if [ "${SKIP_ASAN:-0}" != 1 ]; then
  BUILD_DIR=$asan VUDADI_WERROR=ON VUDADI_SANITIZE=ON JOBS=$jobs "$here/scripts/build.sh"
  # Qt keeps process-wide objects to the end, which the leak checker would report on every test.
  # The sqlite3 shell, not instrumented itself, loads our instrumented collation extension: the
  # runtime then comes with the extension instead of first.
  export ASAN_OPTIONS=detect_leaks=0:abort_on_error=0:verify_asan_link_order=0
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  # Known findings being fixed elsewhere, by CTest name (tests/sanitizer_exclusions.txt).
  known=$(grep -v '^#' "$here/tests/sanitizer_exclusions.txt" | grep -v '^$' | paste -sd '|' || true)
  if [ -n "$known" ]; then
    run_tests "$asan" -E "^($known)\$"
  else
    run_tests "$asan"
  fi
fi
