// Message boxes, drawn over the middle of the screen.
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
constexpr Bottone BottoneOk{"OK", 2, RISPOSTA_OK};
constexpr Bottone BottoneSi{"S\xc3\xac", 2, RISPOSTA_SI};
constexpr Bottone BottoneNo{"No", 2, RISPOSTA_NO};
constexpr Bottone BottoneAnnulla{"Annulla", 7, RISPOSTA_ANNULLA};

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
    box.sinistra = (SchermoConsole::COLONNE - box.larghezza) / 2;
    box.alto = (SchermoConsole::RIGHE - box.altezza) / 2;
}

void EmettiRipetuto(const char* pezzo, int volte)
{
    for (int i = 0; i < volte; ++i)
        Emetti(pezzo);
}

// The frame and the buttons are written past the cursor's bookkeeping.
void VaiANelBox(int colonna, int riga)
{
    VaiA(colonna, riga);
    colonna_terminale = -1;
}

void DisegnaBottoni()
{
    int riga = box.alto + box.altezza - 2;
    VaiANelBox(box.sinistra + (box.larghezza - LarghezzaBottoni()) / 2, riga);
    for (int i = 0; i < box.quanti_bottoni; ++i) {
        if (i > 0)
            Emetti("   ");
        // The focused button in reverse video.
        Emetti(i == box.fuoco ? "\x1b[7m[ " : "[ ");
        Emetti(box.bottoni[i].nome);
        Emetti(i == box.fuoco ? " ]\x1b[27m" : " ]");
    }
}

}  // namespace

void DisegnaBox()
{
    int interno = box.larghezza - 2;
    int titolo = static_cast<int>(std::strlen(box.titolo));
    VaiANelBox(box.sinistra, box.alto);
    Emetti("\xe2\x94\x8c\xe2\x94\x80 ");   // top left corner, line
    for (const char* c = box.titolo; *c; ++c)
        EmettiCarattere(static_cast<unsigned char>(*c));
    Emetti(" ");
    EmettiRipetuto("\xe2\x94\x80", interno - titolo - 3);
    Emetti("\xe2\x94\x90");
    for (int r = 1; r < box.altezza - 1; ++r) {
        VaiANelBox(box.sinistra, box.alto + r);
        Emetti("\xe2\x94\x82 ");
        int scritte = 0;
        int t = r - 2;
        if (t >= 0 && t < box.quante_righe) {
            for (int k = 0; k < box.righe[t].lunghezza; ++k)
                EmettiCarattere(static_cast<unsigned char>(box.righe[t].inizio[k]));
            scritte = box.righe[t].lunghezza;
        }
        EmettiRipetuto(" ", interno - 1 - scritte);
        Emetti("\xe2\x94\x82");
    }
    VaiANelBox(box.sinistra, box.alto + box.altezza - 1);
    Emetti("\xe2\x94\x94");
    EmettiRipetuto("\xe2\x94\x80", interno);
    Emetti("\xe2\x94\x98");
    DisegnaBottoni();
}

// The screen reader reads from the cursor: the start of the text.
void CursoreDelBox() { VaiA(box.sinistra + 2, box.alto + 2); }

namespace {

void ChiudiBox()
{
    box_aperto = false;
    for (int r = box.alto; r < box.alto + box.altezza; ++r)
        EmettiCelle(box.sinistra, r, box.larghezza);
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
    DisegnaBottoni();
    CursoreDelBox();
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
    DisegnaBox();
    CursoreDelBox();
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

