// A double step whose en passant capture is illegal: the position after it
// counts for the repetition like any other occurrence.
#include "aiuti_partita.h"

using namespace prova;

TEST(Ripetizione, DoppioPassoConPresaIllegaleContaComeLeAltre)
{
    // 1.e4: the d4 pawn is pinned by the rook, so the position after 1.e4
    // stands again after 3.Ng1 and 5.Ng1: the third time at ply 9.
    AvviaDa("3k4/8/8/8/3p4/8/4P3/3RK1N1 w - - 0 1");
    GiocaRispondendoNo({"e4", "Kc8", "Nf3", "Kd8", "Ng1", "Kc8", "Nf3", "Kd8"});
    EXPECT_EQ(Ripetizioni, 1);
    headless::rispondi(RISPOSTA_NO);
    Comanda("Ng1");
    ASSERT_EQ(headless::box().size(), 1u);
    EXPECT_EQ(headless::box()[0].testo, "Triplice ripetizione: aggiudicare la patta?");
    EXPECT_EQ(Ripetizioni, 2);
    EXPECT_EQ(PosizioneRipetuta[0], 5);
    EXPECT_EQ(PosizioneRipetuta[1], 1);
}

TEST(Ripetizione, DoppioPassoConPresaPossibileNonSiRipete)
{
    // With the rook on a1, dxe3 was possible after 1.e4: that position never comes back.
    AvviaDa("3k4/8/8/8/3p4/8/4P3/R3K1N1 w - - 0 1");
    GiocaRispondendoNo({"e4", "Kc8", "Nf3", "Kd8", "Ng1", "Kc8", "Nf3", "Kd8", "Ng1"});
    EXPECT_EQ(Ripetizioni, 1);
    EXPECT_EQ(PosizioneRipetuta[0], 5);
}
