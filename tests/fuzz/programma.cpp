// The whole program on the headless backend, from start-up through the main
// loop. The input is a script: two bytes a key (which key, then its
// modifiers and the pause before it, long enough at times for a flag to
// fall), while the boxes' answers are read from the other end. However the
// keys come, the program must neither fail nor spin without the clock
// moving, and must leave a sound position, a score sheet within its limit
// and the cursor on the screen.
#include "fuzz.h"

#include "comune/programma.h"
#include "documents/documenti.h"
#include "platform/headless.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace {

struct Tasto {
    std::uint16_t codice;
    char carattere;
};
const Tasto Tasti[] = {
    {'A', 'a'}, {'B', 'b'}, {'C', 'c'}, {'D', 'd'}, {'E', 'e'}, {'F', 'f'}, {'G', 'g'}, {'H', 'h'},
    {'N', 'n'}, {'R', 'r'}, {'Q', 'q'}, {'K', 'k'}, {'X', 'x'}, {'O', 'o'}, {'T', 't'}, {'S', 's'},
    {'P', 'p'}, {'M', 'm'}, {'1', '1'}, {'2', '2'}, {'3', '3'}, {'4', '4'}, {'5', '5'}, {'6', '6'},
    {'7', '7'}, {'8', '8'}, {'0', '0'}, {'9', '9'},
    {TASTO_INVIO, '\r'}, {TASTO_BACKSPACE, '\b'}, {TASTO_SPAZIO, ' '}, {TASTO_TAB, '\t'},
    {TASTO_ESC, 27}, {TASTO_SU, 0}, {TASTO_GIU, 0}, {TASTO_SINISTRA, 0}, {TASTO_DESTRA, 0},
    {TASTO_INIZIO, 0}, {TASTO_FINE, 0}, {TASTO_PAGINA_SU, 0}, {TASTO_PAGINA_GIU, 0},
    {TASTO_INS, 0}, {TASTO_CANC, 0}, {TASTO_CANCEL, 0},
    {TASTO_F1, 0}, {TASTO_F4, 0}, {TASTO_F5, 0}, {TASTO_F8, 0}, {TASTO_F9, 0}, {TASTO_F12, 0},
    {TASTO_PIU, '='}, {TASTO_MENO, '-'}, {TASTO_PIU_TASTIERINO, '+'}, {TASTO_MENO_TASTIERINO, '-'},
    {TASTO_TASTIERINO_0 + 1, '1'}, {TASTO_TASTIERINO_0 + 2, '2'}, {TASTO_TASTIERINO_0 + 5, '5'},
    {TASTO_SHIFT, 0}, {TASTO_CTRL, 0}, {TASTO_ALT, 0},
};
constexpr std::size_t NUMERO_TASTI = sizeof Tasti / sizeof Tasti[0];
const std::uint32_t Modificatori[8] = {
    0, MAIUSCOLO, CTRL_SINISTRO, ALT_SINISTRO, CTRL_SINISTRO | MAIUSCOLO, ALT_DESTRO | CTRL_SINISTRO,
    CTRL_DESTRO, ALT_SINISTRO | MAIUSCOLO,
};

const std::uint8_t* risposte_inizio;
const std::uint8_t* risposte_fine;

int Risposta(unsigned flags)
{
    if ((flags & 0x0F) == 0)
        return RISPOSTA_OK;
    std::uint8_t scelta = risposte_fine > risposte_inizio ? *--risposte_fine : 1;
    if ((flags & 0x0F) == BOX_SI_NO)
        return scelta & 1 ? RISPOSTA_NO : RISPOSTA_SI;
    const int tre[3] = {RISPOSTA_SI, RISPOSTA_NO, RISPOSTA_ANNULLA};
    return tre[scelta % 3];
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Prepara();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n)
{
    fuzz::Prepara();
    // Each run from a folder as on the first start.
    for (const char* nome : FileDelProgramma)
        std::remove(nome);
    headless::azzera();
    risposte_inizio = dati;
    risposte_fine = dati + n;
    headless::imposta_risponditore(Risposta);
    for (std::size_t i = 0; i + 1 < n; i += 2) {
        const Tasto& t = Tasti[dati[i] % NUMERO_TASTI];
        std::uint32_t stato = Modificatori[dati[i + 1] & 7];
        char carattere = t.carattere;
        if ((stato & MAIUSCOLO) && carattere >= 'a' && carattere <= 'z')
            carattere = static_cast<char>(carattere - 'a' + 'A');
        if (stato & (CTRL_SINISTRO | CTRL_DESTRO | ALT_SINISTRO))
            carattere = 0;
        int pausa = dati[i + 1] >> 3;
        std::uint32_t dopo = pausa == 31 ? 20 * 60 * 1000 : static_cast<std::uint32_t>(pausa) * 200;
        headless::accoda(headless::tasto(t.codice, carattere, stato), dopo);
    }
    try {
        EseguiProgramma();
    } catch (const headless::Bloccato& b) {
        fuzz::Rotto("the program spins:", b.what());
    }
    fuzz::VerificaTutto("after the program");
    if (const char* e = VerificaMosseDellaPosizione())
        fuzz::Rotto("the moves of the last position:", e);
    fuzz::Verifica(ContatoreMosse <= 511, "more half-moves than the score sheet holds");
    fuzz::Verifica(headless::cursore_riga() >= 0 && headless::cursore_riga() < headless::RIGHE &&
                       headless::cursore_colonna() >= 0 && headless::cursore_colonna() < headless::COLONNE,
                   "the cursor is off the screen");
    return 0;
}
