// Files as a test sets them up: bytes as given, or text with the platform's
// line ends, as the program writes its documents.
#pragma once

#include "game/aiuti_partita.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace prova {

inline void Scrivi(const char* nome, const std::string& testo)
{
    std::ofstream(nome, std::ios::binary) << testo;
}

// Line ends as the platform writes text files.
inline std::string Testo(const std::string& righe)
{
    std::FILE* file = std::fopen("fine_riga.txt", "w");
    std::fputs(righe.c_str(), file);
    std::fclose(file);
    return LeggiFile("fine_riga.txt");
}

}  // namespace prova
