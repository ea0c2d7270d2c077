#!/usr/bin/env bash
# Installs what building and testing Pendolux needs on Debian, skipping what
# is already there. Run as root or with sudo available.
set -euo pipefail

pacchetti=(
  cmake g++ make pkg-config
  googletest libgtest-dev          # test runner
  libasound2-dev                   # exact tones through ALSA
  tmux                             # drives the real terminal program in tests
  python3                          # pty wrapper for the console tests under wine
  pgn-extract                      # independent reader of the PGN we write
  stockfish                        # perft oracle for the benchmark
  g++-mingw-w64-x86-64-posix       # the Windows program
  wine wine64                      # runs the Windows tests
)
if [ "${PENDOLUX_SENZA_WINDOWS:-}" = 1 ]; then
  pacchetti=("${pacchetti[@]/g++-mingw-w64-x86-64-posix}")
  pacchetti=("${pacchetti[@]/wine64}")
  pacchetti=("${pacchetti[@]/wine}")
fi

mancanti=()
for p in "${pacchetti[@]}"; do
  [ -n "$p" ] || continue
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || mancanti+=("$p")
done
# Node.js for chess.js, the independent move oracle. A machine may have it
# from elsewhere (with its own npm, which Debian's npm package conflicts with).
command -v node >/dev/null || mancanti+=(nodejs)
command -v npm >/dev/null || mancanti+=(npm)

if [ ${#mancanti[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${mancanti[@]}"
fi

# chess.js for the differential tests, pinned by the lock file.
radice=$(cd "$(dirname "$0")/.." && pwd)
if [ -f "$radice/tests/node/package.json" ] && [ ! -d "$radice/tests/node/node_modules" ]; then
  (cd "$radice/tests/node" && npm ci --silent --no-audit --no-fund)
fi
