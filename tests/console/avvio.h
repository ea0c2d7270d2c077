// Helpers of the console tests: the program started on the headless
// backend, then driven key by key, and what a key visibly did.
#pragma once

#include "app/app.h"
#include "clock/orologio.h"
#include "comune/programma.h"
#include "console/console.h"
#include "platform/headless.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace prova {

inline void CancellaFileDelProgramma()
{
    for (const char* nome : {"pendolux.ini", "leggimi.html", "partita.pgn", "archivio.pgn",
                             "ListaMosse.txt", "ChiaroScuro.txt", "partita-in-corso.pgn",
                             "partita-interrotta.pgn"})
        std::remove(nome);
}

// Starts the program from a clean folder and runs it until it waits for
// input; the boxes and tones of start-up are forgotten.
inline void Avvia()
{
    headless::azzera();
    CancellaFileDelProgramma();
    ASSERT_EQ(EseguiProgramma(), -1);
    headless::dimentica_box();
    headless::dimentica_suoni();
}

// Queues a key press and runs the loop until the input is used up.
inline int Premi(std::uint16_t codice, char carattere = 0, std::uint32_t stato = 0)
{
    headless::accoda(headless::tasto(codice, carattere, stato));
    return ContinuaProgramma();
}

inline int Digita(const std::string& testo)
{
    headless::digita(testo);
    return ContinuaProgramma();
}

inline std::string Campo()
{
    return std::string(comando, static_cast<std::size_t>(CharatteriInComando));
}

inline std::vector<std::string> TestiBox()
{
    std::vector<std::string> testi;
    for (const headless::BoxMostrato& b : headless::box())
        testi.push_back(b.testo);
    return testi;
}

struct Tono {
    unsigned frequenza, durata;
    bool operator==(const Tono&) const = default;
};
inline std::vector<Tono> Toni()
{
    std::vector<Tono> toni;
    for (const headless::Suono& s : headless::suoni())
        toni.push_back({s.frequenza, s.durata});
    return toni;
}

// Columns from..to of a row of the screen.
inline std::string Celle(int riga, int da, int a)
{
    return headless::riga(riga).substr(static_cast<std::size_t>(da),
                                       static_cast<std::size_t>(a - da + 1));
}

// A text centred on 80 columns as the panel lines are.
inline std::string Centrato(const std::string& testo)
{
    int sinistra = (80 - static_cast<int>(testo.size())) / 2;
    std::string riga(static_cast<std::size_t>(sinistra), ' ');
    riga += testo;
    riga.resize(80, ' ');
    return riga;
}

}  // namespace prova
