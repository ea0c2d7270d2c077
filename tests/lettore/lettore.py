#!/usr/bin/python3
"""What a screen-reader user hears: the real program in GNOME Terminal with
Orca, keys pressed with xdotool, speech read back from Orca's log.

    /usr/bin/python3 tests/lettore/lettore.py build/pendolux [scenario ...]

Every scenario of scenari.py runs in a desktop of its own (its own X display,
buses, speech server and Orca), a few at a time. The run fails when a
scenario hears what it must not, misses what it must hear, or when the
harness itself cannot start (the message says why); it never skips. At the
end it prints, per scenario and step, the characters the program made Orca
say. Set LETTORE_CONSERVA=1 to keep each desktop's files (Orca's log among
them) in /tmp.
"""
import json
import os
import re
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scenari  # noqa: E402
import sessione  # noqa: E402

PARALLELI = int(os.environ.get("LETTORE_PARALLELI", "4"))
# A scenario takes about a minute; one that hangs fails the run instead of
# holding it.
LIMITE_SCENARIO_S = 600
# Orca's echo of the keys pressed: not what the program says.
ECO = re.compile(r"^(return|tab|escape|space|backspace|delete|page up|page down|up|down|left|right|"
                 r"home|end|F\d+|(left|right) (control|shift|alt)|.)$", re.I)


def normale(testo):
    return " ".join(testo.split())


def del_programma(detti):
    return [d for d in detti if not ECO.match(d.strip())]


def controlla(passo, detti, s):
    """The faults of one step, as texts."""
    guasti = []
    propri = del_programma(detti)
    tutto = normale(" ".join(propri))
    posizione = 0
    for atteso in passo.get("sente", []):
        trovato = tutto.find(normale(atteso), posizione)
        if trovato < 0:
            prima = tutto.find(normale(atteso))
            guasti.append("not heard%s: %r" % (" in order" if prima >= 0 else "", atteso))
        else:
            posizione = trovato + len(normale(atteso))
    for vietato in passo.get("non_sente", []):
        if normale(vietato) in tutto:
            guasti.append("heard what must not be: %r" % vietato)
    for unico in passo.get("una_volta", []):
        volte = tutto.count(normale(unico))
        if volte > 1:
            guasti.append("heard %d times: %r" % (volte, unico))
    caratteri = sum(len(d) for d in propri)
    if "massimo" in passo and caratteri > passo["massimo"]:
        guasti.append("%d characters spoken, at most %d wanted" % (caratteri, passo["massimo"]))
    if "fine" in passo:
        limite = time.monotonic() + 10
        while not s.terminato() and time.monotonic() < limite:
            time.sleep(0.1)
        codice = s.codice_uscita()
        if codice != passo["fine"]:
            guasti.append("program exit code %r, %r wanted" % (codice, passo["fine"]))
    for nome in passo.get("con_file", []):
        if not os.path.exists(os.path.join(s.gioco, nome)):
            guasti.append("no %s written" % nome)
    for nome in passo.get("senza_file", []):
        if os.path.exists(os.path.join(s.gioco, nome)):
            guasti.append("%s written" % nome)
    if passo.get("riga") is not None:
        sonda = s.sonda()
        riga = sonda["riga"] if sonda else None
        if riga != passo["riga"]:
            guasti.append("cursor on row %r, row %d wanted" % (riga, passo["riga"]))
    return guasti


def descrivi(passo):
    parti = []
    if passo.get("avvio"):
        parti.append("start")
    if passo.get("scrivi"):
        parti.append(repr(passo["scrivi"]))
    parti += [t for t in passo.get("tasti", []) if not t.startswith("sleep")]
    return " ".join(parti)


def esegui_scenario(nome, programma):
    definizione = scenari.SCENARI[nome]
    ini = None
    if definizione.get("ini", True):
        ini = os.path.join(os.path.dirname(os.path.abspath(__file__)), "pendolux.ini")
    conserva = os.environ.get("LETTORE_CONSERVA") == "1"
    risultato = {"nome": nome, "passi": [], "guasto": None}
    inizio = time.monotonic()
    try:
        with sessione.Sessione(programma, nome, ini=ini, conserva=conserva) as s:
            risultato["tempi"] = s.tempi
            for passo in definizione["passi"]:
                if not passo.get("avvio"):
                    if passo.get("scrivi"):
                        s.scrivi(passo["scrivi"])
                    s.tasti(*passo.get("tasti", []))
                detti = s.ascolta(minimo=3.0 if passo.get("avvio") else 2.0)
                guasti = controlla(passo, detti, s)
                propri = del_programma(detti)
                risultato["passi"].append({
                    "passo": descrivi(passo), "guasti": guasti, "detti": detti,
                    "caratteri": sum(len(d) for d in propri),
                    "parole": len(normale(" ".join(propri))),
                })
            if conserva:
                risultato["cartella"] = s.radice
    except sessione.Guasto as e:
        risultato["guasto"] = str(e)
    risultato["secondi"] = round(time.monotonic() - inizio, 1)
    return risultato


def stampa(risultati):
    falliti = 0
    print("\n%-16s %-28s %7s %7s" % ("scenario", "step", "chars", "squeezed"))
    for r in risultati:
        if r["guasto"]:
            falliti += 1
            print("%-16s HARNESS FAILED: %s" % (r["nome"], r["guasto"]))
            continue
        totale = 0
        for p in r["passi"]:
            totale += p["caratteri"]
            segno = "  FAIL" if p["guasti"] else ""
            print("%-16s %-28s %7d %7d%s" % (r["nome"], p["passo"][:28], p["caratteri"], p["parole"], segno))
        print("%-16s %-28s %7d   (%.1f s)" % (r["nome"], "total", totale, r["secondi"]))
    for r in risultati:
        for p in r["passi"]:
            if p["guasti"]:
                falliti += 1
                print("\nFAIL %s, step %s:" % (r["nome"], p["passo"]))
                for g in p["guasti"]:
                    print("   " + g)
                print("   heard: %s" % json.dumps([d for d in p["detti"]], ensure_ascii=False)[:3000])
    return falliti


def main():
    argomenti = sys.argv[1:]
    if argomenti and argomenti[0] == "--uno":
        # A worker: one scenario, its result as JSON on stdout.
        print(json.dumps(esegui_scenario(argomenti[1], argomenti[2])))
        return 0
    if not argomenti:
        print(__doc__)
        return 2
    programma = os.path.abspath(argomenti[0])
    nomi = argomenti[1:] or list(scenari.SCENARI)
    if not os.access(programma, os.X_OK):
        print("FAILED: no program at %s (build it first)" % programma)
        return 1
    try:
        sessione.controlla_strumenti()
    except sessione.Guasto as e:
        print("FAILED: the screen-reader harness cannot start: %s" % e)
        return 1
    inizio = time.monotonic()
    in_corso, risultati = [], []
    da_fare = list(nomi)
    while da_fare or in_corso:
        while da_fare and len(in_corso) < PARALLELI:
            nome = da_fare.pop(0)
            # A file, not a pipe: a worker's result can be larger than a
            # pipe holds, and it is read only once the worker has ended.
            uscita = tempfile.TemporaryFile(mode="w+")
            p = subprocess.Popen([sessione.PYTHON, os.path.abspath(__file__), "--uno", nome, programma],
                                 stdout=uscita, text=True)
            in_corso.append((nome, p, uscita, time.monotonic()))
        for voce in list(in_corso):
            nome, p, uscita, partito = voce
            guasto = None
            if p.poll() is None:
                if time.monotonic() - partito < LIMITE_SCENARIO_S:
                    continue
                # SIGINT: the worker's clean-up stops its desktop.
                p.send_signal(signal.SIGINT)
                try:
                    p.wait(30)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait()
                guasto = "the scenario did not end within %d s" % LIMITE_SCENARIO_S
            in_corso.remove(voce)
            uscita.seek(0)
            testo = uscita.read()
            uscita.close()
            if not guasto:
                try:
                    risultati.append(json.loads(testo.strip().splitlines()[-1]))
                    continue
                except (ValueError, IndexError):
                    guasto = "the worker ended with code %s" % p.returncode
            risultati.append({"nome": nome, "passi": [], "secondi": 0, "guasto": guasto})
        time.sleep(0.2)
    risultati.sort(key=lambda r: nomi.index(r["nome"]))
    falliti = stampa(risultati)
    print("\nscreen reader: %d scenarios in %.0f s, %s" % (
        len(risultati), time.monotonic() - inizio, "%d failures" % falliti if falliti else "all passed"))
    if os.environ.get("LETTORE_JSON"):
        with open(os.environ["LETTORE_JSON"], "w") as f:
            json.dump(risultati, f, ensure_ascii=False, indent=1)
    return 1 if falliti else 0


if __name__ == "__main__":
    sys.exit(main())
