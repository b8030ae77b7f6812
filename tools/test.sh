#!/usr/bin/env bash
# Builds both Windows builds, runs the menu tests in a scratch Wine prefix
# whose screen runs at 120 dots per inch (12 twips per pixel), then every test
# in a prefix of its own at 96, each under Xvfb. Fails when either run fails.
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"

tools/install-deps.sh || exit 1

jobs=$(nproc)
for preset in win64 win32; do
  timeout 900 cmake --preset "$preset" >/dev/null || exit 1
  timeout 1800 cmake --build --preset "$preset" -j "$jobs" || exit 1
done

# The release package of the 32-bit build: built and listed here, not run.
timeout 600 cpack --config build/win32/CPackConfig.cmake -B build/win32/package >/dev/null || exit 1
echo "Release package:"
for zip in build/win32/package/*.zip; do
  echo "  $zip"; cmake -E tar tf "$zip" | sed 's/^/    /'
done

. tools/wine-session.sh
trap wine_session_stop EXIT
trap 'exit 130' INT TERM
logs="$here/build/win64/Testing/Temporary"

# The menu tests at 120 dots per inch first, so that ctest's own logs are
# those of the full run below. Without a filter of the caller's, finding no
# menu test is a failure.
echo "Menu tests at 120 dots per inch:"
no_tests=error
[ $# -gt 0 ] && no_tests=ignore
wine_session_start --xvfb --dpi 120 || exit 1
timeout 900 ctest --preset win64 -j 4 -L '^menu_tests$' --no-tests=$no_tests "$@"
dpi_status=$?
cp "$logs/LastTest.log" "$logs/LastTest-120dpi.log" 2>/dev/null
wine_session_stop

echo "All tests at 96 dots per inch:"
wine_session_start --xvfb || exit 1
timeout 3000 ctest --preset win64 -j 4 "$@"
status=$?
echo "Builds: $here/build/win64 (tests), $here/build/win32 (shipped program)"
echo "Release package: $(ls "$here"/build/win32/package/*.zip)"
echo "Test log: $logs/LastTest.log"
if [ $dpi_status -eq 0 ]; then
  echo "Menu tests at 120 dots per inch: passed (log: $logs/LastTest-120dpi.log)"
else
  echo "Menu tests at 120 dots per inch: FAILED, status $dpi_status (log: $logs/LastTest-120dpi.log)"
fi
[ $status -ne 0 ] && exit $status
exit $dpi_status
