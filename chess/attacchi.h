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
