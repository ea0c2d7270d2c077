// Is a square attacked by any piece of colour A? Written once for both
// colours; the cheap tests come first and the first attacker found ends it.
#pragma once

#include "chess/posizione.h"
#include "chess/tabelle.h"

template <int A>
inline int Attaccano(std::uint64_t casa)
{
    constexpr int D = A ^ 1;  // the defender: its pawn targets from the square are A's pawn sources
    if (*BtmPezzo[A][PEDONE] & (*MscBersagliPedone_da[D])[casa])
        return 1;
    if (Distanza[*CasaRe[A] * 64 + casa] == 1)
        return 1;
    if (*BtmPezzo[A][CAVALLO] & MascheraMobilita_cavallo_in[casa])
        return 1;
    // each lookup only when such a slider stands on one of the square's lines at all
    const std::uint64_t alfieri = *BtmPezzo[A][ALFIERE] | *BtmPezzo[A][DONNA];
    if ((BitmapTraiettorieDiagonaliDa[casa] & alfieri) && (AttacchiAlfiere(casa, btm_occupazione) & alfieri))
        return 1;
    const std::uint64_t torri = *BtmPezzo[A][TORRE] | *BtmPezzo[A][DONNA];
    return (BitmapTraiettorieDritteDa[casa] & torri) && (AttacchiTorre(casa, btm_occupazione) & torri);
}

// After colour C's double step to t over s: some pawn of the other colour
// takes en passant on s without leaving its own king attacked (a pin, a
// rank opened by both pawns leaving it, a check the capture does not end).
// Only then does the position grant the capture, with its key: positions
// that differ in nothing else are the same position.
template <int C>
inline bool EnpassantPossibile(std::uint64_t s, std::uint64_t t)
{
    constexpr int O = C ^ 1;
    std::uint64_t prendono = *BtmPezzo[O][PEDONE] & (*MscBersagliPedone_da[C])[s];
    if (!prendono)
        return false;
    const std::uint64_t k = *CasaRe[O];
    const std::uint64_t T = Bit(t);
    if ((*BtmPezzo[C][PEDONE] & ~T & (*MscBersagliPedone_da[O])[k]) ||
        (*BtmPezzo[C][CAVALLO] & MascheraMobilita_cavallo_in[k]))
        return false;
    const std::uint64_t alfieri = *BtmPezzo[C][ALFIERE] | *BtmPezzo[C][DONNA];
    const std::uint64_t torri = *BtmPezzo[C][TORRE] | *BtmPezzo[C][DONNA];
    for (; prendono; prendono &= prendono - 1) {
        const std::uint64_t occupazione = btm_occupazione ^ (prendono & -prendono) ^ Bit(s) ^ T;
        if (!(AttacchiAlfiere(k, occupazione) & alfieri) && !(AttacchiTorre(k, occupazione) & torri))
            return true;
    }
    return false;
}
