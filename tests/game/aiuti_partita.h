// Helpers of the game tests: positions set up from FEN, commands handed to
// the interpreter as Enter hands them, and what the program said.
#pragma once

#include "chess/scacchi.h"
#include "console/avvio.h"
#include "console/console.h"
#include "game/partita.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace prova {

// The program started, then a new game from the given position; the boxes
// and tones so far are forgotten.
inline void AvviaDa(const char* fen)
{
    Avvia();
    NuovaPartita(fen);
    headless::dimentica_box();
    headless::dimentica_suoni();
}

// The interpreter with the text Enter would hand it.
inline void Comanda(const std::string& testo)
{
    std::strcpy(comando, testo.c_str());
    InterpretaComando();
}

// Several moves, each answered No should a question come.
inline void GiocaRispondendoNo(std::initializer_list<const char*> mosse)
{
    for (const char* mossa : mosse) {
        std::size_t prima = headless::box().size();
        headless::rispondi(RISPOSTA_NO);
        headless::rispondi(RISPOSTA_NO);
        Comanda(mossa);
        // Unused answers would go to later boxes: they are spent on dummy
        // boxes here, outside the program.
        for (std::size_t usate = headless::box().size() - prima; usate < 2; ++usate)
            pf_messaggio("", "", BOX_SI_NO);
        headless::dimentica_box();
    }
}

// Plays the moves answering `risposta` to every box that comes; returns,
// per move, the text of the box it brought ("" for none).
inline std::vector<std::string> GiocaRispondendo(const std::vector<std::string>& mosse,
                                                 int risposta)
{
    std::vector<std::string> box;
    for (const std::string& mossa : mosse) {
        headless::dimentica_box();
        headless::rispondi(risposta);
        Comanda(mossa);
        if (headless::box().empty()) {
            pf_messaggio("", "", BOX_SI_NO);   // the answer no box took
            box.emplace_back();
        } else {
            EXPECT_EQ(headless::box().size(), 1u) << mossa;
            box.push_back(headless::box()[0].testo);
        }
    }
    headless::dimentica_box();
    return box;
}

// White's rook tours the files a to d one square at a time, never coming
// back, while black's king goes between h8 and g8: 50 half-moves with no
// position repeated, from a count of 99. White's king on g6 lets a rook on
// the eighth rank mate.
inline const char* const FenGiroDellaTorre = "7k/8/6K1/8/8/8/8/R7 w - - 99 60";

inline std::vector<std::string> GiroDellaTorre()
{
    std::vector<std::string> case_torre;
    for (char riga = '2'; riga <= '7'; ++riga)
        case_torre.push_back(std::string("a") + riga);
    for (char riga = '7'; riga >= '1'; --riga)
        case_torre.push_back(std::string("b") + riga);
    for (char riga = '1'; riga <= '7'; ++riga)
        case_torre.push_back(std::string("c") + riga);
    for (char riga = '7'; riga >= '3'; --riga)
        case_torre.push_back(std::string("d") + riga);
    std::vector<std::string> mosse;
    for (std::size_t i = 0; i < case_torre.size(); ++i) {
        mosse.push_back("R" + case_torre[i]);
        mosse.push_back(i % 2 == 0 ? "Kg8" : "Kh8");
    }
    return mosse;
}

// A whole file, byte for byte.
inline std::string LeggiFile(const char* nome)
{
    std::ifstream file(nome, std::ios::binary);
    std::ostringstream testo;
    testo << file.rdbuf();
    return testo.str();
}

inline std::string Testo(std::uint64_t ply) { return ElencoStringaMossa[ply]; }

inline std::vector<std::string> Registro()
{
    std::vector<std::string> mosse;
    for (std::uint64_t i = 1; i <= ContatoreMosse; ++i)
        mosse.push_back(ElencoStringaMossa[i]);
    return mosse;
}

// from-square, to-square and promotion letter of a move word: e7e8n.
inline std::string Coordinate(std::uint64_t mossa)
{
    std::string s = std::string(StringaCasa[mossa & 63]) + StringaCasa[(mossa >> 6) & 63];
    int promozione = TipoPromozioneMossa[mossa >> 12];
    if (promozione != 255)
        s += "pnbrqk"[promozione];
    return s;
}

inline std::string UltimaMossa() { return ContatoreMosse ? Coordinate(ElencoMosse[ContatoreMosse]) : ""; }

}  // namespace prova
