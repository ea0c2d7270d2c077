// The make and unmake routines, each family written once over colour,
// moving piece, captured piece and promotion piece. The black member of
// every family is the white one mirrored: only the tables reached through
// the colour differ. Instantiated under their own names in mosse.cpp.
#pragma once

#include "chess/attacchi.h"
#include "chess/posizione.h"
#include "chess/tabelle.h"
#include "chess/zobrist.h"

inline constexpr std::uint64_t DirittoCorto[2] = {ARROCCO_CORTO_BIANCO, ARROCCO_CORTO_NERO};
inline constexpr std::uint64_t DirittoLungo[2] = {ARROCCO_LUNGO_BIANCO, ARROCCO_LUNGO_NERO};
inline constexpr std::uint64_t AngoloCorto[2] = {63, 7};  // the rooks' initial squares
inline constexpr std::uint64_t AngoloLungo[2] = {56, 0};
constexpr std::uint64_t SEMIMOSSE_E_DIRITTI = SEMIMOSSE | DIRITTI_ARROCCO;

// A piece leaving f (the occupancy already shows the move) uncovers a line
// from its own king to an opponent slider.
template <int C>
inline bool ReScoperto(std::uint64_t F)
{
    constexpr int O = C ^ 1;
    const std::uint64_t K = *CasaRe[C];
    if (!(MascheraMobilita_donna_in[K] & F))
        return false;
    // the lookup only when an opponent slider stands on one of the king's lines at all
    if (!(MascheraMobilita_alfiere_in[K] & F)) {
        const std::uint64_t torri = *BtmPezzo[O][TORRE] | *BtmPezzo[O][DONNA];
        return (BitmapTraiettorieDritteDa[K] & torri) && (AttacchiTorre(K, btm_occupazione) & torri);
    }
    const std::uint64_t alfieri = *BtmPezzo[O][ALFIERE] | *BtmPezzo[O][DONNA];
    return (BitmapTraiettorieDiagonaliDa[K] & alfieri) && (AttacchiAlfiere(K, btm_occupazione) & alfieri);
}

// The square t when a piece of type P and colour C standing there gives
// check to the king on k, else 64.
template <int C, int P>
inline std::uint64_t ScaccoDiretto(std::uint64_t t, std::uint64_t k)
{
    bool scacco;
    if constexpr (P == PEDONE)
        scacco = (*MscBersagliPedone_da[C ^ 1])[k] >> t & 1;
    else if constexpr (P == CAVALLO)
        scacco = MascheraMobilita_cavallo_in[k] >> t & 1;
    else if constexpr (P == RE)
        scacco = false;
    else {
        const std::uint64_t* linee = P == ALFIERE ? BitmapTraiettorieDiagonaliDa
                                     : P == TORRE ? BitmapTraiettorieDritteDa
                                                  : BitmapTraiettorieDa;
        scacco = (linee[k] >> t & 1) && !(btm_occupazione & btm_InMezzo[t * 64 + k]);
    }
    return scacco ? t : NESSUNA_CASA;
}

// The lowest slider of colour C whose line to the king on k now runs through
// the vacated F, else 64. Only the line kinds asked for are examined: a
// slider never uncovers a line of its own kind (it would have been giving
// check itself). `escluso` leaves out a piece that checks directly.
template <int C, bool Dritte, bool Diagonali>
inline std::uint64_t ScaccoScoperto(std::uint64_t F, std::uint64_t k, std::uint64_t escluso = 0)
{
    if (!(MascheraMobilita_donna_in[k] & F))
        return NESSUNA_CASA;
    std::uint64_t pezzi = 0;
    if (MascheraMobilita_torre_in[k] & F) {
        if constexpr (Dritte) {
            pezzi = (*BtmPezzo[C][TORRE] | *BtmPezzo[C][DONNA]) & ~escluso;
            if (BitmapTraiettorieDritteDa[k] & pezzi)
                pezzi &= AttacchiTorre(k, btm_occupazione);
            else
                pezzi = 0;
        }
    } else {
        if constexpr (Diagonali) {
            pezzi = (*BtmPezzo[C][ALFIERE] | *BtmPezzo[C][DONNA]) & ~escluso;
            if (BitmapTraiettorieDiagonaliDa[k] & pezzi)
                pezzi &= AttacchiAlfiere(k, btm_occupazione);
            else
                pezzi = 0;
        }
    }
    return pezzi ? PrimaCasa(pezzi) : NESSUNA_CASA;
}

// Every move ends the en passant right: the key of the pawn that could have
// been taken, found from the move that allowed it.
inline std::uint64_t ChiaveEnpassantScaduta(std::uint64_t info)
{
    return info & PERMESSO_ENPASSANT ? HashPermessoEnpassantIn[(ElencoMosse[ContatoreMosse] >> 6) & 63] : 0;
}

// The half-move clock stops at 255 instead of carrying into the rights.
inline std::uint64_t PiuUnaSemimossa(std::uint64_t info) { return info + ((info & SEMIMOSSE) != SEMIMOSSE); }

inline int Conferma(std::uint64_t mossa, std::uint64_t info, std::uint64_t delta)
{
    InfoPosizione = info;
    ChiaveHash ^= delta;
    ElencoMosse[++ContatoreMosse] = mossa;
    return 1;
}

// The list of type P and colour C after its count has dropped: the last
// entry fills the slot of the piece with code `codice`. When that piece was
// the last one, the writes land on its own square, which the caller
// overwrites afterwards.
template <int C, int P>
inline void ChiudiVuoto(std::uint64_t codice)
{
    std::uint64_t* lista = ListaPezzo[C][P];
    const std::uint64_t s = lista[Conteggio(*Materiale[C], P)];
    lista[codice & 15] = s;
    PezzoIn[s] = codice;
}

template <int C, int P>
inline void Togli(std::uint64_t codice)
{
    *Materiale[C] -= Incremento[P];
    ChiudiVuoto<C, P>(codice);
}

// A piece put back at the end of its list.
template <int C, int P>
inline void Rimetti(std::uint64_t casa)
{
    const std::uint64_t n = Conteggio(*Materiale[C], P);
    PezzoIn[casa] = Codice(C, P) | n;
    ListaPezzo[C][P][n] = casa;
    *Materiale[C] += Incremento[P];
}

template <int C>
inline std::uint64_t DirittiAngoloAvversario(std::uint64_t t)
{
    constexpr int O = C ^ 1;
    return (t == AngoloCorto[O] ? DirittoCorto[O] : 0) | (t == AngoloLungo[O] ? DirittoLungo[O] : 0);
}

// A move's tentative occupancy, its own inverse: f empties and t fills,
// unless a piece of type X stands on t, which instead leaves its bitboard
// so that it no longer counts as an attacker.
template <int O, int X>
inline void OccupazioneProvvisoria(std::uint64_t F, std::uint64_t T)
{
    if constexpr (X == NESSUN_PEZZO)
        btm_occupazione ^= F | T;
    else {
        btm_occupazione ^= F;
        *BtmPezzo[O][X] ^= T;
    }
}

// Types 4-39: piece P moves to an empty square (X none) or takes piece X.
template <int C, int P, int X>
int FaiMossa(std::uint64_t mossa)
{
    constexpr int O = C ^ 1;
    const std::uint64_t f = mossa & 63, t = (mossa >> 6) & 63;
    const std::uint64_t F = Bit(f), T = Bit(t);
    OccupazioneProvvisoria<O, X>(F, T);
    bool illegale;
    if constexpr (P == RE)
        illegale = Attaccano<O>(t);
    else
        illegale = ReScoperto<C>(F);
    if (illegale) {
        OccupazioneProvvisoria<O, X>(F, T);
        return 0;
    }
    *BtmColore[C] ^= F | T;
    if constexpr (P != RE)
        *BtmPezzo[C][P] ^= F | T;
    std::uint64_t delta = 0;
    if constexpr (X != NESSUN_PEZZO) {
        *BtmColore[O] ^= T;
        Togli<O, X>(PezzoIn[t]);
        delta = (*HashPezzo[O][X])[t];
    }
    if constexpr (P == RE) {
        PezzoIn[f] = CASA_VUOTA;
        PezzoIn[t] = CODICE_RE[C];
        *CasaRe[C] = t;
    } else {
        const std::uint64_t m = PezzoIn[f];
        PezzoIn[f] = CASA_VUOTA;
        PezzoIn[t] = m;
        ListaPezzo[C][P][m & 15] = t;
    }
    if constexpr (P == PEDONE && X == NESSUN_PEZZO)
        delta ^= (*HashSpostaPedone_in[C])[t];
    else
        delta ^= (*HashPezzo[C][P])[f] ^ (*HashPezzo[C][P])[t];

    std::uint64_t info = InfoPosizione;
    delta ^= ChiaveEnpassantScaduta(info);
    if constexpr (P == TORRE || P == RE || (X == TORRE && P != PEDONE)) {
        std::uint64_t tolti = 0;
        if constexpr (P == TORRE)
            tolti |= (f == AngoloCorto[C] ? DirittoCorto[C] : 0) | (f == AngoloLungo[C] ? DirittoLungo[C] : 0);
        if constexpr (P == RE)
            tolti |= DirittoCorto[C] | DirittoLungo[C];
        if constexpr (X == TORRE)
            tolti |= DirittiAngoloAvversario<C>(t);
        tolti &= info;
        delta ^= HashDirittiArrocco[tolti >> BIT_ARROCCO];
        info ^= tolti;
    }
    if constexpr (X == NESSUN_PEZZO && P != PEDONE)
        info = PiuUnaSemimossa(info & SEMIMOSSE_E_DIRITTI);
    else
        info &= DIRITTI_ARROCCO;

    const std::uint64_t k = *CasaRe[O];
    const std::uint64_t primo = ScaccoDiretto<C, P>(t, k);
    const std::uint64_t secondo =
        ScaccoScoperto<C, P != TORRE && P != DONNA, P != ALFIERE && P != DONNA>(F, k);
    return Conferma(mossa, info | primo << BIT_PRIMO_SCACCO | secondo << BIT_SECONDO_SCACCO, delta);
}

// Type 3: the pawn's double step; it grants en passant only when an
// opponent pawn can legally take it.
template <int C>
int FaiSposta2Pedone(std::uint64_t mossa)
{
    constexpr int O = C ^ 1;
    const std::uint64_t f = mossa & 63, t = (mossa >> 6) & 63;
    const std::uint64_t F = Bit(f), T = Bit(t);
    btm_occupazione ^= F | T;
    if (ReScoperto<C>(F)) {
        btm_occupazione ^= F | T;
        return 0;
    }
    *BtmColore[C] ^= F | T;
    *BtmPezzo[C][PEDONE] ^= F | T;
    const std::uint64_t m = PezzoIn[f];
    PezzoIn[f] = CASA_VUOTA;
    PezzoIn[t] = m;
    ListaPezzo[C][PEDONE][m & 15] = t;

    std::uint64_t info = InfoPosizione;
    std::uint64_t delta = HashSpostaPedone2In[t] ^ ChiaveEnpassantScaduta(info);
    info &= DIRITTI_ARROCCO;
    const std::uint64_t saltata = C == BIANCO ? f - 8 : f + 8;
    if (EnpassantPossibile<C>(saltata, t)) {
        delta ^= HashPermessoEnpassantIn[t];
        info |= PERMESSO_ENPASSANT;
    }
    const std::uint64_t k = *CasaRe[O];
    const std::uint64_t primo = ScaccoDiretto<C, PEDONE>(t, k);
    const std::uint64_t secondo = ScaccoScoperto<C, true, true>(F, k);
    return Conferma(mossa, info | primo << BIT_PRIMO_SCACCO | secondo << BIT_SECONDO_SCACCO, delta);
}

// Type 40: the pawn takes en passant; the captured pawn stands behind t.
template <int C>
int FaiEnpassant(std::uint64_t mossa)
{
    constexpr int O = C ^ 1;
    const std::uint64_t f = mossa & 63, t = (mossa >> 6) & 63;
    const std::uint64_t c = C == BIANCO ? t + 8 : t - 8;
    const std::uint64_t F = Bit(f), T = Bit(t), P = Bit(c);
    btm_occupazione ^= F | T | P;
    *BtmPezzo[O][PEDONE] ^= P;
    if (ReScoperto<C>(F)) {
        btm_occupazione ^= F | T | P;
        *BtmPezzo[O][PEDONE] ^= P;
        return 0;
    }
    *BtmColore[C] ^= F | T;
    *BtmPezzo[C][PEDONE] ^= F | T;
    *BtmColore[O] ^= P;
    Togli<O, PEDONE>(PezzoIn[c]);
    PezzoIn[c] = CASA_VUOTA;
    const std::uint64_t m = PezzoIn[f];
    PezzoIn[f] = CASA_VUOTA;
    PezzoIn[t] = m;
    ListaPezzo[C][PEDONE][m & 15] = t;

    const std::uint64_t delta = (*HashPezzo[C][PEDONE])[f] ^ HashCatturaEnpassantIn[c] ^
                                HashPermessoEnpassantIn[(ElencoMosse[ContatoreMosse] >> 6) & 63];
    const std::uint64_t info = InfoPosizione & DIRITTI_ARROCCO;
    const std::uint64_t k = *CasaRe[O];
    std::uint64_t primo = ScaccoDiretto<C, PEDONE>(t, k);
    if (primo == NESSUNA_CASA && (MascheraMobilita_alfiere_in[k] & P)) {
        // a diagonal through the captured pawn's square
        const std::uint64_t pezzi =
            AttacchiAlfiere(k, btm_occupazione) & (*BtmPezzo[C][ALFIERE] | *BtmPezzo[C][DONNA]);
        if (pezzi)
            primo = PrimaCasa(pezzi);
    }
    const std::uint64_t secondo = ScaccoScoperto<C, true, true>(F, k);
    return Conferma(mossa, info | primo << BIT_PRIMO_SCACCO | secondo << BIT_SECONDO_SCACCO, delta);
}

// The king and the rook of a castling go from their squares to the others;
// the take-back is the same move with the squares exchanged. The rook keeps
// its list index.
template <int C>
inline void SpostaReETorre(std::uint64_t re_da, std::uint64_t re_a, std::uint64_t torre_da,
                           std::uint64_t torre_a)
{
    const std::uint64_t torre_spostata = Bit(torre_da) | Bit(torre_a);
    const std::uint64_t spostati = Bit(re_da) | Bit(re_a) | torre_spostata;
    btm_occupazione ^= spostati;
    *BtmColore[C] ^= spostati;
    *BtmPezzo[C][TORRE] ^= torre_spostata;
    PezzoIn[re_da] = CASA_VUOTA;
    PezzoIn[re_a] = CODICE_RE[C];
    *CasaRe[C] = re_a;
    const std::uint64_t r = PezzoIn[torre_da];
    PezzoIn[torre_da] = CASA_VUOTA;
    PezzoIn[torre_a] = r;
    ListaPezzo[C][TORRE][r & 15] = torre_a;
}

// A castling's way is free: the squares between king and rook empty, the
// two the king crosses and lands on not attacked.
template <int C, int L>
inline bool ArroccoLibero()
{
    constexpr int O = C ^ 1;
    constexpr Arrocco a = ARROCCHI[C][L];
    return !(btm_occupazione & a.devono_essere_vuote) && !Attaccano<O>(a.prima_attraversata) &&
           !Attaccano<O>(a.seconda_attraversata);
}

// Types 1 and 2: castling short (L = 0) or long (L = 1). The generator
// emits it only with the right set and the king not in check.
template <int C, int L>
int FaiArrocco(std::uint64_t mossa)
{
    constexpr int O = C ^ 1;
    constexpr Arrocco a = ARROCCHI[C][L];
    constexpr std::uint64_t DIRITTI = DirittoCorto[C] | DirittoLungo[C];
    constexpr std::uint64_t CHIAVE_MOSSA = HashMossaArrocco(C, L);
    if (!ArroccoLibero<C, L>())
        return 0;
    SpostaReETorre<C>(a.re_da, a.re_a, a.torre_da, a.torre_a);

    std::uint64_t info = InfoPosizione;
    const std::uint64_t delta =
        CHIAVE_MOSSA ^ HashDirittiArrocco[(info & DIRITTI) >> BIT_ARROCCO] ^ ChiaveEnpassantScaduta(info);
    info = PiuUnaSemimossa(info & SEMIMOSSE_E_DIRITTI & ~DIRITTI);
    const std::uint64_t k = *CasaRe[O];
    const bool scacco = (BitmapTraiettorieDritteDa[k] >> a.torre_a & 1) &&
                        !(btm_occupazione & btm_InMezzo[a.torre_a * 64 + k]);
    const std::uint64_t secondo = scacco ? a.torre_a : NESSUNA_CASA;
    return Conferma(mossa, info | PRIMO_SCACCO_VUOTO | secondo << BIT_SECONDO_SCACCO, delta);
}

// Types 41-60: the pawn becomes piece N, moving straight (X none) or taking X.
template <int C, int N, int X>
int FaiPromozione(std::uint64_t mossa)
{
    constexpr int O = C ^ 1;
    const std::uint64_t f = mossa & 63, t = (mossa >> 6) & 63;
    const std::uint64_t F = Bit(f), T = Bit(t);
    OccupazioneProvvisoria<O, X>(F, T);
    if (ReScoperto<C>(F)) {
        OccupazioneProvvisoria<O, X>(F, T);
        return 0;
    }
    *BtmColore[C] ^= F | T;
    *BtmPezzo[C][PEDONE] ^= F;
    *BtmPezzo[C][N] ^= T;
    std::uint64_t delta = 0;
    if constexpr (X != NESSUN_PEZZO) {
        *BtmColore[O] ^= T;
        Togli<O, X>(PezzoIn[t]);
        delta = (*HashPezzo[O][X])[t];
    }
    const std::uint64_t m = PezzoIn[f];
    const std::uint64_t n = Conteggio(*Materiale[C], N);
    PezzoIn[t] = Codice(C, N) | n;
    ListaPezzo[C][N][n] = t;
    *Materiale[C] += Incremento[N] - INCREMENTO_PEDONE;
    ChiudiVuoto<C, PEDONE>(m);
    PezzoIn[f] = CASA_VUOTA;
    delta ^= (*HashPezzo[C][PEDONE])[f] ^ (*HashPezzo[C][N])[t];

    std::uint64_t info = InfoPosizione;
    delta ^= ChiaveEnpassantScaduta(info);
    if constexpr (X == TORRE) {
        const std::uint64_t tolti = DirittiAngoloAvversario<C>(t) & info;
        delta ^= HashDirittiArrocco[tolti >> BIT_ARROCCO];
        info ^= tolti;
    }
    info &= DIRITTI_ARROCCO;
    const std::uint64_t k = *CasaRe[O];
    const std::uint64_t primo = ScaccoDiretto<C, N>(t, k);
    const std::uint64_t secondo = ScaccoScoperto<C, true, true>(F, k, T);
    return Conferma(mossa, info | primo << BIT_PRIMO_SCACCO | secondo << BIT_SECONDO_SCACCO, delta);
}

// Unmaking: the key and the state word come back from the history stacks.
inline void RipristinaStato()
{
    --ContatoreMosse;
    ChiaveHash = backup_ChiaveHash[ContatoreMosse];
    InfoPosizione = backup_InfoPosizione[ContatoreMosse];
}

// Types 3-39 (the double step included).
template <int C, int P, int X>
void RitiraMossa(std::uint64_t mossa)
{
    constexpr int O = C ^ 1;
    const std::uint64_t f = mossa & 63, t = (mossa >> 6) & 63;
    const std::uint64_t F = Bit(f), T = Bit(t);
    RipristinaStato();
    OccupazioneProvvisoria<O, X>(F, T);
    if constexpr (X != NESSUN_PEZZO)
        *BtmColore[O] ^= T;
    *BtmColore[C] ^= F | T;
    if constexpr (P == RE) {
        PezzoIn[f] = CODICE_RE[C];
        *CasaRe[C] = f;
    } else {
        *BtmPezzo[C][P] ^= F | T;
        const std::uint64_t m = PezzoIn[t];
        PezzoIn[f] = m;
        ListaPezzo[C][P][m & 15] = f;
    }
    if constexpr (X == NESSUN_PEZZO)
        PezzoIn[t] = CASA_VUOTA;
    else
        Rimetti<O, X>(t);
}

template <int C>
void RitiraEnpassant(std::uint64_t mossa)
{
    constexpr int O = C ^ 1;
    const std::uint64_t f = mossa & 63, t = (mossa >> 6) & 63;
    const std::uint64_t c = C == BIANCO ? t + 8 : t - 8;
    const std::uint64_t F = Bit(f), T = Bit(t), P = Bit(c);
    RipristinaStato();
    btm_occupazione ^= F | T | P;
    *BtmPezzo[O][PEDONE] ^= P;
    *BtmColore[O] ^= P;
    *BtmColore[C] ^= F | T;
    *BtmPezzo[C][PEDONE] ^= F | T;
    const std::uint64_t m = PezzoIn[t];
    PezzoIn[f] = m;
    ListaPezzo[C][PEDONE][m & 15] = f;
    PezzoIn[t] = CASA_VUOTA;
    Rimetti<O, PEDONE>(c);
}

template <int C, int L>
void RitiraArrocco(std::uint64_t)
{
    constexpr Arrocco a = ARROCCHI[C][L];
    RipristinaStato();
    SpostaReETorre<C>(a.re_a, a.re_da, a.torre_a, a.torre_da);
}

template <int C, int N, int X>
void RitiraPromozione(std::uint64_t mossa)
{
    constexpr int O = C ^ 1;
    const std::uint64_t f = mossa & 63, t = (mossa >> 6) & 63;
    const std::uint64_t F = Bit(f), T = Bit(t);
    RipristinaStato();
    OccupazioneProvvisoria<O, X>(F, T);
    if constexpr (X != NESSUN_PEZZO)
        *BtmColore[O] ^= T;
    *BtmColore[C] ^= F | T;
    *BtmPezzo[C][PEDONE] ^= F;
    *BtmPezzo[C][N] ^= T;
    const std::uint64_t n = Conteggio(*Materiale[C], PEDONE);
    PezzoIn[f] = Codice(C, PEDONE) | n;
    ListaPezzo[C][PEDONE][n] = f;
    *Materiale[C] -= Incremento[N] - INCREMENTO_PEDONE;
    ChiudiVuoto<C, N>(PezzoIn[t]);
    if constexpr (X == NESSUN_PEZZO)
        PezzoIn[t] = CASA_VUOTA;
    else
        Rimetti<O, X>(t);
}

// The routines of move type T (1..60) by their numbering: 1-2 castlings,
// 3 the double step, 4-9 a piece P = T - 4 to an empty square, 10-39 piece
// (T - 10) / 5 taking piece (T - 10) % 5, 40 en passant, 41-60 promotion to
// 1 + (T - 41) / 5 taking (T - 41) % 5 (0: nothing). The dispatch tables hold
// the same routines; a caller that knows the type at compile time calls them
// directly and the compiler may inline them.
template <int C, int T>
[[gnu::always_inline]] inline int FaiTipo(std::uint64_t mossa)
{
    static_assert(T >= 1 && T <= 60);
    if constexpr (T <= 2)
        return FaiArrocco<C, T - 1>(mossa);
    else if constexpr (T == 3)
        return FaiSposta2Pedone<C>(mossa);
    else if constexpr (T <= 9)
        return FaiMossa<C, T - 4, NESSUN_PEZZO>(mossa);
    else if constexpr (T <= 39)
        return FaiMossa<C, (T - 10) / 5, (T - 10) % 5>(mossa);
    else if constexpr (T == 40)
        return FaiEnpassant<C>(mossa);
    else
        return FaiPromozione<C, 1 + (T - 41) / 5, (T - 41) % 5 == 0 ? NESSUN_PEZZO : (T - 41) % 5>(mossa);
}

template <int C, int T>
[[gnu::always_inline]] inline void RitiraTipo(std::uint64_t mossa)
{
    static_assert(T >= 1 && T <= 60);
    if constexpr (T <= 2)
        RitiraArrocco<C, T - 1>(mossa);
    else if constexpr (T <= 9)
        RitiraMossa<C, T == 3 ? PEDONE : T - 4, NESSUN_PEZZO>(mossa);
    else if constexpr (T <= 39)
        RitiraMossa<C, (T - 10) / 5, (T - 10) % 5>(mossa);
    else if constexpr (T == 40)
        RitiraEnpassant<C>(mossa);
    else
        RitiraPromozione<C, 1 + (T - 41) / 5, (T - 41) % 5 == 0 ? NESSUN_PEZZO : (T - 41) % 5>(mossa);
}

// Make then, if made, unmake move type T at once: the trial of the legal-move
// filter.
template <int C, int T>
[[gnu::always_inline]] inline bool Prova(std::uint64_t mossa)
{
    if (!FaiTipo<C, T>(mossa))
        return false;
    RitiraTipo<C, T>(mossa);
    return true;
}

// f.template operator()<T>() for the move type known only at run time: one
// switch instead of a table of addresses, so that the routines each case
// reaches can be inlined into it. False for a type that is no move.
template <typename Funzione>
[[gnu::always_inline]] inline bool SecondoIlTipo(std::uint64_t tipo, Funzione&& f)
{
    switch (tipo) {
    case 1: return f.template operator()<1>();
    case 2: return f.template operator()<2>();
    case 3: return f.template operator()<3>();
    case 4: return f.template operator()<4>();
    case 5: return f.template operator()<5>();
    case 6: return f.template operator()<6>();
    case 7: return f.template operator()<7>();
    case 8: return f.template operator()<8>();
    case 9: return f.template operator()<9>();
    case 10: return f.template operator()<10>();
    case 11: return f.template operator()<11>();
    case 12: return f.template operator()<12>();
    case 13: return f.template operator()<13>();
    case 14: return f.template operator()<14>();
    case 15: return f.template operator()<15>();
    case 16: return f.template operator()<16>();
    case 17: return f.template operator()<17>();
    case 18: return f.template operator()<18>();
    case 19: return f.template operator()<19>();
    case 20: return f.template operator()<20>();
    case 21: return f.template operator()<21>();
    case 22: return f.template operator()<22>();
    case 23: return f.template operator()<23>();
    case 24: return f.template operator()<24>();
    case 25: return f.template operator()<25>();
    case 26: return f.template operator()<26>();
    case 27: return f.template operator()<27>();
    case 28: return f.template operator()<28>();
    case 29: return f.template operator()<29>();
    case 30: return f.template operator()<30>();
    case 31: return f.template operator()<31>();
    case 32: return f.template operator()<32>();
    case 33: return f.template operator()<33>();
    case 34: return f.template operator()<34>();
    case 35: return f.template operator()<35>();
    case 36: return f.template operator()<36>();
    case 37: return f.template operator()<37>();
    case 38: return f.template operator()<38>();
    case 39: return f.template operator()<39>();
    case 40: return f.template operator()<40>();
    case 41: return f.template operator()<41>();
    case 42: return f.template operator()<42>();
    case 43: return f.template operator()<43>();
    case 44: return f.template operator()<44>();
    case 45: return f.template operator()<45>();
    case 46: return f.template operator()<46>();
    case 47: return f.template operator()<47>();
    case 48: return f.template operator()<48>();
    case 49: return f.template operator()<49>();
    case 50: return f.template operator()<50>();
    case 51: return f.template operator()<51>();
    case 52: return f.template operator()<52>();
    case 53: return f.template operator()<53>();
    case 54: return f.template operator()<54>();
    case 55: return f.template operator()<55>();
    case 56: return f.template operator()<56>();
    case 57: return f.template operator()<57>();
    case 58: return f.template operator()<58>();
    case 59: return f.template operator()<59>();
    case 60: return f.template operator()<60>();
    }
    return false;
}
