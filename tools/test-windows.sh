#!/usr/bin/env bash
# Cross-builds the Windows program and its tests with mingw-w64 into build-win
# and runs the tests under wine, each with a console of its own (the pty of
# tools/pty-emulatore.py). Needs the packages of tools/setup.sh.
set -euo pipefail
radice=$(cd "$(dirname "$0")/.." && pwd)
build="$radice/build-win"
jobs=${JOBS:-$(nproc)}

cmake -S "$radice" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$radice/cmake/mingw-w64.cmake" \
      -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$jobs"

# A prefix of our own, kept in the build folder. It is built first, on its
# own (a few seconds), and only then is a wineserver started to serve every
# test; started before the prefix exists, it serves it badly. All of wine's
# output goes away from ours, or each test waits for wine's helper processes
# to let go of CTest's pipe.
export WINEPREFIX="$build/wine"
export WINEDEBUG=-all
unset DISPLAY WAYLAND_DISPLAY   # no desktop: a box must never wait for a user
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  wine wineboot -i </dev/null >/dev/null 2>&1 || true
  wineserver -w
fi
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
wineserver -p </dev/null >/dev/null 2>&1 || true
# Wine's own services start with the first program and stay with the
# wineserver: start them here, where their output goes nowhere.
wine wineboot </dev/null >/dev/null 2>&1 || true

# A test that hangs under wine fails instead of holding CI; a build tree
# configured without the tests fails instead of passing with none.
ctest --test-dir "$build" -j"$jobs" --timeout 300 --output-on-failure --no-tests=error
