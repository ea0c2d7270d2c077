#!/usr/bin/env bash
# Line coverage of what the fuzz targets reach: each target's replay is
# built with clang's source-based coverage into build-copertura and run over
# its corpus and over what tools/fuzz.sh found (build-fuzz/trovati); then
# the lines covered in the sources that target is about.
#   bash bench/fuzz-copertura.sh
set -euo pipefail
radice=$(cd "$(dirname "$0")/.." && pwd)
build="$radice/build-copertura"
cmake -S "$radice" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
      -DCMAKE_CXX_FLAGS="-fprofile-instr-generate -fcoverage-mapping" \
      -DCMAKE_EXE_LINKER_FLAGS="-fprofile-instr-generate" >/dev/null
declare -A sorgenti=(
  [fen]="chess"
  [mossa]="game/interprete.cpp game/annotazione.cpp"
  [ini]="config/parametri.cpp"
  [tastiera]="platform/posix_tastiera.cpp"
  [programma]="app console game clock config documents"
)
for t in fen mossa ini tastiera programma; do
  cmake --build "$build" -j8 --target "fuzz_$t" >/dev/null
  cartelle=("$radice/tests/fuzz/corpus/$t")
  [ -d "$radice/build-fuzz/trovati/$t" ] && cartelle+=("$radice/build-fuzz/trovati/$t")
  rm -f "$build/$t".prof*
  LLVM_PROFILE_FILE="$build/$t.profraw" "$build/tests/fuzz/fuzz_$t" "${cartelle[@]}" >/dev/null 2>&1
  llvm-profdata merge -sparse "$build/$t.profraw" -o "$build/$t.profdata"
  percorsi=()
  for s in ${sorgenti[$t]}; do percorsi+=("$radice/$s"); done
  echo "== $t ($(ls "${cartelle[@]}" | wc -l) inputs)"
  llvm-cov report "$build/tests/fuzz/fuzz_$t" -instr-profile="$build/$t.profdata" "${percorsi[@]}" |
    awk 'NR == 1 || /^TOTAL/ {print "   " $0}'
done
