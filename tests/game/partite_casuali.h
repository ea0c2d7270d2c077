// The random games of tests/node/genera_partite.js (chess.js, fixed seed),
// for the tests that type them into the program.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace prova {

// The games of the differential test, which the PGN readers' test saves too.
constexpr int PARTITE_DEL_DIFFERENZIALE = 300;
constexpr int SEME_DEL_DIFFERENZIALE = 20261218;

struct PartitaCasuale {
    std::string fine;   // mate, stalemate, insufficient, open
    std::vector<std::string> san, coordinate;
    std::string domande;   // how many questions follow each ply, as digits
};

inline std::vector<std::string> Parole(const std::string& testo)
{
    std::istringstream in(testo);
    std::vector<std::string> parole;
    for (std::string p; in >> p;)
        parole.push_back(p);
    return parole;
}

inline std::filesystem::path CartellaNode()
{
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "node";
}

// node on the path and chess.js installed beside the scripts (npm ci).
inline bool NodeConChessJs()
{
    return std::system("node --version > node_versione.txt 2>&1") == 0 &&
           std::filesystem::exists(CartellaNode() / "node_modules" / "chess.js" / "package.json");
}

// Runs one of the node scripts with its arguments, its output to a file of
// the test's folder; true when it ran through.
inline bool EseguiNode(const char* script, const std::string& argomenti, const char* uscita)
{
    std::string riga = "node \"" + (CartellaNode() / script).string() + "\" " + argomenti + " > " + uscita;
    return std::system(riga.c_str()) == 0;
}

inline std::vector<PartitaCasuale> GeneraPartite(int partite, int seme)
{
    std::vector<PartitaCasuale> generate;
    if (!EseguiNode("genera_partite.js", std::to_string(partite) + " " + std::to_string(seme),
                    "partite_casuali.txt"))
        return generate;
    std::ifstream file("partite_casuali.txt");
    for (std::string riga; std::getline(file, riga);) {
        std::istringstream campi(riga);
        std::string fine, san, coordinate, domande;
        std::getline(campi, fine, '\t');
        std::getline(campi, san, '\t');
        std::getline(campi, coordinate, '\t');
        std::getline(campi, domande, '\t');
        generate.push_back({fine, Parole(san), Parole(coordinate), domande});
    }
    return generate;
}

inline bool Colonna(char c) { return c >= 'a' && c <= 'h'; }
inline bool Traversa(char c) { return c >= '1' && c <= '8'; }

// From-square, an optional x, to-square and an optional check mark from
// position i on: h4e1, h4xe1+.
inline bool DaCasaACasa(const std::string& t, std::size_t i = 0)
{
    if (t.size() < i + 4 || !Colonna(t[i]) || !Traversa(t[i + 1]))
        return false;
    i += 2 + (t[i + 2] == 'x');
    return t.size() >= i + 2 && Colonna(t[i]) && Traversa(t[i + 1]) &&
           (t.size() == i + 2 || (t.size() == i + 3 && (t[i + 2] == '+' || t[i + 2] == '#')));
}

}  // namespace prova
