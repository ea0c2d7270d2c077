#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite:
# the native tests, the keys in real terminals (real X key events), the
# chess core again under AddressSanitizer and
# UndefinedBehaviorSanitizer, the fuzz targets for a bounded time, the
# Windows program's tests under wine, and the packages users install.
# A skipped test fails the run: every test here must be able to run. Each
# part says how long it took.
set -Eeuo pipefail
# Whatever fails stops the run with one line that names the part.
trap 'echo "test: the part \"${nome_parte:-?}\" failed; its messages are above." >&2; riepilogo' ERR
radice=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
# The program finds a sound device that plays into nothing, so that no test
# stops at the box about a missing one (the test of that box sets its own).
export ALSA_CONFIG_PATH=${ALSA_CONFIG_PATH:-$radice/tests/comune/alsa-nulla.conf}
inizio_parte=0
nome_parte=""
durate=()

# Closes the part that was running and opens the next one.
parte() {
  local adesso
  adesso=$(date +%s)
  [ -z "$nome_parte" ] || durate+=("$nome_parte: $((adesso - inizio_parte)) s")
  nome_parte=$1
  inizio_parte=$adesso
  [ -z "$1" ] || echo "== $1"
}
riepilogo() {
  parte ""
  echo "== time per part"
  printf '   %s\n' "${durate[@]}"
}

# ctest that fails when a test was skipped: a missing tool must not pass.
ctest_completo() {
  local registro
  registro=$(mktemp)
  ctest "$@" --output-on-failure --timeout 300 --no-tests=error | tee "$registro"
  if grep -q '(Skipped)' "$registro"; then
    echo "test: tests were skipped (above, with the reason); install what they need with tools/setup.sh test" >&2
    rm -f "$registro"
    return 1
  fi
  rm -f "$registro"
}

parte "set-up"
bash "$radice/tools/setup.sh" test

parte "native build and tests"
cmake -S "$radice" -B "$radice/build" -DCMAKE_BUILD_TYPE=Release -DPENDOLUX_TESTS=ON >/dev/null
cmake --build "$radice/build" -j"$jobs"
ctest_completo --test-dir "$radice/build" -j"$jobs"

parte "keys in real terminals: xterm, urxvt, GNOME Terminal"
/usr/bin/python3 "$radice/tools/prova-tasti-terminali.py" "$radice/build/pendolux"

parte "published perft counts at full depth"
bash "$radice/bench/perft-conteggi.sh" "$radice/build"

parte "screen reader: Orca in GNOME Terminal"
/usr/bin/python3 "$radice/tests/lettore/lettore.py" "$radice/build/pendolux"

parte "sanitizers"
cmake -S "$radice" -B "$radice/build-asan" -DCMAKE_BUILD_TYPE=Debug -DPENDOLUX_SANITIZERS=ON >/dev/null
cmake --build "$radice/build-asan" -j"$jobs"
ctest_completo --test-dir "$radice/build-asan" -j"$jobs"

parte "fuzzing (libFuzzer, 30 s a target)"
bash "$radice/tools/fuzz.sh" 30

if [ -f "$radice/tools/test-windows.sh" ]; then
  parte "Windows program under wine"
  bash "$radice/tools/test-windows.sh"
fi

parte "packages: the .deb and the Windows zip"
bash "$radice/tools/test-pacchetti.sh"

riepilogo
