// The partita.pgn the program writes, read back by two independent readers,
// chess.js's loadPgn and pgn-extract: the same moves and the same result as
// the program played and set, castling with zeros and the from-square form
// of a piece move included.
#include "game/aiuti_partita.h"
#include "game/partite_casuali.h"

#include "documents/documenti.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace prova;

namespace {

struct Giocata {
    std::string risultato;
    std::vector<std::string> mosse;   // e2e4, e7e8n
};

// Plays the games, saves each one and gathers the files in tutte.pgn.
std::vector<Giocata> SalvaPartite(bool con_partite_casuali)
{
    std::vector<std::vector<std::string>> partite = {
        {"e4", "e5", "Qh5", "Nc6", "Bc4", "Nf6", "Qxf7"},
        {"e4", "e5", "Nf3", "Nc6", "Bb5", "a6", "Ba4", "Nf6", "O-O", "Be7", "Re1", "b5", "Bb3",
         "d6", "c3", "O-O", "h3"},
        {"d4", "d5", "c4", "e6", "Nc3", "Nf6", "Bg5", "Be7", "Qc2", "O-O", "e3", "c5", "O-O-O"},
        {"Nf3", "Nf6", "Ng1", "Ng8", "Nf3", "Nf6", "Ng1", "Ng8"},
    };
    if (con_partite_casuali)
        for (const PartitaCasuale& p : GeneraPartite(40, 4242))
            partite.push_back(p.san);

    std::vector<Giocata> giocate;
    std::ofstream tutte("tutte.pgn", std::ios::binary);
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
        EXPECT_EQ(ContatoreMosse, partite[n].size()) << "game " << n;
        Giocata g{Result, {}};
        for (std::uint64_t i = 1; i <= ContatoreMosse; ++i)
            g.mosse.push_back(Coordinate(ElencoMosse[i]));
        giocate.push_back(g);
        EXPECT_EQ(SalvaPartita(), 1);
        tutte << LeggiFile("partita.pgn");
    }
    return giocate;
}

// What the program wrote in the files: the forms the readers must take.
void ControllaForme(bool con_partite_casuali)
{
    std::vector<std::string> parole = Parole(LeggiFile("tutte.pgn"));
    auto presente = [&](auto forma) {
        for (const std::string& p : parole)
            if (forma(p))
                return true;
        return false;
    };
    EXPECT_TRUE(presente([](const std::string& p) { return p.rfind("0-0-0", 0) == 0; }));
    EXPECT_TRUE(presente([](const std::string& p) { return p == "0-0" || p == "0-0+"; }));
    if (con_partite_casuali) {
        EXPECT_TRUE(presente([](const std::string& p) { return DaCasaACasa(p); }));
        EXPECT_TRUE(presente([](const std::string& p) { return p.find("=N") != std::string::npos; }));
    }
}

TEST(LettoriPgn, ChessJsReadsTheSameMovesAndResults)
{
    if (!NodeConChessJs())
        GTEST_SKIP() << "node or chess.js missing (tools/setup.sh installs them)";
    std::vector<Giocata> giocate = SalvaPartite(true);
    ControllaForme(true);

    ASSERT_TRUE(EseguiNode("leggi_pgn.js", "tutte.pgn", "letto_chessjs.txt"));
    std::ifstream letto("letto_chessjs.txt");
    std::size_t n = 0;
    for (std::string riga; std::getline(letto, riga); ++n) {
        ASSERT_LT(n, giocate.size());
        std::string risultato = riga.substr(0, riga.find('\t'));
        std::string mosse = riga.substr(riga.find('\t') + 1);
        EXPECT_EQ(risultato, giocate[n].risultato) << "game " << n << ": " << riga;
        EXPECT_EQ(Parole(mosse), giocate[n].mosse) << "game " << n;
    }
    EXPECT_EQ(n, giocate.size());
}

// Debian puts it in /usr/games, off most paths.
std::string PgnExtract()
{
    for (const char* programma : {"pgn-extract", "/usr/games/pgn-extract"}) {
        std::string prova = "\"";
        prova += programma;
        prova += "\" --version > pgn_extract_versione.txt 2>&1";
        if (std::system(prova.c_str()) == 0)
            return programma;
    }
    return "";
}

TEST(LettoriPgn, PgnExtractReadsTheSameMovesAndResults)
{
    std::string programma = PgnExtract();
    if (programma.empty())
        GTEST_SKIP() << "pgn-extract missing (tools/setup.sh installs it)";
    bool con_partite_casuali = NodeConChessJs();
    std::vector<Giocata> giocate = SalvaPartite(con_partite_casuali);
    ControllaForme(con_partite_casuali);

    // Moves as from-square and to-square, no tags, comments, NAGs or variations.
    std::string riga = "\"" + programma +
                       "\" -Wuci --notags -C -N -V -w10000 tutte.pgn > letto_pgn_extract.txt 2> diagnosi.txt";
    ASSERT_EQ(std::system(riga.c_str()), 0);
    std::vector<Giocata> lette(1);
    for (const std::string& parola : Parole(LeggiFile("letto_pgn_extract.txt"))) {
        if (parola == "*" || parola == "1-0" || parola == "0-1" || parola == "1/2-1/2") {
            lette.back().risultato = parola;
            lette.emplace_back();
        } else {
            // Its promotion letters are capitals: e7e8Q.
            std::string mossa = parola;
            for (char& c : mossa)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            lette.back().mosse.push_back(mossa);
        }
    }
    lette.pop_back();
    ASSERT_EQ(lette.size(), giocate.size());
    for (std::size_t n = 0; n < giocate.size(); ++n) {
        EXPECT_EQ(lette[n].risultato, giocate[n].risultato) << "game " << n;
        EXPECT_EQ(lette[n].mosse, giocate[n].mosse) << "game " << n;
    }

    // Nothing to say beyond the file's name, one line per game and the count.
    std::istringstream diagnosi(LeggiFile("diagnosi.txt"));
    std::string conteggio = std::to_string(giocate.size()) + " games matched out of " +
                            std::to_string(giocate.size()) + ".";
    bool contate = false;
    for (std::string linea; std::getline(diagnosi, linea);) {
        if (linea == conteggio)
            contate = true;
        else
            EXPECT_TRUE(linea.rfind("Processing ", 0) == 0 || linea.rfind("? - ? ", 0) == 0)
                << "pgn-extract: " << linea;
    }
    EXPECT_TRUE(contate) << LeggiFile("diagnosi.txt");
}

}  // namespace
