"""An X session of its own for driving real terminals with real key events:
Xvfb on a display it chooses itself (-displayfd), a fresh HOME and runtime
folder, a private D-Bus session bus, and xdotool's XTEST key presses to the
focused window. Used by cattura-tasti.py and prova-tasti-terminali.py.
"""
import os
import select
import shutil
import signal
import subprocess
import tempfile
import time


class Fallito(Exception):
    pass


def esegui(argomenti, env, **altro):
    return subprocess.run(argomenti, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          text=True, **altro)


class Sessione:
    """Xvfb, a private HOME and session bus, and the processes started in them."""

    def __init__(self):
        self.cartella = tempfile.mkdtemp(prefix="cattura-tasti-")
        self.processi = []
        casa = os.path.join(self.cartella, "casa")
        runtime = os.path.join(self.cartella, "run")
        for d in (casa + "/.config", casa + "/.local/share", casa + "/.cache", runtime):
            os.makedirs(d, exist_ok=True)
        os.chmod(runtime, 0o700)
        # From scratch: nothing of the caller's session may leak in.
        self.env = {
            "PATH": "/usr/local/bin:/usr/bin:/bin",
            "HOME": casa,
            "XDG_CONFIG_HOME": casa + "/.config",
            "XDG_DATA_HOME": casa + "/.local/share",
            "XDG_CACHE_HOME": casa + "/.cache",
            "XDG_RUNTIME_DIR": runtime,
            "LANG": "C.UTF-8",
            "SHELL": "/bin/sh",
        }
        self.xvfb = None
        for _ in range(3):
            if self.avvia_xvfb():
                break
        else:
            self.chiudi()
            raise Fallito("Xvfb did not start: " + self.errori_xvfb)
        bus = "unix:path=" + runtime + "/bus"
        self.env["DBUS_SESSION_BUS_ADDRESS"] = bus
        self.avvia(["dbus-daemon", "--session", "--nofork", "--address=" + bus])
        for _ in range(100):
            if os.path.exists(runtime + "/bus"):
                break
            time.sleep(0.05)
        # The pointer in a corner: with no window manager focus follows it.
        esegui(["xdotool", "mousemove", "0", "0"], self.env)

    def avvia_xvfb(self):
        """Xvfb on the first free display; True once clients can reach it."""
        lettura, scrittura = os.pipe()
        registro = os.path.join(self.cartella, "xvfb.txt")
        with open(registro, "wb") as errori:
            self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(scrittura), "-screen", "0",
                                          "1280x1024x24", "-nolisten", "tcp", "-noreset"],
                                         pass_fds=(scrittura,), stdout=errori, stderr=errori,
                                         start_new_session=True)
        os.close(scrittura)
        numero = b""
        pronti, _, _ = select.select([lettura], [], [], 20)
        if pronti:
            numero = os.read(lettura, 32).strip()
        os.close(lettura)
        if numero:
            self.env["DISPLAY"] = ":" + numero.decode()
            for _ in range(100):
                if self.xvfb.poll() is not None:
                    break
                if esegui(["xdotool", "getdisplaygeometry"], self.env).returncode == 0:
                    return True
                time.sleep(0.05)
        self.errori_xvfb = " / ".join(open(registro, errors="replace").read().strip().splitlines()[-3:])
        self.ferma_xvfb()
        return False

    def ferma_xvfb(self):
        if self.xvfb and self.xvfb.poll() is None:
            self.xvfb.terminate()
            try:
                self.xvfb.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.xvfb.kill()
                self.xvfb.wait()

    def avvia(self, argomenti, **altro):
        """Starts a process in the session; its messages go to a file that
        errori() reads back."""
        self.registro = os.path.join(self.cartella, "errori-%d.txt" % len(self.processi))
        with open(self.registro, "wb") as errori:
            p = subprocess.Popen(argomenti, env=self.env, stdout=errori, stderr=errori,
                                 start_new_session=True, **altro)
        self.processi.append(p)
        return p

    def errori(self):
        """The last lines the process started last wrote."""
        try:
            righe = open(self.registro, errors="replace").read().strip().splitlines()
        except (OSError, AttributeError):
            return ""
        return " / ".join(righe[-3:])

    def chiudi(self):
        for p in reversed(self.processi):
            try:
                os.killpg(p.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        # D-Bus started services (gnome-terminal-server) that are not our
        # children: they die with the bus and the X server.
        for p in self.processi:
            try:
                p.wait(timeout=5)
            except subprocess.TimeoutExpired:
                os.killpg(p.pid, signal.SIGKILL)
        self.ferma_xvfb()
        shutil.rmtree(self.cartella, ignore_errors=True)


def attendi(condizione, secondi, motivo):
    fine = time.monotonic() + secondi
    while time.monotonic() < fine:
        valore = condizione()
        if valore:
            return valore
        time.sleep(0.05)
    raise Fallito(motivo)


def finestra(sessione, classe):
    r = esegui(["xdotool", "search", "--onlyvisible", "--class", classe], sessione.env)
    righe = r.stdout.split()
    return righe[-1] if righe else None


def premi(sessione, tasti):
    esegui(["xdotool", "key", "--delay", "30", tasti], sessione.env)




def comando_del_terminale(nome, comando):
    """The command line that opens the terminal running comando (a list), and
    the X window class to find its window by."""
    if nome == "xterm":
        return ["xterm", "-geometry", "80x44", "-e"] + comando, "xterm"
    if nome == "urxvt":
        return ["urxvt", "-geometry", "80x44", "-e"] + comando, "urxvt"
    if nome == "gnome-terminal":
        return ["gnome-terminal", "--wait", "--geometry=80x44", "--"] + comando, "gnome-terminal"
    if nome == "kitty":
        # Default settings, as a user has them before editing kitty.conf.
        return ["kitty", "--config", "NONE", "-o", "linux_display_server=x11"] + comando, "kitty"
    raise Fallito("unknown terminal " + nome)
