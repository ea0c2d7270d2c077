// The command line of the real program, run on a terminal of its own (a
// pseudo-terminal): --version and --help answer and end without touching the
// terminal, anything else is refused with the usage on standard error.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

struct Esito {
    int stato = -1;
    std::string uscita;    // the terminal's output, without the CRs it adds
    std::string errori;    // standard error, a pipe of its own
    bool modi_uguali = false;
};

bool StessiModi(const termios& a, const termios& b)
{
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

std::string LeggiTutto(int fd)
{
    std::string testo;
    char blocco[4096];
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0)
            break;
        ssize_t n = ::read(fd, blocco, sizeof blocco);
        if (n <= 0)
            break;
        testo.append(blocco, static_cast<std::size_t>(n));
    }
    return testo;
}

Esito Esegui(const std::vector<std::string>& argomenti)
{
    Esito esito;
    int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0)
        return esito;
    const char* nome = ::ptsname(master);
    int slave = ::open(nome, O_RDWR | O_NOCTTY);
    int errori[2];
    if (slave < 0 || ::pipe(errori) != 0)
        return esito;
    termios prima{}, dopo{};
    ::tcgetattr(slave, &prima);
    pid_t figlio = ::fork();
    if (figlio == 0) {
        ::setsid();
        int terminale = ::open(nome, O_RDWR);   // the controlling terminal
        ::dup2(terminale, 0);
        ::dup2(terminale, 1);
        ::dup2(errori[1], 2);
        std::vector<char*> argv{const_cast<char*>(PENDOLUX_PROGRAMMA)};
        for (const std::string& a : argomenti)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(errori[1]);
    int stato = 0;
    ::waitpid(figlio, &stato, 0);
    esito.stato = WIFEXITED(stato) ? WEXITSTATUS(stato) : 128 + WTERMSIG(stato);
    std::string grezza = LeggiTutto(master);
    for (char c : grezza)
        if (c != '\r')
            esito.uscita += c;
    esito.errori = LeggiTutto(errori[0]);
    ::tcgetattr(slave, &dopo);
    esito.modi_uguali = StessiModi(prima, dopo);
    ::close(errori[0]);
    ::close(slave);
    ::close(master);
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
