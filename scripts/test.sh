#!/usr/bin/env bash
# The test command: setup, then two builds, each configured, built and tested; fails when any
# build or test fails.
#   build/       the normal build, warnings as errors (the same configuration scripts/run.sh uses)
#   build-asan/  the same with AddressSanitizer and UndefinedBehaviorSanitizer, every finding fatal
# After the normal tests, the tests labelled server_engine run again against a throw-away
# PostgreSQL server in build/pg-server (scripts/pg-server.sh), stopped however they end;
# SKIP_SERVER_ENGINE=1 leaves that out.
# BUILD_DIR and ASAN_BUILD_DIR move them; SKIP_ASAN=1 runs the normal build only; JOBS sets the
# parallel compile jobs (default: all cores) and TEST_JOBS the parallel tests (default: twice
# JOBS: the tests wait on their files part of their time, so more tests than cores keep the cores
# busy). Each phase prints a line as it starts and
# as it ends, with its wall and CPU time; PHASE_TIMES=<file> also appends "phase<TAB>wall
# seconds<TAB>CPU seconds" lines to that file.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$here/build}
asan=${ASAN_BUILD_DIR:-$here/build-asan}
jobs=${JOBS:-$(nproc)}
test_jobs=${TEST_JOBS:-$((2 * jobs))}
export QT_QPA_PLATFORM=offscreen
source "$here/scripts/phases.sh"

# Each run's times, test by test, are kept in <build>/Testing/<run>.xml (JUnit), read by
# scripts/ci-model.py.
run_tests() {
  local dir=$1 run=$2
  shift 2
  # Tests that need a GL display run under a virtual X server, which must not reset itself each
  # time its last client leaves (it refuses connections while it does). Only failures print
  # their output; the progress lines stay one per test.
  local ctest=(ctest --output-on-failure -j "$test_jobs" --timeout 300 --output-junit "$dir/Testing/$run.xml")
  if command -v xvfb-run >/dev/null 2>&1; then
    (cd "$dir" && xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "${ctest[@]}" "$@")
  else
    (cd "$dir" && "${ctest[@]}" "$@")
  fi
}

# The server-engine cases against a server of their own, which stops even when they fail.
server_engine_tests() {
  local dir=$1/pg-server code=0
  "$here/scripts/pg-server.sh" start "$dir" >"$1/pg-server.env" || return 1
  trap '"$here/scripts/pg-server.sh" stop "'"$dir"'"' EXIT
  (set -a && . "$1/pg-server.env" && set +a && cd "$1" &&
    ctest --output-on-failure -j "$test_jobs" --timeout 300 --output-junit "$1/Testing/server-tests.xml" \
      -L server_engine) || code=$?
  "$here/scripts/pg-server.sh" stop "$dir"
  trap - EXIT
  return "$code"
}

phase packages "$here/scripts/setup.sh"

phase "normal configure" env BUILD_DIR="$build" "$here/scripts/build.sh" --configure-only
phase "normal build" cmake --build "$build" -j "$jobs"
phase "normal tests" run_tests "$build" normal-tests
if [ "${SKIP_SERVER_ENGINE:-0}" != 1 ]; then
  phase "server engine tests" server_engine_tests "$build"
fi

if [ "${SKIP_ASAN:-0}" != 1 ]; then
  phase "sanitizer configure" env BUILD_DIR="$asan" VUDADI_SANITIZE=ON "$here/scripts/build.sh" --configure-only
  phase "sanitizer build" cmake --build "$asan" -j "$jobs"
  # Qt keeps process-wide objects to the end, which the leak checker would report on every test.
  # The sqlite3 shell, not instrumented itself, loads our instrumented collation extension: the
  # runtime then comes with the extension instead of first.
  export ASAN_OPTIONS=detect_leaks=0:abort_on_error=0:verify_asan_link_order=0
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  # Known findings being fixed elsewhere, by CTest name (tests/sanitizer_exclusions.txt).
  known=$(grep -v '^#' "$here/tests/sanitizer_exclusions.txt" | grep -v '^$' | paste -sd '|' || true)
  if [ -n "$known" ]; then
    phase "sanitizer tests" run_tests "$asan" sanitizer-tests -E "^($known)\$"
  else
    phase "sanitizer tests" run_tests "$asan" sanitizer-tests
  fi
fi
phase_summary
