#!/usr/bin/env bash
# Takes the pictures of the user's guides (docs/first-estimate.md, docs/whole-program.md) again
# into docs/images: every test program holding a test that takes one (tests::saveGuidePicture)
# is built and run on a 1366x768 offscreen screen with VUDADI_WRITE_GUIDE_IMAGES=1. Run it when
# a screen the guides show changes, then look at the pictures and commit them with the change.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$here/build}
cd "$here"
mapfile -t folders < <(grep -rl --include='*_test.cpp' 'saveGuidePicture(' tests | xargs -n1 dirname | sort -u)
programs=()
for folder in "${folders[@]}"; do
  while read -r name; do programs+=("$folder/$name"); done < <(sed -n 's/^ *vudadi_test(\([A-Za-z0-9_]*\).*/\1/p' "$folder/CMakeLists.txt")
done
targets=()
for p in "${programs[@]}"; do targets+=("$(basename "$p")"); done
JOBS=${JOBS:-6} BUILD_DIR="$build" "$here/scripts/build.sh" "${targets[@]}"
status=0
for p in "${programs[@]}"; do
  echo "guide-pictures: $p"
  QT_QPA_PLATFORM="offscreen:configfile=$here/tests/fixtures/screens/offscreen_1366x768.json" \
    VUDADI_WRITE_GUIDE_IMAGES=1 "$build/$p" --gtest_brief=1 || status=1
done
exit $status
