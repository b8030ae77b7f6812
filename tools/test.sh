#!/usr/bin/env bash
# Builds both Windows builds and runs every test under Wine and Xvfb in a
# scratch prefix. Exits with ctest's status.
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
wine_session_start --xvfb

timeout 3000 ctest --preset win64 -j 4 "$@"
status=$?
echo "Builds: $here/build/win64 (tests), $here/build/win32 (shipped program)"
echo "Release package: $(ls "$here"/build/win32/package/*.zip)"
echo "Test log: $here/build/win64/Testing/Temporary/LastTest.log"
exit $status
