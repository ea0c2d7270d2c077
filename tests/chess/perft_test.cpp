// Move-path counts of the published test positions, audited make and unmake
// over random games, and the counts of every position reached compared with
// Stockfish's when it is installed.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "scacchiera.h"

struct Conteggio {
    const char* nome;
    const char* fen;
    std::vector<std::uint64_t> nodi;  // depth 1, 2, ...
    int verificati;                   // depths counted under audit
};

static const Conteggio posizioni[] = {
    {"Iniziale", FenIniziale, {20, 400, 8902, 197281}, 3},
    {"Kiwipete", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", {48, 2039, 97862}, 2},
    {"Posizione3", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", {14, 191, 2812, 43238, 674624}, 4},
    {"Posizione4", "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", {6, 264, 9467, 422333}, 3},
    {"Posizione5", "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", {44, 1486, 62379}, 2},
    {"Posizione6", "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10",
     {46, 2079, 89890}, 2},
    {"Promozioni", "n1n5/PPPk4/8/8/8/8/4Kppp/5N1N b - - 0 1", {24, 496, 9483, 182838}, 3},
};

class Perft : public ::testing::TestWithParam<Conteggio> {};

TEST_P(Perft, ConteggiPubblicati)
{
    const Conteggio& c = GetParam();
    for (std::size_t d = 1; d <= c.nodi.size(); ++d) {
        ASSERT_TRUE(Carica(c.fen));
        if (int(d) <= c.verificati) {
            const char* errore = nullptr;
            EXPECT_EQ(ContaPercorsiVerificati(int(d), &errore), c.nodi[d - 1]) << "depth " << d;
            ASSERT_EQ(errore, nullptr) << errore;
        } else {
            EXPECT_EQ(ContaPercorsi(int(d)), c.nodi[d - 1]) << "depth " << d;
        }
        EXPECT_TRUE(PosizioneSana());  // the count leaves the position as it found it
        EXPECT_EQ(ContaPercorsiRapido(int(d)), c.nodi[d - 1]) << "fast, depth " << d;
        EXPECT_TRUE(PosizioneSana());
    }
}

INSTANTIATE_TEST_SUITE_P(Posizioni, Perft, ::testing::ValuesIn(posizioni),
                         [](const auto& info) { return std::string(info.param.nome); });

// Positions of particular interest: each candidate made and unmade under audit.
static const char* const campione[] = {
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/Pp2P3/2N2Q1p/1PPBBPPP/R3K2R b KQkq a3 0 1",
    "8/8/8/K2pP2r/8/8/8/6k1 w - d6 0 1",            // en passant along a pinned rank
    "8/1k6/8/3pP3/8/5B2/8/4K3 w - d6 0 1",           // en passant uncovering a diagonal
    "4k3/8/8/8/1b6/8/3P4/4K2R w K - 0 1",            // a check to block
    "4r2k/8/8/8/8/3n4/5Q2/R3K3 w Q - 0 1",           // double check
    "n1n5/PPPk4/8/8/8/8/4Kppp/5N1N b - - 0 1",       // promotions with and without capture
    "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1",          // all four castlings
    "8/8/3k4/8/2pP4/8/8/4K2B b - d3 0 1",            // black takes en passant
    "3k4/8/8/2Pp4/8/8/8/3K1B2 w - d6 0 1",
    "R6R/3Q4/1Q4Q1/4Q3/2Q4Q/Q4Q2/pp1Q4/kBNN1KB1 w - - 0 1",  // 218 legal moves
};

TEST(RitiraMossa, OgniMossaDelCampioneTornaIndietro)
{
    for (const char* fen : campione) {
        ASSERT_TRUE(Carica(fen)) << fen;
        ASSERT_EQ(VerificaMosseDellaPosizione(), nullptr) << fen;
    }
}

// A seeded random game from a position: the FEN of every position reached.
static std::vector<std::string> PartitaCasuale(const char* fen, unsigned seme, int plies)
{
    std::vector<std::string> fens;
    if (!Carica(fen))
        return fens;
    std::mt19937 caso(seme);
    char testo[128];
    for (int ply = 0; ply < plies; ++ply) {
        ScriviFen(testo);
        fens.push_back(testo);
        if (const char* e = VerificaMosseDellaPosizione()) {
            ADD_FAILURE() << testo << ": " << e;
            break;
        }
        const std::vector<std::uint64_t> mosse(BufferMosseGenerate, FineMosseGenerate);
        if (mosse.empty())
            break;
        // Prefer captures and promotions now and then, to reach the endgame.
        std::uint64_t scelta = mosse[caso() % mosse.size()];
        for (std::uint64_t m : mosse)
            if ((m >> 12) >= 10 && caso() % 3 == 0)
                scelta = m;
        EXPECT_EQ(Fai(scelta), 1);
    }
    return fens;
}

static const char* const partenze[] = {
    FenIniziale,
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
    "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
    "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10",
    "n1n5/PPPk4/8/8/8/8/4Kppp/5N1N b - - 0 1",
    "8/8/8/K2pP2r/8/8/8/6k1 w - d6 0 1",
};

TEST(RitiraMossa, PartiteCasualiSempreSane)
{
    int posizioni_viste = 0;
    for (unsigned seme = 1; seme <= 3; ++seme)
        for (const char* fen : partenze)
            posizioni_viste += int(PartitaCasuale(fen, seme, 60).size());
    EXPECT_GT(posizioni_viste, 500);
}

// The list of the dispatch tables: every candidate tried through the table
// of its type, the refused ones replaced by the last, as the filter does.
static std::vector<std::uint64_t> LegaliConLeTabelle()
{
    std::vector<std::uint64_t> mosse = Candidate();
    const bool nero = ContatoreMosse & 1;
    const RoutineFaiMossa* fai = nero ? fai_mossa_del_nero : fai_mossa_del_bianco;
    const RoutineRitiraMossa* ritira = nero ? ritira_mossa_del_nero : ritira_mossa_del_bianco;
    backup_ChiaveHash[ContatoreMosse] = ChiaveHash;
    backup_InfoPosizione[ContatoreMosse] = InfoPosizione;
    for (std::size_t i = 0; i < mosse.size();) {
        if (fai[mosse[i] >> 12](mosse[i])) {
            ritira[mosse[i] >> 12](mosse[i]);
            ++i;
        } else {
            mosse[i] = mosse.back();
            mosse.pop_back();
        }
    }
    return mosse;
}

// The filter reaches the make and unmake routines by a switch on the type:
// the same moves in the same order as through the tables, in every position
// of the random games.
TEST(GeneraMosseLegali, StesseMosseDelleTabelle)
{
    int confrontate = 0;
    for (unsigned seme = 20; seme <= 21; ++seme)
        for (const char* partenza : partenze)
            for (const std::string& fen : PartitaCasuale(partenza, seme, 60)) {
                ASSERT_TRUE(Carica(fen)) << fen;
                const std::vector<std::uint64_t> attese = LegaliConLeTabelle();
                ASSERT_EQ(Legali(), attese) << fen;
                ++confrontate;
            }
    for (const char* fen : campione) {
        ASSERT_TRUE(Carica(fen)) << fen;
        const std::vector<std::uint64_t> attese = LegaliConLeTabelle();
        ASSERT_EQ(Legali(), attese) << fen;
    }
    EXPECT_GT(confrontate, 500);
}

// The fast count judges legality from pins and checks: it must agree with
// the legal-move list at every depth, in every position of the random games
// and of the sample, and leave both the position and that list alone.
TEST(ContaPercorsiRapido, StessiConteggiDelFiltro)
{
    std::vector<std::string> fens(std::begin(campione), std::end(campione));
    for (unsigned seme = 30; seme <= 31; ++seme)
        for (const char* partenza : partenze)
            for (const std::string& f : PartitaCasuale(partenza, seme, 60))
                fens.push_back(f);
    for (const std::string& fen : fens) {
        ASSERT_TRUE(Carica(fen)) << fen;
        for (int d = 1; d <= 3; ++d) {
            const std::uint64_t atteso = ContaPercorsi(d);
            const std::vector<std::uint64_t> legali = Legali();
            ASSERT_EQ(ContaPercorsiRapido(d), atteso) << fen << " depth " << d;
            ASSERT_EQ(std::vector<std::uint64_t>(BufferMosseGenerate, FineMosseGenerate), legali) << fen;
        }
        EXPECT_TRUE(PosizioneSana()) << fen;
    }
}

static const char* const stockfish = "/usr/games/stockfish";

// Stockfish is a program of the host: the Windows build, run under wine,
// cannot start it.
static bool StockfishDisponibile()
{
#ifdef _WIN32
    return false;
#else
    return std::filesystem::exists(stockfish);
#endif
}

// Stockfish's perft counts of the given positions, read from one batch run.
static std::vector<std::uint64_t> ContiDiStockfish(const std::vector<std::string>& fens, int profondita)
{
    {
        std::ofstream comandi("comandi.txt");
        for (const std::string& fen : fens)
            comandi << "position fen " << fen << "\ngo perft " << profondita << "\n";
        comandi << "quit\n";
    }
    std::vector<std::uint64_t> conti;
    std::FILE* uscita = popen((std::string(stockfish) + " < comandi.txt 2>/dev/null").c_str(), "r");
    if (!uscita)
        return conti;
    char riga[256];
    while (std::fgets(riga, sizeof riga, uscita)) {
        unsigned long long n;
        if (std::sscanf(riga, "Nodes searched: %llu", &n) == 1)
            conti.push_back(n);
    }
    pclose(uscita);
    return conti;
}

TEST(Stockfish, StessiConteggiNellePartiteCasuali)
{
    if (!StockfishDisponibile())
        GTEST_SKIP() << "stockfish cannot be run here";
    std::vector<std::string> fens;
    for (unsigned seme = 10; seme <= 11; ++seme)
        for (const char* fen : partenze)
            for (const std::string& f : PartitaCasuale(fen, seme, 50))
                fens.push_back(f);
    const int profondita = 3;
    const std::vector<std::uint64_t> attesi = ContiDiStockfish(fens, profondita);
    ASSERT_EQ(attesi.size(), fens.size()) << "stockfish did not answer every position";
    for (std::size_t i = 0; i < fens.size(); ++i) {
        ASSERT_TRUE(Carica(fens[i])) << fens[i];
        EXPECT_EQ(ContaPercorsi(profondita), attesi[i]) << fens[i];
        EXPECT_EQ(ContaPercorsiRapido(profondita), attesi[i]) << "fast: " << fens[i];
    }
}

// Texts the loader accepts, however odd, count like Stockfish too.
TEST(Stockfish, StessiConteggiSuPosizioniStrane)
{
    if (!StockfishDisponibile())
        GTEST_SKIP() << "stockfish cannot be run here";
    const std::vector<std::string> fens = {
        "k5b1/8/8/3KPp2/8/8/8/8 w - f6 0 1",        // the double push uncovered the bishop
        "5r2/4k3/8/4Pp2/8/8/8/5K2 w - f6 0 1",
        "4k3/8/8/3pPp2/8/8/8/4K3 w - f6 0 1",
        "8/8/8/2k5/3Pp3/8/8/4K2B b - d3 0 1",
        "6rk/6pp/8/QQQQQQQQ/RRRRRRR1/8/8/4K3 w - - 0 1",
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w",
        "r3k2r/8/8/8/8/8/8/R3K2R w",
        "4k3/8/8/8/8/8/8/4K2R w K - 0 1",
        "4r1k1/8/8/8/8/3n4/8/4K3 w - - 0 1",
        "R6R/3Q4/1Q4Q1/4Q3/2Q4Q/Q4Q2/pp1Q4/kBNN1KB1 w - - 0 1",
    };
    std::vector<std::string> accettati;
    char testo[128];
    for (const std::string& fen : fens) {
        ASSERT_TRUE(Carica(fen)) << fen;
        ScriviFen(testo);
        accettati.push_back(testo);
    }
    const std::vector<std::uint64_t> attesi = ContiDiStockfish(accettati, 3);
    ASSERT_EQ(attesi.size(), accettati.size());
    for (std::size_t i = 0; i < accettati.size(); ++i) {
        ASSERT_TRUE(Carica(accettati[i]));
        EXPECT_EQ(ContaPercorsi(3), attesi[i]) << fens[i];
        EXPECT_EQ(ContaPercorsiRapido(3), attesi[i]) << "fast: " << fens[i];
    }
}
