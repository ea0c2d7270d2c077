"""One private desktop with a screen reader: Xvfb, D-Bus, the accessibility
bus, speech-dispatcher writing nowhere, Orca logging what it says, and GNOME
Terminal at 80x44 running the program in an empty folder.

Everything is private to the session (display, HOME, runtime dir, buses,
speech socket, Orca prefs), so several sessions run side by side and none
touches a screen reader or desktop of somebody else. The process is a child
subreaper: whatever the buses start is reparented here and stopped at the end.
"""
import ctypes
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

PYTHON = "/usr/bin/python3"   # Orca and pyatspi are system packages
PR_SET_PDEATHSIG = 1
PR_SET_CHILD_SUBREAPER = 36
libc = ctypes.CDLL("libc.so.6", use_errno=True)

PROGRAMMI = ["Xvfb", "xdotool", "dbus-daemon", "dbus-send", "gsettings", "gnome-terminal",
             "speech-dispatcher", "orca"]
LAUNCHER_SPI = ["/usr/libexec/at-spi-bus-launcher", "/usr/lib/at-spi2-core/at-spi-bus-launcher"]
MODULO_GENERICO = "/usr/lib/speech-dispatcher-modules/sd_generic"


class Guasto(Exception):
    """The harness itself could not do its part (not a fault of the program)."""


def controlla_strumenti():
    mancano = [p for p in PROGRAMMI if shutil.which(p) is None]
    if not any(os.path.exists(p) for p in LAUNCHER_SPI):
        mancano.append("at-spi-bus-launcher (at-spi2-core)")
    if not os.path.exists(MODULO_GENERICO):
        mancano.append("sd_generic (speech-dispatcher)")
    try:
        subprocess.run([PYTHON, "-c", "import pyatspi, speechd"], check=True,
                       capture_output=True)
    except (OSError, subprocess.CalledProcessError):
        mancano.append("python3-pyatspi / python3-speechd for /usr/bin/python3")
    if mancano:
        raise Guasto("missing: %s (run tools/setup.sh)" % ", ".join(mancano))


def _figlio_legato():
    # Dies with the harness even if the harness is SIGKILLed.
    libc.prctl(PR_SET_PDEATHSIG, signal.SIGTERM, 0, 0, 0)
    os.setpgrp()


def _discendenti():
    """Every process whose parent chain leads to us (orphans included: we reap them)."""
    genitori = {}
    for voce in os.listdir("/proc"):
        if not voce.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % voce) as f:
                stat = f.read()
        except OSError:
            continue
        campi = stat[stat.rfind(")") + 2:].split()
        genitori[int(voce)] = int(campi[1])
    io = os.getpid()
    trovati = []
    for pid in genitori:
        p = pid
        for _ in range(64):
            p = genitori.get(p, 0)
            if p == io:
                trovati.append(pid)
                break
            if p <= 1:
                break
    return trovati


def _nome(pid):
    try:
        with open("/proc/%d/comm" % pid) as f:
            return f.read().strip()
    except OSError:
        return ""


# Orca's launcher, changed three ways: its own process name, no search for
# other Orcas (it would kill or refuse them by name), and a line-buffered log.
NOME_ORCA = "orca-lettore"
SOSTITUZIONI_ORCA = [
    ("setProcessName('orca')", "setProcessName('%s')" % NOME_ORCA),
    ("def otherOrcas():\n", "def otherOrcas():\n    return []\n"),
    ("debug.debugFile = open(args.debug_file, 'w')",
     "debug.debugFile = open(args.debug_file, 'w', buffering=1)"),
]


def lanciatore_orca(cartella):
    with open(shutil.which("orca")) as f:
        testo = f.read()
    for vecchio, nuovo in SOSTITUZIONI_ORCA:
        if vecchio not in testo:
            raise Guasto("Orca's launcher has changed: %r not found" % vecchio)
        testo = testo.replace(vecchio, nuovo, 1)
    percorso = os.path.join(cartella, NOME_ORCA)
    with open(percorso, "w") as f:
        f.write(testo)
    return percorso


CONF_SPEECHD = """\
AddModule "logger" "sd_generic" "logger.conf"
DefaultModule logger
AudioOutputMethod "alsa"
LanguageDefaultModule "it" "logger"
LanguageDefaultModule "en" "logger"
"""
# Says nothing: Orca's own log is the record of what is spoken.
CONF_LOGGER = """\
GenericExecuteSynth "true"
GenericLanguage "en" "en" "utf-8"
GenericLanguage "it" "it" "utf-8"
AddVoice "en" "MALE1" "en"
AddVoice "it" "MALE1" "it"
GenericPunctNone ""
GenericPunctSome ""
GenericPunctMost ""
GenericPunctAll ""
"""

RIGA_LOG = re.compile(r"^\d\d:\d\d:\d\d\.\d+ - ", re.M)


def enunciati(log):
    """The texts Orca sent to speech, in order, from a piece of its debug log."""
    voci = RIGA_LOG.split(log)
    detti = []
    for voce in voci:
        if not voce.startswith("SPEECH OUTPUT: '"):
            continue
        corpo = voce[len("SPEECH OUTPUT: '"):].rstrip("\n")
        # The text ends with its closing quote, then the voice: {...} or [{...}].
        m = re.search(r"'\s*(\{[^{}]*\}|\[\{.*\}\])\s*$", corpo, re.S)
        testo = corpo[:m.start()] if m else corpo.rstrip("'")
        detti.append(testo)
    return detti


class Sessione:
    def __init__(self, programma, nome="sessione", ini=None, conserva=False):
        self.programma = os.path.abspath(programma)
        self.nome = nome
        self.ini = ini
        self.conserva = conserva
        self.figli = []
        self.xvfb = None
        self.radice = tempfile.mkdtemp(prefix="lettore-%s-" % nome)
        self.casa = os.path.join(self.radice, "casa")
        self.runtime = os.path.join(self.radice, "run")
        self.gioco = os.path.join(self.radice, "gioco")
        self.log_orca = os.path.join(self.radice, "orca.log")
        self.posizione_log = 0
        self.tempi = {}

    # ---- start-up -------------------------------------------------------

    def avvia(self):
        libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)
        inizio = time.monotonic()
        self._cartelle()
        self._xvfb()
        self._bus()
        self._orca()
        self.tempi["desktop"] = time.monotonic() - inizio
        inizio = time.monotonic()
        self._terminale()
        self.tempi["terminale"] = time.monotonic() - inizio

    def _cartelle(self):
        for c in [self.casa + "/.config", self.casa + "/.local/share", self.casa + "/.cache",
                  self.runtime + "/speech-dispatcher", self.radice + "/orca", self.radice + "/speechd/modules",
                  self.gioco]:
            os.makedirs(c, exist_ok=True)
        os.chmod(self.runtime, 0o700)
        with open(self.casa + "/.asoundrc", "w") as f:
            f.write("pcm.!default { type null }\n")
        with open(self.radice + "/speechd/speechd.conf", "w") as f:
            f.write(CONF_SPEECHD)
        with open(self.radice + "/speechd/modules/logger.conf", "w") as f:
            f.write(CONF_LOGGER)
        if self.ini:
            shutil.copy(self.ini, os.path.join(self.gioco, "pendolux.ini"))
        self.env = {
            "PATH": "/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin",
            "HOME": self.casa,
            "XDG_CONFIG_HOME": self.casa + "/.config",
            "XDG_DATA_HOME": self.casa + "/.local/share",
            "XDG_CACHE_HOME": self.casa + "/.cache",
            "XDG_RUNTIME_DIR": self.runtime,
            "LANG": "C.UTF-8",
            "NO_AT_BRIDGE": "0",
        }

    def _avvia(self, argomenti, **kw):
        kw.setdefault("stdout", subprocess.DEVNULL)
        kw.setdefault("stderr", open(os.path.join(self.radice, "%s.err" % os.path.basename(argomenti[0])), "w"))
        p = subprocess.Popen(argomenti, env=self.env, stdin=subprocess.DEVNULL,
                             preexec_fn=_figlio_legato, **kw)
        self.figli.append(p)
        return p

    def _attendi(self, condizione, secondi, cosa):
        limite = time.monotonic() + secondi
        while time.monotonic() < limite:
            if condizione():
                return
            time.sleep(0.05)
        raise Guasto("%s: %s within %d s (files in %s)" % (self.nome, cosa, secondi, self.radice))

    def _riesce(self, argomenti):
        return subprocess.run(argomenti, env=self.env, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL).returncode == 0

    def _xvfb(self):
        lettura, scrittura = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(scrittura), "-nolisten", "tcp", "-noreset",
             "-screen", "0", "1280x1024x24"],
            env=self.env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=open(os.path.join(self.radice, "Xvfb.err"), "w"),
            pass_fds=(scrittura,), preexec_fn=_figlio_legato)
        os.close(scrittura)
        numero = b""
        limite = time.monotonic() + 20
        while not numero.endswith(b"\n") and time.monotonic() < limite:
            pezzo = os.read(lettura, 16)
            if not pezzo:
                break
            numero += pezzo
        os.close(lettura)
        if not numero.strip().isdigit():
            raise Guasto("Xvfb did not start (see %s/Xvfb.err)" % self.radice)
        self.env["DISPLAY"] = ":" + numero.strip().decode()
        self._attendi(lambda: self._riesce(["xdotool", "getdisplaygeometry"]), 10, "X display not ready")
        # No window manager: focus follows the pointer, so park it in a corner.
        subprocess.run(["xdotool", "mousemove", "1279", "1023"], env=self.env, check=True)

    def _bus(self):
        indirizzo = "unix:path=%s/bus" % self.runtime
        self.env["DBUS_SESSION_BUS_ADDRESS"] = indirizzo
        self._avvia(["dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=" + indirizzo])
        self._attendi(lambda: os.path.exists(self.runtime + "/bus"), 10, "session bus not ready")
        if not self._riesce(["gsettings", "set", "org.gnome.desktop.interface", "toolkit-accessibility", "true"]):
            raise Guasto("gsettings could not switch accessibility on")
        launcher = next(p for p in LAUNCHER_SPI if os.path.exists(p))
        self._avvia([launcher, "--launch-immediately"])
        self._attendi(lambda: self._riesce(
            ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
             "org.a11y.Bus.GetAddress"]), 10, "accessibility bus not ready")
        presa = self.runtime + "/speech-dispatcher/speechd.sock"
        self._avvia(["speech-dispatcher", "-s", "-t", "0", "-C", self.radice + "/speechd",
                     "-c", "unix_socket", "-S", presa])
        self._attendi(lambda: os.path.exists(presa), 10, "speech-dispatcher not ready")

    def _orca(self):
        lanciatore = lanciatore_orca(self.radice)
        self._avvia([PYTHON, lanciatore, "--user-prefs=" + self.radice + "/orca",
                     "--debug-file=" + self.log_orca])
        self._attendi(lambda: "ORCA: Starting registry" in self.leggi_log(0), 30,
                      "Orca did not start")

    def _terminale(self):
        avvio = os.path.join(self.radice, "avvia.sh")
        with open(avvio, "w") as f:
            f.write('#!/bin/sh\ncd "$1" || exit 99\n"$2"\necho $? > "$3"\n')
        os.chmod(avvio, 0o755)
        self.esito = os.path.join(self.radice, "esito")
        self.terminale = self._avvia(["gnome-terminal", "--wait", "--geometry=80x44", "--",
                                      avvio, self.gioco, self.programma, self.esito])
        self._attendi(lambda: self.finestra() is not None, 30, "no terminal window")
        self._attendi(self.pronto, 15, "the program did not start")
        self._attendi(lambda: self.sonda() is not None and self.sonda()["testo"].strip(), 15,
                      "the terminal shows nothing")
        time.sleep(0.3)
        self.segna()
        subprocess.run(["xdotool", "windowfocus", "--sync", self.finestra()], env=self.env, check=True)

    def pronto(self):
        """The program has started: it writes its help page first."""
        return os.path.exists(os.path.join(self.gioco, "leggimi.html"))

    def finestra(self):
        r = subprocess.run(["xdotool", "search", "--onlyvisible", "--class", "gnome-terminal"],
                           env=self.env, capture_output=True, text=True)
        finestre = r.stdout.split()
        return finestre[0] if finestre else None

    # ---- observing ------------------------------------------------------

    def leggi_log(self, da):
        try:
            with open(self.log_orca, encoding="utf-8", errors="replace") as f:
                f.seek(da)
                return f.read()
        except OSError:
            return ""

    def segna(self):
        """From here on, what is heard belongs to the next step."""
        self.posizione_log = os.path.getsize(self.log_orca)

    def sonda(self):
        """The terminal's text and caret as the screen reader sees them, or None."""
        r = subprocess.run([PYTHON, os.path.join(os.path.dirname(__file__), "sonda.py")],
                           env=self.env, capture_output=True, text=True, timeout=20)
        if r.returncode != 0 or not r.stdout.strip():
            return None
        return json.loads(r.stdout)

    def tasti(self, *nomi, pausa=0.15):
        for nome in nomi:
            if nome.startswith("sleep "):
                time.sleep(float(nome.split()[1]))
                continue
            subprocess.run(["xdotool", "keydown", nome, "sleep", "0.12", "keyup", nome],
                           env=self.env, check=True)
            time.sleep(pausa)

    def scrivi(self, testo):
        for c in testo:
            self.tasti(c)

    def ascolta(self, minimo=2.0, quiete=1.0, massimo=20.0):
        """Waits for the end of a step: minimo after the keys, then quiete with
        nothing new spoken. Returns what was spoken since the last mark."""
        inizio = time.monotonic()
        time.sleep(minimo)
        ultimo = len(enunciati(self.leggi_log(self.posizione_log)))
        quieto_da = time.monotonic()
        while time.monotonic() - quieto_da < quiete and time.monotonic() - inizio < massimo:
            time.sleep(0.1)
            n = len(enunciati(self.leggi_log(self.posizione_log)))
            if n != ultimo:
                ultimo, quieto_da = n, time.monotonic()
        detti = enunciati(self.leggi_log(self.posizione_log))
        self.segna()
        return detti

    def terminato(self):
        return self.terminale.poll() is not None

    def codice_uscita(self):
        try:
            with open(self.esito) as f:
                return int(f.read().strip())
        except (OSError, ValueError):
            return None

    # ---- the end --------------------------------------------------------

    def chiudi(self):
        """Stops everything this session started: its children, the orphans
        the buses left us, and Xvfb last with SIGTERM (a killed Xvfb leaves
        its lock file)."""
        altri = [pid for pid in _discendenti() if not self.xvfb or pid != self.xvfb.pid]
        for segnale in (signal.SIGTERM, signal.SIGKILL):
            for pid in altri:
                try:
                    os.kill(pid, segnale)
                except ProcessLookupError:
                    pass
            limite = time.monotonic() + 3
            while time.monotonic() < limite:
                self._raccogli()
                altri = [pid for pid in _discendenti() if not self.xvfb or pid != self.xvfb.pid]
                if not altri:
                    break
                time.sleep(0.1)
        if self.xvfb:
            self.xvfb.terminate()
            try:
                self.xvfb.wait(10)
            except subprocess.TimeoutExpired:
                self.xvfb.kill()
                self.xvfb.wait()
        self._raccogli()
        if not self.conserva:
            shutil.rmtree(self.radice, ignore_errors=True)

    def _raccogli(self):
        for p in self.figli:
            p.poll()
        try:
            while True:
                pid, _ = os.waitpid(-1, os.WNOHANG)
                if pid == 0:
                    break
        except ChildProcessError:
            pass

    def __enter__(self):
        try:
            self.avvia()
        except BaseException:
            self.chiudi_conservando()
            raise
        return self

    def chiudi_conservando(self):
        self.conserva = True
        self.chiudi()

    def __exit__(self, tipo, valore, traccia):
        if tipo is not None:
            self.conserva = True
        self.chiudi()
        return False
