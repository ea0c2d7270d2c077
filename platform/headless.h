// Test controls of the headless backend: an 80x44 screen held in memory,
// scripted input, scripted answers to message boxes, a record of every box,
// tone and opened document, and a clock that moves only when told to or when
// the program waits.
#pragma once

#include "platform/piattaforma.h"

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

namespace headless {

constexpr int COLONNE = 80;
constexpr int RIGHE = 44;

// Thrown by pf_termina, so a test can run the real main loop to its end.
struct Uscita {
    int codice;
};
// Thrown by pf_attendi_input when the script has no input left and the
// program would wait without limit (or longer than the script allows).
struct InputEsaurito {};
// Thrown by pf_attendi_input when the program asks a thousand times in a row
// to wait 0 ms while input waits further on: the clock never moves, so the
// program would spin for ever here (on a real clock it burns the processor).
struct Bloccato : std::exception {
    const char* what() const noexcept override;
};

struct BoxMostrato {
    unsigned flags;
    std::string titolo;
    std::string testo;
    int risposta;
    std::uint32_t aperto_da;   // pf_millisecondi() when it opened
    std::vector<std::string> schermo;   // the 44 rows when the box was shown
};
struct Suono {
    unsigned frequenza;
    unsigned durata;
    std::uint32_t istante;  // pf_millisecondi() when it started
};

// Back to a blank screen at (0,0), empty queues and records, clock at the
// given reading, calendar at 2025-01-01 12:00:00 UTC, wait limit 0, input
// mode 0, window 0x0, title empty, writes and document openings allowed, no
// file simulated unreadable or protected.
// The screen follows the console's cursor rules: writing advances the cursor,
// past column 79 to the start of the next row; "\n" goes to column 0 of the
// next row, "\b" one column left. Text past row 43 is dropped (the console
// would scroll) and the cursor then reads row 44. pf_cursore outside the
// 80 x 44 screen leaves the cursor where it is, as the console refuses it.
void azzera(std::uint32_t millisecondi_iniziali = 1000000);

// Input. A key record: key down (or up when premuto is false), with the
// virtual-key code, the character and the modifier flags.
RecordInput tasto(std::uint16_t codice, char carattere = 0, std::uint32_t stato = 0,
                  bool premuto = true);
// Queues a record; it becomes visible to the program once the clock has
// advanced dopo_ms milliseconds past the previous queued record (0: at once).
void accoda(const RecordInput& record, std::uint32_t dopo_ms = 0);
// Convenience: key-down records for each character of a text (letters and
// digits with their virtual-key codes, Shift for capitals; "\n" is Enter,
// "\b" Backspace, " " the space bar; "+", "=" and "-" the keys of a US
// keyboard, which the key map does not type; any other character code 0).
// dopo_ms applies to the first record, the others follow at once.
void digita(const std::string& testo, std::uint32_t dopo_ms = 0);
std::size_t input_in_coda();

// pf_attendi_input(attesa) advances the clock to the next queued record or by
// attesa, whichever is sooner. With no record left it advances by attesa when
// attesa is finite and the total wait stays under limite_attesa_ms since the
// program last read records, and throws InputEsaurito otherwise (the limit is
// 0 after azzera: the run ends as soon as the script does).
void imposta_limite_attesa(std::uint32_t limite_ms);

// Clock. The calendar time stays as set: it does not follow the clock.
void avanza(std::uint32_t ms);
void imposta_millisecondi(std::uint32_t ms);
void imposta_data_ora_utc(const DataOraUTC& istante);

// Message boxes: answers used in order; with the queue empty a box answers
// RISPOSTA_OK for an OK box and throws InputEsaurito for a question. Every
// box is recorded, a question left unanswered with risposta 0. An answer
// given with aperto_ms keeps its box open that long: the clock moves on by
// it before the box returns, as a user who reads the box slowly.
void rispondi(int risposta, std::uint32_t aperto_ms = 0);
// With the queue empty, the answer comes from this routine, given the box's
// flags (nullptr, as after azzera: the rule above).
void imposta_risponditore(int (*risponditore)(unsigned flags));
const std::vector<BoxMostrato>& box();
void dimentica_box();

// Tones and documents. A tone moves the clock on by its duration, as Beep
// returns only when the tone ends.
const std::vector<Suono>& suoni();
void dimentica_suoni();
const std::vector<std::string>& documenti_aperti();

// Ends of burst (pf_fine_scrittura): where the cursor stood and what the
// screen showed at each.
struct FineScrittura {
    int colonna, riga;
    std::vector<std::string> righe;
};
const std::vector<FineScrittura>& scritture();
void dimentica_scritture();

// Screen.
std::string riga(int r);                    // the 80 characters of row r
char cella(int colonna, int riga);
int cursore_colonna();
int cursore_riga();
std::string titolo();
int larghezza_finestra();
int altezza_finestra();
std::uint32_t modo_input();

// The system ends the program (a hang-up): the routine given to
// pf_alla_chiusura runs, then Uscita is thrown with 129, as SIGHUP's status.
[[noreturn]] void chiusura_dal_sistema();

// Files: make pf_sostituisci_file fail (a full disk, a read-only folder),
// for every file or for the one named (empty: none).
void rifiuta_scritture(bool rifiuta);
void rifiuta_scritture_di(const std::string& nome);
// A file the test user could still read or write, made to behave as one
// the user may not read (pf_apri_in_lettura fails with that error;
// ERRORE_LETTURA: the reads fail after the opening where the system allows
// it; ERRORE_NESSUNO ends it), or may not write (pf_file_protetto says so).
// A file without its owner's write permission is protected anyway.
void rendi_illeggibile(const std::string& nome, ErroreFile errore);
void proteggi(const std::string& nome, bool protetto);

// Documents: make pf_apri_documento fail (no opener, or it cannot start);
// the attempt is still recorded.
void rifiuta_aperture(bool rifiuta);

}  // namespace headless
