// Take-back, new game and save, and the bound of the record.
#include "aiuti_partita.h"

#include "clock/orologio.h"
#include "documents/documenti.h"

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace prova;

namespace {

// A take-back sounds these three tones in this order, while a save sounds {3000, 5} alone;
// comparing the whole list tells the two apart and also catches an extra tone.
const std::vector<Tono> ToniRitiro = {{3000, 5}, {50000, 3}, {3000, 5}};
const char* const ErrorePgn =
    "Non e' stato possibile scrivere il file partita.pgn: la partita non e' stata salvata.";
const char* const ErroreArchivio =
    "Non e' stato possibile scrivere il file archivio.pgn: la partita non e' stata salvata.";

// The commands go in as key presses and not as direct calls, so the tests also cover the way from
// key and modifier to command.
int Ritira() { return Premi(TASTO_CANC, 0, CTRL_SINISTRO); }
int NuovaPartitaDaTastiera() { return Premi('N', 0, ALT_SINISTRO); }
int SalvaDaTastiera() { return Premi('S', 0, ALT_SINISTRO); }

// Two separate refusals, each with its own text and no tone. The second part plays e4 first, so
// that there is a move to take back and only the running clock can be the reason.
TEST(RitiraMossa, RefusedAtTheStartAndWhileTheClockRuns)
{
    Avvia();
    Ritira();
    ASSERT_EQ(TestiBox(), std::vector<std::string>{
        "La posizione e' quella iniziale: Non c'e' alcuna mossa da ritirare."});
    EXPECT_EQ(headless::box()[0].flags, BOX_OK_INFORMAZIONE);
    EXPECT_TRUE(Toni().empty());

    Comanda("e4");
    Premi(TASTO_INVIO, '\r', CTRL_SINISTRO);
    // Starting the clock and the first refusal may have left boxes or tones; dropping them lets
    // the lists below hold only what this take-back adds.
    headless::dimentica_box();
    headless::dimentica_suoni();
    Ritira();
    ASSERT_EQ(TestiBox(), std::vector<std::string>{
        "Per modificare la posizione e' prima necessario fermare l'orologio."});
    EXPECT_EQ(ContatoreMosse, 1u);
    EXPECT_TRUE(Toni().empty());
}

TEST(RitiraMossa, RestoresTheStartPositionAndKeepsTheClockAndRecord)
{
    Avvia();
    std::uint64_t chiave = ChiaveHash, info = InfoPosizione;
    Premi(TASTO_INVIO, '\r', CTRL_SINISTRO);
    Comanda("e4");
    Premi(TASTO_INVIO, '\r', CTRL_SINISTRO | MAIUSCOLO);
    ASSERT_EQ(InMoto, 0);
    // The times are copied once the clock has stopped, so they can be compared exactly: a
    // take-back must give no time back.
    std::int32_t tempi[2] = {TempoRimasto[0], TempoRimasto[1]};
    headless::dimentica_suoni();

    Ritira();
    EXPECT_EQ(ContatoreMosse, 0u);
    EXPECT_EQ(ChiaveHash, chiave);
    EXPECT_EQ(InfoPosizione, info);
    // The distance between the two pointers is the number of generated moves: 16 by pawns and 4 by
    // knights in the start position. It shows that the move list was built again and not left as
    // it was after e4.
    EXPECT_EQ(FineMosseGenerate - BufferMosseGenerate, 20);
    // Eight squares of three characters fill columns 30 to 53. The screen is checked besides the
    // position, because a take-back must redraw the board too.
    EXPECT_EQ(Celle(28, 30, 53), " -  -  -  -  -  -  -  - ");
    EXPECT_EQ(Celle(30, 30, 53), " P  P  P  P  P  P  P  P ");
    EXPECT_EQ(TempoRimasto[0], tempi[0]);
    EXPECT_EQ(TempoRimasto[1], tempi[1]);
    EXPECT_EQ(Testo(1), "e4");   // stays until another move reaches the ply
    EXPECT_STREQ(Result, "*");
    EXPECT_TRUE(headless::box().empty());
    EXPECT_EQ(Toni(), ToniRitiro);
    // The new move goes to ply 1 again and so overwrites the text of the one taken back.
    Comanda("d4");
    EXPECT_EQ(Testo(1), "d4");
}

struct Sequenza {
    const char* fen;
    std::vector<const char*> mosse;
};

// Plays each line forward while noting key and position word, then takes it back and compares at
// every step. A piece, castling right or en passant square restored wrongly shows at the very ply
// where it happens, not just at the end.
TEST(RitiraMossa, TakesBackEveryKindOfMoveDownToTheStart)
{
    const Sequenza Casi[] = {
        // en passant, a capture, both castlings
        {FenIniziale, {"e4", "Nf6", "e5", "d5", "exd6", "Qxd6", "Nf3", "Bg4", "Be2", "Nc6", "O-O", "O-O-O"}},
        // promotions by capture, for both colours, and an en passant by black
        {"3r3k/4P3/8/8/8/8/1p6/2R1K3 w - - 0 1", {"exd8=N", "bxc1=Q+", "Ke2", "Kg7"}},
        {"4k3/8/8/8/3p4/8/4P3/4K2R w - - 0 1", {"e4", "dxe3", "Kf1", "e2+", "Kg2", "e1=N+"}},
    };
    for (const Sequenza& c : Casi) {
        AvviaDa(c.fen);
        // Entry k belongs to the position after k half-moves, with the start at entry 0. This
        // holds because each case has White to move, so the count begins at 0.
        std::vector<std::uint64_t> chiavi = {ChiaveHash}, info = {InfoPosizione};
        for (const char* mossa : c.mosse) {
            Comanda(mossa);
            // Before the push the size equals the ply just reached: 1 after the first move. A
            // refused move would leave the count behind and is caught here, before the entries go
            // out of step.
            ASSERT_EQ(ContatoreMosse, chiavi.size()) << mossa;
            chiavi.push_back(ChiaveHash);
            info.push_back(InfoPosizione);
        }
        std::ptrdiff_t mosse_iniziali = 0;
        for (std::size_t n = c.mosse.size(); n > 0; --n) {
            Ritira();
            ASSERT_EQ(ChiaveHash, chiavi[ContatoreMosse]) << c.fen << " " << ContatoreMosse;
            ASSERT_EQ(InfoPosizione, info[ContatoreMosse]) << c.fen << " " << ContatoreMosse;
            // The number of moves is kept only at the start position, to be compared below with
            // the list a new game generates from the same FEN.
            if (ContatoreMosse == 0)
                mosse_iniziali = FineMosseGenerate - BufferMosseGenerate;
        }
        ASSERT_EQ(ContatoreMosse, 0u) << c.fen;
        NuovaPartita(c.fen);
        EXPECT_EQ(mosse_iniziali, FineMosseGenerate - BufferMosseGenerate) << c.fen;
        EXPECT_TRUE(headless::box().empty()) << c.fen;
    }
}

// No must leave game and result alone; Yes must clear the result and take the move back in one go,
// from 7 half-moves to 6.
TEST(RitiraMossa, AfterMateAsksWhetherToRevoke)
{
    Avvia();
    for (const char* mossa : {"e4", "e5", "Qh5", "Nc6", "Bc4", "Nf6", "Qxf7"})
        Comanda(mossa);
    ASSERT_STREQ(Result, "1-0");
    headless::dimentica_box();
    headless::dimentica_suoni();

    headless::rispondi(RISPOSTA_NO);
    Ritira();
    ASSERT_EQ(TestiBox(), std::vector<std::string>{
        "scaccomatto, partita aggiudicata ( 1-0 ).\n"
        "Revocare l'aggiudicazione e modificare la partita comunque?"});
    EXPECT_EQ(ContatoreMosse, 7u);
    EXPECT_STREQ(Result, "1-0");
    EXPECT_TRUE(Toni().empty());

    headless::rispondi(RISPOSTA_SI);
    Ritira();
    EXPECT_EQ(ContatoreMosse, 6u);
    EXPECT_STREQ(Result, "*");
    EXPECT_STREQ(Termination, "?");
    EXPECT_STREQ(CommentoRisultato, "");
    EXPECT_EQ(Toni(), ToniRitiro);
    // Playing the mate again must find it again, which shows that the revoked game is open and its
    // position whole.
    Comanda("Qxf7");
    EXPECT_STREQ(Result, "1-0");
}

// The repetition count and its line follow the position on the board
// after a take-back, down to the start.
TEST(RitiraMossa, RepetitionScanOfTheRestoredPosition)
{
    Avvia();
    // One answer is enough: only the eighth half-move brings the start position for the third time
    // and so asks.
    headless::rispondi(RISPOSTA_NO);
    for (const char* mossa : {"Nf3", "Nf6", "Ng1", "Ng8", "Nf3", "Nf6", "Ng1", "Ng8"})
        Comanda(mossa);
    ASSERT_EQ(Ripetizioni, 2);
    struct Caso {
        int ripetizioni, piu_recente;
        const char* riga;
    };
    // The shuffle has a period of four half-moves, so each position matches the one four plies
    // earlier: ply 7 matches 3, 6 matches 2, 5 matches 1 and 4 matches 0. Ply 3 has nothing before
    // it to match, hence the count of 0.
    const Caso Casi[] = {
        {1, 3, "La posizione corrente e' identica a quella dopo 2.Ng1"},   // after 4.Ng1
        {1, 2, "La posizione corrente e' identica a quella dopo 1.Nf6"},
        {1, 1, "La posizione corrente e' identica a quella dopo 1.Nf3"},
        {1, 0, "La posizione corrente e' identica a quella iniziale"},      // after 2...Ng8
        {0, 0, "La posizione corrente non si e' mai verificata prima"},
    };
    for (const Caso& c : Casi) {
        Ritira();
        SCOPED_TRACE(ContatoreMosse);
        EXPECT_EQ(Ripetizioni, c.ripetizioni);
        // With no repetition the first entry has no meaning to check, so only the count and the
        // line on the screen are compared.
        if (c.ripetizioni > 0) {
            EXPECT_EQ(PosizioneRipetuta[0], c.piu_recente);
        }
        EXPECT_NE(headless::riga(y_ripetizioni).find(c.riga), std::string::npos)
            << headless::riga(y_ripetizioni);
    }
}

// The three answers in turn: Cancel keeps the game, No drops it without writing a file, Yes writes
// it and then starts afresh.
TEST(NuovaPartitaComando, CancelNoAndYes)
{
    Avvia();
    Comanda("e4");
    headless::rispondi(RISPOSTA_ANNULLA);
    NuovaPartitaDaTastiera();
    ASSERT_EQ(TestiBox(), std::vector<std::string>{"Salvare la partita corrente?"});
    EXPECT_EQ(headless::box()[0].flags, BOX_SI_NO_ANNULLA);
    EXPECT_EQ(ContatoreMosse, 1u);
    EXPECT_FALSE(std::filesystem::exists("partita.pgn"));

    headless::rispondi(RISPOSTA_NO);
    NuovaPartitaDaTastiera();
    EXPECT_EQ(ContatoreMosse, 0u);
    EXPECT_FALSE(std::filesystem::exists("partita.pgn"));

    Comanda("d4");
    headless::dimentica_suoni();
    headless::rispondi(RISPOSTA_SI);
    NuovaPartitaDaTastiera();
    EXPECT_EQ(ContatoreMosse, 0u);
    EXPECT_NE(LeggiFile("partita.pgn").find(" 1. d4"), std::string::npos);
    ASSERT_FALSE(Toni().empty());
    // Only the first tone is compared, so that others may follow the one of the save.
    EXPECT_EQ(Toni()[0], (Tono{3000, 5}));
}

TEST(NuovaPartitaComando, WhileTheClockRunsStartsStoppedWithFullTimes)
{
    Avvia();
    std::int32_t pieno = TempoRimasto[0];
    Premi(TASTO_INVIO, '\r', CTRL_SINISTRO);
    headless::avanza(5000);
    Comanda("e4");
    // Without time spent, the comparison with the full time below would prove nothing.
    ASSERT_LT(TempoRimasto[0], pieno);
    headless::rispondi(RISPOSTA_NO);
    NuovaPartitaDaTastiera();
    EXPECT_EQ(InMoto, 0);
    EXPECT_EQ(TempoRimasto[0], pieno);
    EXPECT_EQ(TempoRimasto[1], pieno);
    EXPECT_EQ(ContatoreMosse, 0u);
}

// Either file of a save may fail: every disk, or just the one file.
const struct {
    // The entry also picks the kind of refusal. With every write failing the expected text names
    // archivio.pgn, so that is the failure reported first.
    const char* rifiutato;   // "": every write fails
    const char* errore;
} ScrittureRifiutate[] = {
    {"", ErroreArchivio},
    {"archivio.pgn", ErroreArchivio},
    {"partita.pgn", ErrorePgn},
};

// Answering Yes is no leave to lose the game: if the save fails, the new game must not start, and
// no partial file may stay behind.
TEST(NuovaPartitaComando, GameThatCannotBeSavedIsKept)
{
    for (const auto& c : ScrittureRifiutate) {
        Avvia();
        Comanda("e4");
        headless::dimentica_suoni();
        // The expression asks whether the name is empty. For archivio.pgn the first character is
        // 'a', so the general refusal stays off and the next call refuses that one file.
        headless::rifiuta_scritture(!*c.rifiutato);
        headless::rifiuta_scritture_di(c.rifiutato);
        headless::rispondi(RISPOSTA_SI);
        NuovaPartitaDaTastiera();
        // Both refusals are lifted before the checks, so that a failed expectation or the next
        // round does not start with writes still blocked.
        headless::rifiuta_scritture(false);
        headless::rifiuta_scritture_di("");
        EXPECT_EQ(TestiBox(), (std::vector<std::string>{"Salvare la partita corrente?", c.errore}))
            << c.rifiutato;
        EXPECT_EQ(ContatoreMosse, 1u);
        EXPECT_EQ(Testo(1), "e4");
        EXPECT_TRUE(Toni().empty());
        EXPECT_FALSE(std::filesystem::exists("partita.pgn"));
        EXPECT_FALSE(std::filesystem::exists("partita.pgn.tmp"));
        EXPECT_FALSE(std::filesystem::exists("archivio.pgn.tmp"));
        EXPECT_FALSE(PartitaSalvataComeOra()) << c.rifiutato;
    }
}

TEST(Salva, WritesTheGameAndBeepsOnlyOnSuccess)
{
    for (const auto& c : ScrittureRifiutate) {
        Avvia();
        Comanda("e4");
        headless::dimentica_suoni();
        SalvaDaTastiera();
        // The good save is kept as text, to prove later byte for byte that the failed one did not
        // touch it.
        std::string salvato = LeggiFile("partita.pgn");
        EXPECT_NE(salvato.find(" 1. e4"), std::string::npos);
        EXPECT_EQ(Toni(), (std::vector<Tono>{{3000, 5}}));
        EXPECT_TRUE(headless::box().empty());
        EXPECT_TRUE(PartitaSalvataComeOra());

        // A failed save says so, keeps the old file and the game, and is silent.
        Comanda("e5");
        headless::dimentica_suoni();
        headless::rifiuta_scritture(!*c.rifiutato);
        headless::rifiuta_scritture_di(c.rifiutato);
        SalvaDaTastiera();
        headless::rifiuta_scritture(false);
        headless::rifiuta_scritture_di("");
        // A list of one also shows that the error comes once, even when every write is refused.
        EXPECT_EQ(TestiBox(), std::vector<std::string>{c.errore}) << c.rifiutato;
        EXPECT_EQ(headless::box()[0].flags, BOX_OK_INFORMAZIONE);
        EXPECT_TRUE(Toni().empty());
        EXPECT_EQ(LeggiFile("partita.pgn"), salvato);
        EXPECT_FALSE(std::filesystem::exists("partita.pgn.tmp"));
        EXPECT_FALSE(std::filesystem::exists("archivio.pgn.tmp"));
        EXPECT_EQ(ContatoreMosse, 2u);
        // The file still ends at e4 while the game has reached e5, so the game must count as
        // unsaved.
        EXPECT_FALSE(PartitaSalvataComeOra()) << c.rifiutato;
    }
}

TEST(LimiteRegistro, MoveBeyondFiveHundredElevenHalfMovesIsRefused)
{
    Avvia();
    const char* const Giro[] = {"Nf3", "Nf6", "Ng1", "Ng8"};
    while (ContatoreMosse < SEMIMOSSE_MASSIME) {
        std::uint64_t prima = ContatoreMosse;
        // The shuffle draws by itself on the way (five repetitions, 75
        // moves); the bound of the record is what counts here.
        if (Result[0] != '*')
            RevocaAggiudicazione();
        // The count picks the move: 0 gives Nf3, 3 gives Ng8, 4 gives Nf3 again. The last move is
        // played at count 510, and 510 % 4 is 2, so ply 511 is Ng1.
        GiocaRispondendoNo({Giro[ContatoreMosse % 4]});
        // Each pass must add exactly one half-move; a refused one would otherwise keep the loop
        // going without end.
        ASSERT_EQ(ContatoreMosse, prima + 1);
    }
    EXPECT_EQ(Testo(511), "Ng1");
    std::uint64_t chiave = ChiaveHash;
    headless::dimentica_suoni();

    // Ng8 is the next move of the shuffle and legal here, so only the limit can refuse it.
    Comanda("Ng8");
    ASSERT_EQ(TestiBox(), std::vector<std::string>{TestoLimiteSemimosse});
    EXPECT_EQ(headless::box()[0].flags, BOX_OK_INFORMAZIONE);
    EXPECT_EQ(ContatoreMosse, 511u);
    EXPECT_EQ(ChiaveHash, chiave);
    EXPECT_EQ(Testo(511), "Ng1");
    EXPECT_TRUE(Toni().empty());

    // Nothing changes even in an adjudicated game: no question is asked.
    Aggiudica("By agreement", "Patta d'accordo", "1/2-1/2");
    headless::dimentica_box();
    // No answer is queued: the limit has to be tested before the question about revoking the
    // result.
    Comanda("Ng8");
    EXPECT_EQ(TestiBox(), std::vector<std::string>{TestoLimiteSemimosse});
    EXPECT_STREQ(Result, "1/2-1/2");

    // Taking back still works, and the last ply can be played again.
    headless::rispondi(RISPOSTA_SI);
    Ritira();
    EXPECT_EQ(ContatoreMosse, 510u);
    // The knight stands on f3 again after 510 half-moves. A move other than Ng1 shows that the
    // text of the last ply is really replaced.
    GiocaRispondendoNo({"Nh4"});
    EXPECT_EQ(ContatoreMosse, 511u);
    EXPECT_EQ(Testo(511), "Nh4");
}

}  // namespace
