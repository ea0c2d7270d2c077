// The position panel's lines and board, and the new game that draws them.
#include "avvio.h"

#include "chess/scacchi.h"
#include "game/partita.h"

#include <cstring>

using namespace prova;

namespace {

// Plays moves or loads positions, then compares the panel on rows 18 to 21 and the board below it
// with whole expected lines. Gioca queues every move with its Enter first and runs the loop once,
// so the panel is seen only after the last move. Row 18 tells of repetition, 19 of castling
// rights, 20 of half-moves and 21 of the current move or the result. The later tests call
// NuovaPartita directly and read the screen without running the loop, so it must draw the panel by
// itself.
void Gioca(std::initializer_list<const char*> mosse)
{
    for (const char* mossa : mosse) {
        headless::digita(mossa);
        headless::accoda(headless::tasto(TASTO_INVIO, '\r'));
    }
    ContinuaProgramma();
}

std::string Riga(int r) { return headless::riga(r); }

TEST(Pannello, AfterTheFirstMoveWithTheClockRunning)
{
    Avvia();
    // The clock is started before the move, which makes row 21 end with "in moto" and not "fermo".
    Premi(TASTO_INVIO, '\r', CTRL_SINISTRO);
    Gioca({"e4"});
    ASSERT_EQ(ContatoreMosse, 1u);
    EXPECT_EQ(Riga(18), Centrato("La posizione corrente non si e' mai verificata prima"));
    EXPECT_EQ(Riga(19), Centrato("Diritti d'arrocco: bianco entrambi, nero entrambi"));
    EXPECT_EQ(Riga(20), Centrato("Semimosse: ultima e4, reversibili 0, totali 1"));
    EXPECT_EQ(Riga(21), Centrato("Mossa 1, tratto al nero, orologio in moto"));
    // A rank is on row 24 + (8 - rank), so rank 4 is row 28 and rank 2 row 30. Each square takes
    // three columns from 30 on; the pawn has moved from the fifth cell of one row to the fifth of
    // the other.
    EXPECT_EQ(Celle(28, 30, 53), " -  -  -  -  P  -  -  - ");
    EXPECT_EQ(Celle(30, 30, 53), " P  P  P  P  -  P  P  P ");
    EXPECT_EQ(headless::cursore_riga(), 40);
    EXPECT_EQ(headless::cursore_colonna(), 44);
}

// The moves to play from the initial position and the text expected on row 18.
struct CasoRipetizione {
    std::vector<const char*> mosse;
    const char* riga;
};

TEST(Pannello, RepetitionLineNamesTheEarlierOccurrencesOldestFirst)
{
    const CasoRipetizione Casi[] = {
        {{"Nf3", "Nf6", "Ng1", "Ng8"}, "La posizione corrente e' identica a quella iniziale"},
        {{"Nf3", "Nf6", "Ng1", "Ng8", "Nf3", "Nf6", "Ng1", "Ng8"},
         "La posizione corrente e' identica a quella iniziale e quella dopo 2.Ng8"},
        {{"e4", "e5", "Nf3", "Nc6", "Ng1", "Nb8"},
         "La posizione corrente e' identica a quella dopo 1.e5"},
        {{"e4", "e5", "Nf3", "Nc6", "Ng1", "Nb8", "Nf3", "Nc6", "Ng1", "Nb8"},
         "La posizione corrente e' identica a quelle dopo 1.e5 e 3.Nb8"},
    };
    for (const CasoRipetizione& caso : Casi) {
        Avvia();
        // A threefold repetition is put to the arbiter: play on.
        headless::rispondi(RISPOSTA_NO);
        // Gioca takes an initializer_list and the case holds a vector, so the same queuing is
        // written out here.
        for (const char* mossa : caso.mosse) {
            headless::digita(mossa);
            headless::accoda(headless::tasto(TASTO_INVIO, '\r'));
        }
        ContinuaProgramma();
        // Also proves that the game went on after the answer to the arbiter's question, since
        // later moves would not be counted otherwise.
        ASSERT_EQ(ContatoreMosse, caso.mosse.size());
        EXPECT_EQ(Riga(18), Centrato(caso.riga));
    }
}

TEST(Pannello, CurrentMoveLineShowsTheResultOnceDecided)
{
    Avvia();
    // The shortest possible mate, given by black on the fourth half-move; the result takes the
    // place of move number, turn and clock.
    Gioca({"f3", "e5", "g4", "Qh4"});
    EXPECT_EQ(Riga(21), Centrato("Scaccomatto: partita aggiudicata ( 0-1 )"));
}

// A position and the texts expected on rows 19, 20 and 21 once it is loaded.
struct CasoPosizione {
    const char* fen;
    const char* arrocco;
    const char* semimosse;
    const char* mossa;
};

// The reversible half-moves come from the FEN, while the total and the move number start afresh:
// "17 40" gives 17 reversible, 0 in total and move 1. The cases also cover each form of the
// castling text apart from both sides having both rights.
TEST(Pannello, LinesOfPositionsSetUpFromFen)
{
    const CasoPosizione Casi[] = {
        {"4k3/8/8/8/8/8/8/4K2R w K - 0 1", "Diritti d'arrocco: bianco solo corto, nero nessuno",
         "Semimosse: reversibili 0, totali 0", "Mossa 1, tratto al bianco, orologio fermo"},
        {"r3k3/8/8/8/8/8/8/R3K3 w Qq - 17 40", "Diritti d'arrocco: bianco solo lungo, nero solo lungo",
         "Semimosse: reversibili 17, totali 0", "Mossa 1, tratto al bianco, orologio fermo"},
        {"r3k2r/8/8/8/8/8/8/4K3 w kq - 3 1", "Diritti d'arrocco: bianco nessuno, nero entrambi",
         "Semimosse: reversibili 3, totali 0", "Mossa 1, tratto al bianco, orologio fermo"},
    };
    for (const CasoPosizione& caso : Casi) {
        Avvia();
        NuovaPartita(caso.fen);
        EXPECT_EQ(Riga(19), Centrato(caso.arrocco)) << caso.fen;
        EXPECT_EQ(Riga(20), Centrato(caso.semimosse)) << caso.fen;
        EXPECT_EQ(Riga(21), Centrato(caso.mossa)) << caso.fen;
    }
    // With black to move the number is still 1. A position other than the standard one is reported
    // as never seen before, not as the initial one.
    Avvia();
    NuovaPartita("4k3/8/8/8/8/8/8/4K3 b - - 0 1");
    EXPECT_EQ(Riga(18), Centrato("La posizione corrente non si e' mai verificata prima"));
    EXPECT_EQ(Riga(21), Centrato("Mossa 1, tratto al nero, orologio fermo"));
    EXPECT_EQ(Celle(24, 30, 53), " -  -  -  -  k  -  -  - ");
    EXPECT_EQ(Celle(31, 30, 53), " -  -  -  -  K  -  -  - ");
}

// Everything a game in progress leaves behind is reset.
TEST(NuovaPartita, ResetsFieldClockResultAndFocus)
{
    Avvia();
    Premi(TASTO_INVIO, '\r', CTRL_SINISTRO);
    Gioca({"e4"});
    // Leaves text in the field and then moves the focus away, so that both have something to
    // reset.
    Digita("ab");
    Premi(TASTO_SU);
    Premi(TASTO_SU);
    Premi(TASTO_SU);
    ASSERT_EQ(fuoco, 3);
    // These globals are set by hand, as playing one move does not give them such values; each
    // differs from what is expected after the reset.
    AlarmeSuonato[0] = AlarmeSuonato[1] = 5;
    std::strcpy(OraUTC, "12:00:00");
    std::strcpy(DataUTC, "2026.01.01");
    Ripetizioni = 2;
    std::strcpy(Result, "1-0");
    ASSERT_EQ(InMoto, 1);

    // Called while the clock is running, so the new game has to stop it as well as clear the
    // field.
    NuovaPartita(FenIniziale);
    EXPECT_EQ(ContatoreMosse, 0u);
    EXPECT_EQ(CharatteriInComando, 0);
    EXPECT_EQ(Celle(40, 44, 51), std::string(8, ' '));
    EXPECT_EQ(InMoto, 0);
    EXPECT_EQ(PrimaVoltaInMoto, 0);
    EXPECT_EQ(AlarmeSuonato[0], 721);
    EXPECT_EQ(AlarmeSuonato[1], 721);
    EXPECT_STREQ(OraUTC, "?");
    EXPECT_STREQ(DataUTC, "?");
    EXPECT_STREQ(Result, "*");
    EXPECT_EQ(Ripetizioni, 0);
    // The distance between the two pointers is the number of generated moves: 16 by pawns and 4 by
    // knights in the initial position. The list must be ready before the first move is typed.
    EXPECT_EQ(FineMosseGenerate - BufferMosseGenerate, 20);
    EXPECT_EQ(fuoco, 0);
    EXPECT_EQ(headless::cursore_colonna(), 44);
    EXPECT_EQ(headless::cursore_riga(), 40);
    EXPECT_EQ(Riga(18), Centrato("La posizione corrente e' quella iniziale"));
    EXPECT_EQ(Riga(21), Centrato("Mossa 1, tratto al bianco, orologio fermo"));
    EXPECT_EQ(Celle(30, 30, 53), " P  P  P  P  P  P  P  P ");
}

TEST(NuovaPartita, RefusedFenIsReportedOnStandardOutputAndTheStartPositionLoaded)
{
    Avvia();
    // Capturing has to begin before the call, and reading the captured text ends it.
    testing::internal::CaptureStdout();
    // Only three ranks are given, so the string cannot describe a board. The message repeats it
    // unchanged, and the game starts from the usual position with its 20 moves.
    NuovaPartita("8/8/8 w - - 0 1");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "errore in CaricaPosizioneDaStringaFen\nstringa fen: 8/8/8 w - - 0 1\n");
    EXPECT_TRUE(headless::box().empty());
    EXPECT_EQ(Celle(24, 30, 53), " r  n  b  q  k  b  n  r ");
    EXPECT_EQ(Riga(19), Centrato("Diritti d'arrocco: bianco entrambi, nero entrambi"));
    EXPECT_EQ(FineMosseGenerate - BufferMosseGenerate, 20);
}

}  // namespace
