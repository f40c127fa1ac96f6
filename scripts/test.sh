#!/usr/bin/env bash
# The test command: setup, configure, build, run every test. Fails when any test fails.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh"
"$here/scripts/build.sh"
build=${BUILD_DIR:-$here/build}
export QT_QPA_PLATFORM=offscreen
cd "$build"
# Tests that need a GL display run under a virtual X server.
if command -v xvfb-run >/dev/null 2>&1; then
  xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j "$(nproc)" --timeout 300
else
  ctest --output-on-failure -j "$(nproc)" --timeout 300
fi
