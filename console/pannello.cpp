// The position panel: one centred line per value, then the board as letters.
#include "chess/scacchi.h"
#include "clock/orologio.h"
#include "console/console.h"
#include "game/partita.h"

// Composes each line of the position panel in the shared message buffer and prints it centred on
// its fixed row. The first piece goes in with ComponiMessaggio, which restarts the buffer;
// AccodaMessaggio adds the rest, and StampaMessaggioCentrato must follow before another text is
// composed. StampaPosizione redraws the lines that depend on the position, then the board; the
// time control line is left to its own call.
const char* const stringa_diritti_arrocco[4] = {"nessuno", "solo corto", "solo lungo", "entrambi"};
const char* const StringaStatoOrologio[2] = {"orologio fermo", "orologio in moto"};
const char* const StringaRipetizioni[3] = {
    "non si e' mai verificata prima",
    "e' identica a quella dopo",
    "e' identica a quelle dopo",
};

namespace {

// Move number of ply p (p >= 1).
int NumeroMossa(int p) { return (p - 1) / 2 + 1; }

// Notation of the move that led to ply p; the record holds 8 bytes, not
// always a terminator.
void AccodaMossa(int p)
{
    // Plies 5 and 6 both give move number 3: (5-1)/2+1 and (6-1)/2+1 with integer division.
    AccodaMessaggio("%d.%.8s", NumeroMossa(p), ElencoStringaMossa[p]);
}

// Two adjacent bits make an index from 0 to 3 into stringa_diritti_arrocco: the low bit is the
// short side, the high bit the long one, so binary 10 reads "solo lungo". White's pair starts at
// BIT_ARROCCO, Black's two bits higher.
int DirittiArrocco(int primo_bit)
{
    return static_cast<int>((InfoPosizione >> primo_bit) & 3);
}

}  // namespace

void StampaCadenza()
{
    ComponiMessaggio("%s: ", "cadenza di gioco");
    AccodaMessaggio("%.64s", Cadenza);
    StampaMessaggioCentrato(y_cadenza);
}

void StampaRipetizioni()
{
    ComponiMessaggio("%s ", "la posizione corrente");
    if (Ripetizioni <= 0) {
        AccodaMessaggio("%s", ContatoreMosse == 0 ? "e' quella iniziale" : StringaRipetizioni[0]);
    } else if (Ripetizioni == 1) {
        // Ply 0 is the starting position: no move led to it, so it needs wording of its own.
        if (PosizioneRipetuta[0] == 0) {
            AccodaMessaggio("e' identica a quella iniziale");
        } else {
            AccodaMessaggio("%s ", StringaRipetizioni[1]);
            AccodaMossa(PosizioneRipetuta[0]);
        }
    } else if (PosizioneRipetuta[1] == 0) {
        AccodaMessaggio("%s ", "e' identica a quella iniziale e quella dopo");
        AccodaMossa(PosizioneRipetuta[0]);
    } else {
        // Entry 1 is printed before entry 0: with plies 4 and 8 in them, the line names moves 2
        // and 4. Further repetitions are not listed.
        AccodaMessaggio("%s ", StringaRipetizioni[2]);
        AccodaMossa(PosizioneRipetuta[1]);
        AccodaMessaggio(" %s ", "e");
        AccodaMossa(PosizioneRipetuta[0]);
    }
    StampaMessaggioCentrato(y_ripetizioni);
}

void StampaDirittiArrocco()
{
    ComponiMessaggio("%s: ", "diritti d'arrocco");
    AccodaMessaggio("%s ", StringaColore[BIANCO]);
    AccodaMessaggio("%s, ", stringa_diritti_arrocco[DirittiArrocco(BIT_ARROCCO)]);
    AccodaMessaggio("%s ", StringaColore[NERO]);
    AccodaMessaggio("%s", stringa_diritti_arrocco[DirittiArrocco(BIT_ARROCCO + 2)]);
    StampaMessaggioCentrato(y_diritti_arrocco);
}

void StampaSemimosse()
{
    ComponiMessaggio("%s: ", "semimosse");
    if (ContatoreMosse > 0) {
        AccodaMessaggio("%s ", "ultima");
        AccodaMessaggio("%.8s, ", ElencoStringaMossa[ContatoreMosse]);
    }
    AccodaMessaggio("%s ", "reversibili");
    AccodaMessaggio("%d, ", static_cast<int>(Semimosse()));
    AccodaMessaggio("%s ", "totali");
    AccodaMessaggio("%d", static_cast<int>(ContatoreMosse));
    StampaMessaggioCentrato(y_semimosse);
}

void StampaMossaCorrente()
{
    if (Result[0] == '*') {
        ComponiMessaggio("%s ", "mossa");
        // Plies 0 and 1 both belong to move 1, ply 2 opens move 2; the parity of the same counter
        // gives the side to move.
        AccodaMessaggio("%d, ", static_cast<int>(ContatoreMosse / 2) + 1);
        AccodaMessaggio("tratto al %s", StringaColore[ContatoreMosse & 1]);
        AccodaMessaggio(", %s", StringaStatoOrologio[InMoto ? 1 : 0]);
    } else {
        ComponiMessaggio("%.64s: ", CommentoRisultato);
        AccodaMessaggio("%s ", "partita aggiudicata");
        AccodaMessaggio("( %.8s )", Result);
    }
    StampaMessaggioCentrato(y_mossa_corrente);
}

void StampaScacchiera()
{
    for (int r = 0; r < 8; ++r) {
        gotoxy(30, static_cast<std::int16_t>(y_scacchiera + r));
        char riga[8 * 3 + 1];
        for (int f = 0; f < 8; ++f) {
            std::uint64_t codice = PezzoIn[8 * r + f];
            char* casa = riga + 3 * f;
            casa[0] = casa[2] = ' ';
            // The empty square is tested first, as its code has no letter to look up. The letters
            // in the table are lower case, and bit 16 keeps them so.
            if (codice == CASA_VUOTA)
                casa[1] = '-';
            else if (codice & 16)
                casa[1] = CaratterePezzo[codice >> 5];
            else
                casa[1] = static_cast<char>(CaratterePezzo[codice >> 5] - 'a' + 'A');
        }
        riga[8 * 3] = 0;
        StampaTesto("%s", riga);
    }
}

void StampaPosizione()
{
    StampaDirittiArrocco();
    StampaSemimosse();
    StampaRipetizioni();
    StampaMossaCorrente();
    StampaScacchiera();
    // A reader speaks down to the cursor's row: the changed information
    // lines are heard, the board below them is not.
    gotoxy(0, y_mossa_corrente);
    ConcludiScrittura();
    // Only after the burst has ended, or the reader would stop at the focused row instead of the
    // current-move line.
    ImpostaFocus();
}
