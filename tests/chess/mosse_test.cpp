// The make and unmake routines: refusals that change nothing, and the state
// word, key, rights, lists and checker fields each move leaves behind.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "chess/zobrist.h"
#include "scacchiera.h"

// Checks that making a move updates the global position correctly, that refusing one changes
// nothing and that unmaking one brings the earlier state back. A test loads a FEN into the globals
// with Carica, plays a move word through Fai or a coordinate text through Gioca, and then reads
// board codes, piece lists, state word and key directly. Fai answers 1 when the move stands and 0
// when it is refused, and Ritira follows only a move that stood. The tests share those globals, so
// each one loads its own position first. PosizioneSana is asked about the whole position after
// most steps, while this snapshot serves the test of refused moves.
struct Stato {
    // Every field is made of 64-bit words, which leaves no padding between them; the bytewise
    // comparison below depends on that. Piece lists and king squares are not copied, so equal
    // snapshots say nothing about them directly.
    std::uint64_t occ, bianco, nero, pezzi[10], materiale[2], info, chiave, contatore, codici[65];
};

static Stato Fotografia()
{
    Stato s{};
    s.occ = btm_occupazione;
    s.bianco = btm_bianco;
    s.nero = btm_nero;
    // White's five boards come first, then black's, each in the order pawn, knight, bishop, rook,
    // queen. The kings have no entry here.
    const std::uint64_t* bb[10] = {&btm_pedone_bianco, &btm_cavallo_bianco, &btm_alfiere_bianco, &btm_torre_bianco,
                                   &btm_donna_bianco,  &btm_pedone_nero,    &btm_cavallo_nero,   &btm_alfiere_nero,
                                   &btm_torre_nero,    &btm_donna_nero};
    for (int i = 0; i < 10; ++i)
        s.pezzi[i] = *bb[i];
    s.materiale[0] = materiale_del_bianco;
    s.materiale[1] = materiale_del_nero;
    s.info = InfoPosizione;
    s.chiave = ChiaveHash;
    s.contatore = ContatoreMosse;
    // The size comes from the destination: 65 words, 520 bytes. PezzoIn must therefore keep at
    // least 65 entries of 64 bits.
    std::memcpy(s.codici, PezzoIn, sizeof s.codici);
    return s;
}

static bool operator==(const Stato& a, const Stato& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Each move here would leave the mover's king attacked or breaks a castling condition. The routine
// has to find that out and still hand back the globals as it got them.
TEST(FaiMossa, RifiutateSenzaCambiareNulla)
{
    struct Caso {
        const char* perche;
        const char* fen;
        std::uint64_t mossa;
    };
    // A move word holds the origin in bits 0-5, the destination in bits 6-11 and the type from bit
    // 12, with squares counted from a8 = 0 to h1 = 63. The castlings are written as whole numbers:
    // 8124 = 1 * 4096 + 62 * 64 + 60, type 1 from e1 to g1, and 11964 = 2 * 4096 + 58 * 64 + 60,
    // type 2 from e1 to c1.
    static const Caso casi[] = {
        {"pinned knight", "4r2k/8/8/8/8/4N3/8/4K3 w - - 0 1", Parola("e3", "c4", 5)},
        {"pinned pawn", "4k3/8/8/8/1b6/2P5/3K4/8 w - - 0 1", Parola("c3", "c4", 4)},
        {"pinned pawn's double step", "4k3/8/8/8/5b2/8/3P4/2K5 w - - 0 1", Parola("d2", "d4", 3)},
        {"pinned pawn's promotion", "4k3/r5PK/8/8/8/8/8/8 w - - 0 1", Parola("g7", "g8", 56)},
        {"king back along the check", "4r2k/8/8/8/8/8/4K3/8 w - - 0 1", Parola("e2", "e1", 9)},
        {"king takes a defended pawn", "7k/8/8/8/8/2p5/3p4/4K3 w - - 0 1", Parola("e1", "d2", 35)},
        {"short castling, f1 attacked", "4k3/8/8/8/8/7b/8/4K2R w K - 0 1", 8124},
        {"short castling, g1 occupied", "4k3/8/8/8/8/8/8/4K1NR w K - 0 1", 8124},
        {"long castling, b1 occupied", "4k3/8/8/8/8/8/8/RN2K3 w Q - 0 1", 11964},
        {"long castling, c1 attacked", "2r1k3/8/8/8/8/8/8/R3K3 w Q - 0 1", 11964},
        {"black short castling, g8 attacked", "4k2r/8/8/8/8/8/8/4K1R1 b k - 0 1", 4484},
        {"en passant opens the rank", "4k3/8/8/K2pP2r/8/8/8/8 w - d6 0 1", Parola("e5", "d6", 40)},
        {"black en passant opens the rank", "8/8/8/8/k2Pp2R/8/8/4K3 b - d3 0 1", Parola("e4", "d3", 40)},
    };
    for (const Caso& c : casi) {
        ASSERT_TRUE(Carica(c.fen)) << c.fen;
        // Taken after the load and before the attempt, because Carica itself rewrites these
        // globals for each case.
        const Stato prima = Fotografia();
        EXPECT_EQ(Fai(c.mossa), 0) << c.perche;
        // No Ritira comes before this comparison: a refused move must already have undone whatever
        // it touched.
        EXPECT_TRUE(Fotografia() == prima) << c.perche;
    }
}

TEST(FaiMossa, PezziInchiodatiSulLoroLinea)
{
    // A bishop pinned on a diagonal moves along it and takes the pinner.
    ASSERT_TRUE(Carica("4k3/8/8/8/1q6/8/3B4/4K3 w - - 0 1"));
    // King e1, bishop d2 and queen b4 share the diagonal e1-d2-c3-b4, so c3 and b4 keep the king
    // covered while e3 leaves the line.
    EXPECT_EQ(Fai(Parola("d2", "c3", 6)), 1);
    Ritira();
    EXPECT_EQ(Fai(Parola("d2", "b4", 24)), 1);
    Ritira();
    // This move is refused, so there is nothing to take back; a Ritira here would unmake a move
    // that was never made.
    EXPECT_EQ(Fai(Parola("d2", "e3", 6)), 0);
    EXPECT_TRUE(PosizioneSana());
}

// Rights and keys after one move; the key is checked against the one built
// from scratch.
TEST(FaiMossa, DirittiDiArroccoEChiave)
{
    // diritti_dopo is the exact set of rights left after the move, and chiavi_tolte the XOR of the
    // keys of the rights that the move removed, 0 when it removed none.
    struct Caso {
        const char* fen;
        std::uint64_t mossa, diritti_dopo, chiavi_tolte;
    };
    // Rows come in pairs where a right may already be gone. Knight takes h8 with "kq" removes
    // black's short key; with "q" alone the same capture must remove nothing, since XORing an
    // absent key would put it into the hash.
    static const Caso casi[] = {
        // Knight takes the rook h8: black's short right goes, once.
        {"r3k2r/8/6N1/8/8/8/8/4K3 w kq - 0 1", Parola("g6", "h8", 18), ARROCCO_LUNGO_NERO, HashArrocco_o_o_nero},
        {"r3k2r/8/6N1/8/8/8/8/4K3 w q - 0 1", Parola("g6", "h8", 18), ARROCCO_LUNGO_NERO, 0},
        // Rook h1 takes rook h8: both short rights.
        {"4k2r/8/8/8/8/8/8/4K2R w Kk - 0 1", Parola("h1", "h8", 28), 0,
         HashArrocco_o_o_bianco ^ HashArrocco_o_o_nero},
        {"4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", Parola("e1", "e2", 9), 0, HashArrocchi_bianco},
        {"4k3/8/8/8/8/8/8/R3K2R w - - 0 1", Parola("e1", "e2", 9), 0, 0},
        {"4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", Parola("a1", "a2", 7), ARROCCO_CORTO_BIANCO, HashArrocco_o_o_o_bianco},
        {"4k3/8/8/8/8/8/8/R3K2R w K - 0 1", Parola("a1", "a2", 7), ARROCCO_CORTO_BIANCO, 0},
        {"r3k3/1P6/8/8/8/8/8/4K3 w q - 0 1", Parola("b7", "a8", 59), 0, HashArrocco_o_o_o_nero},
        {"r3k2r/8/8/8/8/8/8/4K3 b kq - 0 1", Parola("e8", "g8", 1), 0, HashArrocchi_nero},
        {"r3k2r/8/8/8/8/8/8/4K3 b kq - 0 1", Parola("e8", "c8", 2), 0, HashArrocchi_nero},
        {"4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", Parola("e1", "g1", 1), 0, HashArrocchi_bianco},
        {"4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", Parola("e1", "c1", 2), 0, HashArrocchi_bianco},
        {"4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", Parola("h1", "h8", 7), ARROCCO_LUNGO_BIANCO, HashArrocco_o_o_bianco},
    };
    for (const Caso& c : casi) {
        ASSERT_TRUE(Carica(c.fen)) << c.fen;
        // Read before the move, because Fai overwrites the state word.
        const std::uint64_t diritti_prima = InfoPosizione & DIRITTI_ARROCCO;
        ASSERT_EQ(Fai(c.mossa), 1) << c.fen;
        EXPECT_EQ(InfoPosizione & DIRITTI_ARROCCO, c.diritti_dopo) << c.fen;
        // The table is indexed by the rights shifted down to bit 0. The XOR of the entries before
        // and after must equal the keys of the lost rights; this line tests the table only and
        // does not read ChiaveHash.
        EXPECT_EQ(HashDirittiArrocco[diritti_prima >> BIT_ARROCCO] ^ HashDirittiArrocco[c.diritti_dopo >> BIT_ARROCCO], c.chiavi_tolte);
        EXPECT_FALSE(InfoPosizione & PERMESSO_ENPASSANT);
        EXPECT_TRUE(PosizioneSana()) << c.fen;
        Ritira();
        EXPECT_EQ(InfoPosizione & DIRITTI_ARROCCO, diritti_prima);
        EXPECT_TRUE(PosizioneSana()) << c.fen;
    }
}

// The two checker fields of the position after the move.
TEST(FaiMossa, CampiDelloScacco)
{
    // primo and secondo are the squares expected in the two checker fields, with nullptr for an
    // empty field.
    struct Caso {
        const char* perche;
        const char* fen;
        std::uint64_t mossa;
        const char* primo;
        const char* secondo;
    };
    // The fields are not filled in order: a lone discovered check from a rook goes in the second
    // and leaves the first empty, and so does the check of a castling rook. Knight e4-f6 fills
    // both, f6 first and the uncovered rook e1 second. En passant differs: the bishop it uncovers
    // on f3 is expected in the first field.
    static const Caso casi[] = {
        {"bishop uncovers its rook", "R2B3k/8/8/8/8/8/8/4K3 w - - 0 1", Parola("d8", "e7", 6), nullptr, "a8"},
        {"rook behind a pawn", "3k4/3p4/8/8/8/8/8/R3K3 w - - 0 1", Parola("a1", "d1", 7), nullptr, nullptr},
        {"rook on the open file", "3k4/8/8/8/8/8/8/R3K3 w - - 0 1", Parola("a1", "d1", 7), "d1", nullptr},
        {"pawn takes in front of the king", "8/4k3/3p4/4P3/8/8/8/4K3 w - - 0 1", Parola("e5", "d6", 10), "d6",
         nullptr},
        {"knight and discovered rook", "4k3/8/8/8/4N3/8/8/4RK2 w - - 0 1", Parola("e4", "f6", 5), "f6", "e1"},
        {"castling rook checks", "5k2/8/8/8/8/8/8/4K2R w K - 0 1", 8124, nullptr, "f1"},
        {"long castling rook checks", "3k4/8/8/8/8/8/8/R3K3 w Q - 0 1", 11964, nullptr, "d1"},
        {"black castling rook checks", "r3k3/8/8/8/8/8/8/3K4 b q - 0 1", 8324, nullptr, "d8"},
        {"en passant uncovers the bishop", "8/1k6/8/3pP3/8/5B2/8/4K3 w - d6 0 1", Parola("e5", "d6", 40), "f3",
         nullptr},
        {"en passant pawn checks", "8/2k5/8/3pP3/8/8/8/4K3 w - d6 0 1", Parola("e5", "d6", 40), "d6", nullptr},
        {"knight promotion", "8/5P2/4k3/8/8/8/8/4K3 w - - 0 1", Parola("f7", "f8", 41), "f8", nullptr},
        {"knight promotion g6", "8/5P2/6k1/8/8/8/8/4K3 w - - 0 1", Parola("f7", "f8", 41), "f8", nullptr},
        // The new queen checks through the square it came from: first field only.
        {"queen promotion on the file", "8/4P3/8/8/8/4k3/8/K7 w - - 0 1", Parola("e7", "e8", 56), "e8", nullptr},
        {"queen promotion on the diagonal", "6n1/5P2/8/3k4/8/8/8/K7 w - - 0 1", Parola("f7", "g8", 57), "g8",
         nullptr},
        {"bishop promotion on the diagonal", "6n1/5P2/8/3k4/8/8/8/K7 w - - 0 1", Parola("f7", "g8", 47), "g8",
         nullptr},
        {"pawn uncovers the queen", "8/8/8/k1P3Q1/8/8/8/4K3 w - - 0 1", Parola("c5", "c6", 4), nullptr, "g5"},
        {"black pawn checks", "8/8/8/8/3p4/8/4K3/7k b - - 0 1", Parola("d4", "d3", 4), "d3", nullptr},
    };
    for (const Caso& c : casi) {
        ASSERT_TRUE(Carica(c.fen)) << c.perche;
        ASSERT_EQ(Fai(c.mossa), 1) << c.perche;
        // An empty field reads 64, one past the last square, 63.
        EXPECT_EQ(Primo(), c.primo ? Casa(c.primo) : 64) << c.perche;
        EXPECT_EQ(Secondo(), c.secondo ? Casa(c.secondo) : 64) << c.perche;
        EXPECT_TRUE(PosizioneSana()) << c.perche;
    }
}

TEST(FaiMossa, DoppioPassoEEnPassant)
{
    // permesso tells whether the en passant permission must stand after the double step.
    struct Caso {
        const char* fen;
        std::uint64_t mossa;
        bool permesso;
    };
    // A neighbouring enemy pawn is not enough, as its capture must also be legal. With king a4,
    // pawn d4 and rook h4, the push e2-e4 gives no permission: dxe3 would clear both d4 and e4 and
    // open the rank to the rook. A knight on f4 keeps it closed, and the permission stands.
    static const Caso casi[] = {
        {"4k3/8/8/8/3p4/8/4P3/4K3 w - - 0 1", Parola("e2", "e4", 3), true},
        {"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", Parola("e2", "e4", 3), false},
        {"4k3/8/8/8/5p2/8/4P3/4K3 w - - 0 1", Parola("e2", "e4", 3), true},
        {"4k3/8/8/8/1p6/8/P7/4K3 w - - 0 1", Parola("a2", "a4", 3), true},
        // Only the neighbouring file counts, never the other edge.
        {"4k3/8/8/8/p7/8/7P/4K3 w - - 0 1", Parola("h2", "h4", 3), false},
        {"4k3/8/8/8/7p/8/P7/4K3 w - - 0 1", Parola("a2", "a4", 3), false},
        {"4k3/7p/8/P7/8/8/8/4K3 b - - 0 1", Parola("h7", "h5", 3), false},
        {"4k3/p7/8/1P6/8/8/8/4K3 b - - 0 1", Parola("a7", "a5", 3), true},
        // The permission only when the capture is legal.
        {"3k4/8/8/8/3p4/8/4P3/3RK1N1 w - - 0 1", Parola("e2", "e4", 3), false},  // pinned on the file
        {"7k/8/8/8/3p4/8/4P3/B3K3 w - - 0 1", Parola("e2", "e4", 3), false},     // pinned on a diagonal
        {"8/8/8/2k5/3p4/8/4PB2/4K3 w - - 0 1", Parola("e2", "e4", 3), true},     // pinned along its capture
        {"8/8/8/8/k2p3R/8/4P3/4K3 w - - 0 1", Parola("e2", "e4", 3), false},     // both pawns leave the rank
        {"8/8/8/8/k2p1n1R/8/4P3/4K3 w - - 0 1", Parola("e2", "e4", 3), true},    // the rank stays shut
        {"8/8/8/8/5pk1/8/4P3/K2B4 w - - 0 1", Parola("e2", "e4", 3), false},     // discovered check
        {"8/8/8/5k2/3p4/8/4P3/4K3 w - - 0 1", Parola("e2", "e4", 3), true},      // taking the checker
        {"4k3/8/8/8/2p1p3/8/3P4/4R2K w - - 0 1", Parola("d2", "d4", 3), true},   // one of two is pinned
        {"4r2k/3p4/8/4P3/8/8/8/4K3 b - - 0 1", Parola("d7", "d5", 3), false},    // black's push, pinned pawn
        {"8/3p4/8/K3P2r/8/8/8/7k b - - 0 1", Parola("d7", "d5", 3), false},      // black's push, the rank
    };
    for (const Caso& c : casi) {
        ASSERT_TRUE(Carica(c.fen)) << c.fen;
        const std::uint64_t chiave_prima = ChiaveHash;
        ASSERT_EQ(Fai(c.mossa), 1);
        EXPECT_EQ((InfoPosizione & PERMESSO_ENPASSANT) != 0, c.permesso) << c.fen;
        const std::uint64_t t = c.mossa >> 6 & 63, f = c.mossa & 63;
        // Fai has already advanced the counter. An odd count means black is to move, so the pawn
        // that just moved was white.
        const Tabella64& pedone = ContatoreMosse & 1 ? hash_pedone_bianco_in : hash_pedone_nero_in;
        // The key is rebuilt by hand: the pawn leaves f and enters t, and the en passant key is
        // added only with the permission. That key is indexed by the pawn's arrival square, not by
        // the square it passed over. No castling term is needed, since none of these positions has
        // rights.
        EXPECT_EQ(ChiaveHash, chiave_prima ^ pedone[f] ^ pedone[t] ^ (c.permesso ? HashPermessoEnpassantIn[t] : 0));
        EXPECT_TRUE(PosizioneSana()) << c.fen;
        // The permission stands exactly when the capture is in the legal-move list.
        const std::vector<std::uint64_t> legali = Legali();
        // Type 40 is the en passant capture for both colours.
        EXPECT_EQ(std::count_if(legali.begin(), legali.end(), [](std::uint64_t m) { return m >> 12 == 40; }) > 0,
                  c.permesso)
            << c.fen;
        // The same position written with its en passant field loads to the same key and permission.
        char testo[128];
        ScriviFen(testo);
        std::string fen = testo;
        // Three nested searches step over the first three spaces, so campo is the start of the
        // fourth FEN field, the en passant square.
        const std::size_t campo = fen.find(' ', fen.find(' ', fen.find(' ') + 1) + 1) + 1;
        // The mean of origin and destination is the square passed over: e2 = 52 and e4 = 36 give
        // 44, e3. It is written even when no permission is expected, so the loader must drop it by
        // itself.
        fen.replace(campo, fen.find(' ', campo) - campo, StringaCasa[(f + t) / 2]);
        // Kept now because the next Carica replaces both globals.
        const std::uint64_t chiave = ChiaveHash, permesso = InfoPosizione & PERMESSO_ENPASSANT;
        ASSERT_TRUE(Carica(fen)) << fen;
        EXPECT_EQ(ChiaveHash, chiave) << fen;
        EXPECT_EQ(InfoPosizione & PERMESSO_ENPASSANT, permesso) << fen;
        EXPECT_TRUE(PosizioneSana()) << fen;
        // The load above replaced the played position, so the case is loaded and pushed again
        // before the replies are tried.
        ASSERT_TRUE(Carica(c.fen));
        ASSERT_EQ(Fai(c.mossa), 1);
        if (!c.permesso)
            continue;
        // Whatever the next move is, the permission and its key go.
        GeneraMosseLegali();
        // The loop walks the generator's own buffer, with FineMosseGenerate one past the last
        // move. Nothing called inside it may generate moves, or the list would change underfoot.
        for (std::uint64_t* m = BufferMosseGenerate; m < FineMosseGenerate; ++m) {
            ASSERT_EQ(Fai(*m), 1);
            EXPECT_FALSE(InfoPosizione & PERMESSO_ENPASSANT) << Coordinate(*m);
            EXPECT_TRUE(PosizioneSana()) << Coordinate(*m);
            Ritira();
        }
    }
}

// The captured pawn stands on d5, not on the destination d6, so both squares are checked in each
// direction.
TEST(FaiMossa, PresaEnPassant)
{
    ASSERT_TRUE(Carica("4k3/8/8/3pP3/8/8/8/4K3 w - d6 5 1"));
    ASSERT_EQ(Fai(Parola("e5", "d6", 40)), 1);
    // 255 is the code of an empty square.
    EXPECT_EQ(PezzoIn[Casa("d5")], 255u);
    // The high four bits of a code give the piece, 0 for a white pawn, and the low four its index
    // in the list. An empty square would give 0xF0 here and fail.
    EXPECT_EQ(PezzoIn[Casa("d6")] & 0xF0, 0u);
    EXPECT_EQ(btm_pedone_nero, 0u);
    EXPECT_EQ(InfoPosizione & (SEMIMOSSE | DIRITTI_ARROCCO | PERMESSO_ENPASSANT), 0u);
    EXPECT_TRUE(PosizioneSana());
    Ritira();
    EXPECT_EQ(PezzoIn[Casa("d5")], 0x10u);
    EXPECT_EQ(PezzoIn[Casa("d6")], 255u);
    EXPECT_TRUE(InfoPosizione & PERMESSO_ENPASSANT);
    // The capture set the clock to 0; the 5 from the FEN must come back.
    EXPECT_EQ(Semimosse(), 5u);
    EXPECT_TRUE(PosizioneSana());
}

TEST(FaiMossa, ListeDopoCatturaERitiro)
{
    // Black knights b8 (index 0), g8 (1), d5 (2); white takes the first.
    ASSERT_TRUE(Carica("1n2k1n1/8/2N5/3n4/8/8/8/4K3 w - - 0 1"));
    ASSERT_EQ(Fai(Parola("c6", "b8", 16)), 1);
    // The last knight, d5, fills the slot freed by the capture, so the list stays without gaps and
    // the code on d5 changes from 0x32 to 0x30.
    EXPECT_EQ(casa_cavallo_nero[0], Casa("d5"));
    EXPECT_EQ(PezzoIn[Casa("d5")], 0x30u);
    // Bits 8-15 of black's material word count its knights: three before, two now.
    EXPECT_EQ(materiale_del_nero >> 8 & 0xFF, 2u);
    EXPECT_TRUE(PosizioneSana());
    Ritira();
    // Unmaking appends the captured knight at the end instead of restoring the old order: b8, g8,
    // d5 has become d5, g8, b8. The position is the same although list order and codes differ, so
    // a bytewise comparison with the state before a capture may fail.
    EXPECT_EQ(casa_cavallo_nero[0], Casa("d5"));
    EXPECT_EQ(casa_cavallo_nero[1], Casa("g8"));
    EXPECT_EQ(casa_cavallo_nero[2], Casa("b8"));
    EXPECT_EQ(PezzoIn[Casa("b8")], 0x32u);
    EXPECT_EQ(PezzoIn[Casa("g8")], 0x31u);
    EXPECT_TRUE(PosizioneSana());
}

TEST(FaiMossa, PromozioneASecondaDonna)
{
    // Pawns a7 (index 0), b2 (1), c2 (2); a queen already on a1.
    ASSERT_TRUE(Carica("7k/P7/8/8/8/8/1PP5/Q3K3 w - - 3 1"));
    ASSERT_EQ(Fai(Parola("a7", "a8", 56)), 1);
    // 0x80 is a white queen, and index 1 puts the new one behind the queen on a1.
    EXPECT_EQ(PezzoIn[Casa("a8")], 0x81u);
    EXPECT_EQ(casa_donna_bianco[1], Casa("a8"));
    // The promoted pawn had index 0, so the last pawn, c2, takes its slot and its code drops from
    // 2 to 0.
    EXPECT_EQ(casa_pedone_bianco[0], Casa("c2"));
    EXPECT_EQ(PezzoIn[Casa("c2")], 0u);
    EXPECT_EQ(materiale_del_bianco, 2 * INCREMENTO_DONNA + 2 * INCREMENTO_PEDONE);
    EXPECT_EQ(Semimosse(), 0u);
    EXPECT_EQ(Primo(), Casa("a8"));
    EXPECT_TRUE(PosizioneSana());
    Ritira();
    // Bits 32-39 count the queens; the pawn then returns at the end of its list, with index 2
    // instead of 0.
    EXPECT_EQ(materiale_del_bianco >> 32 & 0xFF, 1u);
    EXPECT_EQ(casa_pedone_bianco[2], Casa("a7"));
    EXPECT_EQ(PezzoIn[Casa("a7")], 2u);
    EXPECT_EQ(PezzoIn[Casa("a8")], 255u);
    EXPECT_TRUE(PosizioneSana());
}

TEST(FaiMossa, OrologioDelleSemimosse)
{
    // The clock starts at 7: a quiet knight move makes it 8, and a pawn move sets it back to 0.
    ASSERT_TRUE(Carica("r3k3/p7/8/8/8/8/P7/RN2K2R w Kq - 7 1"));
    ASSERT_EQ(Fai(Parola("b1", "c3", 5)), 1);
    EXPECT_EQ(Semimosse(), 8u);
    ASSERT_EQ(Fai(Parola("a7", "a6", 4)), 1);
    EXPECT_EQ(Semimosse(), 0u);
}

// The clock counts past 150 (the 75-move rule) and stops at 255, never
// reaching the castling bits.
TEST(FaiMossa, OrologioSiFermaA255)
{
    ASSERT_TRUE(Carica("rn2k3/8/8/8/8/8/8/RN2K2R w Kq - 99 1"));
    const char* giro[] = {"b1c3", "b8c6", "c3b1", "c6b8"};
    // From 99 the clock reaches 255 at ply 156, so the last eight plies test that it stays there.
    // 164 plies are 41 full round trips, which leaves the knights at home and white to move for
    // the castling below.
    for (int ply = 1; ply <= 164; ++ply) {
        ASSERT_TRUE(Gioca(giro[(ply - 1) % 4]));
        EXPECT_EQ(Semimosse(), std::uint64_t(std::min(255, 99 + ply)));
        EXPECT_EQ(InfoPosizione & DIRITTI_ARROCCO, ARROCCO_CORTO_BIANCO | ARROCCO_LUNGO_NERO);
        ASSERT_TRUE(PosizioneSana());
    }
    // Castling goes on from a full clock without touching the other rights.
    ASSERT_TRUE(Gioca("e1g1"));
    EXPECT_EQ(Semimosse(), 255u);
    EXPECT_EQ(InfoPosizione & DIRITTI_ARROCCO, ARROCCO_LUNGO_NERO);
}

TEST(FaiMossa, CavalloAvantiEIndietroRitrovaLaChiave)
{
    ASSERT_TRUE(Carica(FenIniziale));
    const std::uint64_t chiave = ChiaveHash;
    for (const char* m : {"g1f3", "g8f6", "f3g1", "f6g8"})
        ASSERT_TRUE(Gioca(m));
    EXPECT_EQ(ChiaveHash, chiave);
    GeneraMosseLegali();
    // Four plies were played, so entry 4 belongs to the position on the board and entry 0 to the
    // start; a repetition shows as equal keys in this history.
    EXPECT_EQ(backup_ChiaveHash[4], backup_ChiaveHash[0]);
}

// Unmaking restores the state word saved before the move, checkers and all.
TEST(RitiraMossa, RipristinaDallaStoria)
{
    ASSERT_TRUE(Carica("4k3/8/8/8/4N3/8/8/4RK2 w - - 0 1"));
    const std::uint64_t info = InfoPosizione, chiave = ChiaveHash;
    ASSERT_TRUE(Gioca("e4f6"));
    // The second checker field is the topmost of the state word, so the word falls below this
    // constant exactly when that field holds a real square.
    EXPECT_LT(InfoPosizione, SECONDO_SCACCO_VUOTO);  // double check
    Ritira();
    EXPECT_EQ(InfoPosizione, info);
    EXPECT_EQ(ChiaveHash, chiave);
    EXPECT_EQ(ContatoreMosse, 0u);
    EXPECT_TRUE(PosizioneSana());
}

TEST(RitiraMossa, ArroccoRimetteReETorre)
{
    ASSERT_TRUE(Carica("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1"));
    // The code includes the rook's list index. Finding the same code on f1 shows that castling
    // moves the rook within its own slot, and the low four bits later lead from the code back to
    // that slot.
    const std::uint64_t indice_torre = PezzoIn[Casa("h1")];
    ASSERT_TRUE(Gioca("e1g1"));
    EXPECT_EQ(PezzoIn[Casa("f1")], indice_torre);
    EXPECT_EQ(casa_re_bianco, Casa("g1"));
    Ritira();
    EXPECT_EQ(casa_re_bianco, Casa("e1"));
    EXPECT_EQ(PezzoIn[Casa("h1")], indice_torre);
    EXPECT_EQ(casa_torre_bianco[indice_torre & 15], Casa("h1"));
    EXPECT_EQ(InfoPosizione & DIRITTI_ARROCCO, DIRITTI_ARROCCO);
    EXPECT_TRUE(PosizioneSana());
}

// A double step whose en passant capture is illegal leaves the same position
// as any other way of reaching it: the knight's round trips bring its key back.
TEST(FaiMossa, DoppioPassoSenzaPresaSiRipete)
{
    struct Caso {
        const char* fen;
        bool uguale;  // the position after the push comes back with the same key
    };
    static const Caso casi[] = {
        {"3k4/8/8/8/3p4/8/4P3/3RK1N1 w - - 0 1", true},   // d4 pinned by the rook
        {"3k4/8/8/8/3p4/8/4P3/R3K1N1 w - - 0 1", false},  // d4 free: dxe3 was possible once
    };
    for (const Caso& c : casi) {
        ASSERT_TRUE(Carica(c.fen));
        std::vector<std::uint64_t> chiavi;
        // Entries 0, 4 and 8 of chiavi are taken with the same pieces on the same squares and
        // black to move. Entry 0 comes straight after the push and carries the en passant key if
        // dxe3 was legal; the other two never do. So 8 always equals 4, while 0 equals 4 only
        // where the pawn is pinned.
        for (const char* m : {"e2e4", "d8c8", "g1f3", "c8d8", "f3g1", "d8c8", "g1f3", "c8d8", "f3g1"}) {
            ASSERT_TRUE(Gioca(m)) << m;
            chiavi.push_back(ChiaveHash);
        }
        EXPECT_EQ(chiavi[8], chiavi[4]) << c.fen;
        EXPECT_EQ(chiavi[0] == chiavi[4], c.uguale) << c.fen;
    }
}
