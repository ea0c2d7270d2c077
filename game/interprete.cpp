// Move entry: the tolerant reading of a typed move, its match against the
// legal moves, playing it with the clock press, and the interpreter that
// Enter hands the command field to.
#include "game/partita.h"

#include "chess/scacchi.h"
#include "clock/orologio.h"
#include "console/console.h"
#include "platform/piattaforma.h"

#include <cstdlib>
#include <cstring>

Dettagli DettagliMossa;
const char CaratteriUtili[] = "12345678abcdefghNBRQK0";
const char ColonnaInMaiuscolo[] = "ACDEFGH";
const char PezzoInMinuscolo[] = "nrqk";
const char Oo[] = "Oo";

const char TestoLimiteSemimosse[] =
    "La partita ha raggiunto il limite di 511 semimosse: "
    "non e' possibile registrare altre mosse.";

static const RoutineFaiMossa* const fai_mossa[2] = {fai_mossa_del_bianco, fai_mossa_del_nero};

// Plain ASCII classes, whatever the locale.
static bool EMaiuscola(char c) { return c >= 'A' && c <= 'Z'; }
static bool EMinuscola(char c) { return c >= 'a' && c <= 'z'; }
static bool ECifra(char c) { return c >= '0' && c <= '9'; }
static bool In(const char* insieme, char c) { return c != 0 && std::strchr(insieme, c) != nullptr; }
// Position of c in CaratteriUtili; the piece letters sit at their code + 15.
static int IndiceUtile(char c) { return static_cast<int>(std::strchr(CaratteriUtili, c) - CaratteriUtili); }

int LeggiDettagliMossaDaComando()
{
    Dettagli& d = DettagliMossa;
    d = {NON_SPECIFICATO, NON_SPECIFICATO, NON_SPECIFICATO,
         NON_SPECIFICATO, NON_SPECIFICATO, NON_SPECIFICATO};

    // The significant characters: separators, "x" and check marks drop out.
    char utili[5];
    int n = 0, zeri = 0;
    for (const char* p = comando; *p; ++p) {
        char c = *p;
        if (!(EMaiuscola(c) || EMinuscola(c) || ECifra(c)) || c == 'x' || c == 'X')
            continue;
        if (In(ColonnaInMaiuscolo, c))
            c = static_cast<char>(c - 'A' + 'a');
        else if (In(PezzoInMinuscolo, c))
            c = static_cast<char>(c - 'a' + 'A');
        else if (In(Oo, c))
            c = '0';
        if (!In(CaratteriUtili, c) || n == 5)
            return 0;
        zeri += c == '0';
        utili[n++] = c;
    }
    if (n < 2)
        return 0;

    // Castling: zeros only, two or three; the rows stay open for either colour.
    if (zeri > 0) {
        if (zeri != n || n > 3)
            return 0;
        d.TipoPezzo = RE;
        d.ColonnaPartenza = 4;
        d.ColonnaDestinazione = n == 2 ? 6 : 2;
        return 1;
    }

    // A leading capital names the piece, otherwise a trailing one the promotion.
    const char* resto = utili;
    bool lettera_pezzo = false;
    if (EMaiuscola(utili[0])) {
        d.TipoPezzo = static_cast<std::int8_t>(IndiceUtile(utili[0]) - 15);
        lettera_pezzo = true;
        ++resto;
        --n;
    } else if (EMaiuscola(utili[n - 1])) {
        d.TipoPromozione = static_cast<std::int8_t>(IndiceUtile(utili[n - 1]) - 15);
        --n;
    }
    if (n < 2 || n > 4)
        return 0;

    // Each remaining character is a file (letter) or a row (digit); the
    // sequence of the two kinds decides which fields they fill.
    std::int8_t valore[4];
    char forma[5] = {};
    for (int i = 0; i < n; ++i) {
        char c = resto[i];
        if (ECifra(c)) {
            valore[i] = static_cast<std::int8_t>('8' - c);
            forma[i] = 'D';
        } else if (EMinuscola(c)) {
            valore[i] = static_cast<std::int8_t>(c - 'a');
            forma[i] = 'L';
        } else {
            return 0;
        }
    }

    bool pedone_se_non_detto = true;
    if (std::strcmp(forma, "LD") == 0) {
        d.ColonnaDestinazione = valore[0];
        d.RigaDestinazione = valore[1];
    } else if (std::strcmp(forma, "LL") == 0) {
        if (lettera_pezzo || std::abs(valore[0] - valore[1]) != 1)
            return 0;
        d.ColonnaPartenza = valore[0];
        d.ColonnaDestinazione = valore[1];
    } else if (std::strcmp(forma, "LLD") == 0) {
        d.ColonnaPartenza = valore[0];
        d.ColonnaDestinazione = valore[1];
        d.RigaDestinazione = valore[2];
    } else if (std::strcmp(forma, "DLD") == 0) {
        d.RigaPartenza = valore[0];
        d.ColonnaDestinazione = valore[1];
        d.RigaDestinazione = valore[2];
    } else if (std::strcmp(forma, "LDLD") == 0) {
        d.ColonnaPartenza = valore[0];
        d.RigaPartenza = valore[1];
        d.ColonnaDestinazione = valore[2];
        d.RigaDestinazione = valore[3];
        pedone_se_non_detto = false;   // from-square and to-square: any piece
    } else {
        return 0;
    }
    if (pedone_se_non_detto && d.TipoPezzo == NON_SPECIFICATO)
        d.TipoPezzo = PEDONE;
    return 1;
}

static bool Compatibile(std::int8_t richiesto, int valore)
{
    return richiesto == NON_SPECIFICATO || richiesto == valore;
}

std::uint64_t TrovaMossaCompatibile()
{
    const Dettagli& d = DettagliMossa;
    int compatibili = 0;
    std::uint64_t trovata = 0;
    for (const std::uint64_t* p = BufferMosseGenerate; p < FineMosseGenerate; ++p) {
        std::uint64_t mossa = *p;
        std::uint64_t tipo = mossa >> 12;
        int da = static_cast<int>(mossa & 63);
        int a = static_cast<int>((mossa >> 6) & 63);
        int promozione = TipoPromozioneMossa[tipo];
        // Without a letter only the queen promotion fits: under-promotions
        // must be named.
        bool promozione_compatibile = d.TipoPromozione == NON_SPECIFICATO
            ? promozione == 255 || promozione == DONNA
            : d.TipoPromozione == promozione;
        if (Compatibile(d.TipoPezzo, TipoPezzoMossa[tipo]) &&
            Compatibile(d.ColonnaPartenza, da & 7) && Compatibile(d.ColonnaDestinazione, a & 7) &&
            Compatibile(d.RigaPartenza, da >> 3) && Compatibile(d.RigaDestinazione, a >> 3) &&
            promozione_compatibile) {
            ++compatibili;
            trovata = mossa;
        }
    }
    return compatibili == 1 ? trovata : 0;
}

// A pawn move given as from-file and to-square, which a lower-case b may
// have meant as the bishop.
static bool FormaPedoneConColonna()
{
    const Dettagli& d = DettagliMossa;
    return d.TipoPezzo == PEDONE && d.ColonnaPartenza != NON_SPECIFICATO &&
           d.RigaPartenza == NON_SPECIFICATO && d.ColonnaDestinazione != NON_SPECIFICATO &&
           d.RigaDestinazione != NON_SPECIFICATO;
}

static void LeggiComeAlfiere()
{
    DettagliMossa.TipoPezzo = ALFIERE;
    DettagliMossa.ColonnaPartenza = NON_SPECIFICATO;
}

// The one legal move the parsed text means, with the readings of a lower-case
// b as the bishop; 0 when there is none. Asking twice gives the same move:
// the bishop readings leave DettagliMossa as they found it the second time.
static std::uint64_t MossaDelComando()
{
    // No pawn goes from one file to a non-adjacent one: bd5, ae5 are bishop moves.
    if (FormaPedoneConColonna() &&
        std::abs(DettagliMossa.ColonnaPartenza - DettagliMossa.ColonnaDestinazione) != 1)
        LeggiComeAlfiere();
    std::uint64_t mossa = TrovaMossaCompatibile();
    // bc4: the b-pawn's capture when it is the one move, else the bishop.
    if (mossa == 0 && FormaPedoneConColonna() && DettagliMossa.ColonnaPartenza == 1) {
        LeggiComeAlfiere();
        mossa = TrovaMossaCompatibile();
    }
    return mossa;
}

std::uint64_t FaiMossaInComando()
{
    std::uint64_t mossa = MossaDelComando();
    if (mossa == 0)
        return 0;

    int colore = static_cast<int>(ContatoreMosse & 1);
    if (!fai_mossa[colore][mossa >> 12](mossa))
        return 0;
    if (InMoto == 1)
        PremiOrologio(colore);
    else
        MossaAdOrologioFermo(colore);
    return mossa;
}

static void RifiutaComando(const char* motivo)
{
    ComponiMessaggio("'%s' - ", comando);
    AccodaMessaggio("%s", motivo);
    MostraMessaggio(messaggio, BOX_OK_INFORMAZIONE);
}

void InterpretaComando()
{
    if (std::strcmp(comando, "cs") == 0) {
        StampaChiaroScuro();
        return;
    }
    if (!LeggiDettagliMossaDaComando()) {
        RifiutaComando("non e' un comando valido");
        return;
    }
    // The record and the history hold SEMIMOSSE_MASSIME half-moves; refused
    // before the result question, so nothing at all changes.
    if (ContatoreMosse >= SEMIMOSSE_MASSIME) {
        ComponiMessaggio("%s", TestoLimiteSemimosse);
        MostraMessaggio(messaggio, BOX_OK_INFORMAZIONE);
        return;
    }
    // Only a text that is a move here may revoke a result: a mistyped one
    // is refused and the result stays.
    if (Result[0] != '*') {
        if (MossaDelComando() == 0) {
            RifiutaComando("non e' una mossa legale");
            return;
        }
        if (dom_AggiudicataModificaCMQ() == RISPOSTA_NO)
            return;
        RevocaAggiudicazione();
    }
    std::uint64_t mossa = FaiMossaInComando();
    if (mossa == 0) {
        RifiutaComando("non e' una mossa legale");
        return;
    }
    AnnotaMossa(mossa);
    StampaPosizione();
    pf_suono(3000, 5);
}
