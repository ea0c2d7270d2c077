#!/usr/bin/env bash
# Installs what is missing, builds Pendolux and starts it in this terminal.
set -euo pipefail
radice=$(cd "$(dirname "$0")/.." && pwd)
PENDOLUX_SENZA_WINDOWS=1 bash "$radice/tools/setup.sh"
cmake -S "$radice" -B "$radice/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$radice/build" --target pendolux -j"$(nproc)"
mkdir -p "$radice/partite"
cd "$radice/partite"
exec "$radice/build/pendolux"
