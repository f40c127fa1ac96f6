#!/usr/bin/env bash
# Configures and builds into build/ (or $BUILD_DIR). VUDADI_WERROR=ON: warnings are errors;
# VUDADI_SANITIZE=ON: the AddressSanitizer and UndefinedBehaviorSanitizer build; JOBS: parallel
# compile jobs (default: all cores).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$here/build}
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} \
      -DVUDADI_WERROR=${VUDADI_WERROR:-OFF} -DVUDADI_SANITIZE=${VUDADI_SANITIZE:-OFF} >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}"
