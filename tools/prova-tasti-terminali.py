#!/usr/bin/python3
"""The real program in real terminals, driven by real key events.

xterm, urxvt and GNOME Terminal each run build/pendolux under an Xvfb of
their own; xdotool presses keys through XTEST, NumLock on, and the check
looks at what the program did: the text of the box it opened (read from what
it wrote to the terminal, recorded by script(1) between the terminal and the
program), the parameter it wrote to pendolux.ini, the clock line.

    tools/prova-tasti-terminali.py PROGRAM [TERMINAL ...]

Exit status 1, with the reason, when a check fails or a terminal cannot
start: a terminal that is not there is a failure, not a skip.
"""
import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from sessione_x import (Fallito, Sessione, attendi, comando_del_terminale, esegui,  # noqa: E402
                        finestra, premi)

ATTESA = 0.5   # how long a key that shows nothing is given before the next


class Programma:
    """Pendolux in a terminal, with what it writes recorded."""

    def __init__(self, sessione, nome, programma):
        self.sessione = sessione
        self.nome = nome
        self.cartella = os.path.join(sessione.cartella, "partite")
        os.makedirs(self.cartella)
        self.registro = os.path.join(self.cartella, "schermo.log")
        avvio = os.path.join(self.cartella, "avvia.sh")
        with open(avvio, "w") as f:
            f.write("cd '%s' || exit 1\nexec script -qfec \"exec '%s'\" '%s'\n"
                    % (self.cartella, programma, self.registro))
        comando, classe = comando_del_terminale(nome, ["/bin/sh", avvio])
        esegui(["setxkbmap", "-layout", "us"], sessione.env)
        self.processo = sessione.avvia(comando)
        attendi(lambda: "Comando" in self.testo() or "Attenzione" in self.testo()
                or self.processo.poll() is not None,
                30, "%s: the program drew nothing (%s)" % (nome, sessione.errori()))
        if self.processo.poll() is not None and "Attenzione" not in self.testo():
            raise Fallito("%s ended at once (exit status %s): %s"
                          % (nome, self.processo.returncode, sessione.errori()))
        self.finestra = attendi(lambda: finestra(sessione, classe), 10, "no window of " + nome)
        esegui(["xdotool", "windowfocus", "--sync", self.finestra], sessione.env)
        # The first start says that it found no pendolux.ini (once the
        # screen is drawn) and, on a machine without sound, that tones go to
        # the bell: OK to each. A box is open while its title was written
        # after the screen's last "Comando" (closing it writes that row back).
        attendi(lambda: "Attenzione" in self.testo(), 10, "%s: no box at the first start" % nome)
        for _ in range(4):
            testo = self.testo()
            if "Comando" in testo and testo.rfind("Attenzione") < testo.rfind("Comando"):
                break
            premi(sessione, "Return")
            time.sleep(0.5)
        attendi(lambda: "Comando" in self.testo(), 10, "%s: the program drew no screen" % nome)
        premi(sessione, "Num_Lock")
        time.sleep(0.3)
        self.segno = len(self.byte())

    def byte(self):
        try:
            with open(self.registro, "rb") as f:
                return f.read()
        except OSError:
            return b""

    def testo(self, da=0):
        return self.byte()[da:].decode("utf-8", "replace")

    def premi(self, *tasti):
        """Presses the keys; returns what the program wrote meanwhile."""
        self.segno = len(self.byte())
        for t in tasti:
            esegui(["xdotool", "windowfocus", "--sync", self.finestra], self.sessione.env)
            premi(self.sessione, t)
        time.sleep(ATTESA)
        return self.testo(self.segno)

    def aspetta(self, atteso, da, secondi=5.0):
        """What the program wrote since da, once it holds atteso (or time is up)."""
        fine = time.monotonic() + secondi
        while True:
            testo = compatto(self.testo(da))
            if atteso in testo or time.monotonic() >= fine:
                return testo
            time.sleep(0.05)

    def ini(self):
        try:
            return open(os.path.join(self.cartella, "pendolux.ini"), errors="replace").read()
        except OSError:
            return ""


def compatto(testo):
    """The program's text without the cursor moves between its pieces."""
    return re.sub(r"\x1b\[[0-9;?]*[A-Za-z]", "", testo)


class Verifica:
    def __init__(self, nome):
        self.nome = nome
        self.errori = []

    def vero(self, condizione, cosa, visto=""):
        if not condizione:
            self.errori.append("%s: %s%s" % (self.nome, cosa, ("; the program wrote: %r" % visto[-300:]) if visto else ""))


# Box texts the checks look for.
ABBANDONA = "Il nero abbandona"
PATTA = "Patta d'accordo"
INCREMENTO_2 = "Impostare 'incremento secondo periodo'"
ALLARME_3 = "Impostare 'terzo allarme'"


def nessun_box(p, v, tasto, controllo, atteso, cosa):
    """tasto must do nothing: after it the key pressed as a control opens its
    box, and that is the only box, so keys were reaching the program and
    the first one opened none (not even late)."""
    inizio = len(p.byte())
    p.premi(tasto)
    time.sleep(0.5)
    prima = compatto(p.testo(inizio))
    v.vero("Attenzione" not in prima, "%s opened a box" % cosa, prima)
    # A terminal's own menu may have opened on the key: Escape closes it,
    # and with no box open it does nothing in the program.
    p.premi("Escape")
    p.premi(controllo)
    dopo = p.aspetta(atteso, inizio)
    time.sleep(0.3)
    dopo = compatto(p.testo(inizio))
    v.vero(atteso in dopo, "%s did not show \"%s\"" % (controllo, atteso), dopo)
    v.vero(dopo.count("Attenzione") <= 1, "%s opened a box" % cosa, dopo)
    p.premi("n")


def box(p, v, tasti, atteso, risposta="n"):
    inizio = len(p.byte())
    p.premi(*tasti)
    dopo = p.aspetta(atteso, inizio)
    v.vero(atteso in dopo, "%s did not show \"%s\"" % (" ".join(tasti), atteso), dopo)
    p.premi(risposta)


def parametro(p, v, nome, valore):
    voluto = re.compile(r"\$\t%s\t%s\n" % (nome, valore))
    fine = time.monotonic() + 5
    while voluto.search(p.ini()) is None and time.monotonic() < fine:
        time.sleep(0.05)
    v.vero(voluto.search(p.ini()) is not None, "pendolux.ini has not %s = %s" % (nome, valore),
           p.ini())


def orologio_in_moto(p, v, tasto):
    # White's 120 minutes count down on the clock line (T shows the running
    # time at once where the automatic display is off).
    inizio = len(p.byte())
    p.premi(tasto)
    fine = time.monotonic() + 6
    while re.search(r"01:59:5\d", compatto(p.testo(inizio))) is None and time.monotonic() < fine:
        time.sleep(0.3)
        p.premi("t")
    dopo = compatto(p.testo(inizio))
    v.vero(re.search(r"01:59:5\d", dopo) is not None, "%s did not start the clock" % tasto, dopo)


def prova(nome, programma):
    v = Verifica(nome)
    sessione = Sessione()
    try:
        p = Programma(sessione, nome, programma)
        # The Menu key: xterm and urxvt send what the Linux console sends for
        # Shift+F4 (black resigns); GNOME Terminal keeps it.
        nessun_box(p, v, "Menu", "F4", ABBANDONA, "Menu")
        if nome == "urxvt":
            # rxvt's Shift+F6 is its Menu key; its Shift+F2 is its F12.
            nessun_box(p, v, "shift+F6", "shift+F4", ABBANDONA, "Shift+F6")
            box(p, v, ["shift+F2"], PATTA)
            # Its ISO 14755 input turns Ctrl+Shift+2 into U+0002.
            p.premi("4", "1")
            nessun_box(p, v, "ctrl+shift+2", "ctrl+F6", INCREMENTO_2 + " 41", "Ctrl+Shift+2")
            p.premi("BackSpace", "BackSpace")
            box(p, v, ["7", "ctrl+F6"], INCREMENTO_2, "s")
            box(p, v, ["9", "alt+3"], ALLARME_3 + " 9")
            orologio_in_moto(p, v, "F2")
        elif nome == "gnome-terminal":
            # Ctrl+2 and Ctrl+Shift+2 both send NUL here.
            p.premi("4", "1")
            nessun_box(p, v, "ctrl+shift+2", "shift+F6", INCREMENTO_2 + " 41", "Ctrl+Shift+2")
            nessun_box(p, v, "ctrl+2", "F4", ABBANDONA, "Ctrl+2")
            p.premi("BackSpace", "BackSpace")
            box(p, v, ["7", "shift+F6"], INCREMENTO_2, "s")
            box(p, v, ["9", "alt+3"], ALLARME_3 + " 9")
            orologio_in_moto(p, v, "F2")
        else:
            box(p, v, ["7", "ctrl+shift+2"], INCREMENTO_2, "s")
            esegui(["setxkbmap", "-layout", "it"], sessione.env)
            time.sleep(0.3)
            # Ctrl+Shift+2 of the Italian layout is Ctrl+Shift+" to xterm.
            box(p, v, ["8", "ctrl+shift+2"], INCREMENTO_2 + " 8")
            p.premi("BackSpace")
            esegui(["setxkbmap", "-layout", "us"], sessione.env)
            time.sleep(0.3)
            box(p, v, ["9", "alt+3"], ALLARME_3 + " 9")
            orologio_in_moto(p, v, "ctrl+Return")
        parametro(p, v, "incremento_secondo_periodo", 7)
    finally:
        sessione.chiudi()
    return v.errori


def main():
    if len(sys.argv) < 2:
        sys.stderr.write("usage: prova-tasti-terminali.py PROGRAM [TERMINAL ...]\n")
        return 2
    programma = os.path.abspath(sys.argv[1])
    errori = []
    for nome in sys.argv[2:] or ["xterm", "urxvt", "gnome-terminal"]:
        try:
            trovati = prova(nome, programma)
        except (Fallito, OSError) as e:
            trovati = ["%s: %s" % (nome, e)]
        print("%s: %s" % (nome, "ok" if not trovati else "FAILED"))
        errori += trovati
    for e in errori:
        sys.stderr.write("prova-tasti-terminali: %s\n" % e)
    return 1 if errori else 0


if __name__ == "__main__":
    sys.exit(main())
