// The one global position, its names, the placing routines and the set-up
// from a FEN text.
#include <bit>

#include "chess/attacchi.h"
#include "chess/posizione.h"
#include "chess/scacchi.h"
#include "chess/tabelle.h"
#include "chess/zobrist.h"

// Holds the board state as global variables and fills it from a FEN text. The same facts are kept
// in several forms at once: codes by square, bit sets, piece lists, packed material counts and a
// hash key. The Inserisci template is what keeps them in step when a piece is placed.
// SvuotaScacchiera has to run first, since the loader adds to what it finds.
// CaricaPosizioneDaStringaFen then cuts the text into fields and reads them in order, as the turn
// needs the placed kings and en passant needs the turn.
const char* const StringaCasa[64] = {
    "a8", "b8", "c8", "d8", "e8", "f8", "g8", "h8", "a7", "b7", "c7", "d7", "e7", "f7", "g7", "h7",
    "a6", "b6", "c6", "d6", "e6", "f6", "g6", "h6", "a5", "b5", "c5", "d5", "e5", "f5", "g5", "h5",
    "a4", "b4", "c4", "d4", "e4", "f4", "g4", "h4", "a3", "b3", "c3", "d3", "e3", "f3", "g3", "h3",
    "a2", "b2", "c2", "d2", "e2", "f2", "g2", "h2", "a1", "b1", "c1", "d1", "e1", "f1", "g1", "h1"};
const char* const StringaColore[2] = {"bianco", "nero"};
const char* const StringaPezzo[6] = {"Pedone", "Cavallo", "Alfiere", "Torre", "Donna", "Re"};
const char CaratterePezzo[7] = "pnbrqk";
const char FenIniziale[] = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

std::uint64_t PezzoIn[65];
std::uint64_t btm_pedone_bianco, btm_cavallo_bianco, btm_alfiere_bianco, btm_torre_bianco, btm_donna_bianco;
std::uint64_t btm_pedone_nero, btm_cavallo_nero, btm_alfiere_nero, btm_torre_nero, btm_donna_nero;
std::uint64_t btm_bianco, btm_nero, btm_occupazione;
// Sizes follow from promotion: at most 8 pawns, so 2 + 8 = 10 knights, bishops or rooks and 1 + 8
// = 9 queens. The material count says how many leading entries are valid; what lies beyond is
// stale.
std::uint64_t casa_pedone_bianco[8], casa_pedone_nero[8];
std::uint64_t casa_cavallo_bianco[10], casa_cavallo_nero[10];
std::uint64_t casa_alfiere_bianco[10], casa_alfiere_nero[10];
std::uint64_t casa_torre_bianco[10], casa_torre_nero[10];
std::uint64_t casa_donna_bianco[9], casa_donna_nero[9];
std::uint64_t casa_re_bianco, casa_re_nero;
std::uint64_t materiale_del_bianco, materiale_del_nero;
std::uint64_t InfoPosizione;
std::uint64_t ChiaveHash;
std::uint64_t ContatoreMosse;
std::int32_t TurnoIniziale;
std::uint64_t ElencoMosse[STORIA_MASSIMA + 1];
std::uint64_t backup_ChiaveHash[STORIA_MASSIMA];
std::uint64_t backup_InfoPosizione[STORIA_MASSIMA];
std::uint64_t BufferMosseGenerate[BUFFER_MOSSE];
std::uint64_t* FineMosseGenerate = BufferMosseGenerate;

// Indexed by move type. A plain capture is 10 + 5 * mover + captured, so rook takes queen is 10 +
// 15 + 4 = 29. Promotions start at 41 with five entries for each new piece; the first of the five
// is the quiet one, because a pawn can never be captured on the last rank. Promotion to rook
// taking a queen is 41 + 10 + 4 = 55. The two tables below share this index and must change with
// it.
const char* const StringaTipoMossa[61] = {
    "mossa nulla", "arrocco corto", "arrocco lungo", "pedone avanza2",
    "sposta pedone", "sposta cavallo", "sposta alfiere", "sposta torre", "sposta donna", "sposta re",
    "pedone cattura pedone", "pedone cattura cavallo", "pedone cattura alfiere", "pedone cattura torre",
    "pedone cattura donna",
    "cavallo cattura pedone", "cavallo cattura cavallo", "cavallo cattura alfiere", "cavallo cattura torre",
    "cavallo cattura donna",
    "alfiere cattura pedone", "alfiere cattura cavallo", "alfiere cattura alfiere", "alfiere cattura torre",
    "alfiere cattura donna",
    "torre cattura pedone", "torre cattura cavallo", "torre cattura alfiere", "torre cattura torre",
    "torre cattura donna",
    "donna cattura pedone", "donna cattura cavallo", "donna cattura alfiere", "donna cattura torre",
    "donna cattura donna",
    "re cattura pedone", "re cattura cavallo", "re cattura alfiere", "re cattura torre", "re cattura donna",
    "cattura enpassant",
    "promozione a cavallo", "promozione a cavallo cattura cavallo", "promozione a cavallo cattura alfiere",
    "promozione a cavallo cattura torre", "promozione a cavallo cattura donna",
    "promozione ad alfiere", "promozione ad alfiere cattura cavallo", "promozione ad alfiere cattura alfiere",
    "promozione ad alfiere cattura torre", "promozione ad alfiere cattura donna",
    "promozione a torre", "promozione a torre cattura cavallo", "promozione a torre cattura alfiere",
    "promozione a torre cattura torre", "promozione a torre cattura donna",
    "promozione a donna", "promozione a donna cattura cavallo", "promozione a donna cattura alfiere",
    "promozione a donna cattura torre", "promozione a donna cattura donna"};

// The kind of piece that moves, with 255 for the null move. Castling counts as a king move,
// promotions and en passant as pawn moves.
const std::int32_t TipoPezzoMossa[61] = {
    255, 5, 5, 0,
    0, 1, 2, 3, 4, 5,
    0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 5, 5, 5, 5, 5,
    0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
// The kind a pawn turns into, 255 when the move is no promotion.
const std::int32_t TipoPromozioneMossa[61] = {
    255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
    255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
    255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
    255,
    1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4};

// Resets what the placing routines accumulate by XOR, OR or addition. Piece lists and king squares
// keep their old values: zero material makes the lists empty, and the king squares mean nothing
// until both kings are placed.
void SvuotaScacchiera()
{
    for (std::uint64_t& codice : PezzoIn)
        codice = CASA_VUOTA;
    ChiaveHash = 0;
    materiale_del_bianco = materiale_del_nero = 0;
    btm_occupazione = btm_bianco = btm_nero = 0;
    for (int colore = 0; colore < 2; ++colore)
        for (int tipo = PEDONE; tipo <= DONNA; ++tipo)
            *BtmPezzo[colore][tipo] = 0;
    InfoPosizione = 0;
    ContatoreMosse = 0;
    ElencoMosse[0] = 0;
}

// Requires an empty square: the sets and the key are toggled with XOR, so a second piece on the
// same square would clear its bits instead of setting them.
template <int C, int P>
void Inserisci(std::uint64_t casa)
{
    const std::uint64_t b = Bit(casa);
    // A king is unique, so it has one square variable in place of a list, a material count and a
    // set of its own. It still enters the colour set, the occupancy and the key.
    if constexpr (P == RE) {
        PezzoIn[casa] = CODICE_RE[C];
        *CasaRe[C] = casa;
    } else {
        // The count before the addition is the next free list slot, so it must be read before the
        // material grows. The third white knight finds a count of 2, goes into slot 2 and carries
        // 2 in the low bits of its code, which lead from the square back to the list entry.
        const std::uint64_t indice = Conteggio(*Materiale[C], P);
        *BtmPezzo[C][P] ^= b;
        PezzoIn[casa] = Codice(C, P) | indice;
        ListaPezzo[C][P][indice] = casa;
        *Materiale[C] += Incremento[P];
    }
    *BtmColore[C] ^= b;
    btm_occupazione ^= b;
    ChiaveHash ^= (*HashPezzo[C][P])[casa];
}

void inserisci_pedone_bianco(std::uint64_t casa) { Inserisci<BIANCO, PEDONE>(casa); }
void inserisci_cavallo_bianco(std::uint64_t casa) { Inserisci<BIANCO, CAVALLO>(casa); }
void inserisci_alfiere_bianco(std::uint64_t casa) { Inserisci<BIANCO, ALFIERE>(casa); }
void inserisci_torre_bianco(std::uint64_t casa) { Inserisci<BIANCO, TORRE>(casa); }
void inserisci_donna_bianco(std::uint64_t casa) { Inserisci<BIANCO, DONNA>(casa); }
void inserisci_re_bianco(std::uint64_t casa) { Inserisci<BIANCO, RE>(casa); }
void inserisci_pedone_nero(std::uint64_t casa) { Inserisci<NERO, PEDONE>(casa); }
void inserisci_cavallo_nero(std::uint64_t casa) { Inserisci<NERO, CAVALLO>(casa); }
void inserisci_alfiere_nero(std::uint64_t casa) { Inserisci<NERO, ALFIERE>(casa); }
void inserisci_torre_nero(std::uint64_t casa) { Inserisci<NERO, TORRE>(casa); }
void inserisci_donna_nero(std::uint64_t casa) { Inserisci<NERO, DONNA>(casa); }
void inserisci_re_nero(std::uint64_t casa) { Inserisci<NERO, RE>(casa); }

using RoutineInserisci = void (*)(std::uint64_t);
// Indexed by colour, then kind, in the same order as the letters in LeggiScacchiera.
static constexpr RoutineInserisci inserisci[2][6] = {
    {inserisci_pedone_bianco, inserisci_cavallo_bianco, inserisci_alfiere_bianco, inserisci_torre_bianco,
     inserisci_donna_bianco, inserisci_re_bianco},
    {inserisci_pedone_nero, inserisci_cavallo_nero, inserisci_alfiere_nero, inserisci_torre_nero,
     inserisci_donna_nero, inserisci_re_nero}};

// Compares characters directly, so it needs no locale and is defined for negative char values too,
// unlike std::isspace.
static bool Spazio(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// A view into the caller's text, not zero-terminated: readers must stop at lunghezza. The splitter
// stores no empty field, so testo[0] can be read without a length check.
struct Campo {
    const char* testo;
    int lunghezza;
};

// Places a piece unless it would break a limit of the position: a full list,
// a second king, a seventeenth piece of a colour, a pawn on rank 1 or 8.
static bool Posiziona(int colore, int tipo, std::uint64_t casa, int (&pezzi)[2], bool (&re)[2])
{
    // Kings count towards the total too. The counter goes up even when the piece is then refused,
    // which does no harm because a refusal ends the whole load.
    if (++pezzi[colore] > MAX_PEZZI_PER_COLORE)
        return false;
    if (tipo == RE) {
        if (re[colore])
            return false;
        re[colore] = true;
    } else {
        // Must come before the placing, since Inserisci writes to the list slot without checking
        // its bounds.
        if (Conteggio(*Materiale[colore], tipo) >= std::uint64_t(CapienzaLista[tipo]))
            return false;
        if (tipo == PEDONE && (Riga(int(casa)) == 0 || Riga(int(casa)) == 7))
            return false;
    }
    inserisci[colore][tipo](casa);
    return true;
}

// Squares run from a8 = 0 to h1 = 63, the order in which FEN lists them, so one running index is
// enough. True only if exactly 64 squares were described and both kings are present.
static bool LeggiScacchiera(const Campo& campo)
{
    static constexpr char lettere[] = "PNBRQKpnbrqk";
    int pezzi[2] = {0, 0};
    bool re[2] = {false, false};
    std::uint64_t casa = 0, riga = 0;
    for (int i = 0; i < campo.lunghezza; ++i) {
        const char c = campo.testo[i];
        // Keeps the placing inside the board, and refuses anything that follows the 64th square,
        // even a slash.
        if (casa > 63)
            return false;
        if (c == '/') {
            if (casa % 8)
                return false;
            ++riga;
        } else if (c >= '1' && c <= '8') {
            casa += std::uint64_t(c - '0');
            // A run of empty squares may end on the row's edge but not pass it. From square 6 in
            // row 0, a 2 gives 8 and is accepted, while a 3 gives 9, which lies in row 1 at column
            // 1, and is refused.
            if (casa / 8 > riga && casa % 8 != 0)
                return false;
        } else {
            int k = 0;
            while (lettere[k] && lettere[k] != c)
                ++k;
            // The position in the letter string gives both values: 'n' is at 7, so colour 7 / 6 =
            // 1 (black) and kind 7 % 6 = 1 (knight).
            if (!lettere[k] || !Posiziona(k / 6, k % 6, casa, pezzi, re))
                return false;
            ++casa;
        }
    }
    return casa == 64 && re[BIANCO] && re[NERO];
}

// The pieces of colour A that give check to the king of the other colour.
template <int A>
static std::uint64_t PezziCheDannoScacco()
{
    // Looks outward from the king, as attacks are symmetric. Pawns are the exception: a pawn of A
    // attacks k exactly when a pawn of the other colour on k would attack that pawn's square,
    // hence the table of the opposite colour. Kings are left out, since the loader has already
    // refused adjacent ones.
    const std::uint64_t k = *CasaRe[A ^ 1];
    return (*BtmPezzo[A][PEDONE] & (*MscBersagliPedone_da[A ^ 1])[k]) |
           (*BtmPezzo[A][CAVALLO] & MascheraMobilita_cavallo_in[k]) |
           (AttacchiAlfiere(k, btm_occupazione) & (*BtmPezzo[A][ALFIERE] | *BtmPezzo[A][DONNA])) |
           (AttacchiTorre(k, btm_occupazione) & (*BtmPezzo[A][TORRE] | *BtmPezzo[A][DONNA]));
}

// Needs the complete board, because it tests both kings for attacks. The side that has just moved
// may not have left its king attackable, so such a position is refused.
static bool LeggiTratto(const Campo& campo)
{
    if (campo.lunghezza != 1 || (campo.testo[0] != 'w' && campo.testo[0] != 'b'))
        return false;
    const int tratto = campo.testo[0] == 'w' ? BIANCO : NERO;
    TurnoIniziale = tratto;
    std::uint64_t scacchi;
    if (tratto == BIANCO) {
        if (attaccano_pezzi_del_bianco(casa_re_nero))
            return false;
        scacchi = PezziCheDannoScacco<NERO>();
    } else {
        if (attaccano_pezzi_del_nero(casa_re_bianco))
            return false;
        scacchi = PezziCheDannoScacco<BIANCO>();
    }
    // One move can open or give at most two checks, so three checking pieces cannot arise in play.
    if (std::popcount(scacchi) > 2)
        return false;
    std::uint64_t primo = NESSUNA_CASA, secondo = NESSUNA_CASA;
    if (scacchi) {
        primo = PrimaCasa(scacchi);
        // Clears the lowest set bit, leaving the second checking piece if there is one.
        scacchi &= scacchi - 1;
        if (scacchi)
            secondo = PrimaCasa(scacchi);
    }
    // Starting at 0 or 1 makes the lowest bit of the counter the side to move; LeggiEnpassant
    // reads the turn from it.
    ContatoreMosse = std::uint64_t(TurnoIniziale);
    InfoPosizione |= primo << BIT_PRIMO_SCACCO | secondo << BIT_SECONDO_SCACCO;
    return true;
}

// A castling right stands only with its king and rook on their initial squares.
static bool ArroccoPossibile(int colore, int lato)
{
    const Arrocco& a = ARROCCHI[colore][lato];
    // The rook's low four bits hold its list slot, which depends on placing order, so they are
    // masked off. The king has no slot and its whole code is compared.
    return PezzoIn[a.re_da] == CODICE_RE[colore] && (PezzoIn[a.torre_da] & 0xF0) == Codice(colore, TORRE);
}

static void ConcediArrocco(std::uint64_t diritto)
{
    // A letter given twice, as in "KK", would otherwise XOR the key a second time and cancel the
    // right there while its bit stayed set.
    if (!(InfoPosizione & diritto)) {
        InfoPosizione |= diritto;
        ChiaveHash ^= HashDirittiArrocco[diritto >> BIT_ARROCCO];
    }
}

// Used when the text has no castling field: a right is granted wherever king and rook still stand
// on their initial squares.
static void ArroccoDallaScacchiera()
{
    for (int colore = 0; colore < 2; ++colore)
        for (int lato = 0; lato < 2; ++lato)
            if (ArroccoPossibile(colore, lato))
                ConcediArrocco(ARROCCO_CORTO_BIANCO << (2 * colore + lato));
}

static bool LeggiArrocco(const Campo& campo)
{
    if (campo.lunghezza > 4)
        return false;
    if (campo.testo[0] == '-')
        return true;
    for (int i = 0; i < campo.lunghezza; ++i) {
        int colore, lato;
        switch (campo.testo[i]) {
        case 'K': colore = BIANCO, lato = 0; break;
        case 'Q': colore = BIANCO, lato = 1; break;
        case 'k': colore = NERO, lato = 0; break;
        case 'q': colore = NERO, lato = 1; break;
        default: return false;
        }
        // A right that the board contradicts makes the whole text invalid; it is not silently
        // dropped.
        if (!ArroccoPossibile(colore, lato))
            return false;
        ConcediArrocco(ARROCCO_CORTO_BIANCO << (2 * colore + lato));
    }
    return true;
}

// The en passant field counts only when a pawn of the side to move attacks
// the passed-over square. It is then accepted only if a double push could
// have led here: the pawn stands in front of the passed-over square, that
// square and the origin are empty, and the position before the push did not
// leave the side now to move in check. It grants the capture, as the push
// itself would, only when the capture is legal.
static bool LeggiEnpassant(const Campo& campo)
{
    if (campo.testo[0] == '-')
        return true;
    const int tratto = int(ContatoreMosse & 1);
    if (campo.lunghezza < 2 || campo.testo[0] < 'a' || campo.testo[0] > 'h' ||
        campo.testo[1] != (tratto == BIANCO ? '6' : '3'))
        return false;
    const std::uint64_t colonna = std::uint64_t(campo.testo[0] - 'a');
    // With White to move, "e6" gives t = 4 + 16 = 20. The black pawn is then on 28 (e5) and came
    // from 12 (e7). With Black to move, "e3" gives 4 + 40 = 44, with the white pawn on 36 and its
    // origin on 52.
    const std::uint64_t t = colonna + (tratto == BIANCO ? 16 : 40);  // passed over
    const int avversario = tratto ^ 1;
    // Without a possible capturer the field is ignored, so the key equals that of the same
    // position written with '-'.
    if (!(*BtmPezzo[tratto][PEDONE] & (*MscBersagliPedone_da[avversario])[t]))
        return true;
    const std::uint64_t pedone = tratto == BIANCO ? t + 8 : t - 8;
    const std::uint64_t origine = tratto == BIANCO ? t - 8 : t + 8;
    if ((PezzoIn[pedone] & 0xF0) != Codice(avversario, PEDONE) || PezzoIn[t] != CASA_VUOTA ||
        PezzoIn[origine] != CASA_VUOTA)
        return false;
    const std::uint64_t spinta = Bit(pedone) | Bit(origine);
    // Takes the push back for the attack test by toggling both squares. The same XOR afterwards
    // restores the sets, and this must happen before either return below.
    btm_occupazione ^= spinta;
    *BtmPezzo[avversario][PEDONE] ^= spinta;
    const int era_in_scacco = tratto == BIANCO ? attaccano_pezzi_del_nero(casa_re_bianco)
                                               : attaccano_pezzi_del_bianco(casa_re_nero);
    btm_occupazione ^= spinta;
    *BtmPezzo[avversario][PEDONE] ^= spinta;
    if (era_in_scacco)
        return false;
    // The template argument is the colour that pushed, not the one that captures.
    if (!(tratto == BIANCO ? EnpassantPossibile<NERO>(t, pedone) : EnpassantPossibile<BIANCO>(t, pedone)))
        return true;
    InfoPosizione |= PERMESSO_ENPASSANT;
    ChiaveHash ^= HashPermessoEnpassantIn[pedone];
    // The permission flag names no square, so the double push is recorded as the last move: origin
    // in bits 0 to 5, destination from bit 6, type 3 from bit 12. For e7-e5 this is 12 + 28 * 64 +
    // 3 * 4096 = 14092.
    ElencoMosse[ContatoreMosse] = origine | pedone << 6 | 3 << 12;
    return true;
}

// Accepts 0 to 99, as three digits are refused. The value goes unshifted into the low bits of
// InfoPosizione, which must still be zero for the OR to store it correctly.
static bool LeggiSemimosse(const Campo& campo)
{
    if (campo.lunghezza > 2)
        return false;
    std::uint64_t valore = 0;
    for (int i = 0; i < campo.lunghezza; ++i) {
        if (campo.testo[i] < '0' || campo.testo[i] > '9')
            return false;
        valore = valore * 10 + std::uint64_t(campo.testo[i] - '0');
    }
    InfoPosizione |= valore;
    return true;
}

// Returns 1 on success and 0 on failure. The globals are filled while reading, so after a 0 they
// may hold part of a position and must be cleared before reuse. The text may stand in square
// brackets; a closing one ends it.
int CaricaPosizioneDaStringaFen(const char* fen)
{
    const char* p = fen;
    while (*p && (Spazio(*p) || *p == '['))
        ++p;
    if (!*p || *p == ']')
        return 0;
    Campo campi[6];
    int n = 0;
    for (;;) {
        const char* inizio = p;
        while (*p && *p != ']' && !Spazio(*p))
            ++p;
        campi[n++] = {inizio, int(p - inizio)};
        while (*p && Spazio(*p))
            ++p;
        // Stopping at six fields keeps the writes inside campi; any further text is ignored.
        if (!*p || *p == ']' || n == 6)
            break;
    }
    if (n < 2 || !LeggiScacchiera(campi[0]))
        return 0;
    // Neither king may stand next to the other, whoever is to move. The table is flat, 64 entries
    // for each first square.
    if (Distanza[casa_re_bianco * 64 + casa_re_nero] <= 1)
        return 0;
    if (!LeggiTratto(campi[1]))
        return 0;
    if (n == 2) {
        ArroccoDallaScacchiera();
        return 1;
    }
    if (!LeggiArrocco(campi[2]))
        return 0;
    // Fields left out keep the zero set by SvuotaScacchiera: no en passant permission and a
    // half-move count of 0.
    if (n == 3)
        return 1;
    if (!LeggiEnpassant(campi[3]))
        return 0;
    if (n == 4)
        return 1;
    return LeggiSemimosse(campi[4]) ? 1 : 0;
}
