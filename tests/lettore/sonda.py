"""Prints, as JSON, the text and caret of the terminal widget as the screen
reader sees them through AT-SPI. Run in a fresh process each time, so no
cached tree is read."""
import json
import sys

import pyatspi


def terminale(nodo, profondita=0):
    if nodo is None or profondita > 12:
        return None
    try:
        if nodo.getRole() == pyatspi.ROLE_TERMINAL:
            return nodo
        for i in range(nodo.childCount):
            trovato = terminale(nodo.getChildAtIndex(i), profondita + 1)
            if trovato is not None:
                return trovato
    except Exception:
        return None
    return None


def main():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is None or "gnome-terminal" not in (app.name or ""):
            continue
        t = terminale(app)
        if t is None:
            continue
        testo = t.queryText()
        contenuto = testo.getText(0, -1)
        cursore = testo.caretOffset
        prima = contenuto[:cursore]
        riga = prima.count("\n")
        colonna = len(prima) - (prima.rfind("\n") + 1)
        print(json.dumps({"testo": contenuto, "riga": riga, "colonna": colonna}))
        return 0
    return 1


if __name__ == "__main__":
    sys.exit(main())
