// Whether a side still has material to mate with.
#include "chess/scacchi.h"
#include "game/partita.h"

#include <gtest/gtest.h>

namespace {

TEST(PuoVincere, MaterialCases)
{
    InizializzaInfoTraiettorie();
    InizializzaDbMobilita();
    struct Caso {
        const char* fen;
        int bianco, nero;
    };
    // c1 and f8 are dark squares, f1 and c8 light ones.
    const Caso casi[] = {
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", 0, 0},            // kings alone
        {"4k3/8/8/8/8/8/8/2B1K3 w - - 0 1", 0, 0},          // bishop
        {"4k3/8/8/8/8/8/8/4K1N1 w - - 0 1", 0, 0},          // knight
        {"3qk3/8/8/8/8/8/8/4KN2 w - - 0 1", 0, 1},          // knight against a queen
        {"2qqk3/8/8/8/8/8/8/4KN2 w - - 0 1", 0, 1},         // knight against two queens
        {"3rk3/8/8/8/8/8/8/4KN2 w - - 0 1", 1, 1},          // knight against a rook
        {"4k3/8/8/8/8/8/8/1N2KN2 w - - 0 1", 1, 0},         // two knights
        {"4kn2/8/8/8/8/8/8/2B1K3 w - - 0 1", 1, 1},         // bishop against knight
        {"4k3/p7/8/8/8/8/8/2B1K3 w - - 0 1", 1, 1},         // bishop against pawn
        {"4k3/p7/8/8/8/8/8/4KN2 w - - 0 1", 1, 1},          // knight against pawn
        {"4kb2/8/8/8/8/8/8/2B1K3 w - - 0 1", 0, 0},         // bishops on dark squares
        {"2b1k3/8/8/8/8/8/8/2B1K3 w - - 0 1", 1, 1},        // bishops on both colours
        {"4k3/8/8/8/8/8/8/B1B1K3 w - - 0 1", 0, 0},         // two bishops, both dark
        {"4k3/8/8/8/8/8/8/2B1KB2 w - - 0 1", 1, 0},         // the bishop pair
        {"3rk3/8/8/8/8/8/8/2B1K3 w - - 0 1", 0, 1},         // bishop against rook
        {"3rkb2/8/8/8/8/8/8/2B1K3 w - - 0 1", 0, 1},        // the rook side's bishop alike
        {"3rkb2/8/8/8/8/8/8/4KB2 w - - 0 1", 1, 1},         // ... or on the other colour
        {"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", 1, 0},          // a pawn
        {"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", 1, 0},           // a rook
        {"4k3/8/8/8/8/8/8/3QK3 w - - 0 1", 1, 0},           // a queen
        {"4k3/8/8/8/8/8/8/2N1KB2 w - - 0 1", 1, 0},         // knight and bishop
        {"4k3/8/8/8/8/8/4P3/4KN2 w - - 0 1", 1, 0},         // knight and pawn
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.fen);
        SvuotaScacchiera();
        ASSERT_EQ(CaricaPosizioneDaStringaFen(c.fen), 1);
        EXPECT_EQ(PuoVincereIl_bianco(), c.bianco);
        EXPECT_EQ(PuoVincereIl_nero(), c.nero);
    }
}

}  // namespace
