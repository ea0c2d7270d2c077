#!/usr/bin/env bash
# Speed of pendolux-perft against Stockfish's own perft, in each counting
# mode of the tool: the default (the program's legal-move list at every
# node) and --fast (pins and checks instead of trial makes, last ply not
# made). The start position at depth 6 and Kiwipete at depth 5, search time
# only, every program pinned to one core, RUNS alternating runs (default 5)
# and their medians; then the ratio of the times. Where valgrind is
# installed, the instructions per leaf of each, counted by callgrind as the
# difference between two depths (start-up and table building drop out).
#   bash bench/perft.sh [BUILD_DIR]        (RUNS=n, CORE=k, CALLGRIND=0 to skip it;
#   PERFT=path times another pendolux-perft, MODES=default one that has no --fast)
set -euo pipefail
radice=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$radice/build-bench}
# A tree of one's own is built here; a given tree is only brought up to date.
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$radice" -B "$build" -DCMAKE_BUILD_TYPE=Release -DPENDOLUX_TESTS=OFF >/dev/null
fi
cmake --build "$build" -j8 --target pendolux-perft >/dev/null
perft=${PERFT:-$build/pendolux-perft}
stockfish=/usr/games/stockfish
runs=${RUNS:-5}
core=${CORE:-$(($(nproc) - 1))}
start="rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"
kiwipete="r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1"
posizioni=("start 6 $start" "kiwipete 5 $kiwipete")
read -r -a modi <<<"${MODES:-default fast}"
opzione() { [ "$1" = fast ] && echo --fast || true; }

calcola() { awk "BEGIN { printf \"%.6f\", $1 }"; }
mediana() { tr ' ' '\n' | grep . | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# pendolux-perft's own search time (stderr "tempo X s"); prints "nodes seconds".
nostro() {
  local modo=$1 profondita=$2 fen=$3 nodi
  nodi=$(taskset -c "$core" "$perft" $(opzione "$modo") "$profondita" "$fen" 2>"$tmp/err" |
    sed -n 's/^Nodes searched: //p')
  echo "$nodi $(sed -n 's/.*tempo \([0-9.]*\) s.*/\1/p' "$tmp/err")"
}

# Stockfish timed from "go perft" to its last line, after the engine is up.
stockfish_perft() {
  local fen=$1 profondita=$2 riga t0 t1
  coproc SF { taskset -c "$core" "$stockfish"; }
  echo uci >&"${SF[1]}"
  while read -r riga <&"${SF[0]}"; do [[ $riga == uciok ]] && break; done
  echo "position fen $fen" >&"${SF[1]}"
  echo isready >&"${SF[1]}"
  while read -r riga <&"${SF[0]}"; do [[ $riga == readyok ]] && break; done
  t0=$(date +%s.%N)
  echo "go perft $profondita" >&"${SF[1]}"
  while read -r riga <&"${SF[0]}"; do [[ $riga == Nodes\ searched* ]] && break; done
  t1=$(date +%s.%N)
  echo quit >&"${SF[1]}"
  wait "$SF_PID" 2>/dev/null || true
  echo "${riga##* } $(calcola "$t1 - $t0")"
}

con_stockfish=0
[ -x "$stockfish" ] && con_stockfish=1
echo "pendolux-perft $perft, core $core, $runs alternating runs, medians of the search time"
for ((r = 1; r <= runs; r++)); do
  for prova in "${posizioni[@]}"; do
    read -r nome profondita fen <<<"$prova"
    for modo in "${modi[@]}"; do
      read -r nodi secondi < <(nostro "$modo" "$profondita" "$fen")
      echo "$nodi" >"$tmp/nodi-$modo-$nome"
      echo -n "$secondi " >>"$tmp/t-$modo-$nome"
    done
    if [ "$con_stockfish" = 1 ]; then
      read -r nodi secondi < <(stockfish_perft "$fen" "$profondita")
      echo "$nodi" >"$tmp/nodi-stockfish-$nome"
      echo -n "$secondi " >>"$tmp/t-stockfish-$nome"
    fi
  done
done

diverse=0
for prova in "${posizioni[@]}"; do
  read -r nome profondita fen <<<"$prova"
  for modo in "${modi[@]}" stockfish; do
    [ -f "$tmp/t-$modo-$nome" ] || continue
    m=$(mediana <"$tmp/t-$modo-$nome")
    echo "$m" >"$tmp/m-$modo-$nome"
    nodi=$(cat "$tmp/nodi-$modo-$nome")
    printf '%-9s depth %s  %-9s %11s nodes  median %7.3f s %6.1f Mnps  (runs: %s)\n' "$nome" "$profondita" \
      "$modo" "$nodi" "$m" "$(calcola "$nodi / $m / 1000000")" "$(cat "$tmp/t-$modo-$nome")"
    if [ "$nodi" != "$(cat "$tmp/nodi-default-$nome")" ]; then
      echo "counts differ: $modo $nodi" >&2
      diverse=1
    fi
  done
done
if [ "$con_stockfish" = 1 ]; then
  for modo in "${modi[@]}"; do
    ns=$(cat "$tmp/m-$modo-start") nk=$(cat "$tmp/m-$modo-kiwipete")
    ss=$(cat "$tmp/m-stockfish-start") sk=$(cat "$tmp/m-stockfish-kiwipete")
    printf 'ratio to stockfish, %-8s start %.2f  kiwipete %.2f  both runs together %.2f\n' "$modo" \
      "$(calcola "$ns / $ss")" "$(calcola "$nk / $sk")" "$(calcola "($ns + $nk) / ($ss + $sk)")"
  done
else
  echo "stockfish is not installed: no ratios"
fi

# Instructions per leaf: callgrind's count at two depths, its difference
# over the difference of the leaves.
istruzioni() { sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$1"; }
if [ "${CALLGRIND:-1}" != 0 ] && command -v valgrind >/dev/null; then
  for prova in "start 5 $start" "kiwipete 4 $kiwipete"; do
    read -r nome profondita fen <<<"$prova"
    for modo in "${modi[@]}" stockfish; do
      for d in $((profondita - 1)) "$profondita"; do
        if [ "$modo" = stockfish ]; then
          [ "$con_stockfish" = 1 ] || continue 2
          printf 'position fen %s\ngo perft %s\nquit\n' "$fen" "$d" |
            valgrind --tool=callgrind --callgrind-out-file=/dev/null "$stockfish" 2>"$tmp/cg-$d" >"$tmp/out-$d"
        else
          valgrind --tool=callgrind --callgrind-out-file=/dev/null "$perft" $(opzione "$modo") "$d" "$fen" \
            2>"$tmp/cg-$d" >"$tmp/out-$d"
        fi
      done
      a=$(istruzioni "$tmp/cg-$((profondita - 1))") b=$(istruzioni "$tmp/cg-$profondita")
      la=$(sed -n 's/^Nodes searched: //p' "$tmp/out-$((profondita - 1))")
      lb=$(sed -n 's/^Nodes searched: //p' "$tmp/out-$profondita")
      printf 'instructions per leaf, %-9s %-9s depth %s-%s: %.1f\n' "$nome" "$modo" "$((profondita - 1))" \
        "$profondita" "$(calcola "($b - $a) / ($lb - $la)")"
    done
  done
else
  echo "valgrind is not installed (or CALLGRIND=0): no instruction counts"
fi
exit "$diverse"
