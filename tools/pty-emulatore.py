#!/usr/bin/env python3
"""Runs a command with a pseudo-terminal as its standard input.

Wine gives a console program a real console only when one of its standard
streams is a terminal; with the pty as stdin (and a session of its own) the
program gets one even without a display, while stdout and stderr still go to
the caller, so CTest sees the test output. What wine draws on the terminal is
read and thrown away, so the program never blocks on a full pty.

    pty-emulatore.py wine test_win32.exe [arguments]

The exit code is the command's (128 + signal when it was killed). A test
executable that ends before its tests are done fails even with exit code 0
(wine ends a process on a console control event with 0): GoogleTest keeps the
file named by TEST_PREMATURE_EXIT_FILE while the tests run.
"""
import fcntl
import os
import shutil
import signal
import struct
import sys
import tempfile
import termios
import threading

# The console wine builds on the terminal takes the terminal's size: make it
# the program's 80 x 44 window, with room to spare.
RIGHE, COLONNE = 50, 100


def main():
    if len(sys.argv) < 2:
        sys.stderr.write("usage: pty-emulatore.py command [arguments]\n")
        return 2
    master, slave = os.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", RIGHE, COLONNE, 0, 0))

    cartella = tempfile.mkdtemp(prefix="pty-emulatore-")
    segnale_uscita = os.path.join(cartella, "in-corso")
    os.environ["TEST_PREMATURE_EXIT_FILE"] = nome_per(sys.argv[1], segnale_uscita)

    pid = os.fork()
    if pid == 0:
        os.close(master)
        os.setsid()
        fcntl.ioctl(slave, termios.TIOCSCTTY, 0)
        os.dup2(slave, 0)
        if slave != 0:
            os.close(slave)
        try:
            os.execvp(sys.argv[1], sys.argv[1:])
        except OSError as errore:
            sys.stderr.write("pty-emulatore.py: %s: %s\n" % (sys.argv[1], errore))
            os._exit(127)
    os.close(slave)

    # CTest ends a test that runs too long with a signal to this process: pass
    # it on to the command's session, which no terminal signal reaches.
    def inoltra(segnale, _frame):
        try:
            os.killpg(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        shutil.rmtree(cartella, ignore_errors=True)
        os._exit(128 + segnale)

    for segnale in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(segnale, inoltra)

    def scarta():
        try:
            while os.read(master, 65536):
                pass
        except OSError:  # EIO: every slave side is closed
            pass

    threading.Thread(target=scarta, daemon=True).start()
    _, stato = os.waitpid(pid, 0)
    prematura = os.path.exists(segnale_uscita)
    if prematura:
        os.remove(segnale_uscita)
    os.rmdir(cartella)
    if os.WIFSIGNALED(stato):
        return 128 + os.WTERMSIG(stato)
    if prematura and os.WEXITSTATUS(stato) == 0:
        sys.stderr.write("pty-emulatore.py: the tests ended before they were done\n")
        return 1
    return os.WEXITSTATUS(stato)


def nome_per(comando, percorso):
    """The path as the command sees it: wine's drive Z: is the root."""
    if os.path.basename(comando).startswith("wine"):
        return "Z:" + percorso.replace("/", "\\")
    return percorso


if __name__ == "__main__":
    sys.exit(main())
