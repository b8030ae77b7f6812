#!/usr/bin/env bash
# Takes a picture of the toolkit's sample form (a background picture, a
# picture button and a transparent label) under Xvfb.
#   tests/toolkit/screenshot.sh [BUILD_DIR] [OUT_PNG]
set -uo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$here/build/h-toolkit}
out=${2:-$build/toolkit-sample.png}
exe="$build/tests/toolkit_tests.exe"
[ -f "$exe" ] || { echo "build toolkit_tests first: $exe" >&2; exit 1; }
. "$here/tools/wine-session.sh"
trap wine_session_stop EXIT
wine_session_start --xvfb
LINDROVA_SCREENSHOT_HOLD_MS=4000 timeout 60 wine "$exe" --gtest_filter=ToolkitScreenshot.SampleForm \
  >"$build/toolkit-sample.log" 2>&1 </dev/null &
runner=$!
sleep 3
import -display "$DISPLAY" -window root "$out"
wait "$runner"
status=$?
echo "$out (test exit status $status)"
exit "$status"
