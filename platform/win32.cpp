// The Windows backend: the real console, tones, files and clocks.
// The message box and the opening of documents, which reach beyond the
// console, are in win32_shell.cpp.
#include "platform/win32_api.h"

#include "platform/piattaforma.h"

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdio>

namespace {

HANDLE hStdin = nullptr;
HANDLE hStdout = nullptr;
bool console_aperta = false;
bool input_da_console = false;

bool EConsole(HANDLE handle)
{
    DWORD modo;
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &modo);
}

// The standard handle when it is the console, else the console itself: with
// a redirected stream the program still draws on, and reads, its console.
HANDLE HandleConsole(DWORD standard, const char* nome_console)
{
    HANDLE handle = GetStdHandle(standard);
    if (EConsole(handle))
        return handle;
    HANDLE propria = CreateFileA(nome_console, GENERIC_READ | GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    return propria != INVALID_HANDLE_VALUE ? propria : handle;
}

// The program's routine for the end of the session, run once. The system
// calls the handler below on a thread of its own: it asks the main thread
// to run the routine where that waits for input (richiesta_chiusura, then
// chiusura_fatta), and runs it itself when the main thread does not answer,
// being inside a box, where it changes nothing.
void (*RoutineChiusura)() = nullptr;
volatile LONG routine_eseguita = 0;
HANDLE richiesta_chiusura = nullptr;
HANDLE chiusura_fatta = nullptr;

void EseguiRoutineChiusura()
{
    if (InterlockedExchange(&routine_eseguita, 1) == 0 && RoutineChiusura)
        RoutineChiusura();
}

// Where the main thread waits: a request found runs the routine, and the
// thread waits for the system to end the process.
void ControllaChiusura()
{
    if (richiesta_chiusura && WaitForSingleObject(richiesta_chiusura, 0) == WAIT_OBJECT_0) {
        EseguiRoutineChiusura();
        SetEvent(chiusura_fatta);
        Sleep(INFINITE);
    }
}

// Ctrl+Break is a signal whatever the input mode, and by default it ends the
// process: the game would be lost unsaved. The key map gives Ctrl+Break a
// command of its own, so the signal is kept from ending the program. Closing
// the window, logging off and shutting down first run the program's routine
// (the system allows 5 s for a close), then keep their default.
BOOL WINAPI SegnaleDallaConsole(DWORD evento)
{
    if (evento == CTRL_BREAK_EVENT || evento == CTRL_C_EVENT)
        return TRUE;
    if (evento == CTRL_CLOSE_EVENT || evento == CTRL_LOGOFF_EVENT ||
        evento == CTRL_SHUTDOWN_EVENT) {
        bool fatta = false;
        if (richiesta_chiusura && chiusura_fatta) {
            SetEvent(richiesta_chiusura);
            fatta = WaitForSingleObject(chiusura_fatta, 2000) == WAIT_OBJECT_0;
        }
        if (!fatta)
            EseguiRoutineChiusura();
    }
    return FALSE;
}

// Every service opens the console on first use, whatever the order of the
// calls at start-up.
void AssicuraConsole()
{
    pf_apri_console();
}

}  // namespace

void pf_apri_console()
{
    if (console_aperta)
        return;
    hStdin = HandleConsole(STD_INPUT_HANDLE, "CONIN$");
    hStdout = HandleConsole(STD_OUTPUT_HANDLE, "CONOUT$");
    input_da_console = EConsole(hStdin);
    richiesta_chiusura = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    chiusura_fatta = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    SetConsoleCtrlHandler(SegnaleDallaConsole, TRUE);
    console_aperta = true;
}

std::uint32_t pf_leggi_modo_input()
{
    AssicuraConsole();
    DWORD modo = 0;
    GetConsoleMode(hStdin, &modo);
    return modo;
}

void pf_imposta_modo_input(std::uint32_t modo)
{
    AssicuraConsole();
    SetConsoleMode(hStdin, modo);
}

void pf_titolo(const char* titolo)
{
    SetConsoleTitleA(titolo);
}

void pf_dimensiona_finestra(int colonne, int righe)
{
    AssicuraConsole();
    SMALL_RECT finestra{0, 0, static_cast<SHORT>(colonne - 1), static_cast<SHORT>(righe - 1)};
    SetConsoleWindowInfo(hStdout, TRUE, &finestra);
}

bool pf_dimensione_finestra(int* colonne, int* righe)
{
    AssicuraConsole();
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(hStdout, &info))
        return false;
    *colonne = info.srWindow.Right - info.srWindow.Left + 1;
    *righe = info.srWindow.Bottom - info.srWindow.Top + 1;
    return true;
}

void pf_cursore(int colonna, int riga)
{
    AssicuraConsole();
    SetConsoleCursorPosition(hStdout, COORD{static_cast<SHORT>(colonna), static_cast<SHORT>(riga)});
}

void pf_scrivi(const char* testo, std::size_t lunghezza)
{
    AssicuraConsole();
    while (lunghezza > 0) {
        DWORD parte = static_cast<DWORD>(std::min<std::size_t>(lunghezza, 0x4000));
        DWORD scritti = 0;
        if (!WriteConsoleA(hStdout, testo, parte, &scritti, nullptr) || scritti == 0)
            return;
        testo += scritti;
        lunghezza -= scritti;
    }
}

// WriteConsoleA is not buffered, and console readers see each write.
void pf_fine_scrittura() {}

std::uint32_t pf_eventi_in_attesa()
{
    AssicuraConsole();
    DWORD eventi = 0;
    if (!GetNumberOfConsoleInputEvents(hStdin, &eventi))
        return 0;
    return eventi;
}

// Reads only what is waiting, so it never blocks.
std::uint32_t pf_leggi_input(RecordInput* record, std::uint32_t massimo)
{
    std::uint32_t letti = 0;
    while (letti < massimo) {
        DWORD richiesti = std::min<std::uint32_t>({massimo - letti, pf_eventi_in_attesa(), 128});
        if (richiesti == 0)
            break;
        INPUT_RECORD grezzi[128];
        DWORD arrivati = 0;
        if (!ReadConsoleInputA(hStdin, grezzi, richiesti, &arrivati) || arrivati == 0)
            break;
        for (DWORD i = 0; i < arrivati; ++i) {
            RecordInput& r = record[letti++];
            r = RecordInput{grezzi[i].EventType, 0, 0, 0, 0};
            if (grezzi[i].EventType == KEY_EVENT) {
                const KEY_EVENT_RECORD& tasto = grezzi[i].Event.KeyEvent;
                r.tasto_premuto = static_cast<std::uint32_t>(tasto.bKeyDown);
                r.codice_tasto = tasto.wVirtualKeyCode;
                r.carattere = static_cast<std::int8_t>(tasto.uChar.AsciiChar);
                r.stato_controllo = tasto.dwControlKeyState;
            }
        }
    }
    return letti;
}

// The console input handle is signalled while records wait. Without a
// console it is always signalled, so then the wait is a plain pause.
bool pf_attendi_input(int attesa_ms)
{
    ControllaChiusura();
    if (pf_eventi_in_attesa() > 0)
        return true;
    DWORD attesa = attesa_ms < 0 ? INFINITE : static_cast<DWORD>(attesa_ms);
    if (!input_da_console) {
        // A pause, which the end of the session breaks off.
        if (richiesta_chiusura)
            WaitForSingleObject(richiesta_chiusura, attesa);
        else
            Sleep(attesa);
        ControllaChiusura();
        return false;
    }
    HANDLE attese[2] = {hStdin, richiesta_chiusura};
    WaitForMultipleObjects(richiesta_chiusura ? 2 : 1, attese, FALSE, attesa);
    ControllaChiusura();
    return pf_eventi_in_attesa() > 0;
}

// Beep plays 37 to 32767 Hz; the tone above hearing is a silent pause of the
// same length.
void pf_suono(unsigned frequenza, unsigned durata)
{
    if (frequenza < 37 || frequenza > 32767 || !Beep(frequenza, durata))
        Sleep(durata);
}

bool pf_cartella_di_lavoro(char* cartella, std::size_t dimensione)
{
    // The length without the terminating zero when it fitted; the size
    // needed otherwise, 0 on failure.
    DWORD n = GetCurrentDirectoryA(static_cast<DWORD>(dimensione), cartella);
    return n > 0 && n < dimensione;
}

bool pf_sostituisci_file(const char* temporaneo, const char* finale)
{
    return MoveFileExA(temporaneo, finale, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

TipoFile pf_tipo_file(const char* nome)
{
    DWORD attributi = GetFileAttributesA(nome);
    if (attributi == INVALID_FILE_ATTRIBUTES) {
        DWORD errore = GetLastError();
        return errore == ERROR_FILE_NOT_FOUND || errore == ERROR_PATH_NOT_FOUND ? FILE_ASSENTE
                                                                                 : FILE_ORDINARIO;
    }
    if (attributi & FILE_ATTRIBUTE_DIRECTORY)
        return FILE_CARTELLA;
    if (attributi & FILE_ATTRIBUTE_DEVICE)
        return FILE_SPECIALE;
    return FILE_ORDINARIO;
}

// Opened by the system first, so that its error tells a denied access from
// a file another program holds; then handed to the C library in text mode.
std::FILE* pf_apri_in_lettura(const char* nome, ErroreFile* errore)
{
    HANDLE h = CreateFileA(nome, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        switch (GetLastError()) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            *errore = ERRORE_ASSENTE;
            break;
        case ERROR_ACCESS_DENIED:
            *errore = ERRORE_PERMESSO;
            break;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            *errore = ERRORE_IN_USO;
            break;
        default:
            *errore = ERRORE_LETTURA;
        }
        return nullptr;
    }
    int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_RDONLY | _O_TEXT);
    if (fd < 0) {
        CloseHandle(h);
        *errore = ERRORE_LETTURA;
        return nullptr;
    }
    std::FILE* file = _fdopen(fd, "r");
    if (file == nullptr) {
        _close(fd);
        *errore = ERRORE_LETTURA;
    }
    return file;
}

bool pf_file_protetto(const char* nome)
{
    DWORD attributi = GetFileAttributesA(nome);
    return attributi != INVALID_FILE_ATTRIBUTES && (attributi & FILE_ATTRIBUTE_READONLY) &&
           !(attributi & FILE_ATTRIBUTE_DIRECTORY);
}

std::uint32_t pf_millisecondi()
{
    static const LONGLONG frequenza = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f.QuadPart;
    }();
    LARGE_INTEGER adesso;
    QueryPerformanceCounter(&adesso);
    // Split, so the product cannot overflow however long the system runs.
    LONGLONG secondi = adesso.QuadPart / frequenza;
    LONGLONG resto = adesso.QuadPart % frequenza;
    return static_cast<std::uint32_t>(secondi * 1000 + resto * 1000 / frequenza);
}

DataOraUTC pf_data_ora_utc()
{
    SYSTEMTIME t;
    GetSystemTime(&t);
    return DataOraUTC{t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond};
}

void pf_termina(int codice)
{
    std::fflush(nullptr);
    ExitProcess(static_cast<UINT>(codice));
}

void pf_alla_chiusura(void (*routine)()) { RoutineChiusura = routine; }

const char* pf_nota_tastiera(int) { return nullptr; }
