// The result record: setting, revoking and announcing a result, the
// questions asked before an adjudicated game is changed, resignation, draw by
// agreement, and whether a side still has material to mate with.
#include "game/partita.h"

#include "chess/scacchi.h"
#include "clock/orologio.h"
#include "console/console.h"
#include "documents/documenti.h"
#include "platform/piattaforma.h"

#include <cstddef>
#include <cstring>

char Result[8] = "*";
char Termination[64] = "?";
char CommentoRisultato[64] = "";
const char* const StringaSconfitta[2] = {"0-1", "1-0"};

namespace {

// A longer text is cut to the field.
template <std::size_t N>
void Copia(char (&destinazione)[N], const char* testo)
{
    std::size_t n = std::strlen(testo);
    if (n >= N)
        n = N - 1;
    std::memcpy(destinazione, testo, n);
    destinazione[n] = '\0';
}

// The result as the boxes tell it, after what the message holds so far.
void AccodaAggiudicata(const char* fine)
{
    AccodaMessaggio("%s, ", CommentoRisultato);
    AccodaMessaggio("%s ", "partita aggiudicata");
    AccodaMessaggio(fine, Result);
}

void ComponiAggiudicata(const char* fine)
{
    ComponiMessaggio("%s", "");
    AccodaAggiudicata(fine);
}

int ChiediAggiudicata(const char* domanda)
{
    ComponiAggiudicata("( %s ).\n");
    AccodaMessaggio("%s", domanda);
    return MostraMessaggio(messaggio, BOX_SI_NO);
}

// The terminations of the results the board decides.
const char* const TerminazioniDellaScacchiera[] = {
    "Checkmate", "stalemate", "insufficient material", "fivefold repetition",
    "Seventy-five-move rule",
};

// A resignation or an agreement after the board has decided: said so, and
// nothing changes.
bool GiaConclusa()
{
    if (!RisultatoDellaScacchiera())
        return false;
    ComponiMessaggio("%s", "La partita e' gia' conclusa: ");
    AccodaAggiudicata("( %s ).");
    MostraMessaggio(messaggio, BOX_OK_INFORMAZIONE);
    return true;
}

int ChiediComando(int riga)
{
    ComponiMessaggio("%s?", Comandi[riga].funzione);
    return MostraMessaggio(messaggio, BOX_SI_NO);
}

// Counts of the material word, byte by byte.
struct Materiale {
    unsigned pedoni, cavalli, alfieri, torri, donne;
};

Materiale Conta(std::uint64_t parola)
{
    auto byte = [parola](int n) { return static_cast<unsigned>(parola >> (8 * n) & 0xFF); };
    return {byte(0), byte(1), byte(2), byte(3), byte(4)};
}

// Light squares: file plus row even, so a8 and h1 are light.
constexpr std::uint64_t CASE_CHIARE = 0xAA55AA55AA55AA55;

int PuoVincere(std::uint64_t proprio, std::uint64_t avversario)
{
    if (proprio == 0)
        return 0;
    Materiale mio = Conta(proprio), suo = Conta(avversario);
    bool solo_donne = suo.pedoni == 0 && suo.cavalli == 0 && suo.alfieri == 0 && suo.torri == 0;
    if (proprio == INCREMENTO_CAVALLO)
        return solo_donne ? 0 : 1;
    if (mio.pedoni == 0 && mio.cavalli == 0 && mio.torri == 0 && mio.donne == 0) {
        if (suo.pedoni != 0 || suo.cavalli != 0)
            return 1;
        std::uint64_t alfieri = btm_alfiere_bianco | btm_alfiere_nero;
        return (alfieri & CASE_CHIARE) != 0 && (alfieri & ~CASE_CHIARE) != 0 ? 1 : 0;
    }
    return 1;
}

}  // namespace

void Aggiudica(const char* termination, const char* commento, const char* risultato)
{
    Copia(Termination, termination);
    Copia(CommentoRisultato, commento);
    Copia(Result, risultato);
    if (InMoto)
        FermaOrologio();
}

void RevocaAggiudicazione()
{
    Copia(Termination, "?");
    Copia(Result, "*");
    CommentoRisultato[0] = '\0';
}

void avisa_aggiudicazione()
{
    ComponiAggiudicata("( %s ).");
    MostraMessaggio(messaggio, BOX_OK_INFORMAZIONE);
}

int dom_AggiudicataModificaCMQ()
{
    return ChiediAggiudicata("Revocare l'aggiudicazione e modificare la partita comunque?");
}

int dom_AggiudicataInMotoCMQ()
{
    return ChiediAggiudicata("Revocare l'aggiudicazione ed impostare comunque l'orologio in moto?");
}

int PuoVincereIl_bianco()
{
    return PuoVincere(materiale_del_bianco, materiale_del_nero);
}

int PuoVincereIl_nero()
{
    return PuoVincere(materiale_del_nero, materiale_del_bianco);
}

int RisultatoDellaScacchiera()
{
    if (Result[0] == '*')
        return 0;
    for (const char* termination : TerminazioniDellaScacchiera)
        if (std::strcmp(Termination, termination) == 0)
            return 1;
    return 0;
}

void PattaDaccordo()
{
    if (GiaConclusa() || ChiediComando(20) == RISPOSTA_NO)
        return;
    Aggiudica("By agreement", "Patta d'accordo", "1/2-1/2");
    AnnunciaMossaCorrente();
}

void Abbandona(int colore)
{
    if (GiaConclusa() || ChiediComando((colore ^ 1) + 18) == RISPOSTA_NO)
        return;
    ComponiMessaggio("Il %s abbandona", StringaColore[colore]);
    Aggiudica("Abandoned", messaggio, StringaSconfitta[colore]);
    AnnunciaMossaCorrente();
}
