// Output documents: the PGN file, the move list and the help page.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

struct RigaComandi {
    const char* tasti;
    const char* funzione;
};
extern const RigaComandi Comandi[21];
extern const char* Nota[16];
extern const RigaComandi FileScritti[7];   // the help page's list of files: name, content
extern const char* const NoteLettore[5];   // the help page's notes for screen-reader users

// Each writer returns 1 when the file was written, 0 when it could not be
// (partita.pgn, archivio.pgn and ListaMosse.txt then report it in a box; the
// old file stays).
int SalvaPartita();          // archivio.pgn, then partita.pgn
int ScriviElencoMosse();     // ListaMosse.txt
int ScriviElencoComandi();   // leggimi.html

// Whether the current game is saved, for whoever needs to know. A save
// counts only when both archivio.pgn and partita.pgn were written.
extern bool PartitaGiaSalvata;             // some save of this game wrote both files
extern std::uint64_t ImprontaSalvataggio;  // fingerprint of the text it wrote
// The files hold the game as it stands (moves, result and stamps).
bool PartitaSalvataComeOra();
// A new game: nothing of it is saved, and its first save is a new entry of
// the archive.
void DimenticaSalvataggi();

// archivio.pgn: every game ever saved, in the order of their first save,
// each entry the text of partita.pgn (which begins with an empty line, so the
// games are separated by one). The current game's entry is known by what
// comes before it, its length (both in characters as text mode reads them)
// and the fingerprint of its text; saving the game again replaces it, as long
// as the archive still ends with it exactly. Otherwise the entry is appended.
constexpr char NomeArchivio[] = "archivio.pgn";
extern bool PartitaInArchivio;
extern std::uint64_t InizioVoceArchivio;
extern std::uint64_t LunghezzaVoceArchivio;
extern std::uint64_t ImprontaVoceArchivio;
// Writes TestoDocumento as the current game's entry; 0 (after a box) when
// the archive could not be read or written, and then it is as it was.
int ScriviInArchivio();
void DimenticaVoceArchivio();

// The text of a document is composed whole in TestoDocumento before any file
// is touched (the longest game fits many times over).
constexpr std::size_t DIMENSIONE_DOCUMENTO = 32768;
extern char TestoDocumento[DIMENSIONE_DOCUMENTO];
extern std::size_t LunghezzaDocumento;
std::uint64_t ImprontaTesto(const char* testo, std::size_t lunghezza,
                           std::uint64_t impronta = 14695981039346656037ull);

// Writes a file through ApriFileTemporaneo and ConfermaFile with the given
// writer (false: it failed); a failure shows testo_errore in a box and
// returns 0.
int ScriviDocumento(const char* nome, const char* testo_errore, bool (*scrivi)(std::FILE*));

// Files are written into a temporary file beside the final one and renamed
// over it, so a failure never leaves a half-written file. ApriFileTemporaneo
// returns nullptr when the temporary file cannot be created; ConfermaFile
// closes it and, when the writer succeeded (scritto), puts it in place,
// returning false (and removing the temporary file) when anything failed.
// A final file the user has made read-only is not replaced: ApriFileTemporaneo
// then fails as for a full disk.
std::FILE* ApriFileTemporaneo(const char* nome_finale);
bool ConfermaFile(std::FILE* file, const char* nome_finale, bool scritto = true);

// Every file the program writes that way. A temporary file of one of these
// names is what a save cut short left behind (the final file was never
// touched): RimuoviTemporaneiRimasti removes them at start-up.
extern const char* const FileDelProgramma[7];
void RimuoviTemporaneiRimasti();

// A move as the PGN files write it (standard SAN: O-O, Qh4e1) in the
// record's own form, which the screen shows (0-0, h4e1).
const char* MossaComeNelRegistro(const char* san, char (&testo)[12]);

// The PGN of the game, as partita.pgn has it; tag_propri, when given, adds
// tags after the others.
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
// An interrupted game that could not be kept aside stays in the journal's
// file: this run neither writes nor removes it.
void LasciaDiarioIntatto();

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
