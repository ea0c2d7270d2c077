// The game journal in the real program: killed with SIGKILL at random
// moments of a scripted game (after moves, during a save, with the clock
// running), started again in the same folder, Yes brings back every move the
// screen showed and the times as the journal last saw them; a hang-up or
// SIGTERM first writes the running clock's time.
#include "terminale.h"

#include <csignal>
#include <random>

namespace {

using namespace prova_terminale;
namespace fs = std::filesystem;
using Orologio = std::chrono::steady_clock;

// A game that castles, captures and checks.
const char* const Partita[] = {"e4",  "e5",   "Nf3", "Nc6", "Bc4", "Bc5", "c3",
                               "Nf6", "d4",   "exd4", "cxd4", "Bb4", "Nc3", "Nxe4",
                               "O-O", "Bxc3", "d5",  "Bf6", "Re1", "Ne7", "Rxe4"};
constexpr int SEMIMOSSE = sizeof Partita / sizeof Partita[0];

// "Semimosse: ultima Nf3, reversibili 1, totali 3" on row 20: the 3.
int Totali(Terminale& t)
{
    std::string riga = t.riga(20);
    std::size_t dove = riga.find("totali ");
    return dove == std::string::npos ? -1 : std::atoi(riga.c_str() + dove + 7);
}

// The time of a colour as its line shows it, in seconds.
int Secondi(Terminale& t, int colore)
{
    std::string riga = t.riga(37 + colore);
    int ore = 0, minuti = 0, secondi = 0;
    if (riga.size() < 52 || std::sscanf(riga.c_str() + 44, "%d:%d:%d", &ore, &minuti, &secondi) != 3)
        return -1;
    return ore * 3600 + minuti * 60 + secondi;
}

std::string Schermo(Terminale& t)
{
    std::string testo;
    for (const std::string& r : t.schermo())
        testo += r + "\n";
    return testo;
}

void Gioca(Terminale& t, int ply)
{
    t.tmux(std::string("send-keys -t p -l ") + Partita[ply]);
    t.tasti("Enter");
}

class DiarioNelTerminale : public TerminaleReale {};

TEST_F(DiarioNelTerminale, KilledAtRandomMomentsTheGameComesBack)
{
    unsigned seme = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seme));
    std::mt19937 caso(seme);
    enum Momento { DOPO_LA_MOSSA, CON_OROLOGIO, DURANTE_IL_SALVATAGGIO, SUBITO_DOPO_INVIO };
    const char* const nomi[] = {"after a move", "clock running", "during a save",
                                "right after Enter"};
    fs::path cartella;
    for (int giro = 0; giro < 8; ++giro) {
        auto momento = static_cast<Momento>(giro % 4);
        int da_giocare = 1 + static_cast<int>(caso() % SEMIMOSSE);
        // Killed right after the last Enter, that move may never have been
        // played: at least one earlier move must be on screen, or there is
        // no game to offer back.
        if (momento == SUBITO_DOPO_INVIO && da_giocare == 1)
            da_giocare = 2;
        SCOPED_TRACE(std::string(nomi[momento]) + ", " + std::to_string(da_giocare) + " plies");
        int mostrate = 0;
        int tempi[2] = {0, 0};
        Orologio::time_point ultima_mossa;
        {
            Terminale t("'" PENDOLUX_PROGRAMMA "'", cartella);
            cartella = t.cartella();
            if (giro == 0) {
                ASSERT_NO_FATAL_FAILURE(t.avvia());
            } else {
                ASSERT_TRUE(t.aspetta_riga(40, "Comando =>")) << Schermo(t);
            }
            if (momento == CON_OROLOGIO) {
                t.tasti("C-Enter");
                ASSERT_TRUE(t.aspetta_riga(21, "orologio in moto"));
            }
            for (int ply = 0; ply < da_giocare; ++ply) {
                if (momento == CON_OROLOGIO)
                    std::this_thread::sleep_for(std::chrono::milliseconds(caso() % 1500));
                Gioca(t, ply);
                if (momento == SUBITO_DOPO_INVIO && ply + 1 == da_giocare)
                    break;
                ASSERT_TRUE(t.aspetta([&] { return Totali(t) == ply + 1; })) << Partita[ply];
                ultima_mossa = Orologio::now();
            }
            if (momento == CON_OROLOGIO)
                std::this_thread::sleep_for(std::chrono::milliseconds(500 + caso() % 2500));
            if (momento == DURANTE_IL_SALVATAGGIO)
                t.tasti("M-s");
            mostrate = Totali(t);
            tempi[0] = Secondi(t, 0);
            tempi[1] = Secondi(t, 1);
            ASSERT_EQ(::kill(t.pid(), SIGKILL), 0);
            ASSERT_TRUE(t.aspetta([&] { return t.terminato(); }));
        }
        auto ucciso = Orologio::now();
        ASSERT_GE(mostrate, momento == SUBITO_DOPO_INVIO ? da_giocare - 1 : da_giocare);

        Terminale t("'" PENDOLUX_PROGRAMMA "'", cartella);
        ASSERT_TRUE(t.aspetta_testo("Ho trovato una partita interrotta (")) << Schermo(t);
        std::string domanda;
        for (const std::string& r : t.schermo())
            if (r.find("Ho trovato") != std::string::npos)
                domanda = r;
        int nel_diario = std::atoi(domanda.c_str() + domanda.find('(') + 1);
        EXPECT_GE(nel_diario, mostrate) << domanda;
        EXPECT_LE(nel_diario, da_giocare) << domanda;
        t.tasti("y");
        ASSERT_TRUE(t.aspetta([&] { return Totali(t) == nel_diario; })) << t.riga(20);
        EXPECT_TRUE(t.aspetta_riga(21, "orologio fermo"));
        EXPECT_TRUE(t.aspetta_cursore({44, 40}));
        // The record is the game's own, move for move: the last one shown.
        std::string ultima = std::string("ultima ") + Partita[nel_diario - 1];
        if (ultima.find("O-O") != std::string::npos)
            ultima = "ultima 0-0";
        EXPECT_NE(t.riga(20).find(ultima), std::string::npos) << t.riga(20);
        if (momento == CON_OROLOGIO && nel_diario == mostrate) {
            // The side to move got back the time since the journal's last
            // write (its last move); the other kept its own.
            int tratto = nel_diario & 1;
            auto dopo = std::chrono::duration_cast<std::chrono::seconds>(ucciso - ultima_mossa).count();
            EXPECT_GE(Secondi(t, tratto), tempi[tratto] - 1);
            EXPECT_LE(Secondi(t, tratto), tempi[tratto] + dopo + 2);
            EXPECT_NEAR(Secondi(t, 1 - tratto), tempi[1 - tratto], 1);
        }
        // Leaving with No ends the game: no journal, no question next time.
        t.tasti("M-F4");
        ASSERT_TRUE(t.aspetta_testo("Salvare la partita prima di uscire?"));
        t.tasti("n");
        ASSERT_TRUE(t.aspetta([&] { return t.terminato(); }));
        EXPECT_EQ(t.esito(), 0);
        EXPECT_FALSE(fs::exists(t.file("partita-in-corso.pgn")));
        EXPECT_FALSE(fs::exists(t.file("partita-in-corso.pgn.tmp")));
    }
}

struct Chiusura {
    int segnale;
    const char* nome;
};
void PrintTo(const Chiusura& c, std::ostream* os) { *os << c.nome; }

class ChiusuraDalSistema : public TerminaleReale, public testing::WithParamInterface<Chiusura> {};

// With the clock running, the end request writes the time the clock has
// then, not the time of the last move; the terminal is given back and the
// signal ends the program as before. 0 stands for the pane closed by tmux.
TEST_P(ChiusuraDalSistema, JournalHasTheRunningTime)
{
    fs::path cartella;
    {
        Terminale t;
        cartella = t.cartella();
        ASSERT_NO_FATAL_FAILURE(t.avvia());
        Gioca(t, 0);
        ASSERT_TRUE(t.aspetta([&] { return Totali(t) == 1; }));
        t.tasti("C-Enter");
        ASSERT_TRUE(t.aspetta_riga(21, "orologio in moto"));
        std::this_thread::sleep_for(std::chrono::milliseconds(3500));
        if (GetParam().segnale != 0) {
            ASSERT_EQ(::kill(t.pid(), GetParam().segnale), 0);
            ASSERT_NO_FATAL_FAILURE(t.controlla_ripristino());
            EXPECT_EQ(t.esito(), 128 + GetParam().segnale);
        } else {
            int pid = t.pid();
            t.tmux("kill-pane -t p");
            ASSERT_TRUE(Terminale::aspetta([&] { return ::kill(pid, 0) != 0; }));
        }
    }
    std::string diario = Leggi(cartella / "partita-in-corso.pgn");
    std::size_t dove = diario.find("[PendoluxTempi \"");
    ASSERT_NE(dove, std::string::npos) << diario;
    long bianco = 0, nero = 0;
    ASSERT_EQ(std::sscanf(diario.c_str() + dove, "[PendoluxTempi \"%ld %ld\"]", &bianco, &nero), 2);
    EXPECT_EQ(bianco, 7200000);
    EXPECT_LE(nero, 7200000 - 3000) << "the running time was not written";
    EXPECT_GE(nero, 7200000 - 60000);
    EXPECT_NE(diario.find("[PendoluxOrologio \"1 1\"]"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Chiusure, ChiusuraDalSistema,
                         testing::Values(Chiusura{SIGHUP, "HUP"}, Chiusura{SIGTERM, "TERM"},
                                         Chiusura{0, "PaneClosed"}),
                         [](const testing::TestParamInfo<Chiusura>& i) { return std::string(i.param.nome); });

}  // namespace
