#!/usr/bin/env bash
# Configures and builds build/ (or $BUILD_DIR). One configuration serves the run command, the
# test command and the plan editor's start script, so that running one after another compiles
# nothing twice: warnings are errors (VUDADI_WERROR=OFF turns that off), RelWithDebInfo
# (BUILD_TYPE). VUDADI_SANITIZE=ON: the AddressSanitizer and UndefinedBehaviorSanitizer build.
# JOBS: parallel compile jobs (default: all cores). Arguments: --configure-only, or the targets to
# build (default: everything).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$here/build}
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} \
      -DVUDADI_WERROR=${VUDADI_WERROR:-ON} -DVUDADI_SANITIZE=${VUDADI_SANITIZE:-OFF} >/dev/null
[ "${1:-}" = --configure-only ] && exit 0
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$build" -j "${JOBS:-$(nproc)}" "${targets[@]}"
