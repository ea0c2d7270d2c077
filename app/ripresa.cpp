// The first game of a run: a game the journal kept from an interrupted run
// is offered back and replayed move for move, or a new game starts.
#include "app/app.h"
#include "chess/scacchi.h"
#include "clock/orologio.h"
#include "clock/tempo.h"
#include "config/parametri.h"
#include "console/console.h"
#include "documents/documenti.h"
#include "game/partita.h"
#include "platform/piattaforma.h"

#include <cstdio>
#include <cstring>

namespace {

const RoutineFaiMossa* const fai_mossa[2] = {fai_mossa_del_bianco, fai_mossa_del_nero};

// The record's text of a move against a move of the file, in the record's
// form, check marks aside.
bool StessaMossa(std::uint64_t mossa, const char* scritta)
{
    char registro[16];
    registro[ScriviMossa(registro, mossa)] = '\0';
    char testo[12];
    MossaComeNelRegistro(scritta, testo);
    testo[std::strcspn(testo, "+#")] = '\0';
    return std::strcmp(registro, testo) == 0;
}

// Plays the journal's moves from the start position; returns the number of
// the first that is not a legal move, 0 when all were played.
int Rigioca()
{
    for (int i = 0; i < Diario.mosse_lette; ++i) {
        std::uint64_t trovata = 0;
        for (const std::uint64_t* m = BufferMosseGenerate; m < FineMosseGenerate; ++m)
            if (StessaMossa(*m, Diario.mosse[i])) {
                trovata = *m;
                break;
            }
        if (trovata == 0 || !fai_mossa[ContatoreMosse & 1][trovata >> 12](trovata))
            return i + 1;
        RegistraMossa(trovata);
    }
    return 0;
}

template <std::size_t N>
void CopiaTag(char (&campo)[N], const char* nome)
{
    if (const char* valore = ValoreTagDiario(nome))
        std::snprintf(campo, N, "%s", valore);
}

// The result, the times and the clock's state as the journal has them; the
// clock stays stopped.
void Ripristina()
{
    RipristinaTagPropri();
    if (std::strcmp(Diario.risultato, "*") != 0)
        Aggiudica(ValoreTagDiario("Termination") ? ValoreTagDiario("Termination") : "?",
                  Diario.commento, Diario.risultato);
    CopiaTag(OraUTC, "UTCTime");
    CopiaTag(DataUTC, "UTCDate");
    CopiaTag(Cadenza, "TimeControl");
    InMoto = 0;
    for (int colore = 0; colore < 2; ++colore) {
        // A flag whose question was still open when the program ended
        // has not been decided: it is asked again when the clock starts.
        if (std::strcmp(Result, "*") == 0 && TempoRimasto[colore] <= 0)
            BandierinaGestita[colore] = 0;
        TempoVisualizzato[colore] = TEMPO_MAI_VISUALIZZATO;   // printed even at zero
        int secondi = SecondiInMillisecondi(TempoRimasto[colore]);
        SecondoControllato[colore] = secondi;
        StampaTempo(colore, secondi);
    }
    StampaCadenza();
    StampaPosizione();
    fuoco = 0;
    ImpostaFocus();
}

// Set when the interrupted game could not be moved aside: it stays in the
// journal's file, which this run then leaves alone.
bool NonConservata;

// The journal that will not be resumed stays beside the program's files,
// under the name of an interrupted game. Returns false, with the reason
// added to messaggio, when it cannot be moved there.
bool Conserva()
{
    if (pf_sostituisci_file(FileDiario, FileInterrotta))
        return true;
    NonConservata = true;
    AccodaMessaggio(" Non ho potuto conservarla come %s: resta nel file %s, che il programma "
                    "non modifichera'; se il programma venisse interrotto, la nuova partita "
                    "non potrebbe essere ripresa.",
                    FileInterrotta, FileDiario);
    return false;
}

// The box composed in messaggio, with where the file now is.
void ConservaEInforma()
{
    if (Conserva())
        AccodaMessaggio(" Il file e' stato conservato come %s.", FileInterrotta);
    MostraMessaggio(messaggio, BOX_OK_INFORMAZIONE);
}

// Asks about the journal's game and brings it back; false when a new game
// is to start.
bool Riprendi()
{
    int esito = LeggiDiario();
    if (esito == DIARIO_ASSENTE)
        return false;
    if (esito == DIARIO_ILLEGGIBILE) {
        ComponiMessaggio("%s", "Ho trovato una partita interrotta, ma il file "
                               "partita-in-corso.pgn non si puo' leggere: inizia una nuova partita.");
        ConservaEInforma();
        return false;
    }
    int n = Diario.mosse_lette;
    if (n == 0)
        return false;
    ComponiMessaggio("Ho trovato una partita interrotta (%d semimosse, ", n);
    char ultima[12];
    AccodaMessaggio("%d%s %s). Riprenderla?", (n + 1) / 2, n & 1 ? "." : "...",
                    MossaComeNelRegistro(Diario.mosse[n - 1], ultima));
    if (MostraMessaggio(messaggio, BOX_SI_NO) != RISPOSTA_SI) {
        ComponiMessaggio("%s", "Inizia una nuova partita.");
        if (!Conserva())
            MostraMessaggio(messaggio, BOX_OK_INFORMAZIONE);
        return false;
    }
    // The time control of the game, for this run only: pendolux.ini keeps
    // the user's settings.
    Parametro salvati[NUMERO_PARAMETRI];
    std::memcpy(salvati, ParametroIni, sizeof salvati);
    RipristinaTagPropri();
    NuovaPartita(FenIniziale);
    if (int illegale = Rigioca()) {
        std::memcpy(ParametroIni, salvati, sizeof salvati);
        ComponiMessaggio("La partita interrotta non si puo' riprendere: la semimossa %d ", illegale);
        AccodaMessaggio("(%s) non e' una mossa legale: inizia una nuova partita.",
                        Diario.mosse[illegale - 1]);
        ConservaEInforma();
        return false;
    }
    Ripristina();
    return true;
}

}  // namespace

void AvviaPartita()
{
    NonConservata = false;
    if (!Riprendi())
        NuovaPartita(FenIniziale);
    if (NonConservata)
        LasciaDiarioIntatto();
    else
        AttivaDiario();
    // A hang-up or a closed window first brings the journal up to date.
    pf_alla_chiusura(AggiornaDiarioOra);
}
