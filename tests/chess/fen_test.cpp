// Set-up from FEN: the structures it builds, the texts it rejects, and the
// invariants it keeps for any text.
#include <random>

#include "chess/zobrist.h"
#include "scacchiera.h"

// The same 32 men are held several times over, in the board array, the per-piece squares, the
// occupancy mask, the material and the key, so a load that fills one and not another fails here.
TEST(Fen, PosizioneIniziale)
{
    ASSERT_TRUE(Carica(FenIniziale));
    EXPECT_EQ(btm_occupazione, 0xFFFF00000000FFFFu);
    EXPECT_EQ(InfoPosizione, 0x4080F00u);
    EXPECT_EQ(materiale_del_bianco, 0x1F04040102020208u);
    EXPECT_EQ(materiale_del_nero, 0x1F04040102020208u);
    EXPECT_EQ(ContatoreMosse, 0u);
    EXPECT_EQ(TurnoIniziale, 0);
    EXPECT_EQ(ElencoMosse[0], 0u);
    // The white pawns stand on squares 48 to 55. Both directions are checked: the square gives
    // pawn i, and pawn i gives square 48 + i.
    for (std::uint64_t i = 0; i < 8; ++i) {
        EXPECT_EQ(PezzoIn[48 + i], i);
        EXPECT_EQ(casa_pedone_bianco[i], 48 + i);
    }
    // A code holds the piece type from bit 5 up, the colour in bit 4 and a running number below.
    // The knights 32 and 33 are both type 1; the kings 160 and 176 are both type 5 and differ by
    // the 16 that marks Black. 255 is an empty square.
    EXPECT_EQ(PezzoIn[Casa("b1")], 32u);
    EXPECT_EQ(PezzoIn[Casa("g1")], 33u);
    EXPECT_EQ(PezzoIn[Casa("e1")], 160u);
    EXPECT_EQ(PezzoIn[Casa("e8")], 176u);
    // Entry 64 lies past the board and must read as empty: Secondo() gives 64 when there is no
    // second checker.
    EXPECT_EQ(PezzoIn[64], 255u);
    // The key is rebuilt from nothing but castling and piece terms, so the equality also shows
    // that White to move and a missing en passant square add no term.
    std::uint64_t chiave = HashArrocchi_bianco ^ HashArrocchi_nero;
    for (int s = 0; s < 64; ++s)
        if (PezzoIn[s] != 255)
            chiave ^= (*HashPezzo[PezzoIn[s] >> 4 & 1][PezzoIn[s] >> 5])[s];
    EXPECT_EQ(ChiaveHash, chiave);
    EXPECT_TRUE(PosizioneSana());
}

TEST(Fen, SoloIReHannoMaterialeZero)
{
    ASSERT_TRUE(Carica("4k3/8/8/8/8/8/8/4K3 w - - 0 1"));
    EXPECT_EQ(materiale_del_bianco, 0u);
    EXPECT_EQ(materiale_del_nero, 0u);
    // With no castling rights left, the two king terms are the whole key.
    EXPECT_EQ(ChiaveHash, hash_re_bianco_in[Casa("e1")] ^ hash_re_nero_in[Casa("e8")]);
}

TEST(Fen, SvuotaScacchiera)
{
    ASSERT_TRUE(Carica("r3k2r/8/8/3pP3/8/8/8/R3K2R w KQkq d6 5 1"));
    SvuotaScacchiera();
    EXPECT_EQ(ChiaveHash, 0u);
    // Zero is not a neutral value here: it lies below SECONDO_SCACCO_VUOTO, the range that stands
    // for two checkers. A position in play needs this word filled in again after the board is
    // emptied.
    EXPECT_EQ(InfoPosizione, 0u);
    EXPECT_EQ(btm_occupazione | btm_bianco | btm_nero | btm_pedone_bianco | btm_torre_nero, 0u);
    EXPECT_EQ(materiale_del_bianco | materiale_del_nero, 0u);
    EXPECT_EQ(ContatoreMosse, 0u);
    EXPECT_EQ(ElencoMosse[0], 0u);
    for (std::uint64_t codice : PezzoIn)
        EXPECT_EQ(codice, 255u);
}

TEST(Fen, EnPassantSoloSeUnPedonePuoPrendere)
{
    // After 1. e4 no black pawn attacks e3: the field changes nothing.
    ASSERT_TRUE(Carica("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1"));
    // Black to move on move 1 is one half-move into the game; with White to move the count is 0.
    EXPECT_EQ(ContatoreMosse, 1u);
    EXPECT_FALSE(InfoPosizione & PERMESSO_ENPASSANT);
    const std::uint64_t senza = ChiaveHash;
    ASSERT_TRUE(Carica("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1"));
    EXPECT_EQ(ChiaveHash, senza);

    ASSERT_TRUE(Carica("rnbqkbnr/ppp1pppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1"));
    EXPECT_TRUE(InfoPosizione & PERMESSO_ENPASSANT);
    // The pawn on d4 can take, so the field e3 is turned back into the move that made it, e2 to
    // e4, stored at the index that ContatoreMosse has reached.
    EXPECT_EQ(ElencoMosse[1], Parola("e2", "e4", 3));
    const std::uint64_t con = ChiaveHash;
    ASSERT_TRUE(Carica("rnbqkbnr/ppp1pppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1"));
    // The two keys differ by exactly one term, indexed by the square of the pushed pawn, e4, and
    // not by the e3 of the text.
    EXPECT_EQ(con, ChiaveHash ^ HashPermessoEnpassantIn[Casa("e4")]);
}

TEST(Fen, ArroccoDedottoSenzaTerzoCampo)
{
    // Without a third field the rights follow from kings and rooks on their home squares; a "-"
    // says there are none, and letters grant just what they name.
    ASSERT_TRUE(Carica("r3k2r/8/8/8/8/8/8/R3K2R w"));
    EXPECT_EQ(InfoPosizione & DIRITTI_ARROCCO, DIRITTI_ARROCCO);
    EXPECT_TRUE(PosizioneSana());
    ASSERT_TRUE(Carica("r3k3/8/8/8/8/8/8/4K2R w"));
    EXPECT_EQ(InfoPosizione & DIRITTI_ARROCCO, ARROCCO_CORTO_BIANCO | ARROCCO_LUNGO_NERO);
    ASSERT_TRUE(Carica("r3k2r/8/8/8/8/8/8/R3K2R w -"));
    EXPECT_EQ(InfoPosizione & DIRITTI_ARROCCO, 0u);
    ASSERT_TRUE(Carica("r3k2r/8/8/8/8/8/8/R3K2R w Kk"));
    EXPECT_EQ(InfoPosizione & DIRITTI_ARROCCO, ARROCCO_CORTO_BIANCO | ARROCCO_CORTO_NERO);
    EXPECT_TRUE(PosizioneSana());
}

TEST(Fen, ScacchiDelTrattoNeiDueCampi)
{
    // Rook e8 and knight d3 check the white king on e1.
    ASSERT_TRUE(Carica("4r1k1/8/8/8/8/3n4/8/4K3 w - - 0 1"));
    // The checker fields outweigh the other bits, so comparing the whole word counts the checks:
    // below SECONDO_SCACCO_VUOTO two, from there up to NON_SOTTO_SCACCO one, from that value on
    // none.
    EXPECT_EQ(Primo(), Casa("e8"));
    EXPECT_EQ(Secondo(), Casa("d3"));
    EXPECT_LT(InfoPosizione, SECONDO_SCACCO_VUOTO);
    ASSERT_TRUE(Carica("6k1/8/8/8/8/3n4/8/4K3 w - - 0 1"));
    EXPECT_EQ(Primo(), Casa("d3"));
    EXPECT_EQ(Secondo(), 64u);
    EXPECT_GE(InfoPosizione, SECONDO_SCACCO_VUOTO);
    EXPECT_LT(InfoPosizione, NON_SOTTO_SCACCO);
}

TEST(Fen, ParentesiCampiInPiuESemimosse)
{
    ASSERT_TRUE(Carica("  [rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1]"));
    EXPECT_EQ(InfoPosizione, NON_SOTTO_SCACCO | DIRITTI_ARROCCO);
    ASSERT_TRUE(Carica("[4k3/8/8/8/8/8/8/4K3 w]"));
    // The leading zero does not make the number octal, and text after the move number is ignored.
    ASSERT_TRUE(Carica("4k3/8/8/8/8/8/8/4K3 w - - 07 1 qualunque cosa"));
    EXPECT_EQ(Semimosse(), 7u);
    // Tabs, line breaks and runs of spaces all separate fields, and the move number may be absent.
    // 99 is the largest count that fits the two digits allowed.
    ASSERT_TRUE(Carica("4k3/8/8/8/8/8/8/4K3\tb\n-  -   99"));
    EXPECT_EQ(Semimosse(), 99u);
    EXPECT_EQ(ContatoreMosse, 1u);
    EXPECT_EQ(TurnoIniziale, 1);
}

TEST(Fen, TestiRifiutati)
{
    // Three checkers are refused because the position word has fields for only two.
    const char* rifiutati[] = {
        "",
        "   ",
        "[]",
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR",           // one field
        "rnbqkbnr/pppp9/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",  // digit 9
        "rnbqkbnr/pppp0pppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1",
        "rnbqkbnr/ppxppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1",
        "rnbqkbnr/ppp/ppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1",  // "/" inside a rank
        "rnbqkbnr/pppppp3/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1",    // a rank overrun
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBN w - - 0 1",    // 63 squares
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNRR w - - 0 1",  // 65 squares
        "8/8/8/8/8/8/8/8/8 w - - 0 1",
        "8/8/8/3kK3/8/8/8/8 w - - 0 1",                            // adjacent kings
        "4k3/8/8/8/8/8/8/4K3 ww - - 0 1",
        "4k3/8/8/8/8/8/8/4K3 x - - 0 1",
        "r3k2r/8/8/8/8/8/8/R3K2R w KQkqK - 0 1",                   // castling field of five
        "r3k2r/8/8/8/8/8/8/R3K2R w KX - 0 1",
        "4k3/8/8/8/8/8/8/4K3 w - e5 0 1",                          // rank 5 with white to move
        "4k3/8/8/8/8/8/8/4K3 b - e6 0 1",
        "4k3/8/8/8/8/8/8/4K3 w - i6 0 1",
        "4k3/8/8/8/8/8/8/4K3 w - e 0 1",
        "4k3/8/8/8/8/8/8/4K3 w - - 100 1",                         // three digits
        "4k3/8/8/8/8/8/8/4K3 w - - 1x 1",
        "4k3/8/8/8/8/8/8/r3K3 b - - 0 1",                          // the side that moved is in check
        "4k3/8/8/8/1b6/5n2/8/r3K3 w - - 0 1",                      // three checkers
    };
    for (const char* fen : rifiutati)
        EXPECT_FALSE(Carica(fen)) << fen;
}

// Texts the loader as written would accept but that break the model or the
// exactness of the generator: all rejected.
TEST(Fen, LimitiDelModelloRifiutati)
{
    struct Caso {
        const char* fen;
        const char* perche;
    };
    // For an en passant field the loader must also judge the position before the double push. The
    // rook d8 checks d3 along a file that f7-f5 never touched, so White would already have been in
    // check on Black's move.
    static const Caso casi[] = {
        {"4k3/8/8/8/8/8/8/8 w - - 0 1", "no white king"},
        {"4k3/8/8/8/8/8/8/K3K3 w - - 0 1", "two white kings"},
        {"4k2k/8/8/8/8/8/8/4K3 w - - 0 1", "two black kings"},
        {"4k3/8/8/8/8/8/8/3PK3 w - - 0 1", "white pawn on rank 1"},
        {"3pk3/8/8/8/8/8/8/4K3 w - - 0 1", "black pawn on rank 8"},
        {"4k3/pppppppp/p7/8/8/8/8/4K3 w - - 0 1", "nine black pawns"},
        {"4k3/8/8/QQQQQQQQ/QQ6/8/8/4K3 w - - 0 1", "ten white queens"},
        {"4k3/8/8/NNNNNNNN/NNN5/8/8/4K3 w - - 0 1", "eleven white knights"},
        {"4k3/8/8/QQQQQQQQ/RRRRRRRR/8/8/4K3 w - - 0 1", "seventeen white pieces"},
        {"r3k2r/8/8/8/8/8/8/R4K1R w K - 0 1", "white king off e1"},
        {"r3k2r/8/8/8/8/8/8/R3K1R1 w K - 0 1", "no rook on h1"},
        {"1r2k2r/8/8/8/8/8/8/R3K2R w q - 0 1", "no rook on a8"},
        {"r3k2r/8/8/8/8/8/8/R3K2B w K - 0 1", "a bishop on h1"},
        {"4k3/8/8/3pP3/8/8/8/4K3 w - f6 0 1", "no black pawn in front of f6"},
        {"4k3/5p2/8/4Pp2/8/8/8/4K3 w - f6 0 1", "origin f7 occupied"},
        {"4k3/8/5n2/4Pp2/8/8/8/4K3 w - f6 0 1", "passed-over f6 occupied"},
        // Before f7-f5 the bishop d7 checked the king g4 through f5.
        {"4k3/3b4/8/4Pp2/6K1/8/8/8 w - f6 0 1", "white in check before the double push"},
        {"3rk3/8/8/4Pp2/8/3K4/8/8 w - f6 0 1", "check along a line the push did not open"},
        // With the pawn back on f7 it would attack the white king on e6.
        {"k5b1/8/4K3/4Pp2/8/8/8/8 w - f6 0 1", "white in check from the pawn before its push"},
        {"8/8/8/2k5/3Pp3/8/5B2/7K b - d3 0 1", "black in check before d2-d4"},
    };
    for (const Caso& caso : casi)
        EXPECT_FALSE(Carica(caso.fen)) << caso.perche << ": " << caso.fen;
    // The same positions without the offending detail load.
    const char* accettati[] = {
        "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1",
        "4k3/5p2/8/4P3/8/8/8/4K3 w - - 0 1",
        "6rk/6pp/8/QQQQQQQQ/Q7/8/8/4K3 w - - 0 1",
        "6rk/6pp/8/QQQQQQQQ/RRRRRRR1/8/8/4K3 w - - 0 1",
        "4k3/8/8/4Pp2/8/8/8/4K3 w - f6 0 1",
        "5r2/4k3/8/4Pp2/8/8/8/5K2 w - f6 0 1",
        // f7-f5 uncovered the bishop g8: a check the push itself gave.
        "k5b1/8/8/3KPp2/8/8/8/8 w - f6 0 1",
    };
    // Nine queens are one original and eight promoted. Eight queens and seven rooks would take
    // twelve promotions, yet they load: the limits are per type and on the total of sixteen, not
    // on promotions added together. The black king hides on h8 because, with White to move, a
    // check on it would reject the text.
    for (const char* fen : accettati) {
        EXPECT_TRUE(Carica(fen)) << fen;
        EXPECT_TRUE(PosizioneSana()) << fen;
    }
}

// Whatever the text, an accepted position keeps every invariant and its key.
TEST(Fen, TestiCasualiMaiUnaPosizioneRotta)
{
    const std::string alfabeto = "pnbrqkPNBRQK12345678/ wb-KQkqabcdefgh0369[]";
    const char* basi[] = {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
                          "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
                          "4k3/8/8/3pPp2/8/8/8/4K3 w - d6 0 1"};
    // The seed is fixed and the draws are reduced with %, not with a library distribution, so the
    // same texts come up everywhere. An added or reordered draw changes all the texts after it.
    std::mt19937 caso(12345);
    int accettati = 0;
    for (int i = 0; i < 20000; ++i) {
        std::string fen = basi[i % 3];
        const int modifiche = 1 + int(caso() % 3);
        for (int k = 0; k < modifiche; ++k) {
            // The position may be one past the end, where an insertion appends and the other two
            // edits do nothing.
            const std::size_t dove = caso() % (fen.size() + 1);
            const char c = alfabeto[caso() % alfabeto.size()];
            switch (caso() % 3) {
            case 0: fen.insert(dove, 1, c); break;
            case 1: if (dove < fen.size()) fen[dove] = c; break;
            default: if (dove < fen.size()) fen.erase(dove, 1); break;
            }
        }
        if (!Carica(fen))
            continue;
        ++accettati;
        ASSERT_TRUE(PosizioneSana()) << fen;
        ASSERT_EQ(VerificaMosseDellaPosizione(), nullptr) << fen;
    }
    // Rejected texts skip the checks, so a loader that refused everything would pass the loop;
    // this floor, 5% of the texts, prevents that.
    EXPECT_GT(accettati, 1000);
}

// A field naming a square whose capture would be illegal loads as "-" would:
// same key, no permission, no capture in the list.
TEST(Fen, EnPassantIllegaleNonConcedeNulla)
{
    struct Caso {
        const char* con;
        const char* senza;
    };
    // In the first case d4xe3 opens the d-file to the rook d1. In the second both pawns leave the
    // fourth rank at once, baring the king a4 to the rook h4. In the third e5xd6 opens the e-file
    // to the rook e8.
    static const Caso casi[] = {
        {"3k4/8/8/8/3pP3/8/8/3RK1N1 b - e3 0 1", "3k4/8/8/8/3pP3/8/8/3RK1N1 b - - 0 1"},
        {"8/8/8/8/k2pP2R/8/8/4K3 b - e3 0 1", "8/8/8/8/k2pP2R/8/8/4K3 b - - 0 1"},
        {"4r2k/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "4r2k/8/8/3pP3/8/8/8/4K3 w - - 0 1"},
    };
    for (const Caso& c : casi) {
        // Each load overwrites the global position, so the key of the "-" text is saved before the
        // other text is loaded.
        ASSERT_TRUE(Carica(c.senza)) << c.senza;
        const std::uint64_t chiave = ChiaveHash;
        ASSERT_TRUE(Carica(c.con)) << c.con;
        EXPECT_EQ(ChiaveHash, chiave) << c.con;
        EXPECT_FALSE(InfoPosizione & PERMESSO_ENPASSANT) << c.con;
        for (std::uint64_t m : Legali())
            EXPECT_NE(m >> 12, 40u) << c.con;
        EXPECT_TRUE(PosizioneSana()) << c.con;
    }
}
