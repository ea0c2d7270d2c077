#!/usr/bin/env bash
# Installs what building and running need, builds Pendolux (without the
# tests) and starts it in this terminal, in the folder partite/.
set -uo pipefail
radice=$(cd "$(dirname "$0")/.." && pwd)
fallito() {
  echo "run: $1 failed. $2" >&2
  exit 1
}
bash "$radice/tools/setup.sh" run || exit
cmake -S "$radice" -B "$radice/build" -DCMAKE_BUILD_TYPE=Release -DPENDOLUX_TESTS=OFF >/dev/null ||
  fallito "configuring the build (cmake)" "Read CMake's message above; tools/setup.sh run installs what it needs."
cmake --build "$radice/build" --target pendolux -j"$(nproc)" ||
  fallito "building the program" "Read the compiler's message above; remove the folder build/ and run again."
mkdir -p "$radice/partite" || fallito "creating $radice/partite" "The folder must be writable."
cd "$radice/partite" || exit 1
exec "$radice/build/pendolux"
