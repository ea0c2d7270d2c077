#!/usr/bin/env bash
# The packages users install: builds the Debian package and the Windows zip,
# checks what they hold and what the .deb depends on, unpacks the .deb into
# a temporary folder (it is never installed) and starts the unpacked program
# in tmux until its start screen.
set -euo pipefail
radice=$(cd "$(dirname "$0")/.." && pwd)
jobs=${JOBS:-$(nproc)}
temporanea=$(mktemp -d)
sock="$temporanea/sock"
trap 'tmux -S "$sock" kill-server 2>/dev/null || true; rm -rf "$temporanea"' EXIT
# A silent sound device, as in the other tests: no box about a missing one.
export ALSA_CONFIG_PATH=${ALSA_CONFIG_PATH:-$radice/tests/comune/alsa-nulla.conf}

fallito() {
  echo "packages: $1" >&2
  exit 1
}

for comando in tmux dpkg-deb cpack python3; do
  command -v "$comando" >/dev/null || fallito "$comando is missing: run tools/setup.sh test"
done

echo "-- the Debian package"
build="$radice/build-deb"
cmake -S "$radice" -B "$build" -DCMAKE_BUILD_TYPE=Release -DPENDOLUX_TESTS=OFF \
      -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
cmake --build "$build" -j"$jobs" >/dev/null
versione=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
rm -f "$build"/pendolux_*.deb
(cd "$build" && cpack -G DEB >/dev/null) || fallito "cpack could not make the .deb (dpkg-dev installed? tools/setup.sh test)"
deb="$build/pendolux_${versione}_amd64.deb"
[ -f "$deb" ] || fallito "$deb was not made"

contenuto=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in ./usr/bin/pendolux ./usr/share/doc/pendolux/README.md ./usr/share/doc/pendolux/leggimi.html; do
  grep -qx "$f" <<<"$contenuto" || fallito "$f is not in the .deb: $contenuto"
done
campo() { dpkg-deb -f "$deb" "$1"; }
[ "$(campo Package)" = pendolux ] || fallito "package name $(campo Package)"
[ "$(campo Version)" = "$versione" ] || fallito "version $(campo Version), not $versione"
[ "$(campo Architecture)" = amd64 ] || fallito "architecture $(campo Architecture)"
grep -Eq '(^|, )libasound2( |,|$)' <<<"$(campo Depends)" ||
  fallito "the .deb does not depend on the ALSA library: Depends: $(campo Depends)"
grep -Eq '(^|, )libc6 ' <<<"$(campo Depends)" || fallito "no libc6 in Depends: $(campo Depends)"
[ "$(campo Recommends)" = xdg-utils ] || fallito "Recommends: $(campo Recommends), not xdg-utils"

dpkg-deb -x "$deb" "$temporanea/radice"
programma="$temporanea/radice/usr/bin/pendolux"
[ "$("$programma" --version)" = "pendolux $versione" ] || fallito "the unpacked program's --version: $("$programma" --version)"
"$programma" --help | grep -qF "/usr/share/doc/pendolux/leggimi.html" ||
  fallito "--help of the unpacked program does not name /usr/share/doc/pendolux/leggimi.html"

mkdir "$temporanea/partite"
printf 'set -g status off\n' >"$temporanea/tmux.conf"
tmux -S "$sock" -f "$temporanea/tmux.conf" new-session -d -s p -x 80 -y 44 \
     -c "$temporanea/partite" "'$programma'"
aspetta() {
  for _ in $(seq 200); do
    tmux -S "$sock" capture-pane -p -t p 2>/dev/null | grep -qF "$1" && return 0
    sleep 0.05
  done
  return 1
}
aspetta "Non ho trovato pendolux.ini" || fallito "the unpacked program showed no first-start box"
tmux -S "$sock" send-keys -t p Enter
aspetta "Comando =>" || fallito "the unpacked program showed no start screen"
aspetta "Orologio per gli scacchi" || fallito "the start screen has no header"
cmp -s "$temporanea/partite/leggimi.html" "$temporanea/radice/usr/share/doc/pendolux/leggimi.html" ||
  fallito "the installed help page differs from the one the program writes"
tmux -S "$sock" send-keys -t p M-F4
aspetta "Salvare la partita prima di uscire?" || fallito "no exit question"
tmux -S "$sock" send-keys -t p n
echo "   $(basename "$deb"): contents, dependencies and the unpacked program's start screen checked"

echo "-- the Windows zip"
command -v x86_64-w64-mingw32-g++-posix >/dev/null ||
  fallito "the mingw-w64 compiler is missing: run tools/setup.sh test"
build_win="$radice/build-win"
cmake -S "$radice" -B "$build_win" -DCMAKE_TOOLCHAIN_FILE="$radice/cmake/mingw-w64.cmake" \
      -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build_win" -j"$jobs" >/dev/null
zip="$build_win/pendolux-${versione}-win64.zip"
rm -f "$zip"
(cd "$build_win" && cpack -G ZIP >/dev/null) || fallito "cpack could not make the Windows zip"
[ -f "$zip" ] || fallito "$zip was not made"
python3 - "$zip" <<'PY' || fallito "the Windows zip does not hold what it should (above)"
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    nomi = sorted(n for n in z.namelist() if not n.endswith("/"))
    if nomi != ["README.md", "pendolux.exe"]:
        sys.exit(f"zip holds {nomi}, not README.md and pendolux.exe")
    if z.read("pendolux.exe")[:2] != b"MZ":
        sys.exit("pendolux.exe is not a Windows program")
PY
echo "   $(basename "$zip"): pendolux.exe and README.md"
