#!/usr/bin/env bash
# The published move-path counts of the six standard test positions at every
# depth up to 5 (6 for the start position), counted by pendolux-perft in
# each of its modes (the default and --fast); the test suite counts the
# shallow depths, this the deep ones.
#   bash bench/perft-conteggi.sh [BUILD_DIR]
set -euo pipefail
radice=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$radice/build-bench}
# A tree of one's own is built here; a given tree is only brought up to date.
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$radice" -B "$build" -DCMAKE_BUILD_TYPE=Release -DPENDOLUX_TESTS=OFF >/dev/null
fi
cmake --build "$build" -j"$(nproc)" --target pendolux-perft >/dev/null
perft=$build/pendolux-perft

errori=0
controlla() {
  local nome=$1 fen=$2; shift 2
  local d=1 atteso contato modo
  for atteso in "$@"; do
    for modo in default --fast; do
      contato=$("$perft" ${modo#default} "$d" "$fen" 2>/dev/null | sed -n 's/^Nodes searched: //p')
      if [ "$contato" = "$atteso" ]; then
        printf '%-10s %-9s depth %d %12s  ok\n' "$nome" "$modo" "$d" "$contato"
      else
        printf '%-10s %-9s depth %d %12s  expected %s\n' "$nome" "$modo" "$d" "$contato" "$atteso"
        errori=$((errori + 1))
      fi
    done
    d=$((d + 1))
  done
}

controlla start "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1" \
  20 400 8902 197281 4865609 119060324
controlla kiwipete "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1" \
  48 2039 97862 4085603 193690690
controlla pos3 "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1" \
  14 191 2812 43238 674624
controlla pos4 "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1" \
  6 264 9467 422333 15833292
controlla pos5 "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8" \
  44 1486 62379 2103487 89941194
controlla pos6 "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10" \
  46 2079 89890 3894594 164075551

if [ "$errori" -ne 0 ]; then
  echo "$errori counts differ"
  exit 1
fi
echo "all counts as published"
