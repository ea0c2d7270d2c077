#!/usr/bin/env python3
"""The real pendolux.exe on a desktop: message boxes and documents.

The CTest suite answers the program's boxes from the test (no desktop under
CI). This check runs the user's program itself, unchanged, under wine on a
virtual X display (Xvfb) and answers its MessageBoxA boxes with xdotool, as a
user would with the keyboard:

  0. at the first start, Enter on the box about the missing pendolux.ini;
  1. types 1. e4, presses F5: ShellExecute opens ListaMosse.txt in wine's
     program for text files, whose window must appear;
  2. Alt+F4 and "n" in the box "Attenzione!": the program ends with code 0
     and no partita.pgn;
  3. again with e4, Alt+F4 and "y": partita.pgn is written, in CR LF, then
     the program ends with code 0.

Needs Xvfb and xdotool (Debian: xvfb xdotool) besides wine, and the Windows
build in build-win:

    python3 tests/win32/controllo_desktop.py [build-win]

The keys go in through the terminal wine's console reads (a pty): wine turns
the terminal's escape sequences into key records, Alt+F4 included.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

RADICE = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ALT_F4 = b"\x1b[1;3S"
F5 = b"\x1b[15~"


def attendi(condizione, secondi, cosa):
    limite = time.monotonic() + secondi
    while time.monotonic() < limite:
        if condizione():
            return
        time.sleep(0.2)
    raise SystemExit("FAILED: %s" % cosa)


def finestre(nome):
    uscita = subprocess.run(["xdotool", "search", "--name", nome], capture_output=True, text=True)
    return uscita.stdout.split()


def rispondi_al_box(tasto):
    attendi(lambda: finestre("^Attenzione!$"), 30, "no box titled Attenzione!")
    finestra = finestre("^Attenzione!$")[0]
    subprocess.run(["xdotool", "windowfocus", "--sync", finestra], check=True)
    subprocess.run(["xdotool", "key", tasto], check=True)


class Programma:
    """pendolux.exe with a terminal of its own, as a user starts it."""

    def __init__(self, exe, cartella, primo_avvio=False):
        self.master, slave = os.openpty()
        self.processo = subprocess.Popen(["wine", exe], cwd=cartella, stdin=slave, stdout=slave,
                                         stderr=slave, start_new_session=True)
        os.close(slave)
        threading.Thread(target=self._scarta, daemon=True).start()
        attendi(lambda: os.path.exists(os.path.join(cartella, "leggimi.html")), 60,
                "the program did not start")
        if primo_avvio:
            # No pendolux.ini yet: an information box says so, before the screen.
            rispondi_al_box("Return")
            attendi(lambda: os.path.exists(os.path.join(cartella, "pendolux.ini")), 30,
                    "no pendolux.ini written")
        time.sleep(1)   # the screen is drawn after the help page and the settings

    def _scarta(self):
        try:
            while os.read(self.master, 65536):
                pass
        except OSError:
            pass

    def premi(self, *sequenze):
        for s in sequenze:
            os.write(self.master, s)
            time.sleep(0.3)

    def codice_di_uscita(self):
        try:
            return self.processo.wait(30)
        except subprocess.TimeoutExpired:
            self.processo.kill()
            raise SystemExit("FAILED: the program did not end")


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(RADICE, "build-win"))
    exe = os.path.join(build, "pendolux.exe")
    if not os.path.exists(exe):
        raise SystemExit("build the Windows program first: bash tools/test-windows.sh")
    for programma in ("Xvfb", "xdotool", "wine"):
        if not shutil.which(programma):
            raise SystemExit("%s is missing" % programma)

    # A prefix of its own: a wineserver started without a display cannot
    # show boxes to processes that have one.
    os.environ["WINEPREFIX"] = os.path.join(build, "wine-desktop")
    os.environ["WINEDEBUG"] = "-all"
    os.environ["DISPLAY"] = ":93"
    os.makedirs(os.environ["WINEPREFIX"], exist_ok=True)
    xvfb = subprocess.Popen(["Xvfb", ":93", "-screen", "0", "1024x768x24"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    cartella = tempfile.mkdtemp(prefix="pendolux-desktop-")
    try:
        time.sleep(1)
        subprocess.run(["wine", "wineboot", "-i"], stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        p = Programma(exe, cartella, primo_avvio=True)
        print("ok: first start, the box about the missing pendolux.ini answered with Enter")
        p.premi(b"e", b"4", b"\r", F5)
        attendi(lambda: finestre("ListaMosse"), 30, "F5 opened no window for ListaMosse.txt")
        print("ok: F5 wrote ListaMosse.txt and ShellExecute opened it")
        p.premi(ALT_F4)
        rispondi_al_box("n")
        codice = p.codice_di_uscita()
        assert codice == 0, "exit code %d after No" % codice
        assert not os.path.exists(os.path.join(cartella, "partita.pgn")), "No saved the game"
        print("ok: Alt+F4, box, No: exit code 0, nothing saved")

        p = Programma(exe, cartella)
        p.premi(b"e", b"4", b"\r", ALT_F4)
        rispondi_al_box("y")
        codice = p.codice_di_uscita()
        assert codice == 0, "exit code %d after Yes" % codice
        with open(os.path.join(cartella, "partita.pgn"), "rb") as f:
            partita = f.read()
        assert b"\r\n 1. e4\r\n*\r\n" in partita, partita
        print("ok: Alt+F4, box, Yes: partita.pgn written with CR LF, exit code 0")
    finally:
        subprocess.run(["wineserver", "-k"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        xvfb.terminate()
        shutil.rmtree(cartella, ignore_errors=True)


if __name__ == "__main__":
    main()
