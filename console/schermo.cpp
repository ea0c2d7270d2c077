// The fixed screen: cursor, text at the cursor, header and labels, the
// message buffer with its boxes, and the centred information lines.
#include "console/console.h"
#include "documents/documenti.h"
#include "platform/piattaforma.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>

// Puts text on the fixed 80-column screen, either formatted straight at the cursor or composed
// first in messaggio. The composed text and its length in InMessaggio are shared by the centred
// lines and many of the boxes, so it has to be used before the next ComponiMessaggio. Boxes pass
// through MostraMessaggio, which queues plain information between RinviaInformazioni and
// MostraInformazioniRinviate.
const char RigaCrediti[] = "a cura degli sviluppatori di Pendolux";
const char* IndirizzoContatto = PENDOLUX_CONTATTO;

char messaggio[DIMENSIONE_MESSAGGIO];
// Length of the text in messaggio without its terminator, at most 1023; the printing functions
// rely on it rather than on strlen.
std::int32_t InMessaggio;

void gotoxy(std::int16_t colonna, std::int16_t riga)
{
    pf_cursore(colonna, riga);
}

void StampaTesto(const char* formato, ...)
{
    char testo[DIMENSIONE_MESSAGGIO];
    std::va_list argomenti;
    va_start(argomenti, formato);
    int n = std::vsnprintf(testo, sizeof testo, formato, argomenti);
    va_end(argomenti);
    if (n <= 0)
        return;
    // vsnprintf returns the length the whole text would have had, so a longer text is cut to the
    // 1023 characters really stored.
    if (n >= static_cast<int>(sizeof testo))
        n = sizeof testo - 1;
    pf_scrivi(testo, static_cast<std::size_t>(n));
}

namespace {

// Appends to messaggio, never past its end; InMessaggio counts only what was
// stored.
void AccodaMessaggioV(const char* formato, std::va_list argomenti)
{
    if (InMessaggio < 0)
        InMessaggio = 0;
    if (InMessaggio >= DIMENSIONE_MESSAGGIO - 1) {
        InMessaggio = DIMENSIONE_MESSAGGIO - 1;
        return;
    }
    int spazio = DIMENSIONE_MESSAGGIO - InMessaggio;
    int n = std::vsnprintf(messaggio + InMessaggio, static_cast<std::size_t>(spazio),
                           formato, argomenti);
    // After a formatting error the terminator goes back where the earlier text ended, so that text
    // survives.
    if (n < 0) {
        messaggio[InMessaggio] = 0;
        return;
    }
    // With 1000 characters stored, 24 bytes are left: an append of 30 stores 23 and the
    // terminator, and the count becomes 1023, not 1030.
    InMessaggio += n < spazio ? n : spazio - 1;
}

// Five rows of PENDOLUX, each letter three two-character pieces wide.
constexpr int RIGHE_TITOLO = 5;
// Indexed by letter, then by row. Every piece is six characters on screen, an escaped backslash
// counting as one; a different width would shift the letters after it.
constexpr const char* LetterePendolux[8][RIGHE_TITOLO] = {
    {"||\\\\  ", "||  ||", "||//  ", "||    ", "||    "},          // P
    {"||////", "||    ", "||//  ", "||    ", "||\\\\\\\\"},          // E
    {"\\\\  ||", "||\\\\||", "||\\\\||", "||\\\\||", "||  \\\\"},  // N
    {"||\\\\  ", "||  \\\\", "||  ||", "||  //", "||//  "},          // D
    {"//  \\\\", "||  ||", "||  ||", "||  ||", "\\\\  //"},          // O
    {"||    ", "||    ", "||    ", "||    ", "||\\\\\\\\"},          // L
    {"||  ||", "||  ||", "||  ||", "||  ||", "\\\\  //"},            // U
    {"\\\\  //", "\\\\  //", "  ||  ", "//  \\\\", "//  \\\\"},      // X
};

constexpr const char* Pendolo[12] = {
    "    /\\^__",
    "   //    \\",
    "   |   0  \\_",
    "   |    \\__| ",
    "   |     \\",
    "   |      |",
    "   |     /",
    "   |     \\",
    "   |      \\",
    "   |       \\",
    "  ============",
    "  /          \\",
};

constexpr char Trattino76[] =
    "----------------------------------------------------------------------------";
static_assert(sizeof Trattino76 == 77);

// Prints messaggio centred between columns 15 and 78 of the header.
void StampaCentratoNelTitolo(int riga)
{
    // A text of 24 characters starts at column (64-24)/2+15 = 35. It must not exceed 64, or it
    // runs out of the title area.
    gotoxy(static_cast<std::int16_t>((64 - InMessaggio) / 2 + 15), static_cast<std::int16_t>(riga));
    pf_scrivi(messaggio, static_cast<std::size_t>(InMessaggio));
}

}  // namespace

// The buffer is emptied before the arguments are formatted, so none of them may point into
// messaggio.
void ComponiMessaggio(const char* formato, ...)
{
    InMessaggio = 0;
    messaggio[0] = 0;
    std::va_list argomenti;
    va_start(argomenti, formato);
    AccodaMessaggioV(formato, argomenti);
    va_end(argomenti);
}

void AccodaMessaggio(const char* formato, ...)
{
    std::va_list argomenti;
    va_start(argomenti, formato);
    AccodaMessaggioV(formato, argomenti);
    va_end(argomenti);
}

namespace {

constexpr int INFORMAZIONI_RINVIABILI = 16;
bool informazioni_rinviate = false;
char Rinviate[INFORMAZIONI_RINVIABILI][DIMENSIONE_MESSAGGIO];
int quante_rinviate = 0;

}  // namespace

// The journal update can itself report a failure through this function; it is marked busy by then,
// so the inner call does not start another update.
int MostraMessaggio(const char* testo, unsigned flags)
{
    // While a box waits, the journal already holds what the screen shows.
    AggiornaDiario();
    // Only the exact information flags are deferred, since a question needs its real answer. Once
    // 16 boxes wait, a further one is shown at once, ahead of them.
    if (informazioni_rinviate && flags == BOX_OK_INFORMAZIONE && quante_rinviate < INFORMAZIONI_RINVIABILI) {
        // A copy, because testo is often messaggio, which the next composition overwrites. The
        // caller gets the answer an OK press would give.
        std::snprintf(Rinviate[quante_rinviate++], DIMENSIONE_MESSAGGIO, "%s", testo);
        return RISPOSTA_OK;
    }
    return pf_messaggio(testo, "Attenzione!", flags);
}

void RinviaInformazioni()
{
    informazioni_rinviate = true;
    quante_rinviate = 0;
}

void MostraInformazioniRinviate()
{
    // Cleared first, so that information raised from here on is no longer queued.
    informazioni_rinviate = false;
    for (int i = 0; i < quante_rinviate; ++i)
        pf_messaggio(Rinviate[i], "Attenzione!", BOX_OK_INFORMAZIONE);
    quante_rinviate = 0;
}

void DisegnaIntestazione()
{
    pf_dimensiona_finestra(80, y_comando + 4);
    // The pendulum fills rows 2 to 13 and the rule row 14, just above y_bordo_superiore.
    gotoxy(0, 2);
    for (const char* riga : Pendolo)
        StampaTesto("%s\n", riga);
    StampaTesto("  %s\n", Trattino76);

    // Eight letters of six columns, seven gaps of two and the two leading blanks make 64 columns,
    // 15 to 78, clear of the pendulum on the left.
    for (int r = 0; r < RIGHE_TITOLO; ++r) {
        gotoxy(15, static_cast<std::int16_t>(4 + r));
        StampaTesto("  ");
        for (int l = 0; l < 8; ++l)
            StampaTesto(l ? "  %s" : "%s", LetterePendolux[l][r]);
    }

    ComponiMessaggio("%s", "Orologio per gli scacchi");
    StampaCentratoNelTitolo(11);
    ComponiMessaggio("%s", RigaCrediti);
    StampaCentratoNelTitolo(12);
}

void StampaPannelloPrincipale()
{
    for (int r = 0; r < 8; ++r) {
        gotoxy(27, static_cast<std::int16_t>(y_scacchiera + r));
        // The top row is rank 8, matching StampaScacchiera, which prints the first eight entries
        // of PezzoIn there.
        StampaTesto("%d", 8 - r);
    }
    gotoxy(30, y_scacchiera + 10);
    StampaTesto(" A  B  C  D  E  F  G  H");
    StampaEtichettaTempo(0);
    StampaEtichettaTempo(1);
    gotoxy(27, y_comando);
    StampaTesto("C%s =>", "omando");
    gotoxy(2, y_comando + 2);
    StampaTesto("%s", Trattino76);
}

void StampaEtichettaTempo(int colore)
{
    gotoxy(27, static_cast<std::int16_t>(y_tempo[colore]));
    if (colore == 0)
        StampaTesto("B%s:", "ianco");
    else
        StampaTesto("N%s:", "ero");
}

// Covers all 80 columns, so a shorter text leaves nothing of the previous one. With 37 characters:
// 21 blanks, the text up to column 57, then 22 blanks.
void StampaMessaggioCentrato(int riga)
{
    constexpr char Spazi[81] =
        "                                                                                ";
    // A text wider than the screen starts at column 0 and leaves no blanks.
    int sinistra = InMessaggio < 80 ? (80 - InMessaggio) / 2 : 0;
    gotoxy(0, static_cast<std::int16_t>(riga));
    if (sinistra > 0)
        pf_scrivi(Spazi, static_cast<std::size_t>(sinistra));
    if (InMessaggio > 0) {
        // The capital goes only to the screen; messaggio keeps its own case. The cast matters
        // because toupper is undefined for negative char values other than EOF.
        char iniziale = static_cast<char>(std::toupper(static_cast<unsigned char>(messaggio[0])));
        pf_scrivi(&iniziale, 1);
        pf_scrivi(messaggio + 1, static_cast<std::size_t>(InMessaggio - 1));
    }
    int fine = sinistra + InMessaggio;
    if (fine < 80)
        pf_scrivi(Spazi, static_cast<std::size_t>(80 - fine));
}
