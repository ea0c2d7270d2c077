// Alt+F4 and its save question on the real console. The program ends the
// process, so each ending runs in a death-test child that shares the console
// with the test: the input mode it leaves behind is the console's.
#include "programma.h"

#include <cstdlib>

using namespace prova;

namespace {

// The child process of a death test starts in a fresh folder of its own:
// it is told, through the environment it inherits, where the parent works.
std::string CartellaDelPadre(const char* sottocartella)
{
    if (!std::getenv("PENDOLUX_CARTELLA_PADRE")) {
        char cartella[MAX_PATH];
        GetCurrentDirectoryA(MAX_PATH, cartella);
        _putenv_s("PENDOLUX_CARTELLA_PADRE", cartella);
    }
    std::string cartella = std::string(std::getenv("PENDOLUX_CARTELLA_PADRE")) + "\\" + sottocartella;
    CreateDirectoryA(cartella.c_str(), nullptr);
    return cartella;
}

// Runs the program in the folder from a console in the given input mode,
// plays 1. e4, and answers the exit question.
[[noreturn]] void GiocaEdEsci(const std::string& cartella, DWORD modo, int risposta)
{
    SetCurrentDirectoryA(cartella.c_str());
    SetConsoleMode(Ingresso(), modo);
    FlushConsoleInputBuffer(Ingresso());
    inizializza();
    NuovaPartita(FenIniziale);
    MostraInformazioniRinviate();   // the missing INI file's box, before the script's answers
    std::vector<INPUT_RECORD> record = Testo("e4");
    Premi(record, VK_RETURN, '\r');
    record.push_back(AltF4());
    Inietta(record);
    shell_prova::rispondi(risposta);
    CicloPrincipale();
}

// The ending in a child process; returns the input mode it left.
DWORD EsciDalFiglio(const std::string& cartella, DWORD modo, int risposta)
{
    EXPECT_EXIT(GiocaEdEsci(cartella, modo, risposta), testing::ExitedWithCode(0), "");
    DWORD lasciato = 0;
    GetConsoleMode(Ingresso(), &lasciato);
    return lasciato;
}

class Uscita : public ConConsole {};

TEST_F(Uscita, NoEsceSenzaSalvareERipristinaIlModo)
{
    std::string cartella = CartellaDelPadre("no");
    EXPECT_EQ(EsciDalFiglio(cartella, 0x01A7, RISPOSTA_NO), 0x01A7u);
    EXPECT_EQ(GetFileAttributesA((cartella + "\\partita.pgn").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(GetFileAttributesA((cartella + "\\leggimi.html").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(Uscita, SiSalvaPrimaDiUscire)
{
    std::string cartella = CartellaDelPadre("si");
    EXPECT_EQ(EsciDalFiglio(cartella, 0x0087, RISPOSTA_SI), 0x0087u);
    std::string partita = Contenuto(cartella + "\\partita.pgn");
    EXPECT_TRUE(TestoWindows(partita));
    EXPECT_NE(partita.find("\r\n 1. e4\r\n*\r\n"), std::string::npos) << partita;
}

// Cancel: the program goes on as if nothing had been asked.
TEST_F(Programma, AnnullaLasciaIlProgrammaInMoto)
{
    shell_prova::rispondi(RISPOSTA_ANNULLA);
    std::vector<INPUT_RECORD> record{AltF4()};
    Digita(record, "d4");
    Esegui(record);
    ASSERT_EQ(shell_prova::box().size(), 2u);
    EXPECT_EQ(shell_prova::box()[0].flags, BOX_SI_NO_ANNULLA);
    EXPECT_EQ(shell_prova::box()[0].titolo, "Attenzione!");
    EXPECT_EQ(Riga(40).substr(44, 3), "d4 ");
    DWORD modo = 0;
    GetConsoleMode(Ingresso(), &modo);
    EXPECT_EQ(modo, 0x18u);
    EXPECT_EQ(GetFileAttributesA("partita.pgn"), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
