// Board geometry, the sliding-attack database and the Zobrist tables.
#include <bit>
#include <random>
#include <set>

#include "chess/tabelle.h"
#include "chess/zobrist.h"
#include "scacchiera.h"

// Square 64, one past h1, marks a step that leaves the board. Shifting a 64-bit one by 64 is
// undefined in C++, so a caller has to test for it before turning the result into a bit.
TEST(Geometria, PassiFuoriDallaScacchieraDanno64)
{
    // c walks the top rank, a8 to h8 as 0 to 7, while c * 8 walks the a-file from 0 to 56.
    for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(ANordDi[c], 64u);
        EXPECT_EQ(AOvestDi[c * 8], 64u);
    }
    EXPECT_EQ(ASudestDi[63], 64u);
    // Indexes grow eastward and southward, so north-east is -7 and south-west is +7: e4 is 36, f5
    // is 29 and d3 is 43.
    EXPECT_EQ(ANordestDi[Casa("e4")], Casa("f5"));
    EXPECT_EQ(ASudovestDi[Casa("e4")], Casa("d3"));
}

TEST(Geometria, BersagliDelPedone)
{
    EXPECT_EQ(MscBersagliPedone_bianco_da[Casa("e2")], Bb("d3") | Bb("f3"));
    EXPECT_EQ(MscBersagliPedone_nero_da[Casa("e7")], Bb("d6") | Bb("f6"));
    // On the edge files one capture would wrap round the board: a2 is 48, and 48 - 9 = 39 is h4.
    // Likewise 15 + 9 = 24 would take a pawn from h7 to a5.
    EXPECT_EQ(MscBersagliPedone_bianco_da[Casa("a2")], Bb("b3"));
    EXPECT_EQ(MscBersagliPedone_nero_da[Casa("h7")], Bb("g6"));
    // A pawn has nothing to capture from its last rank, but the entry exists and is empty, so a
    // lookup there stays in range.
    for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(MscBersagliPedone_bianco_da[c], 0u);
        EXPECT_EQ(MscBersagliPedone_nero_da[56 + c], 0u);
    }
}

TEST(Geometria, CavalloReEMaschere)
{
    EXPECT_EQ(MascheraMobilita_cavallo_in[Casa("a8")], Bb("b6") | Bb("c7"));
    EXPECT_EQ(std::popcount(MascheraMobilita_cavallo_in[Casa("d4")]), 8);
    EXPECT_EQ(std::popcount(MascheraMobilita_re_in[Casa("h1")]), 3);
    // The far squares a8 and h1 are left out of the mask: the ray ends there anyway, so a piece on
    // them cannot change the attacks. Six squares on each line remain, 12 in all.
    EXPECT_EQ(MascheraMobilita_torre_in[Casa("a1")],
              (Bb("a2") | Bb("a3") | Bb("a4") | Bb("a5") | Bb("a6") | Bb("a7") | Bb("b1") | Bb("c1") |
               Bb("d1") | Bb("e1") | Bb("f1") | Bb("g1")));
    for (int s = 0; s < 64; ++s) {
        const int torre = std::popcount(MascheraMobilita_torre_in[s]);
        const int alfiere = std::popcount(MascheraMobilita_alfiere_in[s]);
        EXPECT_TRUE(torre >= 10 && torre <= 12) << s;
        EXPECT_TRUE(alfiere >= 5 && alfiere <= 9) << s;
        EXPECT_EQ(MascheraMobilita_donna_in[s], MascheraMobilita_torre_in[s] | MascheraMobilita_alfiere_in[s]);
        // Off rank 1 the block has exactly one entry per subset of the mask.
        if (Riga(s) != 7) {
            // The shift leaves as many index bits as the mask has: 12 for a8, hence 4096 entries.
            // On rank 1 some blocks are smaller: a1 also has 12 mask bits but 2048 entries, so
            // different subsets must share an entry.
            EXPECT_EQ(64 - ShiftIndiceMobilita_torre_in[s], torre) << s;
        }
        EXPECT_EQ(64 - ShiftIndiceMobilita_alfiere_in[s], alfiere) << s;
    }
}

TEST(Geometria, DistanzeELinee)
{
    PreparaTabelle();
    // The index is from * 64 + to, and the distance is the larger of the file and rank
    // differences: e4 to f6 differs by 1 and 2, which gives 2.
    EXPECT_EQ(Distanza[60 * 64 + 4], 7);
    EXPECT_EQ(Distanza[0 * 64 + 63], 7);
    EXPECT_EQ(Distanza[Casa("e4") * 64 + Casa("e4")], 0);
    EXPECT_EQ(Distanza[Casa("e4") * 64 + Casa("f6")], 2);
    // The end squares are not part of the set, and swapping them gives the same answer.
    EXPECT_EQ(btm_InMezzo[60 * 64 + 63], Bb("f1") | Bb("g1"));
    EXPECT_EQ(btm_InMezzo[63 * 64 + 60], Bb("f1") | Bb("g1"));
    EXPECT_EQ(btm_InMezzo[0 * 64 + 63], Bb("b7") | Bb("c6") | Bb("d5") | Bb("e4") | Bb("f3") | Bb("g2"));
    EXPECT_EQ(btm_InMezzo[Casa("g1") * 64 + Casa("f3")], 0u);  // a knight's jump
    // Neighbouring squares give the same zero as unaligned ones, so an empty set does not tell
    // whether two squares share a line.
    EXPECT_EQ(btm_InMezzo[Casa("e4") * 64 + Casa("e5")], 0u);
    EXPECT_EQ(btm_InMezzo[Casa("a1") * 64 + Casa("h7")], 0u);  // no common line
    EXPECT_EQ(std::popcount(BitmapTraiettorieDritteDa[Casa("d4")]), 14);
    EXPECT_EQ(std::popcount(BitmapTraiettorieDiagonaliDa[Casa("d4")]), 13);
    EXPECT_EQ(std::popcount(BitmapTraiettorieDiagonaliDa[Casa("a1")]), 7);
    for (int s = 0; s < 64; ++s)
        EXPECT_EQ(BitmapTraiettorieDa[s], BitmapTraiettorieDritteDa[s] | BitmapTraiettorieDiagonaliDa[s]);
}

TEST(Geometria, BitScan)
{
    // Multiplying by a single bit shifts the constant left by i, and the top six bits pick the
    // slot. Getting each i back proves that no two bits share a slot.
    for (std::uint64_t i = 0; i < 64; ++i)
        EXPECT_EQ(BitScanDatabase[(Bit(i) * DE_BRUIJN) >> 58], i);
    EXPECT_EQ(PrimaCasa(0x8000000000000000), 63u);
    EXPECT_EQ(PrimaCasa(1), 0u);
    std::uint64_t b = Bit(5) | Bit(40);
    EXPECT_EQ(PrimaCasa(b), 5u);
    // Clears the lowest set bit, the usual way to step through a bitboard: 5 goes and 40 becomes
    // the first square.
    b &= b - 1;
    EXPECT_EQ(PrimaCasa(b), 40u);
}

TEST(Geometria, BlocchiDelDatabase)
{
    EXPECT_EQ(mobilita_torre_da[0], DbMobilita);
    EXPECT_EQ(mobilita_alfiere_da[0], DbMobilita + 96256);
    // A block's size is the distance to the next square's block, so this cannot measure h1, the
    // last square. That one is measured from the end of the database below.
    auto dimensione = [](std::uint64_t s) { return mobilita_torre_da[s + 1] - mobilita_torre_da[s]; };
    EXPECT_EQ(dimensione(Casa("a1")), 2048);
    EXPECT_EQ(dimensione(Casa("b1")), 1024);
    EXPECT_EQ(dimensione(Casa("c1")), 1024);
    EXPECT_EQ(dimensione(Casa("d1")), 2048);
    // The last rook block, 2048 entries, is followed by the 5248 bishop entries that start at
    // 96256.
    EXPECT_EQ(DbMobilita + DIMENSIONE_DB_MOBILITA - mobilita_torre_da[Casa("h1")], 2048 + 5248);
}

// Every lookup against a walk of the rays, on every square, for random and
// for edge-heavy occupancies.
TEST(Geometria, AttacchiMagiciComeIRaggi)
{
    PreparaTabelle();
    std::mt19937_64 caso(7);
    for (int s = 0; s < 64; ++s)
        for (int i = 0; i < 400; ++i) {
            // Sparse by default, about 16 pieces; the two cases below replace it with about 32 and
            // about 48. The fixed seed makes a failure repeatable.
            std::uint64_t occ = caso() & caso();
            if (i % 4 == 0)
                occ = caso();
            if (i % 4 == 1)
                occ = caso() | caso();
            // The occupancy may include s itself and the edge squares outside the mask; neither
            // may disturb the lookup.
            EXPECT_EQ(AttacchiTorre(std::uint64_t(s), occ), Raggi(s, DIREZIONI_TORRE, occ, false)) << s;
            EXPECT_EQ(AttacchiAlfiere(std::uint64_t(s), occ), Raggi(s, DIREZIONI_ALFIERE, occ, false)) << s;
        }
}

TEST(Geometria, CasiDegliAttacchi)
{
    PreparaTabelle();
    // The rook's own square is ignored and the blocker on e1 is included, whatever its colour,
    // while f1 behind it is not.
    EXPECT_EQ(AttacchiTorre(Casa("a1"), Bb("a1") | Bb("e1")),
              Bb("a2") | Bb("a3") | Bb("a4") | Bb("a5") | Bb("a6") | Bb("a7") | Bb("a8") | Bb("b1") | Bb("c1") |
                  Bb("d1") | Bb("e1"));
    EXPECT_EQ(std::popcount(AttacchiTorre(Casa("h1"), 0)), 14);
    EXPECT_EQ(std::popcount(AttacchiAlfiere(Casa("d4"), 0)), 13);
}

TEST(Zobrist, ValoriDistintiENonNulli)
{
    // The set drops duplicates, so one collision among the castling, piece and en passant values
    // makes the final count fall short of 788.
    std::set<std::uint64_t> visti = {HashArrocco_o_o_bianco, HashArrocco_o_o_o_bianco, HashArrocco_o_o_nero,
                                     HashArrocco_o_o_o_nero};
    for (int c = 0; c < 2; ++c)
        for (int t = 0; t < 6; ++t)
            for (int s = 0; s < 64; ++s) {
                EXPECT_NE((*HashPezzo[c][t])[s], 0u);
                visti.insert((*HashPezzo[c][t])[s]);
            }
    for (int s = 0; s < 64; ++s) {
        // Ranks 5 and 4, where a pawn lands after a double step; the entries for other squares
        // stay zero, which leaves a key unchanged when XORed.
        const bool ha_valore = s >= 24 && s < 40;
        EXPECT_EQ(HashPermessoEnpassantIn[s] != 0, ha_valore) << s;
        if (ha_valore)
            visti.insert(HashPermessoEnpassantIn[s]);
    }
    EXPECT_EQ(visti.size(), 4u + 768u + 16u);
}

TEST(Zobrist, ValoriPrecombinati)
{
    for (int t = 0; t < 64; ++t) {
        // Indexed by the arrival square: for e3, 44, the pawn leaves e2, 52. Rank 8 is left out
        // because a pawn arriving there is replaced by another piece.
        EXPECT_EQ(HashSpostaPedone_bianco_in[t],
                  t >= 8 && t <= 47 ? hash_pedone_bianco_in[t] ^ hash_pedone_bianco_in[t + 8] : 0) << t;
        EXPECT_EQ(HashSpostaPedone_nero_in[t],
                  t >= 16 && t <= 55 ? hash_pedone_nero_in[t] ^ hash_pedone_nero_in[t - 8] : 0) << t;
        // Both values use the square of the pawn that made the double step. For e4, 36, the first
        // moves a white pawn from e2, 52; the second removes it and puts a black pawn on e3, 44.
        // The capturer's own departure is not included, since it may come from d4 or f4.
        std::uint64_t doppio = 0, enpassant = 0;
        if (t >= 32 && t <= 39) {
            doppio = hash_pedone_bianco_in[t] ^ hash_pedone_bianco_in[t + 16];
            enpassant = hash_pedone_bianco_in[t] ^ hash_pedone_nero_in[t + 8];
        } else if (t >= 24 && t <= 31) {
            doppio = hash_pedone_nero_in[t] ^ hash_pedone_nero_in[t - 16];
            enpassant = hash_pedone_nero_in[t] ^ hash_pedone_bianco_in[t - 8];
        }
        EXPECT_EQ(HashSpostaPedone2In[t], doppio) << t;
        EXPECT_EQ(HashCatturaEnpassantIn[t], enpassant) << t;
    }
    // Just the four piece changes, king and rook each leaving and arriving; the castling rights
    // have separate values.
    EXPECT_EQ(HashMossaArrocco_o_o_bianco, hash_re_bianco_in[Casa("e1")] ^ hash_re_bianco_in[Casa("g1")] ^
                                               hash_torre_bianco_in[Casa("h1")] ^ hash_torre_bianco_in[Casa("f1")]);
    EXPECT_EQ(HashMossaArrocco_o_o_o_bianco, hash_re_bianco_in[Casa("e1")] ^ hash_re_bianco_in[Casa("c1")] ^
                                                 hash_torre_bianco_in[Casa("a1")] ^ hash_torre_bianco_in[Casa("d1")]);
    EXPECT_EQ(HashMossaArrocco_o_o_nero, hash_re_nero_in[Casa("e8")] ^ hash_re_nero_in[Casa("g8")] ^
                                             hash_torre_nero_in[Casa("h8")] ^ hash_torre_nero_in[Casa("f8")]);
    EXPECT_EQ(HashMossaArrocco_o_o_o_nero, hash_re_nero_in[Casa("e8")] ^ hash_re_nero_in[Casa("c8")] ^
                                               hash_torre_nero_in[Casa("a8")] ^ hash_torre_nero_in[Casa("d8")]);
    // One XOR drops both rights, but only if both are in the key: a right already lost would be
    // put back.
    EXPECT_EQ(HashArrocchi_bianco, HashArrocco_o_o_bianco ^ HashArrocco_o_o_o_bianco);
    EXPECT_EQ(HashArrocchi_nero, HashArrocco_o_o_nero ^ HashArrocco_o_o_o_nero);
}

TEST(TipiDiMossa, NomiPezziEPromozioni)
{
    EXPECT_STREQ(StringaTipoMossa[0], "mossa nulla");
    EXPECT_STREQ(StringaTipoMossa[3], "pedone avanza2");
    EXPECT_STREQ(StringaTipoMossa[40], "cattura enpassant");
    EXPECT_STREQ(StringaTipoMossa[60], "promozione a donna cattura donna");
    for (int tipo = 0; tipo < 61; ++tipo) {
        // The default of pawn stands for type 3, en passant (40) and the promotions (41 to 60).
        // Captures come in fives per moving piece: type 39 gives 29 / 5 = 5, the king.
        int pezzo = 0, promozione = 255;
        if (tipo == 0)
            pezzo = 255;
        else if (tipo <= 2)
            pezzo = RE;
        else if (tipo >= 4 && tipo <= 9)
            pezzo = tipo - 4;
        else if (tipo >= 10 && tipo <= 39)
            pezzo = (tipo - 10) / 5;
        // Promotions also come in fives, by new piece: 41 gives 1, the knight, and 60 gives 1 + 19
        // / 5 = 4, the queen.
        if (tipo >= 41)
            promozione = 1 + (tipo - 41) / 5;
        EXPECT_EQ(TipoPezzoMossa[tipo], pezzo) << tipo;
        EXPECT_EQ(TipoPromozioneMossa[tipo], promozione) << tipo;
        // The null move has no routine, so its type must not be dispatched through these tables.
        const bool ha_routine = tipo != 0;
        EXPECT_EQ(fai_mossa_del_bianco[tipo] != nullptr, ha_routine);
        EXPECT_EQ(ritira_mossa_del_nero[tipo] != nullptr, ha_routine);
    }
    for (int tipo = 61; tipo < 64; ++tipo)
        EXPECT_EQ(fai_mossa_del_nero[tipo], nullptr);
    // From in bits 0 to 5, to in bits 6 to 11, type above: 52 + 36 * 64 + 3 * 4096 = 14644.
    EXPECT_EQ(Parola("e2", "e4", 3), 14644u);
    EXPECT_EQ(Parola("e7", "e5", 3), 14092u);
    EXPECT_EQ(Parola("b7", "a8", 59), 241673u);
    EXPECT_STREQ(StringaCasa[0], "a8");
    EXPECT_STREQ(StringaCasa[63], "h1");
    EXPECT_STREQ(CaratterePezzo, "pnbrqk");
}
