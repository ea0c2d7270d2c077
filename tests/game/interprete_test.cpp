// The interpreter: a typed text matched against the legal moves and played,
// the two bishop readings of a lower-case b, the clock press, the refusals
// and the question before an adjudicated game is changed.
#include "aiuti_partita.h"

#include "clock/orologio.h"

#include <fstream>

using namespace prova;

namespace {

// One row of the table: a position, the text typed in it and the move it must yield. A promotion
// adds a lower-case letter to the two squares, as in e7e8q; castling is written as the king's own
// move, e1g1 for O-O.
struct CasoMossa {
    const char* fen;
    const char* testo;
    const char* giocata;   // from, to and promotion of the move played; "" refused
};

// Each row is set up afresh, so rows don't depend on one another. A played text must raise
// ContatoreMosse by exactly one and leave the expected squares in UltimaMossa(); a refused one
// must leave the counter alone.
TEST(Interprete, TypedTextPlaysTheOneMatchingMove)
{
    const char* const Inizio = FenIniziale;
    // White's one pawn capture here is e4 takes d5, which is why even "ed", with no rank at all,
    // settles on a single move.
    const char* const DopoE4D5 = "rnbqkbnr/ppp1pppp/8/3p4/4P3/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 2";
    // Knights b1 and f3 both reach d2; so do rooks a1 and a5 reach a3.
    const char* const DueCavalli = "4k3/8/8/8/8/5N2/8/1N2K3 w - - 0 1";
    // The e7 pawn can advance to e8 or take the rook on d8, four promotions each way. A text
    // without a promotion letter fits four moves, yet it isn't ambiguous: the queen is taken.
    const char* const Promozione = "3r3k/4P3/8/8/8/8/8/4K3 w - - 0 1";
    // The b-pawn can take on c4, and a bishop on f1 can go there too.
    const char* const PedoneB = "4k3/8/8/8/2p5/1P6/8/4KB2 w - - 0 1";
    // The same board without the c4 pawn: b3 has nothing to capture, so "bc4" passes to the
    // bishop. The pawn could still advance to b4, yet "bb4" is refused rather than read as that
    // advance.
    const char* const SoloAlfiere = "4k3/8/8/8/8/1P6/8/4KB2 w - - 0 1";
    // Both kings may castle on either side: the rooks bear on the a and h files, which no king
    // crosses.
    const char* const Arrocchi = "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1";
    // Two full squares leave the piece open, so "e2e4" moves the queen as readily as it moves a
    // pawn. A letter in front must agree with the piece on the first square: Q passes, N is
    // refused.
    const char* const DonnaInE2 = "k7/8/8/8/8/8/4Q3/4K3 w - - 0 1";
    // The king can go to f2 as well; the first square in "g1f2" is what picks the bishop.
    const char* const AlfiereInG1 = "4k3/8/8/8/8/8/8/4K1B1 w - - 0 1";
    const CasoMossa Casi[] = {
        {Inizio, "e4", "e2e4"},
        {Inizio, "e5", ""},
        {Inizio, "Nf3", "g1f3"},
        {Inizio, "nf3", "g1f3"},
        {Inizio, "E4", "e2e4"},
        {Inizio, "e2e4", "e2e4"},
        {Inizio, "g1f3", "g1f3"},
        {Inizio, "Ng1f3", "g1f3"},
        {Inizio, "Bg1f3", ""},
        {Inizio, "Nf4", ""},
        {DopoE4D5, "exd5", "e4d5"},
        {DopoE4D5, "ed5", "e4d5"},
        {DopoE4D5, "ed", "e4d5"},
        {DueCavalli, "Nd2", ""},   // two knights fit: ambiguous
        {DueCavalli, "Nbd2", "b1d2"},
        {DueCavalli, "N1d2", "b1d2"},
        {DueCavalli, "Nfd2", "f3d2"},
        {"4k3/8/8/R7/8/8/8/R3K3 w - - 0 1", "Ra3", ""},
        {"4k3/8/8/R7/8/8/8/R3K3 w - - 0 1", "R1a3", "a1a3"},
        {Promozione, "e8", "e7e8q"},
        {Promozione, "e8Q", "e7e8q"},
        {Promozione, "e8N", "e7e8n"},
        {Promozione, "e8=N", "e7e8n"},
        {Promozione, "e8n", "e7e8n"},
        {Promozione, "e8R", "e7e8r"},
        {Promozione, "e8B", "e7e8b"},
        {Promozione, "e8K", ""},
        {Promozione, "exd8", "e7d8q"},
        {Promozione, "ed8N", "e7d8n"},
        {Promozione, "e7e8", "e7e8q"},
        {Promozione, "e7d8R", "e7d8r"},
        // bc4: the b-pawn's capture while it is the one move, else the bishop
        {PedoneB, "bc4", "b3c4"},
        {PedoneB, "bxc4", "b3c4"},
        {PedoneB, "Bc4", "f1c4"},
        {SoloAlfiere, "bc4", "f1c4"},
        // no pawn goes from b to d: the bishop, whatever file letter stands first
        {SoloAlfiere, "bd3", "f1d3"},
        {SoloAlfiere, "ae2", "f1e2"},
        {SoloAlfiere, "hh3", "f1h3"},
        {SoloAlfiere, "bb4", ""},   // equal files read as the bishop, which cannot go there
        {Arrocchi, "O-O", "e1g1"},
        {Arrocchi, "0-0", "e1g1"},
        {Arrocchi, "oo", "e1g1"},
        {Arrocchi, "O-O+", "e1g1"},
        {Arrocchi, "O-O-O", "e1c1"},
        {Arrocchi, "e1g1", "e1g1"},
        {Arrocchi, "Ke1c1", "e1c1"},
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "O-O-O", "e8c8"},
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "oo", "e8g8"},
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "exd6", "e5d6"},
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "ed", "e5d6"},
        {DonnaInE2, "e2e4", "e2e4"},
        {DonnaInE2, "Qe2e4", "e2e4"},
        {DonnaInE2, "Ne2e4", ""},
        {AlfiereInG1, "Ng1f3", ""},
        {AlfiereInG1, "g1f2", "g1f2"},
    };
    for (const CasoMossa& c : Casi) {
        AvviaDa(c.fen);
        // Read after the set-up, so the checks below compare with this row's own starting count.
        std::uint64_t prima = ContatoreMosse;
        Comanda(c.testo);
        if (*c.giocata) {
            EXPECT_EQ(ContatoreMosse, prima + 1) << c.fen << " " << c.testo;
            EXPECT_EQ(UltimaMossa(), c.giocata) << c.fen << " " << c.testo;
        } else {
            EXPECT_EQ(ContatoreMosse, prima) << c.fen << " " << c.testo;
        }
    }
}

// Two refusals are told apart by their message. Text the grammar can read but no legal move fits,
// such as Nd2 with the knight's own pawn on d2, is "non e' una mossa legale"; text it can't read,
// such as Pe4, is "non e' un comando valido".
TEST(Interprete, RefusalsSayWhatWasTypedAndChangeNothing)
{
    struct Rifiuto {
        const char* testo;
        const char* messaggio;
    };
    const Rifiuto Casi[] = {
        {"e5", "'e5' - non e' una mossa legale"},
        {"Nd2", "'Nd2' - non e' una mossa legale"},
        {"O-O", "'O-O' - non e' una mossa legale"},
        {"Pe4", "'Pe4' - non e' un comando valido"},
        {"eg", "'eg' - non e' un comando valido"},
        {"e8b", "'e8b' - non e' un comando valido"},
        {"0-0-0-0", "'0-0-0-0' - non e' un comando valido"},
    };
    for (const Rifiuto& c : Casi) {
        Avvia();
        std::uint64_t chiave = ChiaveHash;
        Comanda(c.testo);
        // An ASSERT, because the next lines index box()[0], which must exist.
        ASSERT_EQ(headless::box().size(), 1u) << c.testo;
        EXPECT_EQ(headless::box()[0].testo, c.messaggio);
        EXPECT_EQ(headless::box()[0].titolo, "Attenzione!");
        EXPECT_EQ(headless::box()[0].flags, BOX_OK_INFORMAZIONE);
        EXPECT_EQ(ContatoreMosse, 0u);
        EXPECT_EQ(ChiaveHash, chiave);
        // The difference of the two pointers is the number of legal moves: 16 by pawns and 4 by
        // knights at the start. A refusal must not disturb this list, since the next text is
        // matched against it.
        EXPECT_EQ(FineMosseGenerate - BufferMosseGenerate, 20);
        EXPECT_TRUE(Toni().empty()) << c.testo;
    }
}

TEST(Interprete, MoveTypedAtTheKeyboardIsPlayedDrawnAndConfirmed)
{
    Avvia();
    Digita("e4\r");
    ASSERT_EQ(ContatoreMosse, 1u);
    EXPECT_EQ(Testo(1), "e4");
    // Columns 30 to 53 are 24 characters, three to a square; the P in the fifth group is the pawn
    // on the e file.
    EXPECT_EQ(Celle(28, 30, 53), " -  -  -  -  P  -  -  - ");
    EXPECT_TRUE(headless::box().empty());
    // Stops the test before back() is called on an empty list.
    ASSERT_FALSE(Toni().empty());
    EXPECT_EQ(Toni().back(), (Tono{3000, 5}));
    // The list describes the new position: black's twenty replies.
    EXPECT_EQ(FineMosseGenerate - BufferMosseGenerate, 20);
}

// Times are in milliseconds, index 0 for White and 1 for Black. A press takes the time since
// InizioTempo from the side that moved, then sets InizioTempo to the present reading, where the
// opponent's time begins.
TEST(Interprete, RunningClockIsPressedForTheMover)
{
    Avvia();
    Premi(TASTO_INVIO, '\r', CTRL_SINISTRO);
    ASSERT_EQ(InMoto, 1);
    // White's time also serves below as Black's starting value, so both sides must begin with the
    // same amount.
    std::int32_t iniziale = TempoRimasto[0];
    // The press comes before the move's beep, at the reading set here.
    std::uint32_t inizio = InizioTempo;
    headless::imposta_millisecondi(inizio + 2500);
    Comanda("e4");
    EXPECT_EQ(TempoRimasto[0], iniziale - 2500);
    EXPECT_EQ(InizioTempo, inizio + 2500);
    headless::imposta_millisecondi(inizio + 6500);
    Comanda("e5");
    // Black is charged from White's press, not from the start: 6500 - 2500 = 4000.
    EXPECT_EQ(TempoRimasto[1], iniziale - 4000);
    EXPECT_EQ(TempoRimasto[0], iniziale - 2500);
    EXPECT_EQ(InizioTempo, inizio + 6500);

    // A refused move presses nothing.
    headless::imposta_millisecondi(inizio + 9000);
    // White's pawn already stands on e4, so the text fits no move. The 2500 ms since Black's press
    // aren't charged yet, because the mark stays where it was.
    Comanda("e4");
    EXPECT_EQ(InizioTempo, inizio + 6500);
    EXPECT_EQ(TempoRimasto[0], iniziale - 2500);
}

TEST(Interprete, StoppedClockIsNotPressed)
{
    Avvia();
    std::int32_t iniziale = TempoRimasto[0];
    std::uint32_t inizio = InizioTempo;
    // Time passes with the clock never started: the move must neither charge White nor shift the
    // mark.
    headless::avanza(2500);
    Comanda("e4");
    EXPECT_EQ(TempoRimasto[0], iniziale);
    EXPECT_EQ(InizioTempo, inizio);
}

TEST(Interprete, AdjudicatedGameAsksBeforeAMove)
{
    const char* const Domanda =
        "Patta d'accordo, partita aggiudicata ( 1/2-1/2 ).\n"
        "Revocare l'aggiudicazione e modificare la partita comunque?";
    Avvia();
    Comanda("e4");
    Aggiudica("By agreement", "Patta d'accordo", "1/2-1/2");
    headless::dimentica_box();

    // The answer is queued before the command, since the question is put and answered inside
    // Comanda. No keeps both the result and the move count.
    headless::rispondi(RISPOSTA_NO);
    Comanda("e5");
    ASSERT_EQ(headless::box().size(), 1u);
    EXPECT_EQ(headless::box()[0].testo, Domanda);
    EXPECT_EQ(headless::box()[0].flags, BOX_SI_NO);
    EXPECT_EQ(ContatoreMosse, 1u);
    EXPECT_STREQ(Result, "1/2-1/2");

    // A text that is no legal move here is refused before any question,
    // and the result stays.
    headless::dimentica_box();
    // No answer is queued here, as no question is expected: White's e4 pawn can't be played again,
    // and it is Black's turn.
    Comanda("e4");
    ASSERT_EQ(TestiBox(), std::vector<std::string>{"'e4' - non e' una mossa legale"});
    EXPECT_STREQ(Result, "1/2-1/2");
    EXPECT_STREQ(Termination, "By agreement");
    EXPECT_EQ(ContatoreMosse, 1u);

    Aggiudica("By agreement", "Patta d'accordo", "1/2-1/2");
    // Yes does two things in one command: it clears the result to "*" with an empty comment, and
    // then plays e5, taking the count from 1 to 2.
    headless::rispondi(RISPOSTA_SI);
    Comanda("e5");
    EXPECT_EQ(ContatoreMosse, 2u);
    EXPECT_STREQ(Result, "*");
    EXPECT_STREQ(CommentoRisultato, "");
}

// The single box must be the refusal: the adjudication question would show up here as a different
// text or a second box.
TEST(Interprete, TextNotAMoveAsksNothingEvenWhenAdjudicated)
{
    Avvia();
    Aggiudica("By agreement", "Patta d'accordo", "1/2-1/2");
    Comanda("zz");
    ASSERT_EQ(headless::box().size(), 1u);
    EXPECT_EQ(headless::box()[0].testo, "'zz' - non e' un comando valido");
    EXPECT_STREQ(Result, "1/2-1/2");
}

TEST(Interprete, CsWritesTheSquareColoursAndPlaysNothing)
{
    Avvia();
    // The whole screen joined into one string, so that a change in any row shows in the comparison
    // at the end.
    std::string schermo;
    for (int r = 0; r < headless::RIGHE; ++r)
        schermo += headless::riga(r);
    Comanda("cs");
    std::ifstream file("ChiaroScuro.txt");
    std::string prima_riga, seconda_riga;
    // The first line is read just to reach the second. If the file can't be opened, both strings
    // stay empty and the comparison fails.
    std::getline(file, prima_riga);
    std::getline(file, seconda_riga);
    EXPECT_EQ(seconda_riga, "    #define BtmCaseChiare aa55aa55aa55aa55");
    EXPECT_EQ(ContatoreMosse, 0u);
    EXPECT_TRUE(headless::box().empty());
    std::string dopo;
    for (int r = 0; r < headless::RIGHE; ++r)
        dopo += headless::riga(r);
    EXPECT_EQ(dopo, schermo);
}

}  // namespace
