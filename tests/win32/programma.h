// The whole program on the real console: start-up, the main loop and the
// key map fed with key records as a Windows keyboard gives them, and the
// screen read back from the console.
#pragma once

#include "console_prova.h"
#include "shell_prova.h"

#include "app/app.h"
#include "chess/scacchi.h"
#include "console/console.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace prova {

// NumLock is on on most keyboards: every record then carries its flag, and
// the arrows and the editing keys carry the enhanced-key flag.
constexpr DWORD TASTIERA = NUMLOCK_ON;

inline void PremiEsteso(std::vector<INPUT_RECORD>& record, WORD codice, DWORD stato = 0)
{
    Premi(record, codice, 0, stato | ENHANCED_KEY);
}

inline std::vector<INPUT_RECORD> Freccia(WORD codice, int volte = 1)
{
    std::vector<INPUT_RECORD> record;
    for (int i = 0; i < volte; ++i)
        PremiEsteso(record, codice);
    return record;
}

inline std::vector<INPUT_RECORD> Testo(const std::string& testo)
{
    std::vector<INPUT_RECORD> record;
    Digita(record, testo);
    return record;
}

inline std::vector<INPUT_RECORD> operator+(std::vector<INPUT_RECORD> a, const std::vector<INPUT_RECORD>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline INPUT_RECORD AltF4() { return Tasto(VK_F4, 0, LEFT_ALT_PRESSED | TASTIERA); }

// Injects the records and runs the real main loop on them. The script ends
// with Alt+F4: its question, with no answer left, brings the loop back here.
inline void Esegui(std::vector<INPUT_RECORD> record)
{
    for (INPUT_RECORD& r : record)
        if (r.EventType == KEY_EVENT)
            r.Event.KeyEvent.dwControlKeyState |= TASTIERA;
    record.push_back(AltF4());
    Inietta(record);
    try {
        CicloPrincipale();
    } catch (const shell_prova::FineCopione&) {
    }
    ASSERT_FALSE(shell_prova::box().empty());
    EXPECT_EQ(shell_prova::box().back().testo, "Salvare la partita prima di uscire?");
    EXPECT_EQ(InAttesa(), 0u) << "records left unread";
}

// A text centred on the 80 columns as the information lines are.
inline std::string Centrata(const std::string& testo)
{
    std::string riga(80, ' ');
    riga.replace((80 - testo.size()) / 2, testo.size(), testo);
    return riga;
}

inline std::string Contenuto(const std::string& nome)
{
    std::ifstream file(nome, std::ios::binary);
    std::ostringstream testo;
    testo << file.rdbuf();
    return testo.str();
}

// Windows text: every line ends in CR LF, and there is no other CR.
inline testing::AssertionResult TestoWindows(const std::string& testo)
{
    if (testo.find('\n') == std::string::npos)
        return testing::AssertionFailure() << "no line at all";
    for (std::size_t i = 0; i < testo.size(); ++i) {
        bool cr = testo[i] == '\r', lf = testo[i] == '\n';
        if (lf && (i == 0 || testo[i - 1] != '\r'))
            return testing::AssertionFailure() << "LF without CR at byte " << i;
        if (cr && (i + 1 == testo.size() || testo[i + 1] != '\n'))
            return testing::AssertionFailure() << "CR without LF at byte " << i;
    }
    return testing::AssertionSuccess();
}

// The program started on a clean console from the input mode a console has
// by default, with the default settings and a new game.
class Programma : public ConConsole {
protected:
    static constexpr DWORD MODO_DI_PARTENZA = 0x01F7;

    void SetUp() override
    {
        ConConsole::SetUp();
        SetConsoleMode(Ingresso(), MODO_DI_PARTENZA);
        DeleteFileA("pendolux.ini");   // every test from the default settings
        inizializza();
        NuovaPartita(FenIniziale);
        // The box about the missing INI file, which start-up keeps for the
        // finished screen, shown and forgotten.
        MostraInformazioniRinviate();
        shell_prova::azzera();
    }
    void TearDown() override { SetConsoleMode(Ingresso(), MODO_DI_PARTENZA); }
};

}  // namespace prova
