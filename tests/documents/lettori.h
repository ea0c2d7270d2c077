// Independent PGN readers run on the files the program writes: chess.js
// (permissive and strict) and chessops through tests/node/leggi_pgn.js, and
// pgn-extract. Each gives back, game by game, the result and the moves it
// read, or what it refused.
#pragma once

#include "game/aiuti_partita.h"
#include "game/partite_casuali.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace prova {

struct Giocata {
    std::string risultato;
    std::vector<std::string> mosse;   // e2e4, e7e8n
    std::string rifiuto;              // what the reader refused, empty if nothing
};

// The game on the board as the readers must read it.
inline Giocata GiocataSullaScacchiera()
{
    Giocata g{Result, {}, {}};
    for (std::uint64_t i = 1; i <= ContatoreMosse; ++i)
        g.mosse.push_back(Coordinate(ElencoMosse[i]));
    return g;
}

// Why a reader cannot run here, empty when it can.
inline std::string NodeMancante()
{
    if (std::system("node --version > node_versione.txt 2>&1") != 0)
        return "node cannot be run (tools/setup.sh test installs it)";
    for (const char* pacchetto : {"chess.js", "chessops"})
        if (!std::filesystem::exists(CartellaNode() / "node_modules" / pacchetto / "package.json"))
            return std::string(pacchetto) + " is not installed in tests/node (tools/setup.sh test runs npm ci)";
    return "";
}

// The lines of tests/node/leggi_pgn.js: result, tab, moves; or ERROR, tab, text.
inline std::vector<Giocata> LeggiConNode(const char* lettore, const char* file)
{
    std::string uscita = std::string("letto_") + lettore + ".txt";
    std::vector<Giocata> lette;
    if (!EseguiNode("leggi_pgn.js", std::string(lettore) + " " + file, uscita.c_str())) {
        lette.push_back({"", {}, std::string(lettore) + " did not run through"});
        return lette;
    }
    std::ifstream letto(uscita);
    for (std::string riga; std::getline(letto, riga);) {
        std::string primo = riga.substr(0, riga.find('\t'));
        std::string resto = riga.find('\t') == std::string::npos ? "" : riga.substr(riga.find('\t') + 1);
        if (primo == "ERROR")
            lette.push_back({"", {}, resto});
        else
            lette.push_back({primo, Parole(resto), {}});
    }
    return lette;
}

// Debian puts it in /usr/games, off most paths; empty when it cannot run.
inline std::string PgnExtract()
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

// pgn-extract's moves as from-square and to-square, no tags, comments, NAGs
// or variations; what it says goes to diagnosi.txt.
inline std::vector<Giocata> LeggiConPgnExtract(const std::string& programma, const char* file)
{
    std::string riga = "\"" + programma + "\" -Wuci --notags -C -N -V -w10000 " + file +
                       " > letto_pgn_extract.txt 2> diagnosi.txt";
    if (std::system(riga.c_str()) != 0)
        return {{"", {}, "pgn-extract failed: " + LeggiFile("diagnosi.txt")}};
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
    return lette;
}

// Game for game, what a reader read against what was played.
inline void ConfrontaLetture(const char* lettore, const std::vector<Giocata>& lette,
                             const std::vector<Giocata>& giocate)
{
    EXPECT_EQ(lette.size(), giocate.size()) << lettore << ": games read";
    int differenze = 0;
    for (std::size_t n = 0; n < lette.size() && n < giocate.size() && differenze < 5; ++n) {
        bool uguale = lette[n].rifiuto.empty() && lette[n].risultato == giocate[n].risultato &&
                      lette[n].mosse == giocate[n].mosse;
        if (uguale)
            continue;
        ++differenze;
        ADD_FAILURE() << lettore << ", game " << n << ": "
                      << (lette[n].rifiuto.empty() ? "read " + std::to_string(lette[n].mosse.size()) +
                                                         " moves, result " + lette[n].risultato
                                                   : "refused: " + lette[n].rifiuto)
                      << "; played " << giocate[n].mosse.size() << " moves, result "
                      << giocate[n].risultato;
    }
}

// Every reader on the file; a reader that cannot run fails the test.
inline void LeggonoTutti(const char* file, const std::vector<Giocata>& giocate)
{
    std::string manca = NodeMancante();
    if (!manca.empty()) {
        ADD_FAILURE() << manca;
    } else {
        for (const char* lettore : {"chess.js", "chess.js-rigoroso", "chessops"})
            ConfrontaLetture(lettore, LeggiConNode(lettore, file), giocate);
    }
    std::string programma = PgnExtract();
    if (programma.empty()) {
        ADD_FAILURE() << "pgn-extract cannot be run (tools/setup.sh test installs it)";
        return;
    }
    ConfrontaLetture("pgn-extract", LeggiConPgnExtract(programma, file), giocate);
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

}  // namespace prova
