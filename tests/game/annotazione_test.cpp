// The record of each move and the end of the game after it: mate, stalemate,
// check, insufficient material, the fifty-move rule and threefold repetition,
// in that order, with their announcements and questions.
#include "aiuti_partita.h"

#include "clock/orologio.h"

using namespace prova;

namespace {

const char* const DomandaCinquanta = "Aggiudicare la patta per la regola delle 50 mosse?";
const char* const DomandaRipetizione = "Triplice ripetizione: aggiudicare la patta?";

struct CasoTesto {
    const char* fen;
    const char* mossa;
    const char* testo;
};

TEST(Annotazione, MoveTexts)
{
    const CasoTesto Casi[] = {
        {FenIniziale, "e4", "e4"},
        {FenIniziale, "Nf3", "Nf3"},
        {FenIniziale, "g1f3", "Nf3"},
        {"rnbqkbnr/ppp1pppp/8/3p4/4P3/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 2", "ed", "exd5"},
        // two knights reach d2: the file tells them apart
        {"4k3/8/8/8/8/5N2/8/1N2K3 w - - 0 1", "b1d2", "Nbd2"},
        // the knight of f3 is pinned, so the one of b1 needs nothing
        {"4k3/8/8/3b4/8/5N2/8/1N5K w - - 0 1", "Nd2", "Nd2"},
        // two rooks on the a-file: the rank
        {"4k3/8/8/R7/8/8/8/R3K3 w - - 0 1", "a1a3", "R1a3"},
        {"4k3/8/8/R7/8/8/8/R3K3 w - - 0 1", "a5a3", "R5a3"},
        // queens on e4, h4 and h1 all reach e1: file and rank, no letter
        {"1k6/8/8/8/4Q2Q/8/8/K6Q w - - 0 1", "Qh4e1", "h4e1"},
        {"1k6/8/8/8/4Q2Q/8/8/K6Q w - - 0 1", "Qe4e1", "Qee1"},
        {"1k6/8/8/8/4Q2Q/8/8/K6Q w - - 0 1", "Qh1e1", "Q1e1"},
        {"1k6/8/8/8/4Q2Q/8/8/K3r2Q w - - 0 1", "h4e1", "h4xe1"},
        {"3r3k/4P3/8/8/8/8/8/4K3 w - - 0 1", "exd8", "exd8=Q+"},
        {"3r3k/4P3/8/8/8/8/8/4K3 w - - 0 1", "ed8N", "exd8=N"},
        {"7k/4P3/8/8/8/8/8/4K3 w - - 0 1", "e8", "e8=Q+"},
        {"7k/4P3/8/8/8/8/8/4K3 w - - 0 1", "e8R", "e8=R+"},
        {"7k/4P3/8/8/8/8/8/4K3 w - - 0 1", "e8B", "e8=B"},
        // en passant: the capture's text, no suffix
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "exd6", "exd6"},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "O-O", "0-0"},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "O-O-O", "0-0-0"},
        {"r3k2r/8/8/8/8/8/8/R2K3R b kq - 0 1", "O-O-O", "0-0-0+"},
        {"4k3/8/8/8/8/8/3p4/4K3 w - - 0 1", "Kd2", "Kxd2"},
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", "Kf2", "Kf2"},
        {"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", "Ra8", "Ra8+"},
        {"4k3/3p4/8/8/8/8/8/3RK3 w - - 0 1", "Rxd7", "Rxd7"},
    };
    for (const CasoTesto& c : Casi) {
        AvviaDa(c.fen);
        Comanda(c.mossa);
        ASSERT_EQ(ContatoreMosse, static_cast<std::uint64_t>(TurnoIniziale) + 1) << c.fen << " " << c.mossa;
        EXPECT_EQ(Testo(ContatoreMosse), c.testo) << c.fen << " " << c.mossa;
    }
}

TEST(FinePartita, CheckmateEndsTheGameAndStopsTheClock)
{
    Avvia();
    Premi(TASTO_INVIO, '\r', CTRL_SINISTRO);
    ASSERT_EQ(InMoto, 1);
    for (const char* mossa : {"e4", "e5", "Qh5", "Nc6", "Bc4", "Nf6"})
        Comanda(mossa);
    headless::dimentica_box();
    Comanda("Qxf7");
    EXPECT_EQ(Testo(7), "Qxf7#");
    EXPECT_STREQ(Result, "1-0");
    EXPECT_STREQ(Termination, "Checkmate");
    EXPECT_STREQ(CommentoRisultato, "scaccomatto");
    EXPECT_EQ(InMoto, 0);
    ASSERT_EQ(headless::box().size(), 1u);
    EXPECT_EQ(headless::box()[0].testo, "scaccomatto, partita aggiudicata ( 1-0 ).");
    EXPECT_EQ(headless::box()[0].flags, BOX_OK_INFORMAZIONE);
    EXPECT_EQ(FineMosseGenerate, BufferMosseGenerate);

    // Black mates too.
    Avvia();
    for (const char* mossa : {"f3", "e5", "g4"})
        Comanda(mossa);
    Comanda("Qh4");
    EXPECT_EQ(Testo(4), "Qh4#");
    EXPECT_STREQ(Result, "0-1");
}

TEST(FinePartita, StalemateIsADrawAnnounced)
{
    AvviaDa("7k/8/6K1/8/8/8/8/5Q2 w - - 0 1");
    Comanda("Qf2");
    EXPECT_EQ(Testo(1), "Qf2");
    EXPECT_STREQ(Result, "*");
    AvviaDa("7k/8/6K1/8/8/8/8/5Q2 w - - 0 1");
    Comanda("Qf7");
    EXPECT_EQ(Testo(1), "Qf7");   // no check, no mark
    EXPECT_STREQ(Result, "1/2-1/2");
    EXPECT_STREQ(Termination, "stalemate");
    EXPECT_STREQ(CommentoRisultato, "stallo");
    ASSERT_EQ(headless::box().size(), 1u);
    EXPECT_EQ(headless::box()[0].testo, "stallo, partita aggiudicata ( 1/2-1/2 ).");
}

struct CasoMateriale {
    const char* fen;
    const char* mossa;   // takes the last piece that could make a difference
    bool patta;
};

TEST(FinePartita, InsufficientMaterialIsDrawnAtOnce)
{
    const CasoMateriale Casi[] = {
        {"4k3/8/8/8/8/8/3p4/4K3 w - - 0 1", "Kd2", true},          // king against king
        {"4k3/8/8/8/8/8/3p4/2B1K3 w - - 0 1", "Kd2", true},        // and bishop
        {"4k3/8/8/8/8/8/3p4/1N2K3 w - - 0 1", "Kd2", true},        // and knight
        {"4kb2/8/8/8/8/8/3p4/2B1K3 w - - 0 1", "Kd2", true},       // bishops on dark squares
        {"2b1k3/8/8/8/8/8/3p4/2B1K3 w - - 0 1", "Kd2", false},     // on both colours
        {"4k2r/8/8/8/8/8/3p4/1N2K3 w - - 0 1", "Kd2", false},      // knight against rook
        {"4k3/8/8/8/8/8/3p4/1N2KN2 w - - 0 1", "Kd2", false},      // two knights
        {"1n2k3/8/8/8/8/8/3p4/2B1K3 w - - 0 1", "Kd2", false},     // bishop against knight
        {"4k3/8/8/8/8/8/3p4/4K3 w - - 0 1", "Ke2", false},         // the pawn is still there
    };
    for (const CasoMateriale& c : Casi) {
        AvviaDa(c.fen);
        Comanda(c.mossa);
        ASSERT_EQ(ContatoreMosse, 1u) << c.fen;
        if (c.patta) {
            EXPECT_STREQ(Result, "1/2-1/2") << c.fen;
            EXPECT_STREQ(Termination, "insufficient material") << c.fen;
            EXPECT_STREQ(CommentoRisultato, "materiale insufficente") << c.fen;
            ASSERT_EQ(headless::box().size(), 1u) << c.fen;
            EXPECT_EQ(headless::box()[0].testo, "materiale insufficente, partita aggiudicata ( 1/2-1/2 ).");
        } else {
            EXPECT_STREQ(Result, "*") << c.fen;
            EXPECT_TRUE(headless::box().empty()) << c.fen;
        }
    }
}

TEST(FinePartita, FiftyMoveQuestionComesAtExactlyOneHundred)
{
    AvviaDa("4k3/8/8/8/8/8/R7/4K3 w - - 98 80");
    Comanda("Ra3");
    EXPECT_TRUE(headless::box().empty());   // 99
    headless::rispondi(RISPOSTA_NO);
    Comanda("Kd7");                         // 100
    ASSERT_EQ(headless::box().size(), 1u);
    EXPECT_EQ(headless::box()[0].testo, DomandaCinquanta);
    EXPECT_EQ(headless::box()[0].flags, BOX_SI_NO);
    EXPECT_STREQ(Result, "*");
    Comanda("Ra4");                         // 101: no question again
    EXPECT_EQ(headless::box().size(), 1u);
    EXPECT_EQ(ContatoreMosse, 3u);

    AvviaDa("4k3/8/8/8/8/8/R7/4K3 w - - 99 80");
    headless::rispondi(RISPOSTA_SI);
    Comanda("Ra3");
    EXPECT_STREQ(Result, "1/2-1/2");
    EXPECT_STREQ(Termination, "Fifty-move rule");
    EXPECT_STREQ(CommentoRisultato, "regola delle 50 mosse");
    EXPECT_EQ(headless::box().size(), 1u);   // no announcement after the answer

    // A capture or a pawn move at that point starts the count again.
    AvviaDa("4k3/8/8/8/8/8/R5p1/4K3 w - - 99 80");
    Comanda("Rxg2");
    EXPECT_TRUE(headless::box().empty());
}

TEST(FinePartita, ThreefoldRepetitionIsPutToTheArbiter)
{
    Avvia();
    for (const char* mossa : {"Nf3", "Nf6", "Ng1", "Ng8", "Nf3", "Nf6", "Ng1"})
        Comanda(mossa);
    EXPECT_TRUE(headless::box().empty());
    EXPECT_EQ(Ripetizioni, 1);   // the position after 2.Ng1 stood after ply 3 as well
    EXPECT_EQ(PosizioneRipetuta[0], 3);

    headless::rispondi(RISPOSTA_NO);
    Comanda("Ng8");   // the start position for the third time
    ASSERT_EQ(headless::box().size(), 1u);
    EXPECT_EQ(headless::box()[0].testo, DomandaRipetizione);
    EXPECT_EQ(headless::box()[0].flags, BOX_SI_NO);
    EXPECT_EQ(Ripetizioni, 2);
    EXPECT_EQ(PosizioneRipetuta[0], 4);
    EXPECT_EQ(PosizioneRipetuta[1], 0);
    EXPECT_STREQ(Result, "*");

    // Each further repetition asks again.
    headless::rispondi(RISPOSTA_NO);
    Comanda("Nf3");
    EXPECT_EQ(headless::box().size(), 2u);
    headless::rispondi(RISPOSTA_SI);
    Comanda("Nf6");
    EXPECT_EQ(headless::box().size(), 3u);
    EXPECT_STREQ(Result, "1/2-1/2");
    EXPECT_STREQ(Termination, "threefold repetition");
    EXPECT_STREQ(CommentoRisultato, "triplice ripetizione");
}

TEST(FinePartita, RepetitionsCountOnlyTheSameSideToMoveAndSinceTheLastPawnMove)
{
    // The rook goes round a triangle: the same squares come back with the
    // other side to move, which is not the same position.
    AvviaDa("4k3/8/8/8/8/8/8/R3K3 w - - 0 1");
    for (const char* mossa : {"Ra2", "Kd8", "Rb2", "Ke8", "Rb1", "Kd8", "Ra1"})
        Comanda(mossa);
    EXPECT_EQ(Ripetizioni, 0);
    // A pawn move in between: the earlier occurrences no longer count.
    AvviaDa("4k3/8/8/8/8/8/P7/R3K3 w - - 0 1");
    for (const char* mossa : {"Rb1", "Kd8", "Ra1", "Ke8", "a3", "Kd8", "Rb1", "Ke8", "Ra1", "Kd8"})
        Comanda(mossa);
    EXPECT_EQ(Ripetizioni, 1);
    EXPECT_EQ(PosizioneRipetuta[0], 6);
    EXPECT_TRUE(headless::box().empty());
}

TEST(FinePartita, FiftyMovesComeBeforeTheRepetition)
{
    // Eight plies bring the clock to 100 and the start position back a third time.
    const auto Giro = {"Ra2", "Kd8", "Ra1", "Ke8", "Ra2", "Kd8", "Ra1", "Ke8"};
    AvviaDa("4k3/8/8/8/8/8/8/R3K3 w - - 92 1");
    headless::rispondi(RISPOSTA_NO);
    headless::rispondi(RISPOSTA_NO);
    for (const char* mossa : Giro)
        Comanda(mossa);
    ASSERT_EQ(headless::box().size(), 2u);
    EXPECT_EQ(headless::box()[0].testo, DomandaCinquanta);
    EXPECT_EQ(headless::box()[1].testo, DomandaRipetizione);
    EXPECT_STREQ(Result, "*");

    AvviaDa("4k3/8/8/8/8/8/8/R3K3 w - - 92 1");
    headless::rispondi(RISPOSTA_SI);
    for (const char* mossa : Giro)
        Comanda(mossa);
    ASSERT_EQ(headless::box().size(), 1u);
    EXPECT_STREQ(Termination, "Fifty-move rule");
}

}  // namespace
