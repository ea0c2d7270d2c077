// Attack detection and the move generator: which candidates, in which order.
#include "scacchiera.h"

TEST(Attacchi, CasiNotevoli)
{
    struct Caso {
        const char* fen;
        const char* casa;
        int bianco, nero;
    };
    static const Caso casi[] = {
        {FenIniziale, "f6", 0, 1},  // knight g8, pawns e7 g7
        {FenIniziale, "h6", 0, 1},
        {FenIniziale, "e4", 0, 0},
        {FenIniziale, "e3", 1, 0},
        {FenIniziale, "b1", 1, 0},  // a piece covered by its own rook a1
        // The king next to the square attacks it; on the square it does not.
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", "e2", 1, 0},
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", "e1", 0, 0},
        // Sliders blocked by a piece of either colour.
        {"4k3/8/8/8/1b6/2P5/8/7K w - - 0 1", "e1", 0, 0},
        {"4k3/8/8/8/1b6/2p5/8/7K w - - 0 1", "e1", 0, 0},
        {"4k3/8/8/8/1b6/8/8/4K3 w - - 0 1", "e1", 0, 1},
        {"4k3/4q3/8/8/4N3/8/8/4K3 w - - 0 1", "e2", 1, 0},
        {"4k3/4q3/8/8/8/8/8/4K3 w - - 0 1", "e2", 1, 1},
    };
    for (const Caso& c : casi) {
        ASSERT_TRUE(Carica(c.fen)) << c.fen;
        EXPECT_EQ(attaccano_pezzi_del_bianco(Casa(c.casa)), c.bianco) << c.fen << " " << c.casa;
        EXPECT_EQ(attaccano_pezzi_del_nero(Casa(c.casa)), c.nero) << c.fen << " " << c.casa;
    }
}

TEST(Attacchi, LaCasaLasciataDalReSiApre)
{
    ASSERT_TRUE(Carica("4k3/8/8/8/8/8/8/r3K3 w - - 0 1"));
    EXPECT_EQ(attaccano_pezzi_del_nero(Casa("f1")), 0);
    btm_occupazione ^= Bb("e1");
    EXPECT_EQ(attaccano_pezzi_del_nero(Casa("f1")), 1);
    btm_occupazione ^= Bb("e1");
}

static std::vector<std::string> InCoordinate(const std::vector<std::uint64_t>& mosse)
{
    std::vector<std::string> testi;
    for (std::uint64_t m : mosse)
        testi.push_back(Coordinate(m) + "/" + std::to_string(m >> 12));
    return testi;
}

struct OrdineAtteso {
    const char* nome;
    const char* fen;
    std::vector<std::string> mosse;  // coordinates / type
};

class Ordine : public ::testing::TestWithParam<OrdineAtteso> {};

TEST_P(Ordine, CandidateNellOrdineDelGeneratore)
{
    ASSERT_TRUE(Carica(GetParam().fen));
    EXPECT_EQ(InCoordinate(Candidate()), GetParam().mosse);
}

INSTANTIATE_TEST_SUITE_P(
    Generatore, Ordine,
    ::testing::Values(
        OrdineAtteso{"Iniziale", FenIniziale,
                     {"a2a3/4", "b2b3/4", "c2c3/4", "d2d3/4", "e2e3/4", "f2f3/4", "g2g3/4", "h2h3/4",
                      "a2a4/3", "b2b4/3", "c2c4/3", "d2d4/3", "e2e4/3", "f2f4/3", "g2g4/3", "h2h4/3",
                      "b1a3/5", "b1c3/5", "g1f3/5", "g1h3/5", "e1g1/1", "e1c1/2"}},
        OrdineAtteso{"DopoE4", "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1",
                     {"a7a6/4", "b7b6/4", "c7c6/4", "d7d6/4", "e7e6/4", "f7f6/4", "g7g6/4", "h7h6/4",
                      "a7a5/3", "b7b5/3", "c7c5/3", "d7d5/3", "e7e5/3", "f7f5/3", "g7g5/3", "h7h5/3",
                      "b8a6/5", "b8c6/5", "g8f6/5", "g8h6/5", "e8g8/1", "e8c8/2"}},
        OrdineAtteso{"Promozioni", "7r/6P1/8/8/8/8/k7/4K3 w - - 0 1",
                     {"g7g8q/56", "g7g8r/51", "g7g8b/46", "g7g8n/41", "g7h8q/59", "g7h8r/54", "g7h8b/49",
                      "g7h8n/44", "e1d2/9", "e1e2/9", "e1f2/9", "e1d1/9", "e1f1/9"}},
        OrdineAtteso{"PromozioniDelNero", "4k3/8/8/8/8/8/1p6/R3K3 b - - 0 1",
                     {"b2b1q/56", "b2b1r/51", "b2b1b/46", "b2b1n/41", "b2a1q/59", "b2a1r/54", "b2a1b/49",
                      "b2a1n/44", "e8d8/9", "e8f8/9", "e8d7/9", "e8e7/9", "e8f7/9"}},
        OrdineAtteso{"DueEnPassant", "4k3/8/8/2PpP3/8/8/8/4K3 w - d6 0 1",
                     {"c5c6/4", "e5e6/4", "c5d6/40", "e5d6/40", "e1d2/9", "e1e2/9", "e1f2/9", "e1d1/9",
                      "e1f1/9"}},
        // In check from the rook e8: the knight only to e5, the bishop only
        // to the squares of the e-file on its lines, then every king move.
        OrdineAtteso{"ScaccoDiTorre", "4r2k/8/8/8/2B5/5N2/8/4K3 w - - 0 1",
                     {"f3e5/5", "c4e6/6", "c4e2/6", "e1d2/9", "e1e2/9", "e1f2/9", "e1d1/9", "e1f1/9"}},
        OrdineAtteso{"AlfiereCatturaLaTorre", "4r2k/8/8/8/B7/8/8/4K3 w - - 0 1",
                     {"a4e8/23", "e1d2/9", "e1e2/9", "e1f2/9", "e1d1/9", "e1f1/9"}},
        // Pawns block a diagonal check: the double push first.
        OrdineAtteso{"ParataDiPedone", "4k3/8/8/b7/8/8/1PP5/4K3 w - - 0 1",
                     {"b2b4/3", "c2c3/4", "e1d2/9", "e1e2/9", "e1f2/9", "e1d1/9", "e1f1/9"}},
        // Rook and knight: nothing but king moves, no castling.
        OrdineAtteso{"DoppioScacco", "4r2k/8/8/8/8/3n4/5Q2/R3K3 w Q - 0 1",
                     {"e1d2/9", "e1e2/9", "e1d1/9", "e1f1/9"}},
        // A checking knight can only be taken: pawn, knight, queen, then the king.
        OrdineAtteso{"ScaccoDiCavallo", "4k3/8/8/8/6Q1/5n2/3NP3/4K2R w K - 0 1",
                     {"e2f3/11", "d2f3/16", "g4f3/31", "e1f2/9", "e1d1/9", "e1f1/9"}}));

// The make routines turn the candidates into exactly the legal moves.
TEST(Generatore, LeCandidateDiventanoLeMosseLegali)
{
    struct Caso {
        const char* fen;
        std::size_t candidate, legali;
    };
    static const Caso casi[] = {
        {FenIniziale, 22, 20},
        {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1", 22, 20},
        {"4r2k/8/8/8/2B5/5N2/8/4K3 w - - 0 1", 8, 7},    // the king may not step to e2
        {"4r2k/8/8/8/8/3n4/5Q2/R3K3 w Q - 0 1", 4, 3},
        {"rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3", 1, 0},  // mate: only Kf2 is tried
        {"7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", 3, 0},       // stalemate
    };
    for (const Caso& c : casi) {
        ASSERT_TRUE(Carica(c.fen)) << c.fen;
        EXPECT_EQ(Candidate().size(), c.candidate) << c.fen;
        EXPECT_EQ(Legali().size(), c.legali) << c.fen;
    }
}
