// Message boxes, drawn as a band of whole rows at the foot of the screen.
//
// A screen reader in a terminal reads whole rows, from the first row a change
// touches down to the cursor's row, and only when the change ends where the
// cursor stands if the key pressed was not Enter, Tab, Space, a letter or
// one with Ctrl or Alt. So the box owns its rows from edge to edge (nothing of
// the panel beside it), has no frame characters (the reader would spell
// them; reverse video marks the box instead), is blanked and then written in
// two bursts with the cursor just past the last thing written, and closes
// with the cursor inside the rows it gives back, so the rows above and below
// it are not read again.
#include "platform/posix_interno.h"

#include <algorithm>
#include <cstring>

namespace posix {

bool box_aperto = false;

namespace {

constexpr int LARGHEZZA_TESTO = 70;
constexpr int RIGHE_TESTO = SchermoConsole::RIGHE - 5;   // frame, blank lines and buttons

struct Bottone {
    const char* nome;   // UTF-8
    int larghezza;      // columns on screen
    int risposta;
};
// Each button says the key that answers with it.
constexpr Bottone BottoneOk{"OK: Invio", 9, RISPOSTA_OK};
constexpr Bottone BottoneSi{"S\xc3\xac: S", 5, RISPOSTA_SI};
constexpr Bottone BottoneNo{"No: N", 5, RISPOSTA_NO};
constexpr Bottone BottoneAnnulla{"Annulla: Esc", 12, RISPOSTA_ANNULLA};

// The band ends above the lower separator, where the rows it covers are the
// times and the command field.
constexpr int RIGA_FONDO = SchermoConsole::RIGHE - 3;

struct RigaTesto {
    const char* inizio;
    int lunghezza;
};

struct Box {
    const char* titolo;
    RigaTesto righe[RIGHE_TESTO];
    int quante_righe;
    Bottone bottoni[3];
    int quanti_bottoni;
    int fuoco;
    int sinistra, alto, larghezza, altezza;
    int colonna_cursore;   // on the buttons' row, just past what was written last
} box;

// The text's lines, wrapped at a blank where one is near enough.
void ImpaginaTesto(const char* testo)
{
    box.quante_righe = 0;
    const char* p = testo;
    for (;;) {
        const char* fine = std::strchr(p, '\n');
        int lunghezza = static_cast<int>(fine ? fine - p : std::strlen(p));
        do {
            int presa = lunghezza;
            int salto = 0;
            if (lunghezza > LARGHEZZA_TESTO) {
                presa = LARGHEZZA_TESTO;
                for (int k = LARGHEZZA_TESTO; k > LARGHEZZA_TESTO / 2; --k) {
                    if (p[k] == ' ') {
                        presa = k;
                        salto = 1;
                        break;
                    }
                }
            }
            if (box.quante_righe == RIGHE_TESTO) {
                // Taller than the screen: the last line says the text goes on.
                box.righe[RIGHE_TESTO - 1] = {"...", 3};
                return;
            }
            box.righe[box.quante_righe++] = {p, presa};
            p += presa + salto;
            lunghezza -= presa + salto;
        } while (lunghezza > 0);
        if (!fine)
            return;
        p = fine + 1;
    }
}

int LarghezzaBottoni()
{
    int totale = 0;
    for (int i = 0; i < box.quanti_bottoni; ++i)
        totale += box.bottoni[i].larghezza + 4 + (i > 0 ? 3 : 0);
    return totale;
}

void Impagina(const char* testo, const char* titolo, unsigned flags)
{
    box.titolo = titolo;
    ImpaginaTesto(testo);
    unsigned tipo = flags & 0x0F;
    if (tipo == BOX_SI_NO_ANNULLA) {
        box.bottoni[0] = BottoneSi;
        box.bottoni[1] = BottoneNo;
        box.bottoni[2] = BottoneAnnulla;
        box.quanti_bottoni = 3;
    } else if (tipo == BOX_SI_NO) {
        box.bottoni[0] = BottoneSi;
        box.bottoni[1] = BottoneNo;
        box.quanti_bottoni = 2;
    } else {
        box.bottoni[0] = BottoneOk;
        box.quanti_bottoni = 1;
    }
    box.fuoco = 0;
    int interno = std::max(LarghezzaBottoni(), static_cast<int>(std::strlen(titolo)) + 4);
    for (int i = 0; i < box.quante_righe; ++i)
        interno = std::max(interno, box.righe[i].lunghezza);
    interno = std::min(interno, SchermoConsole::COLONNE - 4);
    box.larghezza = interno + 4;
    box.altezza = box.quante_righe + 5;
    // In a window smaller than the screen, where the user can see it.
    int colonne = SchermoConsole::COLONNE, righe = SchermoConsole::RIGHE;
    int c = 0, r = 0;
    if (pf_dimensione_finestra(&c, &r)) {
        colonne = std::min(colonne, c);
        righe = std::min(righe, r);
    }
    box.sinistra = std::max(0, (colonne - box.larghezza) / 2);
    box.alto = std::max(0, std::min(RIGA_FONDO + 1, righe) - box.altezza);
}

void EmettiRipetuto(const char* pezzo, int volte)
{
    for (int i = 0; i < volte; ++i)
        Emetti(pezzo);
}

// The box is written past the cursor's bookkeeping.
void VaiANelBox(int colonna, int riga)
{
    VaiA(colonna, riga);
    colonna_terminale = -1;
}

constexpr char INVERSO[] = "\x1b[7m", DIRITTO[] = "\x1b[27m";

int InizioBottoni() { return box.sinistra + (box.larghezza - LarghezzaBottoni()) / 2; }
int RigaBottoni() { return box.alto + box.altezza - 2; }

int ColonnaBottone(int i)
{
    int colonna = InizioBottoni();
    for (int k = 0; k < i; ++k)
        colonna += box.bottoni[k].larghezza + 4 + 3;
    return colonna;
}

// The box's rows blank from edge to edge, the box itself in reverse video.
void SvuotaFascia()
{
    for (int r = box.alto; r < box.alto + box.altezza; ++r) {
        VaiANelBox(0, r);
        EmettiRipetuto(" ", box.sinistra);
        Emetti(INVERSO);
        EmettiRipetuto(" ", box.larghezza);
        Emetti(DIRITTO);
        EmettiRipetuto(" ", SchermoConsole::COLONNE - box.sinistra - box.larghezza);
    }
}

void DisegnaBottoni()
{
    VaiANelBox(InizioBottoni(), RigaBottoni());
    Emetti(INVERSO);
    for (int i = 0; i < box.quanti_bottoni; ++i) {
        if (i > 0)
            Emetti("   ");
        // The focused button stands out of the reverse video.
        if (i == box.fuoco)
            Emetti(DIRITTO);
        Emetti("[ ");
        Emetti(box.bottoni[i].nome);
        Emetti(" ]");
        if (i == box.fuoco)
            Emetti(INVERSO);
    }
    Emetti(DIRITTO);
}

// Title, text and buttons over the blank band; the cursor past the buttons.
void ScriviBox()
{
    VaiANelBox(box.sinistra + 2, box.alto);
    Emetti(INVERSO);
    for (const char* c = box.titolo; *c; ++c)
        EmettiCarattere(static_cast<unsigned char>(*c));
    for (int t = 0; t < box.quante_righe; ++t) {
        VaiANelBox(box.sinistra + 2, box.alto + 2 + t);
        for (int k = 0; k < box.righe[t].lunghezza; ++k)
            EmettiCarattere(static_cast<unsigned char>(box.righe[t].inizio[k]));
    }
    Emetti(DIRITTO);
    DisegnaBottoni();
    box.colonna_cursore = InizioBottoni() + LarghezzaBottoni();
}

}  // namespace

void DisegnaBox()
{
    SvuotaFascia();
    ScriviBox();
}

void CursoreDelBox() { VaiA(std::min(box.colonna_cursore, SchermoConsole::COLONNE - 1), RigaBottoni()); }

// Heard whole: blank first, then the text in a change of its own that ends
// at the cursor.
void AnnunciaBox()
{
    SvuotaFascia();
    FineScrittura();
    ScriviBox();
    CursoreDelBox();
    Svuota();
}

namespace {

// The focused button alone is written anew, so it alone is heard.
void AnnunciaBottone()
{
    int colonna = ColonnaBottone(box.fuoco);
    int larghezza = box.bottoni[box.fuoco].larghezza + 4;
    VaiANelBox(colonna, RigaBottoni());
    EmettiRipetuto(" ", larghezza);
    FineScrittura();
    DisegnaBottoni();
    box.colonna_cursore = colonna + larghezza;
    CursoreDelBox();
    Svuota();
}

// The rows come back with the cursor among them; only then does it go back
// where the program left it.
void ChiudiBox()
{
    box_aperto = false;
    for (int r = box.alto; r < box.alto + box.altezza; ++r)
        EmettiCelle(0, r, SchermoConsole::COLONNE);
    int riga = std::min(ombra.riga, SchermoConsole::RIGHE - 1);
    if (riga >= box.alto && riga < box.alto + box.altezza) {
        CursoreDellOmbra();
        Svuota();
        return;
    }
    VaiA(0, box.alto + box.altezza - 1);
    FineScrittura();
    CursoreDellOmbra();
    Svuota();
}

bool HaRisposta(int risposta)
{
    for (int i = 0; i < box.quanti_bottoni; ++i)
        if (box.bottoni[i].risposta == risposta)
            return true;
    return false;
}

// The answer a key gives, 0 for none; moves the focus between buttons.
int RispostaDelTasto(const RecordInput& r)
{
    bool ctrl = (r.stato_controllo & (CTRL_SINISTRO | CTRL_DESTRO)) != 0;
    bool alt = (r.stato_controllo & (ALT_SINISTRO | ALT_DESTRO)) != 0;
    bool maiuscolo = (r.stato_controllo & MAIUSCOLO) != 0;
    int passo = 0;
    switch (r.codice_tasto) {
    case TASTO_INVIO:
    case TASTO_SPAZIO:
        return box.bottoni[box.fuoco].risposta;
    case TASTO_TAB:
        passo = maiuscolo ? -1 : 1;
        break;
    case TASTO_DESTRA:
        passo = 1;
        break;
    case TASTO_SINISTRA:
        passo = -1;
        break;
    case TASTO_F4:
        if (!alt)
            return 0;
        [[fallthrough]];   // Alt+F4 closes the box as Escape does
    case TASTO_ESC:
        if (HaRisposta(RISPOSTA_ANNULLA))
            return RISPOSTA_ANNULLA;
        return box.quanti_bottoni == 1 ? RISPOSTA_OK : 0;
    case 'S':
    case 'Y':
        return !ctrl && HaRisposta(RISPOSTA_SI) ? RISPOSTA_SI : 0;
    case 'N':
        return !ctrl && HaRisposta(RISPOSTA_NO) ? RISPOSTA_NO : 0;
    case 'A':
        return !ctrl && HaRisposta(RISPOSTA_ANNULLA) ? RISPOSTA_ANNULLA : 0;
    default:
        return 0;
    }
    box.fuoco = (box.fuoco + passo + box.quanti_bottoni) % box.quanti_bottoni;
    AnnunciaBottone();
    return 0;
}

}  // namespace

}  // namespace posix

using namespace posix;

int pf_messaggio(const char* testo, const char* titolo, unsigned flags)
{
    Attiva();
    SuonaRaffica(true);
    // Keys typed before the box appeared are the program's, not answers.
    RiempiCoda();
    Impagina(testo, titolo, flags);
    box_aperto = true;
    AnnunciaBox();
    for (;;) {
        RecordInput r;
        while (!ProssimoTasto(&r)) {
            Attendi(-1);
        }
        if (!r.tasto_premuto)
            continue;
        if (int risposta = RispostaDelTasto(r)) {
            ChiudiBox();
            return risposta;
        }
    }
}

