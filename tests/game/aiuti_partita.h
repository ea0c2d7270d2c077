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
