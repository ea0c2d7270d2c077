// The game record in algebraic notation, and the end of the game after each
// move: mate and stalemate, insufficient material, the automatic draws of
// the fifth repetition and of 75 moves, the fifty-move rule and threefold
// repetition.
#include "game/partita.h"

#include "chess/scacchi.h"
#include "console/console.h"
#include "platform/piattaforma.h"

#include <cstring>

char ElencoStringaMossa[512][8];
int Ripetizioni;
int PosizioneRipetuta[2];
int OccorrenzePrecedenti;

static bool SottoScacco() { return InfoPosizione < NON_SOTTO_SCACCO; }
static bool ECattura(std::uint64_t tipo) { return tipo >= 10 && tipo < 40; }
static char LetteraPezzo(int tipo_pezzo) { return CaratteriUtili[tipo_pezzo + 15]; }

static int ScriviCasa(char* testo, int n, int casa)
{
    testo[n++] = static_cast<char>('a' + (casa & 7));
    testo[n++] = static_cast<char>('8' - (casa >> 3));
    return n;
}

// Knight, bishop, rook and queen: as little of the from-square as tells the
// move apart from the others of the same piece to the same square, matched
// over the legal moves of the position the move was made from.
static int ScriviMossaPezzo(char* testo, std::uint64_t mossa, int pezzo)
{
    int da = static_cast<int>(mossa & 63);
    int a = static_cast<int>((mossa >> 6) & 63);
    Dettagli& d = DettagliMossa;
    d = {static_cast<std::int8_t>(pezzo), NON_SPECIFICATO, NON_SPECIFICATO, NON_SPECIFICATO,
         static_cast<std::int8_t>(a & 7), static_cast<std::int8_t>(a >> 3)};
    const auto da_colonna = static_cast<std::int8_t>(da & 7);
    const auto da_riga = static_cast<std::int8_t>(da >> 3);
    bool unica = TrovaMossaCompatibile() != 0;
    if (!unica) {
        d.ColonnaPartenza = da_colonna;
        unica = TrovaMossaCompatibile() != 0;
    }
    if (!unica) {
        d.ColonnaPartenza = NON_SPECIFICATO;
        d.RigaPartenza = da_riga;
        unica = TrovaMossaCompatibile() != 0;
    }
    if (!unica) {   // neither alone: from-square and to-square, no piece letter
        d.ColonnaPartenza = da_colonna;
        d.TipoPezzo = NON_SPECIFICATO;
        unica = TrovaMossaCompatibile() != 0;
    }
    if (!unica) {
        ComponiMessaggio("%s", "Errore in disambigua mossa pezzo!");
        MostraMessaggio(messaggio, BOX_OK_INFORMAZIONE);
    }
    int n = 0;
    if (d.TipoPezzo != NON_SPECIFICATO)
        testo[n++] = LetteraPezzo(pezzo);
    if (d.ColonnaPartenza != NON_SPECIFICATO)
        testo[n++] = static_cast<char>('a' + d.ColonnaPartenza);
    if (d.RigaPartenza != NON_SPECIFICATO)
        testo[n++] = static_cast<char>('8' - d.RigaPartenza);
    if (ECattura(mossa >> 12))
        testo[n++] = 'x';
    return ScriviCasa(testo, n, a);
}

int ScriviMossa(char* testo, std::uint64_t mossa)
{
    std::uint64_t tipo = mossa >> 12;
    int da = static_cast<int>(mossa & 63);
    int a = static_cast<int>((mossa >> 6) & 63);
    if (tipo == 1 || tipo == 2) {
        const char* arrocco = tipo == 1 ? "0-0" : "0-0-0";
        std::strcpy(testo, arrocco);
        return static_cast<int>(std::strlen(arrocco));
    }
    int pezzo = TipoPezzoMossa[tipo];
    int n = 0;
    if (pezzo == PEDONE) {
        if ((da & 7) != (a & 7)) {
            testo[n++] = static_cast<char>('a' + (da & 7));
            testo[n++] = 'x';
        }
        n = ScriviCasa(testo, n, a);
        int promozione = TipoPromozioneMossa[tipo];
        if (promozione != 255) {
            testo[n++] = '=';
            testo[n++] = LetteraPezzo(promozione);
        }
        return n;
    }
    if (pezzo == RE) {
        testo[n++] = 'K';
        if (ECattura(tipo))
            testo[n++] = 'x';
        return ScriviCasa(testo, n, a);
    }
    return ScriviMossaPezzo(testo, mossa, pezzo);
}

void CercaRipetizioni()
{
    Ripetizioni = 0;
    OccorrenzePrecedenti = 0;
    // Same side to move, and no further back than the last capture or pawn
    // move, nor than the game's first ply (a set-up clock may say more).
    long long ultima = static_cast<long long>(ContatoreMosse);
    long long prima = ultima - static_cast<long long>(Semimosse());
    if (prima < TurnoIniziale)
        prima = TurnoIniziale;
    for (long long i = ultima - 4; i >= prima; i -= 2) {
        if (backup_ChiaveHash[i] != ChiaveHash)
            continue;
        if (Ripetizioni < 2)
            PosizioneRipetuta[Ripetizioni++] = static_cast<int>(i);
        ++OccorrenzePrecedenti;
    }
}

// A draw the rules make with no claim: announced like a mate.
static void PattaAutomatica(const char* termination, const char* commento)
{
    Aggiudica(termination, commento, "1/2-1/2");
    avisa_aggiudicazione();
}

void RegistraMossa(std::uint64_t mossa)
{
    char* testo = ElencoStringaMossa[ContatoreMosse];
    int n = ScriviMossa(testo, mossa);
    testo[n] = 0;
    GeneraMosseLegali();
    if (SottoScacco()) {
        testo[n] = FineMosseGenerate == BufferMosseGenerate ? '#' : '+';
        testo[n + 1] = 0;
    }
    // Scanned before anything can end the game, so the repetition line
    // always speaks of the position on the board.
    CercaRipetizioni();
}

void AnnotaMossa(std::uint64_t mossa)
{
    RegistraMossa(mossa);
    if (FineMosseGenerate == BufferMosseGenerate) {
        if (SottoScacco())
            Aggiudica("Checkmate", "scaccomatto", StringaSconfitta[ContatoreMosse & 1]);
        else
            Aggiudica("stalemate", "stallo", "1/2-1/2");
        avisa_aggiudicazione();
        return;
    }

    if (!PuoVincereIl_bianco() && !PuoVincereIl_nero()) {
        PattaAutomatica("insufficient material", "materiale insufficente");
        return;
    }
    // The fifth occurrence and the 150th reversible half-move draw by
    // themselves (a mate on that move came first). Only on arriving there:
    // once the arbiter has revoked it, play goes on with the questions.
    if (OccorrenzePrecedenti == 4) {
        PattaAutomatica("fivefold repetition", "quintupla ripetizione della posizione");
        return;
    }
    if (Semimosse() == 150) {
        PattaAutomatica("Seventy-five-move rule", "regola delle 75 mosse");
        return;
    }
    // A fifty-move claim holds at any later move: asked at 100, and again
    // every 10 half-moves while the count goes on, so play is not held up
    // at every move.
    if (Semimosse() >= 100 && Semimosse() % 10 == 0 &&
        MostraMessaggio("Aggiudicare la patta per la regola delle 50 mosse?", BOX_SI_NO) ==
            RISPOSTA_SI) {
        Aggiudica("Fifty-move rule", "regola delle 50 mosse", "1/2-1/2");
        return;
    }
    if (Ripetizioni == 2 &&
        MostraMessaggio("Triplice ripetizione: aggiudicare la patta?", BOX_SI_NO) == RISPOSTA_SI)
        Aggiudica("threefold repetition", "triplice ripetizione", "1/2-1/2");
}
