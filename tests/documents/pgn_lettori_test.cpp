// The partita.pgn and archivio.pgn the program writes, read back by
// independent readers: chess.js (permissive and strict), chessops's PGN and
// SAN readers, and pgn-extract. Each must read the same moves and the same
// result as the program played and set, in every game of the differential
// test: both castlings, a piece that needs its whole from-square,
// promotions with check and with mate, a game without moves.
#include "lettori.h"

#include "documents/documenti.h"

#include <filesystem>
#include <regex>

using namespace prova;

namespace {

// Plays the fixed games, then the random games of the differential test,
// saving each once; returns them as played. tutte gets every partita.pgn.
std::vector<Giocata> SalvaPartite(std::string& tutte)
{
    std::vector<std::vector<std::string>> partite = {
        {"e4", "e5", "Qh5", "Nc6", "Bc4", "Nf6", "Qxf7"},
        {"e4", "e5", "Nf3", "Nc6", "Bb5", "a6", "Ba4", "Nf6", "O-O", "Be7", "Re1", "b5", "Bb3",
         "d6", "c3", "O-O", "h3"},
        {"d4", "d5", "c4", "e6", "Nc3", "Nf6", "Bg5", "Be7", "Qc2", "O-O", "e3", "c5", "O-O-O"},
        {"Nf3", "Nf6", "Ng1", "Ng8", "Nf3", "Nf6", "Ng1", "Ng8"},
        {},
    };
    std::vector<PartitaCasuale> casuali = GeneraPartite(PARTITE_DEL_DIFFERENZIALE, SEME_DEL_DIFFERENZIALE);
    EXPECT_EQ(casuali.size(), static_cast<std::size_t>(PARTITE_DEL_DIFFERENZIALE)) << "the generator failed";
    for (const PartitaCasuale& p : casuali)
        partite.push_back(p.san);

    std::vector<Giocata> giocate;
    Avvia();
    for (std::size_t n = 0; n < partite.size(); ++n) {
        NuovaPartita(FenIniziale);
        for (const std::string& mossa : partite[n])
            GiocaRispondendoNo({mossa.c_str()});
        if (n == 1) {   // black resigns
            headless::rispondi(RISPOSTA_SI);
            Premi(TASTO_F4);
        }
        if (n == 3)     // the repetition, this time adjudicated
            Aggiudica("threefold repetition", "triplice ripetizione", "1/2-1/2");
        // A random game may reach an automatic draw (fivefold repetition,
        // 75 moves) before the generator's end: the rest is refused.
        if (ContatoreMosse < partite[n].size())
            EXPECT_TRUE(n >= 5 && Result[0] != '*') << "game " << n << " stopped at ply " << ContatoreMosse;
        else
            EXPECT_EQ(ContatoreMosse, partite[n].size()) << "game " << n;
        giocate.push_back(GiocataSullaScacchiera());
        EXPECT_EQ(SalvaPartita(), 1);
        tutte += LeggiFile("partita.pgn");
    }
    return giocate;
}

// The movetext in standard SAN, with every hard case present.
void ControllaForme(const std::string& testo)
{
    std::vector<std::string> parole = Parole(testo);
    auto quante = [&](const char* forma) {
        std::regex re(forma);
        int n = 0;
        for (const std::string& p : parole)
            n += std::regex_match(p, re);
        return n;
    };
    EXPECT_GT(quante("O-O[+#]?"), 0);
    EXPECT_GT(quante("O-O-O[+#]?"), 0);
    EXPECT_GT(quante("[NBRQ][a-h][1-8]x?[a-h][1-8][+#]?"), 0) << "piece letter and from-square";
    EXPECT_GT(quante("[a-h]x?[a-h]?[18]=[NBRQ]\\+"), 0) << "promotion with check";
    EXPECT_GT(quante("[a-h]x?[a-h]?[18]=[NBRQ]#"), 0) << "promotion with mate";
    EXPECT_GT(quante("[a-h]x?[a-h]?[18]=N[+#]?"), 0) << "under-promotion";
    // The record's own forms never reach the file.
    EXPECT_EQ(quante("0-0(-0)?[+#]?"), 0);
    EXPECT_EQ(quante("[a-h][1-8]x?[a-h][1-8][+#]?"), 0) << "from-square without the piece letter";
}

TEST(LettoriPgn, EveryGameOfTheDifferentialTestReadBackByEveryReader)
{
    std::string tutte;
    std::vector<Giocata> giocate = SalvaPartite(tutte);
    ASSERT_EQ(giocate.size(), 5u + PARTITE_DEL_DIFFERENZIALE);
    EXPECT_TRUE(giocate[4].mosse.empty());
    ControllaForme(tutte);
    // The archive holds every game saved, each as its partita.pgn was.
    EXPECT_TRUE(LeggiFile("archivio.pgn") == tutte) << "the archive is not the saved games in order";
    LeggonoTutti("archivio.pgn", giocate);
}

// Three games saved in a row through the keys, the second saved twice (and
// grown in between), each save as a user makes it.
TEST(LettoriPgn, ArchiveOfThreeGamesTheSecondSavedTwice)
{
    Avvia();
    std::vector<Giocata> giocate;
    std::string atteso;

    GiocaRispondendoNo({"e4", "e5", "Qh5", "Nc6", "Bc4", "Nf6", "Qxf7"});
    Premi('S', 0, ALT_SINISTRO);
    giocate.push_back(GiocataSullaScacchiera());
    atteso += LeggiFile("partita.pgn");
    headless::rispondi(RISPOSTA_NO);
    Premi('N', 0, ALT_SINISTRO);
    ASSERT_EQ(ContatoreMosse, 0u);

    GiocaRispondendoNo({"d4", "d5", "c4", "e6", "Nc3", "Nf6"});
    Premi('S', 0, ALT_SINISTRO);
    GiocaRispondendoNo({"Bg5", "Be7", "Qc2", "O-O", "e3", "c5", "O-O-O"});
    Premi(TASTO_F9);
    giocate.push_back(GiocataSullaScacchiera());
    atteso += LeggiFile("partita.pgn");
    headless::rispondi(RISPOSTA_SI);   // saved a third time on the way out: same text
    Premi('N', 0, ALT_SINISTRO);
    ASSERT_EQ(ContatoreMosse, 0u);

    GiocaRispondendoNo({"e4", "c5", "Nf3", "d6", "d4"});
    headless::rispondi(RISPOSTA_SI);
    EXPECT_EQ(Premi(TASTO_F4, 0, ALT_SINISTRO), 0) << "the program did not end";
    giocate.push_back(GiocataSullaScacchiera());
    atteso += LeggiFile("partita.pgn");

    std::string archivio = LeggiFile("archivio.pgn");
    EXPECT_TRUE(archivio == atteso) << archivio;
    LeggonoTutti("archivio.pgn", giocate);
}

}  // namespace
