// Test access to the real console, around the backend: key records injected
// into the input buffer, and the screen read back cell by cell.
#pragma once

#include "platform/win32_api.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace prova {

inline HANDLE ApriConsole(const char* nome)
{
    return CreateFileA(nome, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, 0, nullptr);
}

inline HANDLE Ingresso()
{
    static HANDLE h = ApriConsole("CONIN$");
    return h;
}

inline HANDLE Schermo()
{
    static HANDLE h = ApriConsole("CONOUT$");
    return h;
}

inline bool ConsolePresente()
{
    DWORD modo;
    return GetConsoleMode(Ingresso(), &modo) && GetConsoleMode(Schermo(), &modo);
}

inline CONSOLE_SCREEN_BUFFER_INFO InfoSchermo()
{
    CONSOLE_SCREEN_BUFFER_INFO info{};
    GetConsoleScreenBufferInfo(Schermo(), &info);
    return info;
}

// The 80 characters of a row as the console holds them.
inline std::string Riga(int riga, int colonne = 80)
{
    std::string testo(colonne, '\0');
    DWORD letti = 0;
    ReadConsoleOutputCharacterA(Schermo(), testo.data(), colonne, COORD{0, static_cast<SHORT>(riga)}, &letti);
    testo.resize(letti);
    return testo;
}

inline COORD Cursore()
{
    return InfoSchermo().dwCursorPosition;
}

inline INPUT_RECORD Tasto(WORD codice, char carattere = 0, DWORD stato = 0, bool premuto = true)
{
    INPUT_RECORD r{};
    r.EventType = KEY_EVENT;
    r.Event.KeyEvent.bKeyDown = premuto;
    r.Event.KeyEvent.wRepeatCount = 1;
    r.Event.KeyEvent.wVirtualKeyCode = codice;
    r.Event.KeyEvent.uChar.AsciiChar = carattere;
    r.Event.KeyEvent.dwControlKeyState = stato;
    return r;
}

inline INPUT_RECORD Mouse(SHORT colonna, SHORT riga, DWORD pulsanti)
{
    INPUT_RECORD r{};
    r.EventType = MOUSE_EVENT;
    r.Event.MouseEvent.dwMousePosition = COORD{colonna, riga};
    r.Event.MouseEvent.dwButtonState = pulsanti;
    return r;
}

inline INPUT_RECORD Finestra(SHORT colonne, SHORT righe)
{
    INPUT_RECORD r{};
    r.EventType = WINDOW_BUFFER_SIZE_EVENT;
    r.Event.WindowBufferSizeEvent.dwSize = COORD{colonne, righe};
    return r;
}

// Key down and key up, as a keyboard gives them.
inline void Premi(std::vector<INPUT_RECORD>& record, WORD codice, char carattere = 0, DWORD stato = 0)
{
    record.push_back(Tasto(codice, carattere, stato, true));
    record.push_back(Tasto(codice, carattere, stato, false));
}

// Each character of the text typed on a US layout: letters and digits with
// their virtual-key codes, Shift for capitals.
inline void Digita(std::vector<INPUT_RECORD>& record, const std::string& testo)
{
    for (char c : testo) {
        bool maiuscola = c >= 'A' && c <= 'Z';
        WORD codice = static_cast<WORD>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        Premi(record, codice, c, maiuscola ? SHIFT_PRESSED : 0);
    }
}

inline void Inietta(const std::vector<INPUT_RECORD>& record)
{
    DWORD scritti = 0;
    ASSERT_TRUE(WriteConsoleInputA(Ingresso(), record.data(), static_cast<DWORD>(record.size()), &scritti));
    ASSERT_EQ(scritti, record.size());
}

inline DWORD InAttesa()
{
    DWORD eventi = 0;
    GetNumberOfConsoleInputEvents(Ingresso(), &eventi);
    return eventi;
}

// Blank screen, cursor at the top left, nothing waiting.
inline void Pulisci()
{
    FlushConsoleInputBuffer(Ingresso());
    CONSOLE_SCREEN_BUFFER_INFO info = InfoSchermo();
    DWORD scritti;
    FillConsoleOutputCharacterA(Schermo(), ' ', info.dwSize.X * info.dwSize.Y, COORD{0, 0}, &scritti);
    SetConsoleCursorPosition(Schermo(), COORD{0, 0});
}

// Every test needs the console: without one (standard input not a terminal
// under wine) the whole run fails at once instead of testing nothing.
class ConConsole : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ConsolePresente()) << "no console: run through tools/pty-emulatore.py";
        Pulisci();
    }
};

}  // namespace prova
