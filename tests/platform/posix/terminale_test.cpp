// The real program in a real terminal: tmux runs it in an 80 x 44 pane from a
// small shell script that records the terminal's settings before and after,
// so the tests see the screen, the cursor a screen reader follows, the keys
// as a terminal sends them, and the terminal given back as it was found.
#include "terminale.h"

#include <csignal>

namespace {

using namespace prova_terminale;
namespace fs = std::filesystem;

TEST_F(TerminaleReale, SchermoCursoreTastiEUscita)
{
    Terminale t;
    ASSERT_TRUE(t.aspetta_testo("Non ho trovato pendolux.ini"));
    // While a box is open the cursor stands just past its buttons, where a
    // screen reader's reading of the box ends.
    EXPECT_EQ(t.cursore(), t.dopo("[ OK: Invio ]"));
    EXPECT_EQ(t.formato("alternate_on"), "1");
    ASSERT_NO_FATAL_FAILURE(t.avvia());

    EXPECT_EQ(t.riga(11).find("Orologio per gli scacchi"), 35u);
    EXPECT_EQ(t.riga(37).substr(27, 7), "Bianco:");
    EXPECT_EQ(t.riga(40).substr(27, 10), "Comando =>");
    EXPECT_EQ(t.riga(42), "  " + std::string(76, '-'));

    t.tasti("e 4");
    ASSERT_TRUE(t.aspetta_cursore({46, 40}));
    EXPECT_EQ(t.riga(40).substr(44), "e4");
    t.tasti("Enter");
    ASSERT_TRUE(t.aspetta_riga(21, "tratto al nero"));
    EXPECT_TRUE(t.aspetta_cursore({44, 40}));
    EXPECT_EQ(t.riga(40).find("e4"), std::string::npos);

    // Ctrl+Enter and Ctrl+Shift+Enter as tmux sends them, then the
    // alternatives F2 and Shift+F2.
    t.tasti("C-Enter");
    EXPECT_TRUE(t.aspetta_riga(21, "orologio in moto"));
    t.tasti("C-S-Enter");
    EXPECT_TRUE(t.aspetta_riga(21, "orologio fermo"));
    t.tasti("F2");
    EXPECT_TRUE(t.aspetta_riga(21, "orologio in moto"));
    t.tasti("S-F2");
    EXPECT_TRUE(t.aspetta_riga(21, "orologio fermo"));

    // The focus moves the cursor from line to line.
    t.tasti("Up");
    EXPECT_TRUE(t.aspetta_cursore({0, 38}));
    t.tasti("Home");
    EXPECT_TRUE(t.aspetta_cursore({0, 15}));
    t.tasti("End");
    EXPECT_TRUE(t.aspetta_cursore({44, 40}));

    t.tasti("M-F4");
    ASSERT_TRUE(t.aspetta_testo("Salvare la partita prima di uscire?"));
    EXPECT_EQ(t.cursore(), t.dopo("[ Annulla: Esc ]"));
    t.tasti("n");
    ASSERT_NO_FATAL_FAILURE(t.controlla_ripristino());
    EXPECT_EQ(t.esito(), 0);
    EXPECT_FALSE(fs::exists(t.file("partita.pgn"))) << "No must not save the game";
    EXPECT_TRUE(fs::exists(t.file("leggimi.html")));
}

TEST_F(TerminaleReale, BoxRestituisceCioCheCopriva)
{
    Terminale t;
    ASSERT_NO_FATAL_FAILURE(t.avvia());
    t.tasti("a b c d e f g h");
    ASSERT_TRUE(t.aspetta_cursore({52, 40}));
    std::vector<std::string> prima = t.schermo();

    t.tasti("a");   // a ninth character: the field is full
    ASSERT_TRUE(t.aspetta_testo("Il comando non puo' contenere piu' di 8 caratteri"));
    EXPECT_EQ(t.cursore(), t.dopo("[ OK: Invio ]"));
    t.tasti("Enter");
    ASSERT_TRUE(t.aspetta([&] { return t.schermo() == prima; }));
    EXPECT_EQ(t.cursore(), (Cursore{52, 40}));

    // The exit question: Escape is Annulla, and the program goes on.
    t.tasti("M-F4");
    ASSERT_TRUE(t.aspetta_testo("Salvare la partita prima di uscire?"));
    t.tasti("Escape");
    ASSERT_TRUE(t.aspetta([&] { return t.schermo() == prima; }));
    EXPECT_FALSE(t.terminato());

    // A Yes/No question (draw by agreement) ignores Escape, as on Windows:
    // after it Tab still moves the focus in the box.
    t.tasti("F12");
    ASSERT_TRUE(t.aspetta_testo("Attenzione!"));
    t.tasti("Escape");
    t.tasti("Tab");
    ASSERT_TRUE(t.aspetta([&] { return t.evidenziato("[ No: N ]"); }));
    t.tasti("n");
    ASSERT_TRUE(t.aspetta([&] { return t.schermo() == prima; }));

    // Ctrl+Q stands for Alt+F4; in the box, Tab moves the focus and Enter
    // presses the focused button: No.
    t.tasti("C-q");
    ASSERT_TRUE(t.aspetta_testo("Salvare la partita prima di uscire?"));
    t.tasti("Tab");
    ASSERT_TRUE(t.aspetta([&] { return t.evidenziato("[ No: N ]"); }));
    t.tasti("Enter");
    ASSERT_NO_FATAL_FAILURE(t.controlla_ripristino());
    EXPECT_EQ(t.esito(), 0);
}

TEST_F(TerminaleReale, DopoUnRidimensionamentoRidisegna)
{
    Terminale t;
    ASSERT_NO_FATAL_FAILURE(t.avvia());
    std::vector<std::string> prima = t.schermo();
    // A smaller window cuts the alternate screen's lines; the program draws
    // them again from its shadow.
    t.tmux("resize-window -t p -x 40 -y 20");
    ASSERT_TRUE(t.aspetta([&] { return t.formato("window_width") == "40"; }));
    // The box that says the window is too small, answered.
    ASSERT_TRUE(t.aspetta_testo("Attenzione!"));
    t.tasti("Enter");
    ASSERT_TRUE(t.aspetta([&] { return t.dove("Attenzione!") == Cursore{-1, -1}; }));
    t.tmux("resize-window -t p -x 80 -y 44");
    EXPECT_TRUE(t.aspetta([&] { return t.schermo() == prima; }));
    EXPECT_EQ(t.cursore(), (Cursore{44, 40}));
}

// The backend alone, through the demo: its output rules in a real terminal.
TEST_F(TerminaleReale, TestoAiBordiDelloSchermo)
{
    Terminale t("'" PENDOLUX_DEMO "' schermo");
    ASSERT_TRUE(t.aspetta_cursore({10, 20}));
    EXPECT_EQ(t.riga(0), "riga zero") << "the screen scrolled";
    EXPECT_EQ(t.riga(5), std::string(77, ' ') + "abc");
    EXPECT_EQ(t.riga(6), "de");
    // Windows-1252 shown as its characters; control bytes cannot act.
    EXPECT_EQ(t.riga(8), "\xc3\xa8\xe2\x82\xac\xe2\x80\x99 ?[2J");
    EXPECT_EQ(t.riga(10), "uno");
    EXPECT_EQ(t.riga(11), "due");
    EXPECT_EQ(t.riga(12), "xWz");
    EXPECT_EQ(t.riga(43), std::string(78, ' ') + "pq");
    EXPECT_EQ(t.formato("pane_title"), "Pendolux demo");
    t.tasti("q");
    ASSERT_NO_FATAL_FAILURE(t.controlla_ripristino());
    EXPECT_EQ(t.esito(), 0);
}

std::vector<std::string> SchermoPieno()
{
    std::vector<std::string> righe;
    for (int r = 0; r < 44; ++r)
        righe.emplace_back(80, static_cast<char>('a' + r % 26));
    return righe;
}

TEST_F(TerminaleReale, BoxLungoVaACapoDentroLoSchermo)
{
    Terminale t("'" PENDOLUX_DEMO "' box");
    ASSERT_TRUE(t.aspetta_testo("Attenzione!"));
    std::vector<std::string> righe = t.schermo();
    // The box owns its rows from edge to edge, blank beside it; no row wraps.
    int alto = t.dove("Attenzione!").riga, fondo = t.dove("[ No: N ]").riga + 1;
    for (int r = 0; r < 44; ++r) {
        int colonne = Terminale::Colonne(righe[static_cast<std::size_t>(r)]);
        if (r < alto || r > fondo)
            EXPECT_EQ(colonne, 80) << r;
        else
            EXPECT_LE(colonne, 80) << r;
    }
    EXPECT_EQ(fondo, 41) << "the box ends above the lower separator";
    EXPECT_EQ(righe[static_cast<std::size_t>(fondo)].find_first_not_of(' '), std::string::npos);
    Cursore inizio = t.dove("parola0 ");
    EXPECT_EQ(t.cursore(), t.dopo("[ No: N ]")) << "the cursor stands just past the buttons";
    // Wrapped at a blank, a word too long for a line cut at its width.
    EXPECT_NE(t.dove("parola8 "), (Cursore{-1, -1}));
    EXPECT_EQ(t.dove("parola8 ").colonna, inizio.colonna);
    EXPECT_EQ(t.dove("parola8 ").riga, inizio.riga + 1);
    Cursore zeta = t.dove("ZZZ");
    const std::string& prima_parte = righe[static_cast<std::size_t>(zeta.riga)];
    const std::string& seconda_parte = righe[static_cast<std::size_t>(zeta.riga) + 1];
    EXPECT_NE(prima_parte.find(std::string(70, 'Z')), std::string::npos);
    EXPECT_EQ(prima_parte.find(std::string(71, 'Z')), std::string::npos);
    EXPECT_NE(seconda_parte.find(std::string(" ").append(20, 'Z')), std::string::npos);
    EXPECT_EQ(seconda_parte.find(std::string(21, 'Z')), std::string::npos);
    EXPECT_EQ(t.dove("fine").riga, zeta.riga + 2);
    // Outside the box the screen is untouched.
    std::vector<std::string> pieno = SchermoPieno();
    EXPECT_EQ(righe[0], pieno[0]);
    EXPECT_EQ(righe[43], pieno[43]);

    t.tasti("n");
    pieno[0].replace(0, 3, "r=7");
    ASSERT_TRUE(t.aspetta([&] { return t.schermo() == pieno; }));
    t.tasti("q");
    ASSERT_NO_FATAL_FAILURE(t.controlla_ripristino());
}

TEST_F(TerminaleReale, BoxPiuAltoDelloSchermoSiFermaAiBordi)
{
    Terminale t("'" PENDOLUX_DEMO "' box-alto");
    ASSERT_TRUE(t.aspetta_testo("Attenzione!"));
    EXPECT_EQ(t.dove("Attenzione!").riga, 0);
    EXPECT_EQ(t.dove("[ No: N ]").riga, 42) << "the buttons above the box's last row";
    EXPECT_EQ(t.riga(43).find_first_not_of(' '), std::string::npos) << "the box's last row";
    // Numbers up to 50: "riga 38" and "riga 39" are no other line's start.
    EXPECT_NE(t.dove("riga 38"), (Cursore{-1, -1}));
    EXPECT_EQ(t.dove("riga 39"), (Cursore{-1, -1}));
    EXPECT_EQ(t.dove("...").riga, t.dove("riga 38").riga + 1) << "the cut is shown";
    t.tasti("y");
    ASSERT_TRUE(t.aspetta_riga(0, "r=6"));
    t.tasti("q");
    ASSERT_NO_FATAL_FAILURE(t.controlla_ripristino());
}

// Without a sound device the program says once, before anything else, that
// the bell stands for the tones.
TEST_F(TerminaleReale, SenzaDispositivoAudioLoDiceUnaVolta)
{
    Terminale t("env ALSA_CONFIG_PATH='" PENDOLUX_ALSA_NESSUNA "' '" PENDOLUX_PROGRAMMA "'");
    const std::string Inizio = "Nessun dispositivo audio: i segnali saranno resi con il campanello del";
    ASSERT_TRUE(t.aspetta_testo(Inizio));
    EXPECT_NE(t.dove("terminale.").riga, -1);
    EXPECT_EQ(t.dove("Non ho trovato pendolux.ini").riga, -1) << "the sound box comes first";
    EXPECT_EQ(t.cursore(), t.dopo("[ OK: Invio ]"));
    t.tasti("Enter");
    // Gone before the next box is answered: a key sent while this one is
    // still on screen would be taken by it, or by the program, not by the next.
    ASSERT_TRUE(t.aspetta([&] { return t.dove(Inizio).riga == -1; }));
    ASSERT_NO_FATAL_FAILURE(t.avvia());
    EXPECT_EQ(t.dove(Inizio).riga, -1);
    t.tasti("e 4 Enter");
    ASSERT_TRUE(t.aspetta_riga(21, "tratto al nero"));
    EXPECT_EQ(t.dove(Inizio).riga, -1) << "said once only";
    t.tasti("M-F4");
    ASSERT_TRUE(t.aspetta_testo("Salvare la partita prima di uscire?"));
    t.tasti("n");
    ASSERT_NO_FATAL_FAILURE(t.controlla_ripristino());
    EXPECT_EQ(t.esito(), 0);
}

// With a device (the tests' own, which plays into nothing) there is no such box.
TEST_F(TerminaleReale, ConDispositivoAudioNessunAvviso)
{
    Terminale t("env ALSA_CONFIG_PATH='" PENDOLUX_ALSA_NULLA "' '" PENDOLUX_PROGRAMMA "'");
    ASSERT_TRUE(t.aspetta_testo("Non ho trovato pendolux.ini"));
    EXPECT_EQ(t.dove("Nessun dispositivo audio").riga, -1);
}

struct Segnale {
    int numero;
    const char* nome;
};
void PrintTo(const Segnale& s, std::ostream* os) { *os << "SIG" << s.nome; }

class SegnaleAlProgramma : public TerminaleReale, public testing::WithParamInterface<Segnale> {};

TEST_P(SegnaleAlProgramma, LasciaIlTerminaleComeEra)
{
    Terminale t;
    // Killed while the first box is open: raw mode and the alternate screen
    // are both in use.
    ASSERT_TRUE(t.aspetta_testo("Non ho trovato pendolux.ini"));
    ASSERT_EQ(::kill(t.pid(), GetParam().numero), 0);
    ASSERT_NO_FATAL_FAILURE(t.controlla_ripristino());
    EXPECT_EQ(t.esito(), 128 + GetParam().numero) << "not ended by the signal's own action";
}

INSTANTIATE_TEST_SUITE_P(Segnali, SegnaleAlProgramma,
                         testing::Values(Segnale{SIGTERM, "TERM"}, Segnale{SIGHUP, "HUP"},
                                         Segnale{SIGINT, "INT"}, Segnale{SIGQUIT, "QUIT"},
                                         Segnale{SIGSEGV, "SEGV"}, Segnale{SIGBUS, "BUS"},
                                         Segnale{SIGFPE, "FPE"}, Segnale{SIGILL, "ILL"},
                                         Segnale{SIGABRT, "ABRT"}),
                         [](const testing::TestParamInfo<Segnale>& i) { return std::string(i.param.nome); });

}  // namespace

namespace {

using namespace prova_terminale;

// In a terminal the help page says which keys stand for the combinations
// terminals cannot send; the Menu key (CSI 29 ~, F16 on the Linux console)
// opens no box: here it would have been black's resignation.
TEST_F(TerminaleReale, GuidaDelTerminaleETastoMenu)
{
    Terminale t;
    ASSERT_NO_FATAL_FAILURE(t.avvia());
    std::ifstream f(t.file("leggimi.html"), std::ios::binary);
    std::string guida(std::istreambuf_iterator<char>(f), {});
    EXPECT_NE(guida.find("<h3>Tastiera</h3>"), std::string::npos);
    EXPECT_NE(guida.find("ctrl + f2 per ctrl + shift + invio"), std::string::npos);
    EXPECT_NE(guida.find("tastierino numerico"), std::string::npos);
    EXPECT_NE(guida.find("altgr + invio"), std::string::npos);

    t.tasti("-H 1b 5b 32 39 7e");
    t.tasti("F4");
    ASSERT_TRUE(t.aspetta_testo("Il nero abbandona"));
    t.tasti("n");
    ASSERT_TRUE(t.aspetta_cursore({44, 40}));
    // Only F4's box came: the Menu key did nothing before it.
    EXPECT_EQ(t.riga(21).find("abbandona"), std::string::npos);
}

}  // namespace
