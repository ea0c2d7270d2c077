// The program and the terminal it is given: standard descriptors closed or
// not a terminal, a stop and a continue (by a signal or a shell's job
// control), and a window smaller than the screen.
#include "terminale.h"

#include <csignal>

namespace {

using namespace prova_terminale;
namespace fs = std::filesystem;

const char Rifiuto[] =
    "Pendolux va avviato in un terminale: l'ingresso o l'uscita non e' un terminale.";

struct Avvio {
    const char* nome;
    const char* redirezione;   // after the program in the shell's command line
    bool rifiutato;
};
void PrintTo(const Avvio& a, std::ostream* os) { *os << a.nome; }

class DescrittoriStandard : public TerminaleReale, public testing::WithParamInterface<Avvio> {};

// Refused: one line on standard error, status 2, the terminal untouched and
// nothing written. Standard error closed: the program runs.
TEST_P(DescrittoriStandard, RefusedBeforeTheScreenOrRunning)
{
    std::string comando = "'" PENDOLUX_PROGRAMMA "' ";
    comando += GetParam().redirezione;
    Terminale t(comando);
    if (GetParam().rifiutato) {
        ASSERT_TRUE(t.aspetta([&] { return t.terminato(); })) << "the program did not end";
        EXPECT_EQ(t.esito(), 2);
        ASSERT_NO_FATAL_FAILURE(t.controlla_ripristino());
        EXPECT_TRUE(t.aspetta_testo(Rifiuto));
        EXPECT_FALSE(fs::exists(t.file("leggimi.html"))) << "files written before the refusal";
        EXPECT_FALSE(fs::exists(t.file("pendolux.ini")));
        return;
    }
    ASSERT_NO_FATAL_FAILURE(t.avvia());
    t.tasti("M-F4");
    ASSERT_TRUE(t.aspetta_testo("Salvare la partita prima di uscire?"));
    t.tasti("n");
    ASSERT_NO_FATAL_FAILURE(t.controlla_ripristino());
    EXPECT_EQ(t.esito(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Casi, DescrittoriStandard,
    testing::Values(Avvio{"StdinClosed", "<&-", true}, Avvio{"StdoutClosed", ">&-", true},
                    Avvio{"StdinFromAFile", "</dev/null", true},
                    Avvio{"StdoutToAFile", ">uscita.txt", true},
                    Avvio{"StderrClosed", "2>&-", false}),
    [](const testing::TestParamInfo<Avvio>& i) { return std::string(i.param.nome); });

// Keys piped in are not taken for a keyboard: refused, nothing saved.
TEST(IngressoDaPipe, RefusedAndNothingSaved)
{
    fs::path cartella = fs::current_path() / "pipe";
    fs::create_directories(cartella);
    std::string comando = "cd '" + cartella.string() + "' && printf 'e2e4\\r\\033s' | '" +
                          PENDOLUX_PROGRAMMA + "' >uscita.txt 2>errori.txt; echo $?";
    EXPECT_EQ(Esegui(comando), "2");
    std::string riga = Rifiuto;
    riga += '\n';
    EXPECT_EQ(Leggi(cartella / "errori.txt"), riga);
    EXPECT_EQ(Leggi(cartella / "uscita.txt"), "");
    EXPECT_FALSE(fs::exists(cartella / "partita.pgn"));
}

// The process whose parent is genitore, from /proc (0: none).
int Figlio(int genitore)
{
    for (const fs::directory_entry& voce : fs::directory_iterator("/proc")) {
        std::string nome = voce.path().filename().string();
        if (nome.find_first_not_of("0123456789") != std::string::npos)
            continue;
        // pid (comm) state ppid: the name may hold blanks, so read after ")".
        std::string stat = Leggi(voce.path() / "stat");
        std::size_t fine = stat.rfind(')');
        int padre = 0;
        char stato = 0;
        if (fine != std::string::npos &&
            std::sscanf(stat.c_str() + fine + 1, " %c %d", &stato, &padre) == 2 && padre == genitore)
            return std::stoi(nome);
    }
    return 0;
}

std::string StatoTty(Terminale& t)
{
    return Esegui("stty -a < '" + t.formato("pane_tty") + "'");
}
bool Crudo(const std::string& stty) { return stty.find("-icanon") != std::string::npos; }

// SIGSTOP, the terminal put back in line mode and its screen cleared while
// stopped, SIGCONT: raw mode, the protocols and the whole screen are back.
TEST_F(TerminaleReale, ContinuedAfterAStopTakesTheTerminalBack)
{
    Terminale t;
    ASSERT_NO_FATAL_FAILURE(t.avvia());
    std::vector<std::string> prima = t.schermo();
    ASSERT_TRUE(Crudo(StatoTty(t)));
    ASSERT_EQ(::kill(t.pid(), SIGSTOP), 0);
    Esegui("stty sane < '" + t.formato("pane_tty") + "'");
    Esegui("printf '\\033[2J\\033[Hxyz' > '" + t.formato("pane_tty") + "'");
    ASSERT_TRUE(t.aspetta_testo("xyz"));
    ASSERT_FALSE(Crudo(StatoTty(t)));
    ASSERT_EQ(::kill(t.pid(), SIGCONT), 0);
    EXPECT_TRUE(t.aspetta([&] { return t.schermo() == prima; }));
    EXPECT_TRUE(t.aspetta([&] { return Crudo(StatoTty(t)); }));
    EXPECT_TRUE(t.aspetta_cursore({44, 40}));
    t.tasti("e 4 Enter");
    EXPECT_TRUE(t.aspetta_riga(21, "tratto al nero"));
    t.tasti("M-F4");
    ASSERT_TRUE(t.aspetta_testo("Salvare la partita prima di uscire?"));
    t.tasti("n");
    ASSERT_NO_FATAL_FAILURE(t.controlla_ripristino());
}

// A shell with job control: SIGTSTP gives the terminal back to the shell
// (line mode, the normal screen), fg gives the program its screen again.
TEST_F(TerminaleReale, StoppedAndBroughtBackByTheShell)
{
    Terminale t("bash --norc --noprofile -i");
    ASSERT_TRUE(t.aspetta_testo("bash"));
    t.tmux("send-keys -t p -l \"'" PENDOLUX_PROGRAMMA "'\"");
    t.tasti("Enter");
    ASSERT_NO_FATAL_FAILURE(t.avvia());
    std::vector<std::string> prima = t.schermo();
    int programma = Figlio(t.pid());
    ASSERT_GT(programma, 0);

    ASSERT_EQ(::kill(programma, SIGTSTP), 0);
    // Stopped, with the normal screen back (the shell's line editor sets
    // the terminal's modes its own way).
    std::string stato = "/proc/" + std::to_string(programma) + "/stat";
    EXPECT_TRUE(t.aspetta([&] { return Leggi(stato).find(") T ") != std::string::npos; }));
    EXPECT_TRUE(t.aspetta([&] { return t.formato("alternate_on") == "0"; }));
    t.tmux("send-keys -t p -l fg");
    t.tasti("Enter");
    EXPECT_TRUE(t.aspetta([&] { return t.formato("alternate_on") == "1"; }));
    EXPECT_TRUE(t.aspetta([&] { return t.schermo() == prima; }));
    EXPECT_TRUE(t.aspetta([&] { return Crudo(StatoTty(t)); }));
    EXPECT_TRUE(t.aspetta_cursore({44, 40}));
    t.tasti("e 4 Enter");
    EXPECT_TRUE(t.aspetta_riga(21, "tratto al nero"));
    t.tasti("M-F4");
    ASSERT_TRUE(t.aspetta_testo("Salvare la partita prima di uscire?"));
    t.tasti("n");
    EXPECT_TRUE(t.aspetta([&] { return t.formato("alternate_on") == "0"; }));
    EXPECT_TRUE(t.aspetta([&] { return ::kill(programma, 0) != 0; }));
}

// Smaller than 80 x 44 at start and later: a box once for each shrink, and
// the screen drawn whole again when the window is large enough.
TEST_F(TerminaleReale, WindowTooSmallIsSaidOncePerShrink)
{
    Terminale t;
    ASSERT_TRUE(t.aspetta_testo("Non ho trovato pendolux.ini"));
    t.tmux("resize-window -t p -x 80 -y 40");
    ASSERT_TRUE(t.aspetta([&] { return t.formato("window_height") == "40"; }));
    t.tasti("Enter");
    ASSERT_TRUE(t.aspetta_testo("La finestra del terminale e' di 80x40 caratteri:"));
    t.tasti("Enter");
    ASSERT_TRUE(t.aspetta([&] {
        for (const std::string& r : t.schermo())
            if (r.find("La finestra") != std::string::npos)
                return false;
        return true;
    }));
    t.tmux("resize-window -t p -x 70 -y 30");   // smaller still: said already
    ASSERT_TRUE(t.aspetta([&] { return t.formato("window_width") == "70"; }));
    t.tmux("resize-window -t p -x 80 -y 44");
    ASSERT_TRUE(t.aspetta_riga(40, "Comando =>"));
    EXPECT_EQ(t.riga(37).substr(27, 7), "Bianco:");
    for (const std::string& r : t.schermo())
        EXPECT_EQ(r.find("La finestra"), std::string::npos) << r;
    // A key handled shows the program has looked at the window since it
    // grew (it looks before it reads keys); only then the next shrink.
    t.tasti("Up");
    ASSERT_TRUE(t.aspetta_cursore({0, 38}));
    t.tasti("End");
    ASSERT_TRUE(t.aspetta_cursore({44, 40}));
    t.tmux("resize-window -t p -x 79 -y 44");
    EXPECT_TRUE(t.aspetta_testo("La finestra del terminale e' di 79x44 caratteri:"));
}

}  // namespace
