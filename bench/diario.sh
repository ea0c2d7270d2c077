#!/usr/bin/env bash
# Cost per move of the game journal partita-in-corso.pgn: the journal written
# after every ply of random games, with the real files (fsync included) in a
# folder on the disk of the build tree (CARTELLA to measure elsewhere).
#
# Usage: bash bench/diario.sh [games]   (20 by default; BUILD=build folder)
set -euo pipefail
radice=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$radice/build-bench}
mkdir -p "$build"
if ! { cmake -S "$radice" -B "$build" -DCMAKE_BUILD_TYPE=Release -DPENDOLUX_TESTS=OFF &&
        cmake --build "$build" -j8 --target pendolux-bench-diario; } >"$build/compilazione.log" 2>&1; then
    cat "$build/compilazione.log" >&2
    exit 1
fi
cartella=$(mktemp -d "${CARTELLA:-$build}/diario.XXXXXX")
trap 'rm -rf "$cartella"' EXIT
echo "folder: $cartella ($(df -T "$cartella" | awk 'NR==2 {print $2}'))"
(cd "$cartella" && "$build/pendolux-bench-diario" "${1:-20}")
