#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer) into build-fuzz, replays the corpus through
# each, then fuzzes all of them at once for a bounded time and prints each
# target's executions per second and coverage. An input that breaks a target
# is copied into its corpus folder, where the replays (here and in ctest)
# keep it as a regression case, and the run fails.
#   bash tools/fuzz.sh [seconds per target, default 30]
set -euo pipefail
radice=$(cd "$(dirname "$0")/.." && pwd)
secondi=${1:-30}
build="$radice/build-fuzz"
corpus="$radice/tests/fuzz/corpus"
obiettivi=(fen mossa ini tastiera programma)

command -v clang++ >/dev/null || { echo "fuzz: clang++ missing: run tools/setup.sh test" >&2; exit 1; }
cmake -S "$radice" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DPENDOLUX_FUZZ=ON -DPENDOLUX_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(( $(nproc) < 8 ? $(nproc) : 8 ))"

# Each run starts from the seeds, so its time goes to fuzzing rather than to
# loading what earlier runs found (kept in build-fuzz/trovati until the next
# run, for bench/fuzz-copertura.sh).
for t in "${obiettivi[@]}"; do
  rm -rf "$build/trovati/$t" "$build/rotture/$t"
  mkdir -p "$build/trovati/$t" "$build/rotture/$t"
  echo "== replay of tests/fuzz/corpus/$t"
  "$build/tests/fuzz/fuzz_$t" -runs=0 "$corpus/$t" >"$build/replay-$t.log" 2>&1 || {
    tail -40 "$build/replay-$t.log" >&2
    echo "fuzz: the corpus of $t breaks it (above)" >&2
    exit 1
  }
done

pids=()
for t in "${obiettivi[@]}"; do
  "$build/tests/fuzz/fuzz_$t" -max_total_time="$secondi" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$build/rotture/$t/" \
      "$build/trovati/$t" "$corpus/$t" >"$build/fuzz-$t.log" 2>&1 &
  pids+=($!)
done
esito=0
for i in "${!obiettivi[@]}"; do
  t=${obiettivi[$i]}
  wait "${pids[$i]}" || esito=1
  riga=$(grep -E '^#[0-9]+' "$build/fuzz-$t.log" | tail -1 || true)
  esecuzioni=$(grep -E 'stat::number_of_executed_units' "$build/fuzz-$t.log" | awk '{print $2}' || true)
  al_secondo=$(grep -E 'stat::average_exec_per_sec' "$build/fuzz-$t.log" | awk '{print $2}' || true)
  copertura=$(echo "$riga" | grep -oE 'cov: [0-9]+ ft: [0-9]+' || true)
  echo "   $t: ${esecuzioni:-?} inputs, ${al_secondo:-?}/s, $copertura"
done
rotti=0
for t in "${obiettivi[@]}"; do
  for f in "$build/rotture/$t"/*; do
    [ -f "$f" ] || continue
    rotti=1
    nome="regressione-$(basename "$f")"
    cp "$f" "$corpus/$t/$nome"
    grep -E 'invariant broken|ERROR: ' "$build/fuzz-$t.log" | head -3 >&2
    echo "fuzz: $t broke on an input, kept as tests/fuzz/corpus/$t/$nome: mend the fault and commit it with the input" >&2
  done
done
if [ "$esito" -ne 0 ] || [ "$rotti" -ne 0 ]; then
  echo "fuzz: a target failed; its log is in $build/fuzz-<name>.log" >&2
  exit 1
fi
