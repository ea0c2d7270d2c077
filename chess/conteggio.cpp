// The developer tool's fast count of move paths: the generator's candidates
// judged by the pins and checks of the position, computed once for all of
// them, instead of by a trial make; the last ply is counted without making
// its moves. Only king moves, castlings, en passant and the moves of pinned
// pieces need a test; the generator has already kept a position in check
// to its evasions.
#include "chess/attacchi.h"
#include "chess/diagnostica.h"
#include "chess/fai_mossa.h"

namespace {

std::uint64_t Candidati[PROFONDITA_MASSIMA][BUFFER_MOSSE];

// The pieces of colour C that alone stand between their king K and an
// opponent slider on the line.
template <int C>
inline std::uint64_t Inchiodati(std::uint64_t K)
{
    constexpr int O = C ^ 1;
    std::uint64_t cecchini =
        (BitmapTraiettorieDritteDa[K] & (*BtmPezzo[O][TORRE] | *BtmPezzo[O][DONNA])) |
        (BitmapTraiettorieDiagonaliDa[K] & (*BtmPezzo[O][ALFIERE] | *BtmPezzo[O][DONNA]));
    std::uint64_t inchiodati = 0;
    for (; cecchini; cecchini &= cecchini - 1) {
        const std::uint64_t tra = btm_InMezzo[K * 64 + PrimaCasa(cecchini)] & btm_occupazione;
        if (!(tra & (tra - 1)))
            inchiodati |= tra & *BtmColore[C];
    }
    return inchiodati;
}

// Square s attacked by colour A once the king of the other colour has left
// the occupancy: where that king may not go.
template <int A>
inline bool AttaccataDopoIlRe(std::uint64_t s, std::uint64_t occupazione)
{
    constexpr int D = A ^ 1;
    return (*BtmPezzo[A][PEDONE] & (*MscBersagliPedone_da[D])[s]) ||
           (*BtmPezzo[A][CAVALLO] & MascheraMobilita_cavallo_in[s]) ||
           (MascheraMobilita_re_in[s] & Bit(*CasaRe[A])) ||
           (AttacchiAlfiere(s, occupazione) & (*BtmPezzo[A][ALFIERE] | *BtmPezzo[A][DONNA])) ||
           (AttacchiTorre(s, occupazione) & (*BtmPezzo[A][TORRE] | *BtmPezzo[A][DONNA]));
}

// The candidates whose legality needs a test: the king's moves, the moves of
// pinned pieces and en passant; the others of the same pawns pass.
template <int C>
[[gnu::noinline]] bool LegaleDopoProva(std::uint64_t mossa, std::uint64_t K, std::uint64_t inchiodati)
{
    const std::uint64_t f = mossa & 63, t = mossa >> 6 & 63, tipo = mossa >> 12;
    if (tipo == 40)  // en passant empties two squares of a line
        return Prova<C, 40>(mossa);
    if (f == K) {
        if (tipo <= 2)  // castling, emitted only out of check
            return tipo == 1 ? ArroccoLibero<C, 0>() : ArroccoLibero<C, 1>();
        return !AttaccataDopoIlRe<C ^ 1>(t, btm_occupazione ^ Bit(K));
    }
    if (!(inchiodati & Bit(f)))
        return true;
    // a pinned piece stays on its line: toward its king or toward the pinner
    return (btm_InMezzo[K * 64 + t] & Bit(f)) || (btm_InMezzo[K * 64 + f] & Bit(t));
}

template <int C>
std::uint64_t Conta(int profondita, int ply)
{
    constexpr int O = C ^ 1;
    std::uint64_t* mosse = Candidati[ply];
    std::uint64_t* const fine =
        C == BIANCO ? genera_TutteLeMosse_del_bianco(mosse) : genera_TutteLeMosse_del_nero(mosse);
    backup_ChiaveHash[ContatoreMosse] = ChiaveHash;
    backup_InfoPosizione[ContatoreMosse] = InfoPosizione;
    const std::uint64_t K = *CasaRe[C];
    const std::uint64_t inchiodati = Inchiodati<C>(K);
    // the squares whose moves are tested: the king, the pinned pieces, the
    // pawns that may take en passant
    std::uint64_t da_provare = inchiodati | Bit(K);
    if (InfoPosizione & PERMESSO_ENPASSANT) {
        const std::uint64_t spinta = ElencoMosse[ContatoreMosse];
        da_provare |= *BtmPezzo[C][PEDONE] & (*MscBersagliPedone_da[O])[((spinta & 63) + (spinta >> 6 & 63)) / 2];
    }
    if (profondita <= 1) {
        std::uint64_t totale = std::uint64_t(fine - mosse);
        for (const std::uint64_t* p = mosse; p < fine; ++p)
            if (da_provare >> (*p & 63) & 1)
                totale -= !LegaleDopoProva<C>(*p, K, inchiodati);
        return totale;
    }
    const RoutineFaiMossa* fai = C == BIANCO ? fai_mossa_del_bianco : fai_mossa_del_nero;
    const RoutineRitiraMossa* ritira = C == BIANCO ? ritira_mossa_del_bianco : ritira_mossa_del_nero;
    std::uint64_t totale = 0;
    for (const std::uint64_t* p = mosse; p < fine; ++p) {
        const std::uint64_t mossa = *p;
        if ((da_provare >> (mossa & 63) & 1) && !LegaleDopoProva<C>(mossa, K, inchiodati))
            continue;
        fai[mossa >> 12](mossa);
        totale += Conta<O>(profondita - 1, ply + 1);
        ritira[mossa >> 12](mossa);
    }
    return totale;
}

}  // namespace

std::uint64_t ContaPercorsiRapido(int profondita)
{
    if (profondita <= 0)
        return 1;
    return ContatoreMosse & 1 ? Conta<NERO>(profondita, 0) : Conta<BIANCO>(profondita, 0);
}
