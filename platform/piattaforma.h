// The platform layer: the few console, box, tone, shell and clock services
// the program needs, as free functions. One implementation per backend
// (win32*.cpp, posix*.cpp, headless.cpp), chosen at link time. The vocabulary is
// the Windows console's: virtual-key codes, modifier flags, box flags and
// button codes keep their Win32 values on every backend.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// Input record, reduced to the fields the key map reads.
struct RecordInput {
    std::uint16_t tipo_evento;      // EVENTO_TASTO for key events
    std::uint32_t tasto_premuto;    // non-zero when the key goes down (auto-repeat included)
    std::uint16_t codice_tasto;     // virtual-key code
    std::int8_t carattere;          // character in the single-byte input code page, 0 if none
    std::uint32_t stato_controllo;  // modifier flags below
};

constexpr std::uint16_t EVENTO_TASTO = 0x0001;   // KEY_EVENT
constexpr std::uint16_t EVENTO_MOUSE = 0x0002;   // MOUSE_EVENT
constexpr std::uint16_t EVENTO_FINESTRA = 0x0004; // WINDOW_BUFFER_SIZE_EVENT
constexpr std::uint16_t EVENTO_FUOCO = 0x0010;    // FOCUS_EVENT: tasto_premuto 1 gained, 0 lost

constexpr std::uint32_t ALT_DESTRO = 0x0001;     // RIGHT_ALT_PRESSED
constexpr std::uint32_t ALT_SINISTRO = 0x0002;   // LEFT_ALT_PRESSED
constexpr std::uint32_t CTRL_DESTRO = 0x0004;    // RIGHT_CTRL_PRESSED
constexpr std::uint32_t CTRL_SINISTRO = 0x0008;  // LEFT_CTRL_PRESSED
constexpr std::uint32_t MAIUSCOLO = 0x0010;      // SHIFT_PRESSED

// Virtual-key codes the program and its backends name (Win32 values).
constexpr std::uint16_t TASTO_CANCEL = 0x03;     // VK_CANCEL
constexpr std::uint16_t TASTO_BACKSPACE = 0x08;
constexpr std::uint16_t TASTO_TAB = 0x09;
constexpr std::uint16_t TASTO_INVIO = 0x0D;
constexpr std::uint16_t TASTO_SHIFT = 0x10;
constexpr std::uint16_t TASTO_CTRL = 0x11;
constexpr std::uint16_t TASTO_ALT = 0x12;
constexpr std::uint16_t TASTO_ESC = 0x1B;
constexpr std::uint16_t TASTO_SPAZIO = 0x20;
constexpr std::uint16_t TASTO_PAGINA_SU = 0x21;
constexpr std::uint16_t TASTO_PAGINA_GIU = 0x22;
constexpr std::uint16_t TASTO_FINE = 0x23;       // End
constexpr std::uint16_t TASTO_INIZIO = 0x24;     // Home
constexpr std::uint16_t TASTO_SINISTRA = 0x25;
constexpr std::uint16_t TASTO_SU = 0x26;
constexpr std::uint16_t TASTO_DESTRA = 0x27;
constexpr std::uint16_t TASTO_GIU = 0x28;
constexpr std::uint16_t TASTO_INS = 0x2D;
constexpr std::uint16_t TASTO_CANC = 0x2E;       // Delete
// '0'..'9' are 0x30..0x39 and 'A'..'Z' 0x41..0x5A, as their characters.
constexpr std::uint16_t TASTO_TASTIERINO_0 = 0x60;   // keypad 0 .. 9: 0x60 .. 0x69
constexpr std::uint16_t TASTO_PIU_TASTIERINO = 0x6B;     // VK_ADD
constexpr std::uint16_t TASTO_MENO_TASTIERINO = 0x6D;    // VK_SUBTRACT
constexpr std::uint16_t TASTO_F1 = 0x70;         // F1 .. F12: 0x70 .. 0x7B
constexpr std::uint16_t TASTO_F4 = 0x73;
constexpr std::uint16_t TASTO_F5 = 0x74;
constexpr std::uint16_t TASTO_F8 = 0x77;
constexpr std::uint16_t TASTO_F9 = 0x78;
constexpr std::uint16_t TASTO_F12 = 0x7B;
constexpr std::uint16_t TASTO_PIU = 0xBB;        // VK_OEM_PLUS
constexpr std::uint16_t TASTO_MENO = 0xBD;       // VK_OEM_MINUS

// Message box flags and answers (MessageBoxA's values).
constexpr unsigned BOX_OK_INFORMAZIONE = 0x40;   // MB_OK | MB_ICONINFORMATION
constexpr unsigned BOX_SI_NO = 4;                // MB_YESNO
constexpr unsigned BOX_SI_NO_ANNULLA = 3;        // MB_YESNOCANCEL
constexpr int RISPOSTA_OK = 1;                   // IDOK
constexpr int RISPOSTA_ANNULLA = 2;              // IDCANCEL
constexpr int RISPOSTA_SI = 6;                   // IDYES
constexpr int RISPOSTA_NO = 7;                   // IDNO

// Console: handles, window and input mode (GetStdHandle, GetConsoleWindow,
// GetConsoleMode / SetConsoleMode). Called once at start-up.
void pf_apri_console();
std::uint32_t pf_leggi_modo_input();
void pf_imposta_modo_input(std::uint32_t modo);

void pf_titolo(const char* titolo);                       // SetConsoleTitleA
void pf_dimensiona_finestra(int colonne, int righe);      // SetConsoleWindowInfo, left/top 0
// The size of the window the screen is seen in, in characters (the
// terminal's, the console window's); false when it cannot be known.
bool pf_dimensione_finestra(int* colonne, int* righe);   // GetConsoleScreenBufferInfo
void pf_cursore(int colonna, int riga);                   // SetConsoleCursorPosition
// Text at the cursor, as the console writes it: the cursor advances, "\n"
// goes to column 0 of the next row, "\b" moves one column left.
void pf_scrivi(const char* testo, std::size_t lunghezza);
// Ends a burst of output: what was written so far reaches the screen now,
// and a screen reader takes it in apart from what is written next, with the
// cursor where it stands at this call. A terminal needs a short pause for
// that; keys pressed meanwhile wait, in order. A console needs nothing.
void pf_fine_scrittura();

// Input: count of waiting records without waiting (GetNumberOfConsoleInputEvents),
// reading up to massimo of them (ReadConsoleInputA), and waiting for input at
// most attesa_ms milliseconds (-1: without limit). pf_attendi_input returns
// true when records wait.
std::uint32_t pf_eventi_in_attesa();
std::uint32_t pf_leggi_input(RecordInput* record, std::uint32_t massimo);
bool pf_attendi_input(int attesa_ms);

// Modal message box owned by the console window (MessageBoxA); returns the
// button pressed.
int pf_messaggio(const char* testo, const char* titolo, unsigned flags);

// Tone of frequenza Hz for durata ms (Beep); returns when it ends.
void pf_suono(unsigned frequenza, unsigned durata);

// Opens a document of the working directory with the program the system
// associates with its type; the name is always one of the program's fixed
// file names. Returns false when the document could not be opened: there is
// no such program, it could not start, or (where the backend can tell) it
// said at once that it failed; the caller tells the user. Returns as soon as
// that is known, at most about a second later.
bool pf_apri_documento(const char* nome_file);

// Notes on this system's keyboard for the help page, in the single-byte
// character set: the i-th, or null past the last (none on Windows).
const char* pf_nota_tastiera(int i);

// Replaces the file finale by the file temporaneo, in one step where the
// system allows it. Returns true on success.
bool pf_sostituisci_file(const char* temporaneo, const char* finale);

// The working directory's full name, in the single-byte character set;
// false when it cannot be told (or does not fit).
bool pf_cartella_di_lavoro(char* cartella, std::size_t dimensione);

// Files of the working directory, under the program's fixed names.
// What a name stands for. FILE_ASSENTE only when the system says nothing is
// there: a name it cannot examine counts as a file, so that opening it
// tells why.
enum TipoFile { FILE_ASSENTE, FILE_ORDINARIO, FILE_CARTELLA, FILE_SPECIALE };
TipoFile pf_tipo_file(const char* nome);

// Why a file could not be opened or read.
enum ErroreFile {
    ERRORE_NESSUNO,
    ERRORE_ASSENTE,    // nothing by that name
    ERRORE_PERMESSO,   // the user may not read it
    ERRORE_IN_USO,     // another program holds it locked
    ERRORE_LETTURA,    // any other failure of the system
};
// Opens an existing file for reading in text mode; nullptr, with the reason
// in *errore, when it cannot.
std::FILE* pf_apri_in_lettura(const char* nome, ErroreFile* errore);

// True when the file exists and is marked read-only or the user may not
// write it. Such a file is never replaced: the rename would go through on
// POSIX (it needs only the folder) but not on Windows, and the user has said
// the file must stay as it is.
bool pf_file_protetto(const char* nome);

// Clocks: a monotonic millisecond counter (never moved by a change of the
// system time), and the calendar time in UTC.
std::uint32_t pf_millisecondi();
struct DataOraUTC {
    int anno, mese, giorno, ora, minuto, secondo;
};
DataOraUTC pf_data_ora_utc();

// Ends the process (ExitProcess).
[[noreturn]] void pf_termina(int codice);

// The routine to run when the system ends the program: the terminal hung up
// or closed, SIGTERM (POSIX); the console window closed, log-off, shut-down
// (Windows). The backend calls it where the program may write its files,
// then ends the process as it would have without it.
void pf_alla_chiusura(void (*routine)());
