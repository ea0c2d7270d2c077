// The commands that act on the game as a whole: take back the last
// half-move, new game, save.
#include "game/partita.h"

#include "app/app.h"
#include "chess/scacchi.h"
#include "clock/orologio.h"
#include "console/console.h"
#include "documents/documenti.h"
#include "platform/piattaforma.h"

static const RoutineRitiraMossa* const ritira_mossa[2] = {ritira_mossa_del_bianco,
                                                          ritira_mossa_del_nero};

static void Informa(const char* testo)
{
    ComponiMessaggio("%s", testo);
    MostraMessaggio(messaggio, BOX_OK_INFORMAZIONE);
}

void comando_RitiraUltimaMossa()
{
    if (ContatoreMosse == 0) {
        Informa("La posizione e' quella iniziale: Non c'e' alcuna mossa da ritirare.");
        return;
    }
    if (InMoto) {
        Informa("Per modificare la posizione e' prima necessario fermare l'orologio.");
        return;
    }
    if (Result[0] != '*' && dom_AggiudicataModificaCMQ() == RISPOSTA_NO)
        return;

    // The mover's colour is the parity before the move: odd now means white.
    int colore = static_cast<int>((ContatoreMosse & 1) ^ 1);
    std::uint64_t mossa = ElencoMosse[ContatoreMosse];
    TogliTempoDellaMossa(colore);
    ritira_mossa[colore][mossa >> 12](mossa);
    RevocaAggiudicazione();
    GeneraMosseLegali();
    CercaRipetizioni();
    StampaPosizione();
    pf_suono(3000, 5);
    pf_suono(50000, 3);
    pf_suono(3000, 5);
}

void comando_NuovaPartita()
{
    int risposta = MostraMessaggio("Salvare la partita corrente?", BOX_SI_NO_ANNULLA);
    if (risposta != RISPOSTA_SI && risposta != RISPOSTA_NO)
        return;
    // A game that could not be saved is not thrown away.
    if (risposta == RISPOSTA_SI) {
        if (!SalvaPartita())
            return;
        pf_suono(3000, 5);
    }
    NuovaPartita(FenIniziale);
}

void comandoSalvaPartita()
{
    if (SalvaPartita())
        pf_suono(3000, 5);
}
