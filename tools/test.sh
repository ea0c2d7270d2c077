#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite:
# the native tests, the chess core again under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the Windows program's tests under wine.
set -euo pipefail
radice=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
bash "$radice/tools/setup.sh"

echo "== native build and tests"
cmake -S "$radice" -B "$radice/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$radice/build" -j"$jobs"
ctest --test-dir "$radice/build" -j"$jobs" --output-on-failure --timeout 300

echo "== published perft counts at full depth"
bash "$radice/bench/perft-conteggi.sh" "$radice/build"

echo "== sanitizers"
cmake -S "$radice" -B "$radice/build-asan" -DCMAKE_BUILD_TYPE=Debug -DPENDOLUX_SANITIZERS=ON >/dev/null
cmake --build "$radice/build-asan" -j"$jobs"
ctest --test-dir "$radice/build-asan" -j"$jobs" --output-on-failure --timeout 300

if [ -f "$radice/tools/test-windows.sh" ]; then
  echo "== Windows program under wine"
  bash "$radice/tools/test-windows.sh"
fi
