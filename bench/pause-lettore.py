#!/usr/bin/python3
"""How long the program pauses for a screen reader: the time from a key to
the last byte the program writes for it, in a pty, key by key.

    /usr/bin/python3 bench/pause-lettore.py [build/pendolux]

Each burst a screen reader must take apart ends with a pause of
PAUSA_TRA_SCRITTURE_MS (100 ms): a move has one, the clock keys and T two, a
box one on opening and one per Tab, none on closing with the cursor among its
rows. The program runs in a fresh folder with the default pendolux.ini and a
null sound device, so no tone adds to the times.
"""
import os
import pty
import select
import shutil
import subprocess
import sys
import tempfile
import time

RADICE = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
PROVE = [
    (b"e4\r", "move e4, Enter"),
    (b"e5\rNf3\r", "two moves typed at once"),
    (b"\x1bOQ", "F2: clock started"),
    (b"\x1b[1;2Q", "Shift+F2: clock stopped"),
    (b"\x01", "Ctrl+A, no value: box opens"),
    (b"\r", "box closed (Enter)"),
    (b"\x11", "Ctrl+Q: exit question opens"),
    (b"\t", "Tab in the box"),
    (b"\x1b", "Escape: box closed"),
]


def main():
    programma = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(RADICE, "build", "pendolux"))
    cartella = tempfile.mkdtemp(prefix="pause-lettore-")
    try:
        shutil.copy(os.path.join(RADICE, "tests", "lettore", "pendolux.ini"), cartella)
        env = dict(os.environ, ALSA_CONFIG_PATH=os.path.join(RADICE, "tests", "comune", "alsa-nulla.conf"),
                   TERM="xterm-256color")
        principale, secondario = pty.openpty()
        processo = subprocess.Popen([programma], stdin=secondario, stdout=secondario, stderr=secondario,
                                    cwd=cartella, env=env)
        os.close(secondario)

        def scarta(attesa):
            while select.select([principale], [], [], attesa)[0]:
                try:
                    os.read(principale, 65536)
                except OSError:
                    return

        scarta(1.0)
        for tasti, nome in PROVE:
            inizio = time.monotonic()
            os.write(principale, tasti)
            ultimo = inizio
            while select.select([principale], [], [], 0.4)[0]:
                os.read(principale, 65536)
                ultimo = time.monotonic()
            print("%-32s %5.0f ms" % (nome, (ultimo - inizio) * 1000))
        os.write(principale, b"\x11")
        scarta(0.5)
        os.write(principale, b"n")
        processo.wait(5)
    finally:
        shutil.rmtree(cartella, ignore_errors=True)


if __name__ == "__main__":
    main()
