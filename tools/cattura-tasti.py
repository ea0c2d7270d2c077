#!/usr/bin/python3
"""Captures the bytes real terminals send for the keys of the README.

Each terminal runs under an Xvfb of its own (display chosen with -displayfd)
and runs this script's recorder, which asks for the keyboard modes exactly as
Pendolux does at start-up (the same bytes, read from the program's source)
and writes down every byte that comes in. xdotool presses each key of
tests/tasti/tasti.txt through XTEST, NumLock on, the US layout and then the
Italian one for the keys whose id starts with "it:". The result is a table
per terminal, tests/tasti/<terminal>.txt.

    tools/cattura-tasti.py [TERMINAL ...]     (default: all of them)

Terminals: xterm, urxvt, gnome-terminal, kitty, tmux-xterm (tmux in xterm,
extended-keys off), tmux-xterm-extended (extended-keys on), and as the README
tells to set them up: kitty-pendolux (its kitty.conf lines),
gnome-terminal-pendolux (its gsettings lines), tmux-xterm-pendolux (tmux with
extended-keys in an xterm whose Alt sends Escape), urxvt-pendolux (its
~/.Xresources lines).
A terminal that cannot start makes the run fail with the reason.
"""
import os
import re
import select
import sys
import termios
import time
import tty

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from sessione_x import (Fallito, Sessione, attendi, comando_del_terminale, esegui,  # noqa: E402
                        finestra, premi)

RADICE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CARTELLA_TASTI = os.path.join(RADICE, "tests", "tasti")
SESSIONE = os.path.join(RADICE, "platform", "posix_sessione.cpp")
PYTHON = "/usr/bin/python3"


def sequenza_del_programma(nome):
    """The bytes of a C string constant of the session file, as compiled."""
    testo = open(SESSIONE, encoding="utf-8").read()
    m = re.search(r"constexpr char %s\[\] =((?:\s*\"(?:[^\"\\]|\\.)*\"(?:\s*//[^\n]*)?)+)\s*;" % nome,
                  testo)
    if not m:
        sys.exit("cattura-tasti: %s not found in %s" % (nome, SESSIONE))
    pezzi = re.findall(r'"((?:[^"\\]|\\.)*)"', re.sub(r"//[^\n]*", "", m.group(1)))
    return "".join(pezzi).encode("latin-1").decode("unicode_escape").encode("latin-1")


# ---------------------------------------------------------------------------
# The recorder, run inside the terminal.

def registra(cartella):
    entrata = sequenza_del_programma("SEQUENZA_ENTRATA")
    uscita = sequenza_del_programma("SEQUENZA_USCITA")
    vecchio = termios.tcgetattr(0)
    tty.setraw(0)
    try:
        os.write(1, entrata)
        os.write(1, b"Pendolux: cattura dei tasti\r\n")
        risposte = b""
        fine = time.monotonic() + 0.8
        while time.monotonic() < fine:
            pronti, _, _ = select.select([0], [], [], 0.05)
            if pronti:
                risposte += os.read(0, 4096)
        with open(os.path.join(cartella, "risposte"), "wb") as f:
            f.write(risposte)
        with open(os.path.join(cartella, "ambiente.tmp"), "w") as f:
            f.write("TERM=%s\nTERM_PROGRAM=%s\n" % (os.environ.get("TERM", ""),
                                                   os.environ.get("TERM_PROGRAM", "")))
        os.rename(os.path.join(cartella, "ambiente.tmp"), os.path.join(cartella, "ambiente"))
        with open(os.path.join(cartella, "byte"), "ab", 0) as f:
            while not os.path.exists(os.path.join(cartella, "basta")):
                pronti, _, _ = select.select([0], [], [], 0.05)
                if pronti:
                    dati = os.read(0, 4096)
                    if not dati:
                        break
                    f.write(dati)
    finally:
        os.write(1, uscita)
        termios.tcsetattr(0, termios.TCSADRAIN, vecchio)


# ---------------------------------------------------------------------------
# The driver.

def leggi_tasti():
    tasti = []
    for riga in open(os.path.join(CARTELLA_TASTI, "tasti.txt"), encoding="utf-8"):
        if riga.startswith("#") or not riga.strip():
            continue
        campi = [c.strip() for c in riga.split("|")]
        tasti.append((campi[0], campi[1]))
    return tasti


def versione(argomenti, env):
    r = esegui(argomenti, env)
    testo = (r.stdout + r.stderr).strip().splitlines()
    return testo[0].strip() if testo else "?"


def comando_terminale(nome, sessione, registratore):
    """The command that opens the terminal running the recorder, the window
    class to find and the terminal's version."""
    env = sessione.env
    versioni = {
        "xterm": lambda: versione(["xterm", "-version"], env),
        "urxvt": lambda: versione(["urxvt", "-help"], env).split(" - ")[0],
        "gnome-terminal": lambda: versione(["gnome-terminal", "--version"], env).lstrip("# ").split(" +")[0],
        "kitty": lambda: versione(["kitty", "--version"], env).split(" created")[0],
    }
    if nome in versioni:
        return comando_del_terminale(nome, registratore) + (versioni[nome](),)
    if nome == "kitty-pendolux":
        conf = os.path.join(sessione.cartella, "kitty.conf")
        with open(conf, "w") as f:
            f.write(KITTY_CONF)
        comando, classe = comando_del_terminale("kitty", registratore)
        comando[comando.index("NONE")] = conf
        return comando, classe, versioni["kitty"]() + " with the README's kitty.conf"
    if nome == "urxvt-pendolux":
        comando, classe = comando_del_terminale("urxvt", registratore)
        for risorsa in URXVT:
            comando[1:1] = ["-xrm", risorsa]
        return comando, classe, versioni["urxvt"]() + " with " + ", ".join(URXVT)
    if nome == "gnome-terminal-pendolux":
        for riga in GNOME_TERMINAL.strip().splitlines():
            esegui(riga.split(), env)
        return comando_del_terminale("gnome-terminal", registratore) + (
            versioni["gnome-terminal"]() + " with the README's settings",)
    if nome.startswith("tmux-xterm"):
        conf = os.path.join(sessione.cartella, "tmux.conf")
        with open(conf, "w") as f:
            f.write("set -s escape-time 0\nset -g status off\n")
            if nome != "tmux-xterm":
                f.write("set -g extended-keys on\n")
        tmux = ["tmux", "-S", os.path.join(sessione.cartella, "tmux.sock"), "-f", conf,
                "new-session", " ".join("'%s'" % a for a in registratore)]
        comando, classe = comando_del_terminale("xterm", tmux)
        come = ""
        if nome == "tmux-xterm-pendolux":
            comando[1:1] = ["-xrm", XTERM_META]
            come = " with " + XTERM_META
        return comando, classe, (versione(["tmux", "-V"], env) + " in " + versioni["xterm"]() + come)
    raise Fallito("unknown terminal " + nome)


# The settings the README gives for each terminal, measured here as given.
KITTY_CONF = """map ctrl+shift+enter no_op
map ctrl+shift+1 no_op
map ctrl+shift+2 no_op
map ctrl+shift+a no_op
map ctrl+shift+p no_op
map ctrl+shift+equal no_op
"""
GNOME_TERMINAL = """
gsettings set org.gnome.Terminal.Legacy.Settings menu-accelerator-enabled false
gsettings set org.gnome.Terminal.Legacy.Keybindings:/org/gnome/terminal/legacy/keybindings/ zoom-in disabled
gsettings set org.gnome.Terminal.Legacy.Keybindings:/org/gnome/terminal/legacy/keybindings/ zoom-out disabled
gsettings set org.gnome.Terminal.Legacy.Keybindings:/org/gnome/terminal/legacy/keybindings/ full-screen disabled
"""
XTERM_META = "XTerm*metaSendsEscape: true"
URXVT = ["URxvt.perl-ext-common: default,-searchable-scrollback"]


def raccogli(file_byte, da, silenzio=0.25, massimo=1.5):
    """The bytes that arrive after position da, once they stop coming."""
    inizio = time.monotonic()
    ultimo_cambio = inizio
    dimensione = da
    while True:
        time.sleep(0.02)
        ora = os.path.getsize(file_byte)
        adesso = time.monotonic()
        if ora != dimensione:
            dimensione = ora
            ultimo_cambio = adesso
        if adesso - ultimo_cambio >= silenzio or adesso - inizio >= massimo:
            break
    with open(file_byte, "rb") as f:
        f.seek(da)
        return f.read(dimensione - da), dimensione


def stampabile(dati):
    return " ".join("%02x" % b for b in dati) if dati else "-"


def cattura(nome):
    sessione = Sessione()
    try:
        return cattura_in(nome, sessione)
    finally:
        sessione.chiudi()


def cattura_in(nome, sessione):
    lavoro = os.path.join(sessione.cartella, "lavoro")
    os.makedirs(lavoro)
    registratore = [PYTHON, os.path.abspath(__file__), "--registra", lavoro]
    comando, classe, versione_terminale = comando_terminale(nome, sessione, registratore)
    esegui(["setxkbmap", "-layout", "us"], sessione.env)
    terminale = sessione.avvia(comando)
    attendi(lambda: os.path.exists(os.path.join(lavoro, "ambiente")) or terminale.poll() is not None,
            30, "%s did not start the recorder" % nome)
    if not os.path.exists(os.path.join(lavoro, "ambiente")):
        raise Fallito("%s ended at once (exit status %s): %s" % (nome, terminale.returncode,
                                                                 sessione.errori()))
    win = attendi(lambda: finestra(sessione, classe), 10, "no window of " + nome)
    esegui(["xdotool", "windowfocus", "--sync", win], sessione.env)
    file_byte = os.path.join(lavoro, "byte")
    attendi(lambda: os.path.exists(file_byte), 5, "recorder gave no byte file")
    posizione = os.path.getsize(file_byte)

    # NumLock on: the keypad's digits, as the players have them.
    premi(sessione, "Num_Lock")
    _, posizione = raccogli(file_byte, posizione)
    premi(sessione, "KP_5")
    prova, posizione = raccogli(file_byte, posizione)
    if prova.endswith(b"E") or prova.endswith(b"u") and b"5741" in prova:
        premi(sessione, "Num_Lock")
        _, posizione = raccogli(file_byte, posizione)

    righe = []
    layout = "us"
    for ident, tasti in leggi_tasti():
        voluto = "it" if ident.startswith("it:") else "us"
        if voluto != layout:
            esegui(["setxkbmap", "-layout", voluto], sessione.env)
            layout = voluto
            time.sleep(0.3)
            _, posizione = raccogli(file_byte, posizione)
        esegui(["xdotool", "windowfocus", "--sync", win], sessione.env)
        premi(sessione, tasti)
        dati, posizione = raccogli(file_byte, posizione)
        # Focus reports (asked for by the program) are the window's, not the key's.
        dati = dati.replace(b"\x1b[I", b"").replace(b"\x1b[O", b"")
        righe.append((ident, dati))
        if not dati:
            # A key the terminal kept may have opened a menu: Escape closes
            # it; whatever Escape sends is not part of the capture.
            premi(sessione, "Escape")
            _, posizione = raccogli(file_byte, posizione)
    ambiente = dict(r.split("=", 1) for r in open(os.path.join(lavoro, "ambiente")).read().split("\n") if r)
    risposte = open(os.path.join(lavoro, "risposte"), "rb").read()
    open(os.path.join(lavoro, "basta"), "w").close()
    return versione_terminale, ambiente, risposte, righe


def risposta_versione(risposte):
    """The terminal's XTVERSION reply (DCS > | text ST), "" when none."""
    m = re.search(rb"\x1bP>\|(.*?)\x1b\\", risposte, re.S)
    return m.group(1).decode("utf-8", "replace") if m else ""


def scrivi(nome, versione_terminale, ambiente, risposte, righe):
    percorso = os.path.join(CARTELLA_TASTI, nome + ".txt")
    with open(percorso, "w", encoding="utf-8") as f:
        f.write("# The bytes %s sends for each key of tasti.txt, with the keyboard modes\n" % versione_terminale)
        f.write("# Pendolux asks for; real X key events (xdotool under Xvfb), NumLock on.\n")
        f.write("# Captured again by: tools/cattura-tasti.py %s\n" % nome)
        f.write("# - : the terminal sent nothing (it kept the key, or has nothing for it)\n")
        f.write("terminal: %s\n" % versione_terminale)
        f.write("TERM: %s\n" % ambiente.get("TERM", ""))
        f.write("TERM_PROGRAM: %s\n" % ambiente.get("TERM_PROGRAM", ""))
        f.write("XTVERSION: %s\n" % risposta_versione(risposte))
        f.write("asked: %s\n" % stampabile(sequenza_del_programma("SEQUENZA_ENTRATA")))
        f.write("replies: %s\n" % stampabile(risposte))
        larghezza = max(len(i) for i, _ in righe)
        for ident, dati in righe:
            f.write("%-*s | %s\n" % (larghezza, ident, stampabile(dati)))
    return percorso


TERMINALI = ["xterm", "urxvt", "gnome-terminal", "kitty", "tmux-xterm", "tmux-xterm-extended",
             "kitty-pendolux", "gnome-terminal-pendolux", "tmux-xterm-pendolux", "urxvt-pendolux"]


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--registra":
        registra(sys.argv[2])
        return 0
    nomi = sys.argv[1:] or TERMINALI
    esito = 0
    for nome in nomi:
        try:
            risultato = cattura(nome)
        except (Fallito, OSError) as e:
            sys.stderr.write("cattura-tasti: %s: %s\n" % (nome, e))
            esito = 1
            continue
        print(scrivi(nome, *risultato))
    return esito


if __name__ == "__main__":
    sys.exit(main())
