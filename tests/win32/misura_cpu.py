#!/usr/bin/env python3
"""Processor time of the real pendolux.exe under wine, idle and with the
clock running: the main loop waits on the console instead of polling, so
both figures stay near zero.

    python3 tests/win32/misura_cpu.py [build-win] [seconds]

Runs the program on a pty (wine gives it a console; without a display the
box about the missing pendolux.ini answers at once), measures the user and
system time of its process over the given seconds (default 10) with the
clock stopped, then again after Ctrl+Enter (the terminal's Ctrl+J) has
started the clock, and prints both as a share of one processor.
"""
import os
import subprocess
import sys
import tempfile
import threading
import time

RADICE = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def tempo_cpu(pid):
    """User plus system time of the process, in seconds."""
    with open("/proc/%d/stat" % pid) as f:
        campi = f.read().rsplit(")", 1)[1].split()
    return (int(campi[11]) + int(campi[12])) / os.sysconf("SC_CLK_TCK")


def misura(pid, secondi):
    inizio, orologio = tempo_cpu(pid), time.monotonic()
    time.sleep(secondi)
    return (tempo_cpu(pid) - inizio) / (time.monotonic() - orologio)


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(RADICE, "build-win"))
    secondi = float(sys.argv[2]) if len(sys.argv) > 2 else 10.0
    os.environ.setdefault("WINEPREFIX", os.path.join(build, "wine"))
    os.environ["WINEDEBUG"] = "-all"
    os.environ.pop("DISPLAY", None)
    cartella = tempfile.mkdtemp(prefix="pendolux-cpu-")
    master, slave = os.openpty()
    programma = subprocess.Popen(["wine", os.path.join(build, "pendolux.exe")], cwd=cartella, stdin=slave,
                                 stdout=slave, stderr=slave, start_new_session=True)
    os.close(slave)

    schermo = bytearray()   # what wine draws on the terminal

    def leggi():
        try:
            while True:
                dati = os.read(master, 65536)
                if not dati:
                    break
                schermo.extend(dati)
        except OSError:
            pass

    threading.Thread(target=leggi, daemon=True).start()
    try:
        limite = time.monotonic() + 60
        while not os.path.exists(os.path.join(cartella, "pendolux.ini")):
            if time.monotonic() > limite:
                raise SystemExit("the program did not start")
            time.sleep(0.2)
        time.sleep(2)
        fermo = misura(programma.pid, secondi)
        os.write(master, b"\n")   # Ctrl+Enter: the clock starts
        time.sleep(1)
        in_moto = misura(programma.pid, secondi)
        print("pendolux.exe, share of one processor over %.0f s: clock stopped %.2f %%, clock running %.2f %%"
              % (secondi, 100 * fermo, 100 * in_moto))
        if b"01:59:5" not in schermo:   # white's time counting down from 2 hours
            raise SystemExit("the clock did not start")
    finally:
        programma.kill()
        programma.wait()
        for nome in os.listdir(cartella):
            os.remove(os.path.join(cartella, nome))
        os.rmdir(cartella)


if __name__ == "__main__":
    main()
