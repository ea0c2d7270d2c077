// Output documents: the PGN file, the move list and the help page.
#pragma once

#include <cstdio>

struct RigaComandi {
    const char* tasti;
    const char* funzione;
};
extern const RigaComandi Comandi[21];
extern const char* Nota[16];

// Each writer returns 1 when the file was written, 0 when it could not be
// (partita.pgn and ListaMosse.txt then report it in a box; the old file stays).
int SalvaPartita();          // partita.pgn
int ScriviElencoMosse();     // ListaMosse.txt
int ScriviElencoComandi();   // leggimi.html

// Files are written into a temporary file beside the final one and renamed
// over it, so a failure never leaves a half-written file. ApriFileTemporaneo
// returns nullptr when the temporary file cannot be created; ConfermaFile
// closes it and puts it in place, returning false (and removing the
// temporary file) when anything failed.
// A final file the user has made read-only is not replaced: ApriFileTemporaneo
// then fails as for a full disk.
std::FILE* ApriFileTemporaneo(const char* nome_finale);
bool ConfermaFile(std::FILE* file, const char* nome_finale);

// Every file the program writes that way. A temporary file of one of these
// names is what a save cut short left behind (the final file was never
// touched): RimuoviTemporaneiRimasti removes them at start-up.
extern const char* const FileDelProgramma[6];
void RimuoviTemporaneiRimasti();
