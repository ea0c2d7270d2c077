#!/usr/bin/env bash
# Speed of pendolux-perft against Stockfish's own perft: the start position
# at depth 6 and Kiwipete at depth 5, nodes per second and the ratio of the
# times. Builds the Release tree it uses (build-bench by default).
#   bash bench/perft.sh [BUILD_DIR]
set -euo pipefail
radice=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$radice/build-bench}
# A tree of one's own is built here; a given tree is only brought up to date.
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$radice" -B "$build" -DCMAKE_BUILD_TYPE=Release -DPENDOLUX_TESTS=OFF >/dev/null
fi
cmake --build "$build" -j"$(nproc)" --target pendolux-perft >/dev/null
perft=$build/pendolux-perft
stockfish=/usr/games/stockfish
kiwipete="r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1"

ora() { date +%s.%N; }
calcola() { awk "BEGIN { printf \"%.6f\", $1 }"; }

# Stockfish timed from "go perft" to its last line, after the engine is up.
stockfish_perft() {
  local fen=$1 profondita=$2 riga t0 t1
  coproc SF { "$stockfish"; }
  echo uci >&"${SF[1]}"
  while read -r riga <&"${SF[0]}"; do [[ $riga == uciok ]] && break; done
  echo "position fen $fen" >&"${SF[1]}"
  echo isready >&"${SF[1]}"
  while read -r riga <&"${SF[0]}"; do [[ $riga == readyok ]] && break; done
  t0=$(ora)
  echo "go perft $profondita" >&"${SF[1]}"
  while read -r riga <&"${SF[0]}"; do [[ $riga == Nodes\ searched* ]] && break; done
  t1=$(ora)
  echo quit >&"${SF[1]}"
  wait "$SF_PID" 2>/dev/null || true
  echo "${riga##* } $(calcola "$t1 - $t0")"
}

totale_nostro=0
totale_sf=0
for prova in "start 6 rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1" "kiwipete 5 $kiwipete"; do
  read -r nome profondita fen <<<"$prova"
  t0=$(ora)
  nodi=$("$perft" "$profondita" "$fen" 2>/tmp/pendolux-perft-tempo.$$ | sed -n 's/^Nodes searched: //p')
  t1=$(ora)
  secondi=$(calcola "$t1 - $t0")
  printf '%-9s depth %s  pendolux-perft %11s nodes %7.3f s %6.1f Mnps   (%s)\n' "$nome" "$profondita" "$nodi" \
    "$secondi" "$(calcola "$nodi / $secondi / 1000000")" "$(cat /tmp/pendolux-perft-tempo.$$)"
  rm -f /tmp/pendolux-perft-tempo.$$
  totale_nostro=$(calcola "$totale_nostro + $secondi")
  if [ -x "$stockfish" ]; then
    read -r nodi_sf secondi_sf < <(stockfish_perft "$fen" "$profondita")
    printf '%-9s depth %s  stockfish      %11s nodes %7.3f s %6.1f Mnps   ratio %.2f\n' "$nome" "$profondita" \
      "$nodi_sf" "$secondi_sf" "$(calcola "$nodi_sf / $secondi_sf / 1000000")" \
      "$(calcola "$secondi / $secondi_sf")"
    [ "$nodi_sf" = "$nodi" ] || echo "counts differ: $nodi against $nodi_sf" >&2
    totale_sf=$(calcola "$totale_sf + $secondi_sf")
  fi
done
if [ -x "$stockfish" ]; then
  printf 'both runs: pendolux-perft %.3f s, stockfish %.3f s, ratio %.2f\n' "$totale_nostro" "$totale_sf" \
    "$(calcola "$totale_nostro / $totale_sf")"
fi
