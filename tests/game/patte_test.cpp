// The draws the rules make by themselves (the fifth occurrence of a
// position, 75 moves without a capture or pawn move), the fifty-move
// question that comes back while the count goes on, and the repetition
// line after a move that ends the game.
#include "aiuti_partita.h"

#include <string>
#include <vector>

using namespace prova;

namespace {

const char* const DomandaCinquanta = "Aggiudicare la patta per la regola delle 50 mosse?";
const char* const DomandaRipetizione = "Triplice ripetizione: aggiudicare la patta?";

::testing::AssertionResult RigaRipetizioniDice(const char* testo)
{
    std::string riga = headless::riga(y_ripetizioni);
    if (riga.find(testo) != std::string::npos)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the repetition line reads: " << riga;
}

std::vector<std::string> GiocaRifiutando(const std::vector<std::string>& mosse)
{
    return GiocaRispondendo(mosse, RISPOSTA_NO);
}

TEST(PatteAutomatiche, FiftyMoveQuestionEveryTenHalfMovesThenSeventyFiveMoves)
{
    struct Caso {
        const char* ultima;   // white's 26th move, the 150th reversible half-move
        const char* testo;
        const char* termination;
        const char* commento;
        const char* risultato;
    };
    const Caso casi[] = {
        {"Rd2", "Rd2", "Seventy-five-move rule", "regola delle 75 mosse", "1/2-1/2"},
        // a mate on that move comes first
        {"Rd8", "Rd8#", "Checkmate", "scaccomatto", "1-0"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.ultima);
        AvviaDa(FenGiroDellaTorre);
        std::vector<std::string> domande = GiocaRifiutando(GiroDellaTorre());
        ASSERT_EQ(domande.size(), 50u);
        for (std::size_t i = 0; i < domande.size(); ++i) {
            std::uint64_t semimosse = 100 + i;
            EXPECT_EQ(domande[i], semimosse % 10 == 0 ? DomandaCinquanta : "") << semimosse;
        }
        ASSERT_EQ(Semimosse(), 149u);
        ASSERT_STREQ(Result, "*");

        Comanda(c.ultima);
        EXPECT_EQ(Semimosse(), 150u);
        EXPECT_EQ(Testo(ContatoreMosse), c.testo);
        EXPECT_STREQ(Result, c.risultato);
        EXPECT_STREQ(Termination, c.termination);
        EXPECT_STREQ(CommentoRisultato, c.commento);
        EXPECT_EQ(TestiBox(), std::vector<std::string>{std::string(c.commento) +
                                                       ", partita aggiudicata ( " + c.risultato +
                                                       " )."});
        EXPECT_EQ(headless::box()[0].flags, BOX_OK_INFORMAZIONE);
    }
}

TEST(PatteAutomatiche, FiftyMoveClaimAcceptedAtALaterAsking)
{
    AvviaDa(FenGiroDellaTorre);
    std::vector<std::string> mosse = GiroDellaTorre();
    GiocaRifiutando({mosse.begin(), mosse.begin() + 20});   // asked at 100 and 110
    ASSERT_STREQ(Result, "*");
    headless::rispondi(RISPOSTA_SI);
    Comanda(mosse[20]);   // 120
    EXPECT_EQ(TestiBox(), std::vector<std::string>{DomandaCinquanta});
    EXPECT_STREQ(Result, "1/2-1/2");
    EXPECT_STREQ(Termination, "Fifty-move rule");
    EXPECT_STREQ(CommentoRisultato, "regola delle 50 mosse");
}

// The knights go out and back: the start position stands for the third time
// at ply 8 and for the fifth at ply 16, which draws with no question.
TEST(PatteAutomatiche, FifthOccurrenceDrawsByItself)
{
    Avvia();
    std::vector<std::string> mosse;
    for (int giro = 0; giro < 4; ++giro)
        for (const char* mossa : {"Nf3", "Nf6", "Ng1", "Ng8"})
            mosse.emplace_back(mossa);
    mosse.pop_back();
    std::vector<std::string> domande = GiocaRifiutando(mosse);
    for (std::size_t i = 0; i < domande.size(); ++i)
        EXPECT_EQ(domande[i], i + 1 >= 8 ? DomandaRipetizione : "") << i + 1;
    ASSERT_STREQ(Result, "*");

    Comanda("Ng8");
    EXPECT_EQ(TestiBox(), std::vector<std::string>{
                              "quintupla ripetizione della posizione, partita aggiudicata ( 1/2-1/2 )."});
    EXPECT_STREQ(Result, "1/2-1/2");
    EXPECT_STREQ(Termination, "fivefold repetition");
    EXPECT_STREQ(CommentoRisultato, "quintupla ripetizione della posizione");
    EXPECT_EQ(OccorrenzePrecedenti, 4);
    EXPECT_TRUE(RigaRipetizioniDice("La posizione corrente e' identica a quelle dopo 4.Ng8 e 6.Ng8"));

    // Revoked by a take-back and played again: drawn again.
    headless::rispondi(RISPOSTA_SI);
    Premi(TASTO_CANC, 0, CTRL_SINISTRO);
    ASSERT_STREQ(Result, "*");
    headless::dimentica_box();
    Comanda("Ng8");
    EXPECT_STREQ(Termination, "fivefold repetition");
}

// The repetition line speaks of the position a game-ending move left, not
// of the one before it: here 4.Nb1 brought back the position after 2.g4,
// then the mate is new.
TEST(PatteAutomatiche, RepetitionLineAfterAMoveThatEndsTheGame)
{
    Avvia();
    GiocaRifiutando({"f3", "e5", "g4", "Nc6", "Nc3", "Nb8", "Nb1"});
    ASSERT_EQ(Ripetizioni, 1);
    ASSERT_TRUE(RigaRipetizioniDice("identica a quella dopo 2.g4"));
    Comanda("Qh4");
    ASSERT_STREQ(Termination, "Checkmate");
    EXPECT_EQ(Ripetizioni, 0);
    EXPECT_TRUE(RigaRipetizioniDice("La posizione corrente non si e' mai verificata prima"));
}

}  // namespace
