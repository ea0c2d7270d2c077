// The move generator, written once for both colours: every move of every
// piece out of check, only the evasions in check, only king moves in double
// check. Pins and the safety of the king's squares are left to the make
// routines.
#include "chess/posizione.h"
#include "chess/scacchi.h"
#include "chess/tabelle.h"

constexpr std::uint64_t Mossa(std::uint64_t da, std::uint64_t a, std::uint64_t tipo)
{
    return da | a << 6 | tipo << 12;
}
constexpr std::uint64_t TIPO_SPOSTA = 4, TIPO_CATTURA = 10, TIPO_ENPASSANT = 40;
constexpr std::uint64_t TIPO_DOPPIO_PASSO = 3;
constexpr std::uint64_t TipoCattura(int pezzo, std::uint64_t catturato)
{
    return TIPO_CATTURA + 5 * std::uint64_t(pezzo) + catturato;
}
// The captured piece's type (0..4) from the to-square's code.
inline std::uint64_t Catturato(std::uint64_t casa) { return PezzoIn[casa] >> 5; }

// Pawn geometry by colour; black is white mirrored top to bottom.
template <int C>
struct Pedoni {
    static constexpr std::uint64_t PROMOZIONE = C == BIANCO ? 0xFF : 0xFF00000000000000;
    static constexpr std::uint64_t DOPPIO = C == BIANCO ? 0xFF00000000 : 0xFF000000;
    static constexpr int AVANTI = C == BIANCO ? -8 : 8;
    static constexpr std::uint64_t Avanti(std::uint64_t b) { return C == BIANCO ? b >> 8 : b << 8; }
    static constexpr std::uint64_t VersoA(std::uint64_t b)  // captures towards file a
    {
        b &= 0xFEFEFEFEFEFEFEFE;
        return C == BIANCO ? b >> 9 : b << 7;
    }
    static constexpr std::uint64_t VersoH(std::uint64_t b)  // captures towards file h
    {
        b &= 0x7F7F7F7F7F7F7F7F;
        return C == BIANCO ? b >> 7 : b << 9;
    }
    static constexpr int DA_A = C == BIANCO ? 9 : -7;  // from = to + this
    static constexpr int DA_H = C == BIANCO ? 7 : -9;
};

// Queen, rook, bishop, knight: the promotion types of the same capture.
inline std::uint64_t* Promozioni(std::uint64_t* m, std::uint64_t da, std::uint64_t a, std::uint64_t catturato)
{
    m[0] = Mossa(da, a, 56 + catturato);
    m[1] = Mossa(da, a, 51 + catturato);
    m[2] = Mossa(da, a, 46 + catturato);
    m[3] = Mossa(da, a, 41 + catturato);
    return m + 4;
}

template <int P>
inline std::uint64_t AttacchiPezzo(std::uint64_t s)
{
    if constexpr (P == CAVALLO)
        return MascheraMobilita_cavallo_in[s];
    else if constexpr (P == ALFIERE)
        return AttacchiAlfiere(s, btm_occupazione);
    else if constexpr (P == TORRE)
        return AttacchiTorre(s, btm_occupazione);
    else if constexpr (P == DONNA)
        return AttacchiTorre(s, btm_occupazione) | AttacchiAlfiere(s, btm_occupazione);
    else
        return MascheraMobilita_re_in[s];
}

// From one square: captures of `prese`, then moves to `quiete`. The part of
// the word that the from-square and the piece fix is built once.
template <int P>
inline std::uint64_t* MosseDa(std::uint64_t* m, std::uint64_t s, std::uint64_t prese, std::uint64_t quiete)
{
    const std::uint64_t cattura = Mossa(s, 0, TipoCattura(P, 0));
    for (; prese; prese &= prese - 1) {
        const std::uint64_t t = PrimaCasa(prese);
        *m++ = cattura + (Catturato(t) << 12) + (t << 6);  // the captured type adds to the type field
    }
    const std::uint64_t sposta = Mossa(s, 0, TIPO_SPOSTA + P);
    for (; quiete; quiete &= quiete - 1)
        *m++ = sposta | PrimaCasa(quiete) << 6;
    return m;
}

// Every piece of a list in list order; in check only the capture of the
// checker (in `prese`) and the moves into the line between (in `quiete`).
template <int C, int P>
inline std::uint64_t* MosseLista(std::uint64_t* m, std::uint64_t prese, std::uint64_t quiete)
{
    const std::uint64_t* lista = ListaPezzo[C][P];
    const std::uint64_t n = Conteggio(*Materiale[C], P);
    for (std::uint64_t i = 0; i < n; ++i) {
        const std::uint64_t s = lista[i];
        const std::uint64_t a = AttacchiPezzo<P>(s);
        m = MosseDa<P>(m, s, a & prese, a & quiete);
    }
    return m;
}

// The pieces of type P in `pezzi` capture on s, in square order.
template <int P>
inline std::uint64_t* CattureDi(std::uint64_t* m, std::uint64_t pezzi, std::uint64_t s, std::uint64_t catturato)
{
    for (; pezzi; pezzi &= pezzi - 1)
        *m++ = Mossa(PrimaCasa(pezzi), s, TipoCattura(P, catturato));
    return m;
}

template <int C>
inline std::uint64_t* Enpassant(std::uint64_t* m, std::uint64_t pedoni)
{
    const std::uint64_t t = (ElencoMosse[ContatoreMosse] & 63) - Pedoni<C>::AVANTI;
    for (std::uint64_t q = (*MscBersagliPedone_da[C ^ 1])[t] & pedoni; q; q &= q - 1)
        *m++ = Mossa(PrimaCasa(q), t, TIPO_ENPASSANT);
    return m;
}

// Pawn captures of the squares in `bersagli` from one side: promotions on
// the last rank first, then the others.
template <int C>
inline std::uint64_t* CatturePedone(std::uint64_t* m, std::uint64_t bersagli, int da)
{
    for (std::uint64_t b = bersagli & Pedoni<C>::PROMOZIONE; b; b &= b - 1) {
        const std::uint64_t t = PrimaCasa(b);
        m = Promozioni(m, t + da, t, Catturato(t));
    }
    for (std::uint64_t b = bersagli & ~Pedoni<C>::PROMOZIONE; b; b &= b - 1) {
        const std::uint64_t t = PrimaCasa(b);
        *m++ = Mossa(t + da, t, TipoCattura(PEDONE, Catturato(t)));
    }
    return m;
}

// The pawns that take the checker on s.
template <int C>
inline std::uint64_t* PedoniPrendono(std::uint64_t* m, std::uint64_t pedoni, std::uint64_t s, std::uint64_t c)
{
    const bool promuove = (Pedoni<C>::PROMOZIONE >> s) & 1;
    for (std::uint64_t q = (*MscBersagliPedone_da[C ^ 1])[s] & pedoni; q; q &= q - 1) {
        const std::uint64_t da = PrimaCasa(q);
        if (promuove)
            m = Promozioni(m, da, s, c);
        else
            *m++ = Mossa(da, s, TipoCattura(PEDONE, c));
    }
    return m;
}

template <int C>
std::uint64_t* GeneraMosse(std::uint64_t* m)
{
    using Pd = Pedoni<C>;
    constexpr int O = C ^ 1;
    const std::uint64_t pedoni = *BtmPezzo[C][PEDONE];
    const std::uint64_t nemici = *BtmColore[O];
    const std::uint64_t vuote = ~btm_occupazione;
    const std::uint64_t K = *CasaRe[C];
    const std::uint64_t info = InfoPosizione;

    if (info >= NON_SOTTO_SCACCO) {
        const std::uint64_t passo = Pd::Avanti(pedoni) & vuote;
        for (std::uint64_t b = passo & Pd::PROMOZIONE; b; b &= b - 1) {
            const std::uint64_t t = PrimaCasa(b);
            m = Promozioni(m, t - Pd::AVANTI, t, 0);
        }
        for (std::uint64_t b = passo & ~Pd::PROMOZIONE; b; b &= b - 1) {
            const std::uint64_t t = PrimaCasa(b);
            *m++ = Mossa(t - Pd::AVANTI, t, TIPO_SPOSTA);
        }
        for (std::uint64_t b = Pd::Avanti(passo) & vuote & Pd::DOPPIO; b; b &= b - 1) {
            const std::uint64_t t = PrimaCasa(b);
            *m++ = Mossa(t - 2 * Pd::AVANTI, t, TIPO_DOPPIO_PASSO);
        }
        if (info & PERMESSO_ENPASSANT)
            m = Enpassant<C>(m, pedoni);
        m = CatturePedone<C>(m, Pd::VersoA(pedoni) & nemici, Pd::DA_A);
        m = CatturePedone<C>(m, Pd::VersoH(pedoni) & nemici, Pd::DA_H);
        m = MosseLista<C, CAVALLO>(m, nemici, vuote);
        m = MosseLista<C, ALFIERE>(m, nemici, vuote);
        m = MosseLista<C, TORRE>(m, nemici, vuote);
        m = MosseLista<C, DONNA>(m, nemici, vuote);
        if (info & (C == BIANCO ? ARROCCO_CORTO_BIANCO : ARROCCO_CORTO_NERO))
            *m++ = C == BIANCO ? 8124 : 4484;
        if (info & (C == BIANCO ? ARROCCO_LUNGO_BIANCO : ARROCCO_LUNGO_NERO))
            *m++ = C == BIANCO ? 11964 : 8324;
    } else if (info >= SECONDO_SCACCO_VUOTO || (info & PRIMO_SCACCO_VUOTO)) {
        // single check from s, standing in whichever field is filled
        const std::uint64_t s = info < SECONDO_SCACCO_VUOTO ? SecondoScacco(info) : PrimoScacco(info);
        const std::uint64_t c = Catturato(s);
        const std::uint64_t S = Bit(s);
        const std::uint64_t tra = btm_InMezzo[K * 64 + s];
        const bool enpassant =
            (info & PERMESSO_ENPASSANT) && ((ElencoMosse[ContatoreMosse] >> 6) & 63) == PrimoScacco(info);
        if (tra) {
            const std::uint64_t passo = Pd::Avanti(pedoni) & vuote;
            if (passo) {
                for (std::uint64_t b = Pd::Avanti(passo) & tra & Pd::DOPPIO; b; b &= b - 1) {
                    const std::uint64_t t = PrimaCasa(b);
                    *m++ = Mossa(t - 2 * Pd::AVANTI, t, TIPO_DOPPIO_PASSO);
                }
                for (std::uint64_t b = passo & tra & Pd::PROMOZIONE; b; b &= b - 1) {
                    const std::uint64_t t = PrimaCasa(b);
                    m = Promozioni(m, t - Pd::AVANTI, t, 0);
                }
                for (std::uint64_t b = passo & tra & ~Pd::PROMOZIONE; b; b &= b - 1) {
                    const std::uint64_t t = PrimaCasa(b);
                    *m++ = Mossa(t - Pd::AVANTI, t, TIPO_SPOSTA);
                }
            }
            if (enpassant)
                m = Enpassant<C>(m, pedoni);
            m = PedoniPrendono<C>(m, pedoni, s, c);
            m = MosseLista<C, CAVALLO>(m, S, tra);
            m = MosseLista<C, ALFIERE>(m, S, tra);
            m = MosseLista<C, TORRE>(m, S, tra);
            m = MosseLista<C, DONNA>(m, S, tra);
        } else {
            if (enpassant)
                m = Enpassant<C>(m, pedoni);
            m = PedoniPrendono<C>(m, pedoni, s, c);
            const std::uint64_t diagonali = AttacchiAlfiere(s, btm_occupazione);
            const std::uint64_t dritte = AttacchiTorre(s, btm_occupazione);
            m = CattureDi<CAVALLO>(m, MascheraMobilita_cavallo_in[s] & *BtmPezzo[C][CAVALLO], s, c);
            m = CattureDi<ALFIERE>(m, diagonali & *BtmPezzo[C][ALFIERE], s, c);
            m = CattureDi<TORRE>(m, dritte & *BtmPezzo[C][TORRE], s, c);
            m = CattureDi<DONNA>(m, (diagonali | dritte) & *BtmPezzo[C][DONNA], s, c);
        }
    }
    const std::uint64_t a = MascheraMobilita_re_in[K];
    return MosseDa<RE>(m, K, a & nemici, a & vuote);
}

std::uint64_t* genera_TutteLeMosse_del_bianco(std::uint64_t* buffer) { return GeneraMosse<BIANCO>(buffer); }
std::uint64_t* genera_TutteLeMosse_del_nero(std::uint64_t* buffer) { return GeneraMosse<NERO>(buffer); }
