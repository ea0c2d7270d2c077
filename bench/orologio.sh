#!/usr/bin/env bash
# The running clock in the real terminal program, driven through tmux:
#  - the CPU time the process uses while the clock runs for DURATA seconds
#    (utime + stime from /proc/PID/stat, and the nanosecond total of
#    /proc/PID/schedstat), as a share of one core;
#  - how late after each second boundary the running time changes on screen.
#
# Lateness: tmux copies everything the program writes to a small stamping
# script (pipe-pane), which records CLOCK_MONOTONIC as each chunk arrives.
# While the clock runs and no key is pressed the program writes only when the
# shown second changes, so after the start the output falls into bursts, one
# per second. The clock's start is the first burst after Ctrl+Enter (the
# current-move line, written right after the start is read from the monotonic
# counter); burst k is due exactly k seconds later. Both ends pass through the
# same pipe, so its constant delay cancels out. The program reads whole
# milliseconds, so a change may come up to 1 ms before the computed boundary.
#
# Usage: bash bench/orologio.sh   (DURATA=60 by default; BUILD=build folder)
set -euo pipefail
radice=$(cd "$(dirname "$0")/.." && pwd)
durata=${DURATA:-60}
build=${BUILD:-$radice/build-bench}

mkdir -p "$build"
if ! { cmake -S "$radice" -B "$build" -DCMAKE_BUILD_TYPE=Release -DPENDOLUX_TESTS=OFF &&
        cmake --build "$build" -j8 --target pendolux; } >"$build/compilazione.log" 2>&1; then
    cat "$build/compilazione.log" >&2
    exit 1
fi
programma="$build/pendolux"
python=$(command -v python3)

lavoro=$(mktemp -d)
presa="$lavoro/tmux.sock"
tmx() { tmux -S "$presa" "$@"; }
trap 'tmx kill-server 2>/dev/null || true; rm -rf "$lavoro"' EXIT

cat >"$lavoro/tmux.conf" <<'EOF'
set -g extended-keys on
set -s escape-time 0
set -g status off
EOF
cat >"$lavoro/timbra.py" <<'EOF'
import os, sys, time
with open(sys.argv[1], "w", buffering=1) as log:
    while True:
        dati = os.read(0, 65536)
        if not dati:
            break
        log.write(f"{time.monotonic():.6f} {len(dati)}\n")
EOF

righe() { [ -f "$lavoro/uscita.log" ] && wc -l <"$lavoro/uscita.log" || echo 0; }
attendi_uscita() {   # waits until the log has more than $1 lines
    for _ in $(seq 200); do
        [ "$(righe)" -gt "$1" ] && return 0
        sleep 0.01
    done
    return 1
}

tmx -f "$lavoro/tmux.conf" new-session -d -s banco -x 80 -y 44 -c "$lavoro" "exec '$programma'"
sleep 1
# No pendolux.ini in the fresh folder: the start-up says so; confirm the box.
tmx send-keys -t banco Enter
sleep 1
pid=$(tmx display -p -t banco '#{pane_pid}')
tmx pipe-pane -t banco -o "exec '$python' '$lavoro/timbra.py' '$lavoro/uscita.log'"
sleep 0.5

prima=$(righe)
tmx send-keys -t banco C-Enter
if ! attendi_uscita "$prima"; then
    echo "the clock did not start: the terminal backend must read Ctrl+Enter" >&2
    exit 1
fi
stat_inizio=$(cut -d' ' -f14,15 "/proc/$pid/stat")
sched_inizio=$(cut -d' ' -f1 "/proc/$pid/schedstat")
sleep "$durata"
stat_fine=$(cut -d' ' -f14,15 "/proc/$pid/stat")
sched_fine=$(cut -d' ' -f1 "/proc/$pid/schedstat")

"$python" - "$lavoro/uscita.log" "$prima" "$durata" "$(getconf CLK_TCK)" \
    "$stat_inizio" "$stat_fine" "$sched_inizio" "$sched_fine" <<'EOF'
import statistics, sys
log, prima, durata, tick = sys.argv[1], int(sys.argv[2]), float(sys.argv[3]), int(sys.argv[4])
u0, s0 = map(int, sys.argv[5].split())
u1, s1 = map(int, sys.argv[6].split())
n0, n1 = int(sys.argv[7]), int(sys.argv[8])

cpu_stat = (u1 + s1 - u0 - s0) / tick
cpu_sched = (n1 - n0) / 1e9
print(f"CPU over {durata:.0f} s of running clock: {cpu_stat * 1000:.0f} ms by /proc/PID/stat "
      f"({cpu_stat / durata * 100:.3f}% of one core; tick {1000 / tick:.0f} ms), "
      f"{cpu_sched * 1000:.2f} ms by schedstat ({cpu_sched / durata * 100:.4f}%)")

istanti = [float(r.split()[0]) for r in open(log).read().split("\n")[prima:] if r]
raffiche = []
for t in istanti:
    if not raffiche or t - raffiche[-1][-1] > 0.2:
        raffiche.append([t])
    else:
        raffiche[-1].append(t)
inizio = raffiche[0][0]
ritardi = []
for r in raffiche[1:]:
    k = round(r[0] - inizio)
    if 1 <= k <= durata:
        ritardi.append((r[0] - inizio - k) * 1000)
if not ritardi:
    sys.exit("no change of the running time was seen")
ritardi.sort()
p95 = ritardi[min(len(ritardi) - 1, int(0.95 * len(ritardi)))]
print(f"display changes seen: {len(ritardi)} of {int(durata)}; lateness after the boundary: "
      f"median {statistics.median(ritardi):.2f} ms, 95th percentile {p95:.2f} ms, "
      f"max {ritardi[-1]:.2f} ms, min {ritardi[0]:.2f} ms")
EOF
