"""What a screen-reader user must hear, scenario by scenario.

Each scenario is a list of steps. A step presses keys (X keysyms, or a text
typed key by key) and then checks what Orca said:
  sente      texts that must be heard, in this order (blanks between words
             do not count);
  non_sente  texts that must not be heard at all;
  massimo    at most this many characters spoken by the program (key echo
             apart), counted as Orca sent them, blanks included;
  riga       the row the cursor must rest on when the step is over;
  fine       the program must have ended with this exit code.
"""

# Things that belong to the screen, never to an announcement.
SCACCHIERA = ["A  B  C  D  E  F  G  H", "r  n  b  q  k", "R  N  B  Q  K", "P  P  P"]
CORNICE = ["\u2502", "\u250c", "\u2510", "\u2514", "\u2518", "\u2500"]
INTESTAZIONE = ["Orologio per gli scacchi", "=========="]
PANNELLO = ["Diritti d'arrocco", "Cadenza di gioco"]

OK = "[ OK: Invio ]"
SI_NO = "[ S\u00ec: S ]  [ No: N ]"
SI_NO_ANNULLA = "[ S\u00ec: S ]  [ No: N ]  [ Annulla: Esc ]"

RIGA_COMANDO, RIGA_BIANCO, RIGA_MOSSA = 40, 37, 21


def mossa(testo, *sente, non_sente=(), riga=RIGA_COMANDO):
    """A move typed and confirmed: the changed lines, never the board."""
    return dict(scrivi=testo, tasti=["Return"], sente=list(sente),
                non_sente=SCACCHIERA + INTESTAZIONE + ["Comando =>"] + list(non_sente),
                massimo=400, riga=riga)


def box(tasti, *righe, bottoni=OK, scrivi="", riga=None):
    """A message box opened: its title, text and buttons, nothing beside."""
    passo = dict(scrivi=scrivi, tasti=tasti, sente=["Attenzione!"] + list(righe) + [bottoni],
                 non_sente=CORNICE + PANNELLO + SCACCHIERA + INTESTAZIONE)
    if riga is not None:
        passo["riga"] = riga
    return passo


def chiudi(tasto, riga=RIGA_COMANDO, sente=()):
    """A box closed: the board and the panel are not read again."""
    return dict(tasti=[tasto], sente=list(sente), non_sente=SCACCHIERA + PANNELLO + INTESTAZIONE,
                riga=riga)


SCENARI = {
    # The first start in an empty folder, then the exit without saving.
    "primo_avvio": dict(ini=False, passi=[
        dict(avvio=True, sente=["Pendolux1.0", "Attenzione!", "Non ho trovato pendolux.ini.",
                                "Verranno ripristinati i valori default.", OK],
             non_sente=CORNICE),
        dict(tasti=["Return"], non_sente=INTESTAZIONE + SCACCHIERA + PANNELLO, riga=RIGA_COMANDO,
             una_volta=["Comando =>"]),
        box(["ctrl+q"], "Salvare la partita prima di uscire?", bottoni=SI_NO_ANNULLA),
        dict(tasti=["Tab"], sente=["No"], non_sente=["S\u00ec", "Annulla", "Salvare"]),
        dict(tasti=["Tab"], sente=["Annulla"], non_sente=["S\u00ec", "Salvare"]),
        dict(tasti=["n"], fine=0, senza_file=["partita.pgn"]),
    ]),
    # Moves: check, a refused move, a take-back, and the game-ending move.
    "mosse": dict(passi=[
        dict(avvio=True, sente=["Pendolux1.0", "Comando =>"], non_sente=INTESTAZIONE + SCACCHIERA,
             una_volta=["Comando =>"]),
        mossa("e4", "La posizione corrente non si e' mai verificata prima", "ultima e4",
              "Mossa 1, tratto al nero, orologio fermo"),
        mossa("f6", "ultima f6", "Mossa 2, tratto al bianco, orologio fermo"),
        mossa("Qh5", "ultima Qh5+", "tratto al nero"),
        box(["Return"], "'e5' - non e' una mossa legale", scrivi="e5"),
        chiudi("Return"),
        dict(tasti=["ctrl+Delete"], sente=["ultima f6", "tratto al bianco"],
             non_sente=SCACCHIERA + INTESTAZIONE, massimo=400, riga=RIGA_COMANDO),
        mossa("d3", "ultima d3"),
        mossa("g5", "ultima g5", "tratto al bianco"),
        box(["Return"], "scaccomatto, partita aggiudicata ( 1-0 ).", scrivi="Qh5"),
        # The panel, redrawn once the announcement is closed: the result.
        dict(tasti=["Return"], sente=["ultima Qh5#", "Scaccomatto: partita aggiudicata ( 1-0 )"],
             non_sente=SCACCHIERA + INTESTAZIONE, riga=RIGA_COMANDO),
        box(["ctrl+Delete"], "scaccomatto, partita aggiudicata ( 1-0 ).",
            "Revocare l'aggiudicazione e modificare la partita comunque?", bottoni=SI_NO),
        dict(tasti=["s"], sente=["ultima g5", "tratto al bianco"], non_sente=SCACCHIERA,
             massimo=400, riga=RIGA_COMANDO),
    ]),
    # The clock: start and stop, the refusals while it runs, T with the
    # automatic display off, a parameter key and minutes added.
    "orologio": dict(passi=[
        dict(avvio=True),
        box(["ctrl+a"], "Impostare 'Aggiornamento automatico a schermo del tempo in moto' 0",
            "valore booleano?", bottoni=SI_NO, scrivi="0"),
        dict(tasti=["s"], non_sente=SCACCHIERA + PANNELLO, riga=RIGA_COMANDO),
        dict(tasti=["F2"], sente=["orologio in moto"], non_sente=SCACCHIERA, riga=RIGA_COMANDO),
        box(["F2"], "L'orologio e' gia in moto."),
        chiudi("Return"),
        box(["F3"], "Per modificare i parametri relativi al tempo si deve prima fermare",
            "l'orologio."),
        chiudi("Return"),
        # T puts the focus on the running time.
        dict(tasti=["sleep 1.2", "t"], sente=["Bianco:", "01:59:"], riga=RIGA_BIANCO),
        dict(tasti=["sleep 1.2", "t"], sente=["Bianco:", "01:59:"], riga=RIGA_BIANCO),
        dict(tasti=["shift+F2"], sente=["orologio fermo"], non_sente=SCACCHIERA, riga=RIGA_BIANCO),
        dict(scrivi="5", tasti=["Up", "Up"], sente=["Bianco:"], riga=RIGA_BIANCO),
        box(["Prior"], "Aggiungere al bianco 5 minuti?", bottoni=SI_NO),
        chiudi("n", riga=RIGA_BIANCO),
        dict(tasti=["Up"], sente=["Mossa 1, tratto al bianco, orologio fermo"], riga=RIGA_MOSSA),
    ]),
    # A move, then the exit with saving; the buttons announced one by one.
    "salva_ed_esci": dict(passi=[
        dict(avvio=True),
        mossa("e4", "ultima e4"),
        box(["ctrl+q"], "Salvare la partita prima di uscire?", bottoni=SI_NO_ANNULLA),
        dict(tasti=["Tab"], sente=["No"], non_sente=["Salvare"]),
        dict(tasti=["shift+Tab"], sente=["S\u00ec"], non_sente=["Salvare", "Annulla"]),
        dict(tasti=["s"], fine=0, con_file=["partita.pgn"]),
    ]),
}
