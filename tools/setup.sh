#!/usr/bin/env bash
# Installs what Pendolux needs on Debian, skipping what is already there.
#   bash tools/setup.sh run     what building and running the program need
#   bash tools/setup.sh test    that and what the test suite needs (the default)
# Adding a package is one line in the list it belongs to. As root, or as a
# user with sudo; without either it names the missing packages and the one
# command to run as root, and stops with status 3.
set -uo pipefail
radice=$(cd "$(dirname "$0")/.." && pwd)

# Building and running the program.
pacchetti_run=(
  cmake g++ make pkg-config
  libasound2-dev                   # exact tones through ALSA
  xdg-utils                        # opens the help page and the score sheets
)
# The test suite, on top of those.
pacchetti_test=(
  googletest libgtest-dev          # test runner
  tmux                             # drives the real terminal program in tests
  python3                          # pty wrapper for the console tests under wine
  pgn-extract                      # independent reader of the PGN we write
  stockfish                        # perft oracle for the benchmark
  valgrind                         # callgrind: instructions per leaf in bench/perft.sh
  dpkg-dev                         # dpkg-shlibdeps: the .deb's library dependencies
  file                             # cpack's DEB generator finds the binaries with it
  clang libclang-rt-14-dev         # libFuzzer and the sanitizers for tests/fuzz
  xvfb xdotool x11-xkb-utils dbus-daemon   # real key events into real terminals
  xterm rxvt-unicode gnome-terminal kitty  # the terminals whose keys are checked
  llvm                             # llvm-cov: the fuzz targets' coverage (bench/fuzz-copertura.sh)
  # What a screen-reader user hears: Orca in GNOME Terminal on a virtual display.
  orca python3-pyatspi python3-speechd speech-dispatcher at-spi2-core dbus-x11
  libglib2.0-bin dconf-service     # gsettings switches accessibility on
)
# The Windows program and its tests; left out with PENDOLUX_SENZA_WINDOWS=1.
pacchetti_windows=(
  g++-mingw-w64-x86-64-posix       # the Windows program
  wine wine64                      # runs the Windows tests
)
# Commands the tests need that a machine may have from elsewhere (a Node.js
# with its own npm, which Debian's npm package conflicts with): "command package".
comandi_test=(
  "node nodejs"                    # chess.js, the independent move oracle
  "npm npm"
)
# Node packages for the tests, one folder each, pinned by its package-lock.json.
cartelle_npm=(
  tests/node
)

parte=${1:-test}
case "$parte" in
  run | test) ;;
  *) echo "usage: tools/setup.sh [run|test]" >&2; exit 2 ;;
esac

# One line: what failed and what to do.
fallito() {
  echo "setup: $1 failed. $2" >&2
  exit 1
}

voluti=("${pacchetti_run[@]}")
comandi=()
if [ "$parte" = test ]; then
  voluti+=("${pacchetti_test[@]}")
  [ "${PENDOLUX_SENZA_WINDOWS:-}" = 1 ] || voluti+=("${pacchetti_windows[@]}")
  comandi=("${comandi_test[@]}")
fi

mancanti=()
for p in "${voluti[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || mancanti+=("$p")
done
for c in ${comandi[@]+"${comandi[@]}"}; do
  read -r comando pacchetto <<<"$c"
  command -v "$comando" >/dev/null || mancanti+=("$pacchetto")
done

if [ ${#mancanti[@]} -gt 0 ]; then
  apt=(env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900)
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "setup: missing Debian packages: ${mancanti[*]}" >&2
      echo "setup: run as root:  apt-get install --no-install-recommends ${mancanti[*]}" >&2
      echo "setup: then run this command again." >&2
      exit 3
    fi
    apt=(sudo "${apt[@]}")
  fi
  echo "== installing ${mancanti[*]}"
  "${apt[@]}" update -qq ||
    fallito "apt-get update" "Check the network and the apt sources (/etc/apt/sources.list), then run again."
  "${apt[@]}" install -y -qq --no-install-recommends "${mancanti[@]}" ||
    fallito "apt-get install ${mancanti[*]}" "Read apt's message above, mend its cause (network, disk space, held packages) and run again."
fi

# A copy of the lock file in node_modules marks a finished install: a broken
# or older one is done again.
if [ "$parte" = test ]; then
  for cartella in "${cartelle_npm[@]}"; do
    [ -f "$radice/$cartella/package-lock.json" ] ||
      fallito "npm in $cartella" "$cartella/package-lock.json is missing: restore it from git."
    timbro="$radice/$cartella/node_modules/.pendolux-package-lock.json"
    cmp -s "$radice/$cartella/package-lock.json" "$timbro" && continue
    echo "== npm ci in $cartella"
    (cd "$radice/$cartella" && npm ci --no-audit --no-fund --loglevel=error) ||
      fallito "npm ci in $cartella" "Read npm's error above; the npm registry must be reachable (network, proxy), then run again."
    cp "$radice/$cartella/package-lock.json" "$timbro"
  done
fi
