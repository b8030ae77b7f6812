#!/usr/bin/env bash
# For working on one part: builds the given targets of the 64-bit build in a
# build folder of its own and runs the matching tests in a scratch Wine session.
#   tools/dev-test.sh BUILD_DIR "TARGET..." [CTEST_REGEX]
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
build=$1; targets=$2; regex=${3:-.}
timeout 600 cmake --preset win64 -B "$build" >/dev/null || exit 1
for t in $targets; do
  timeout 1200 cmake --build "$build" -j 4 --target "$t" 2>&1 | grep -E 'error|warning|Error' | head -40
  [ "${PIPESTATUS[0]}" -eq 0 ] || exit 1
done
. tools/wine-session.sh
trap wine_session_stop EXIT
wine_session_start --xvfb || exit 1
timeout 1500 ctest --test-dir "$build" -R "$regex" --output-on-failure -j 2
