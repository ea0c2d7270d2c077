// The files on Windows: text files with CR LF in the single-byte character
// set, read back as the program wrote them, and the documents F1, F5 and F9
// open.
#include "programma.h"

#include "config/parametri.h"

#include <algorithm>

using namespace prova;

namespace {

std::size_t FuoriAscii(const std::string& testo)
{
    return static_cast<std::size_t>(
        std::count_if(testo.begin(), testo.end(), [](char c) { return (c & 0x80) != 0; }));
}

TEST_F(Programma, PaginaDiAiutoEIniSonoTestoWindows)
{
    // The page is one line: text mode adds nothing to it. Its two characters
    // outside ASCII (the o and i with grave accent) are in Windows-1252, one
    // byte each (in UTF-8 each would take two).
    std::string guida = Contenuto("leggimi.html");
    EXPECT_EQ(guida.substr(0, 12), "<html><head>");
    EXPECT_EQ(guida.find_first_of("\r\n"), std::string::npos);
    EXPECT_NE(guida.find('\xF2'), std::string::npos);
    EXPECT_NE(guida.find('\xEC'), std::string::npos);
    EXPECT_EQ(FuoriAscii(guida), 2u);

    std::string ini = Contenuto("pendolux.ini");
    EXPECT_TRUE(TestoWindows(ini));
    EXPECT_NE(ini.find("$\ttempo_primo_periodo\t"), std::string::npos);
}

// An INI file with Windows line ends is read: its value reaches the clock.
TEST_F(Programma, IniConCRLFLetto)
{
    std::string ini = Contenuto("pendolux.ini");
    const std::string chiave = "$\ttempo_primo_periodo\t";
    std::size_t inizio = ini.find(chiave);
    ASSERT_NE(inizio, std::string::npos);
    inizio += chiave.size();
    ini = ini.substr(0, inizio) + "5" + ini.substr(ini.find("\r\n", inizio));
    std::ofstream(NomeFileIni, std::ios::binary) << ini;

    shell_prova::azzera();
    inizializza();
    NuovaPartita(FenIniziale);
    EXPECT_TRUE(shell_prova::box().empty()) << shell_prova::box().front().testo;
    EXPECT_EQ(Riga(37).substr(43, 9), " 00:05:00");
    EXPECT_EQ(Riga(38).substr(43, 9), " 00:05:00");
    EXPECT_EQ(Contenuto("pendolux.ini"), ini);
}

TEST_F(Programma, DocumentiScrittiEAperti)
{
    std::vector<INPUT_RECORD> record = Testo("e4");
    Premi(record, VK_RETURN, '\r');
    Digita(record, "e5");
    Premi(record, VK_RETURN, '\r');
    Premi(record, VK_F9);
    Premi(record, VK_F5);
    Premi(record, VK_F1);
    Digita(record, "cs");
    Premi(record, VK_RETURN, '\r');
    Esegui(record);

    EXPECT_EQ(shell_prova::documenti_aperti(),
              (std::vector<std::string>{"partita.pgn", "ListaMosse.txt", "leggimi.html"}));
    for (const char* nome : {"partita.pgn", "ListaMosse.txt", "ChiaroScuro.txt"}) {
        SCOPED_TRACE(nome);
        std::string testo = Contenuto(nome);
        EXPECT_TRUE(TestoWindows(testo));
        EXPECT_EQ(FuoriAscii(testo), 0u);
    }
    EXPECT_NE(Contenuto("partita.pgn").find("\r\n 1. e4 e5\r\n"), std::string::npos) << Contenuto("partita.pgn");
    EXPECT_EQ(Contenuto("ChiaroScuro.txt").substr(0, 46), "\r\n    #define BtmCaseChiare aa55aa55aa55aa55\r\n");
}

// A file the user made read-only is kept as it is, as on POSIX: the save says
// it could not write it and nothing is opened.
TEST_F(Programma, FileInSolaLetturaNonSostituito)
{
    struct Caso {
        const char* nome;
        WORD tasto;
        DWORD stato;
    };
    const Caso casi[] = {
        {"partita.pgn", VK_F9, 0},
        {"ListaMosse.txt", VK_F5, 0},
        {"archivio.pgn", 'S', LEFT_ALT_PRESSED},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        std::ofstream(c.nome, std::ios::binary) << "vecchio\r\n";
        SetFileAttributesA(c.nome, FILE_ATTRIBUTE_READONLY);
        NuovaPartita(FenIniziale);
        shell_prova::azzera();
        std::vector<INPUT_RECORD> record = Testo("e4");
        Premi(record, VK_RETURN, '\r');
        Premi(record, c.tasto, 0, c.stato);
        Esegui(record);
        SetFileAttributesA(c.nome, FILE_ATTRIBUTE_NORMAL);
        // Its box, then the exit question that ends every script.
        ASSERT_EQ(shell_prova::box().size(), 2u);
        EXPECT_NE(shell_prova::box()[0].testo.find(std::string("scrivere il file ") + c.nome),
                  std::string::npos)
            << shell_prova::box()[0].testo;
        EXPECT_EQ(Contenuto(c.nome), "vecchio\r\n");
        EXPECT_TRUE(shell_prova::documenti_aperti().empty());
        EXPECT_EQ(GetFileAttributesA((std::string(c.nome) + ".tmp").c_str()), INVALID_FILE_ATTRIBUTES);
        DeleteFileA(c.nome);
    }
}

}  // namespace
