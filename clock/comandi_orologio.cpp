// The clock keys: start, stop, and minutes added to or taken from the
// colour whose time line has the focus.
#include "clock/orologio.h"

#include "chess/scacchi.h"
#include "console/console.h"
#include "game/partita.h"
#include "platform/piattaforma.h"

namespace {

// Handles the clock keys by testing the preconditions first: a failed one is reported in a box and
// the handler returns without acting. Starting over a decided result, or changing the time, also
// needs the user's consent. The handlers share the running flag InMoto, and time can be changed
// only while it is clear.
void MostraInformazione(const char* testo)
{
    MostraMessaggio(testo, BOX_OK_INFORMAZIONE);
}

}  // namespace

void comando_OrologioInMoto()
{
    if (InMoto) {
        MostraInformazione("L'orologio e' gia in moto.");
        return;
    }
    // A result not starting with '*' must be revoked before the clock starts; answering no leaves
    // both as they are.
    if (Result[0] != '*') {
        if (dom_AggiudicataInMotoCMQ() == RISPOSTA_NO)
            return;
        RevocaAggiudicazione();
    }
    OrologioInMoto();
}

void comando_FermaOrologio()
{
    if (InMoto)
        FermaOrologio();
    else
        MostraInformazione("L'orologio e' gia fermo.");
}

void comando_ModificaTempo(int sottrai)
{
    if (InMoto) {
        MostraInformazione("Per modificare i parametri relativi al tempo si deve prima fermare l'orologio.");
        return;
    }
    if (CharatteriInComando == 0) {
        MostraInformazione("Nessun valore specificato per i minuti.\n"
                           "I valori ammessi sono compresi da 1 a 30.");
        return;
    }
    std::int32_t minuti = 0;
    // The number is parsed before the range tests, which then see the value read.
    if (!LeggiNumeroDaComando(&minuti) || minuti < 1 || minuti > 30) {
        MostraInformazione("Il valore specificato per i minuti non e' valido.\n"
                           "I valori ammessi sono compresi da 1 a 30.");
        return;
    }
    int colore;
    // The focus numbers run opposite to the colour constants, so they are mapped explicitly.
    if (fuoco == 2) {
        colore = BIANCO;
    } else if (fuoco == 1) {
        colore = NERO;
    } else {
        MostraInformazione("Per modificare il tempo e' necessario selezionare prima il colore "
                           "a cui intendi aplicare la modifica.");
        return;
    }
    if (dom_ModificareTempo(sottrai, colore, minuti) == RISPOSTA_NO)
        return;
    // minuti is positive here, so the sign alone carries the direction: 5 becomes -5 when sottrai
    // is nonzero.
    ModificaTempo(colore, sottrai ? -minuti : minuti);
}

int dom_ModificareTempo(int sottrai, int colore, int minuti)
{
    ComponiMessaggio("%s ", sottrai ? "Sottrarre al" : "Aggiungere al");
    AccodaMessaggio("%s", StringaColore[colore]);
    AccodaMessaggio(" %d ", minuti);
    AccodaMessaggio("%s?", "minuti");
    return MostraMessaggio(messaggio, BOX_SI_NO);
}
