// The command line of the real program, run on a terminal of its own (a
// pseudo-terminal): --version and --help answer and end without touching the
// terminal, anything else is refused with the usage on standard error.
#include "pty.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using prova_pty::ProgrammaSuPty;

struct Esito {
    int stato = -1;
    std::string uscita;    // the terminal's output, without the CRs it adds
    std::string errori;    // standard error, a pipe of its own
    bool modi_uguali = false;
};

Esito Esegui(const std::vector<std::string>& argomenti)
{
    ProgrammaSuPty programma(argomenti);
    Esito esito;
    esito.stato = programma.fine();
    for (char c : programma.uscita())
        if (c != '\r')
            esito.uscita += c;
    esito.errori = programma.errori();
    esito.modi_uguali = programma.modi_uguali();
    return esito;
}

bool SoloAsciiStampabile(const std::string& testo)
{
    for (unsigned char c : testo)
        if (c != '\n' && (c < 0x20 || c >= 0x7F))
            return false;
    return true;
}

// Nothing of the program's own start: no screen, no files.
void NonSiEAvviato(const Esito& e)
{
    EXPECT_TRUE(e.modi_uguali) << "the terminal's modes changed";
    EXPECT_TRUE(SoloAsciiStampabile(e.uscita)) << "escape sequences or other bytes: " << e.uscita;
    EXPECT_TRUE(SoloAsciiStampabile(e.errori)) << e.errori;
    EXPECT_TRUE(std::filesystem::is_empty(std::filesystem::current_path()))
        << "the program wrote files";
}

TEST(RigaDiComando, VersionIsOneLine)
{
    Esito e = Esegui({"--version"});
    EXPECT_EQ(e.stato, 0);
    EXPECT_EQ(e.uscita, "pendolux " PENDOLUX_VERSIONE "\n");
    EXPECT_EQ(e.errori, "");
    NonSiEAvviato(e);
}

TEST(RigaDiComando, HelpGivesUsageFilesAndHelpPage)
{
    Esito e = Esegui({"--help"});
    EXPECT_EQ(e.stato, 0);
    EXPECT_EQ(e.errori, "");
    EXPECT_EQ(e.uscita.rfind("Pendolux " PENDOLUX_VERSIONE ": ", 0), 0u) << e.uscita;
    for (const char* atteso : {"Uso: pendolux [--help | --version]\n", "  pendolux.ini ",
                               "  leggimi.html ", "  partita.pgn ", "  archivio.pgn ",
                               "  ListaMosse.txt ", "  partita-in-corso.pgn ",
                               "/leggimi.html.\n", "  --version "})
        EXPECT_NE(e.uscita.find(atteso), std::string::npos) << atteso << " missing from:\n" << e.uscita;
    std::istringstream righe(e.uscita);
    for (std::string riga; std::getline(righe, riga);)
        EXPECT_LE(riga.size(), 79u) << riga;
    NonSiEAvviato(e);
}

struct Rifiuto {
    std::vector<std::string> argomenti;
    const char* nominato;   // the argument the message names
};

void PrintTo(const Rifiuto& r, std::ostream* os)
{
    for (const std::string& a : r.argomenti)
        *os << "'" << a << "' ";
}

class ArgomentoRifiutato : public testing::TestWithParam<Rifiuto> {};

TEST_P(ArgomentoRifiutato, UsageOnStandardErrorAndStatusTwo)
{
    const Rifiuto& r = GetParam();
    Esito e = Esegui(r.argomenti);
    EXPECT_EQ(e.stato, 2);
    EXPECT_EQ(e.uscita, "");
    EXPECT_EQ(e.errori, std::string("pendolux: argomento non riconosciuto: ") + r.nominato +
                            "\nUso: pendolux [--help | --version]\n");
    NonSiEAvviato(e);
}

INSTANTIATE_TEST_SUITE_P(
    Casi, ArgomentoRifiutato,
    testing::Values(Rifiuto{{"-h"}, "-h"}, Rifiuto{{"--versione"}, "--versione"},
                    Rifiuto{{"partita.pgn"}, "partita.pgn"}, Rifiuto{{""}, ""},
                    Rifiuto{{"--version", "--help"}, "--help"}, Rifiuto{{"--help", "x"}, "x"}));

}  // namespace
