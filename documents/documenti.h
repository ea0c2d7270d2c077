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

// The PGN of the game; tag_propri, when given, adds tags after the others.
void ScriviPgn(std::FILE* file, void (*tag_propri)(std::FILE*));

// The game journal: the game as PGN with tags of its own for a resume,
// written after every change of the game while it is kept. A game without
// moves has no journal.
extern const char FileDiario[];       // "partita-in-corso.pgn"
extern const char FileInterrotta[];   // "partita-interrotta.pgn", a journal not resumed
// Starts keeping the journal for the game on the board and writes it.
void AttivaDiario();
// Writes the journal when the game changed since it was last written.
void AggiornaDiario();
// Writes it now, with the running clock's time (the program is being ended).
void AggiornaDiarioOra();
// The user ended the game: the journal is removed and no longer kept.
void ChiudiDiario();

// Reading a journal back.
constexpr int DIARIO_ASSENTE = 0;
constexpr int DIARIO_LETTO = 1;
constexpr int DIARIO_ILLEGGIBILE = 2;
struct DiarioLetto {
    static constexpr int TAG_MASSIMI = 100;
    struct {
        char nome[32];
        char valore[256];
    } tag[TAG_MASSIMI];
    int tag_letti;
    char mosse[512][16];
    int mosse_lette;
    char commento[64];
    char risultato[8];
};
extern DiarioLetto Diario;
// Reads FileDiario into Diario: DIARIO_ASSENTE when there is none,
// DIARIO_ILLEGGIBILE when it cannot be read or is not a whole journal.
int LeggiDiario();
const char* ValoreTagDiario(const char* nome);   // nullptr when absent
// Gives the own tags' values back to the clock and the time control (the
// moves replayed first: the plies' records go with them).
void RipristinaTagPropri();
