// The focus walk with its tones, Home and End, and the focus of the field.
#include "avvio.h"

using namespace prova;

namespace {

// Moves the focus with the arrow keys, Home and End, and compares fuoco, the cursor and the tones
// after each step. Focus 0 is the command field and 8 the topmost stop; Percorso gives the row of
// each stop between and including 1 and 8. The tones are forgotten before a step so that a
// comparison covers that step alone. Cima sounds at the top, Fondo at the field and a pair of
// Breve on the time of the side to move while the clock runs.
const Tono Cima{50000, 3};
const Tono Fondo{700, 9};
const Tono Breve{1500, 4};

// A focus value and the screen row where its cursor lands. In Percorso the entry for focus i is at
// index i - 1, since the field has no entry.
struct Passo {
    int fuoco;
    int riga;
};
// From the command field upwards.
const Passo Percorso[] = {{1, 38}, {2, 37}, {3, 21}, {4, 20}, {5, 19}, {6, 18}, {7, 17}, {8, 15}};

TEST(Fuoco, UpWalksTheStopsToTheTopAndOnlyBeepsThere)
{
    Avvia();
    for (const Passo& p : Percorso) {
        headless::dimentica_suoni();
        Premi(TASTO_SU);
        EXPECT_EQ(fuoco, p.fuoco);
        EXPECT_EQ(headless::cursore_riga(), p.riga);
        EXPECT_EQ(headless::cursore_colonna(), 0);
        EXPECT_EQ(Toni(), p.fuoco == 8 ? std::vector<Tono>{Cima} : std::vector<Tono>{})
            << "focus " << p.fuoco;
    }
    // One more press at the top neither wraps round nor goes beyond 8, but sounds the tone again.
    headless::dimentica_suoni();
    Premi(TASTO_SU);
    EXPECT_EQ(fuoco, 8);
    EXPECT_EQ(headless::cursore_riga(), 15);
    EXPECT_EQ(Toni(), std::vector<Tono>{Cima});
}

TEST(Fuoco, DownWalksBackToTheFieldAndOnlyBeepsThere)
{
    // The typed text has to survive the whole walk, as the final cursor column shows: 44 + 2 = 46.
    Avvia();
    Digita("ab");
    Premi(TASTO_INIZIO);
    for (int i = 7; i >= 0; --i) {
        headless::dimentica_suoni();
        Premi(TASTO_GIU);
        EXPECT_EQ(fuoco, i);
        // Focus 0 would index Percorso at -1; its row and column are checked after the loop
        // instead.
        if (i > 0) {
            EXPECT_EQ(headless::cursore_riga(), Percorso[i - 1].riga);
            EXPECT_EQ(headless::cursore_colonna(), 0);
        }
        EXPECT_EQ(Toni(), i == 0 ? std::vector<Tono>{Fondo} : std::vector<Tono>{}) << "focus " << i;
    }
    EXPECT_EQ(headless::cursore_riga(), 40);
    EXPECT_EQ(headless::cursore_colonna(), 46);   // just after "ab"
    headless::dimentica_suoni();
    Premi(TASTO_GIU);
    EXPECT_EQ(fuoco, 0);
    EXPECT_EQ(Toni(), std::vector<Tono>{Fondo});
}

// With the clock running, arriving on the running side's time gives two
// short beeps; Home and End never do.
TEST(Fuoco, RunningSidesTimeIsAnnouncedByTwoBeeps)
{
    Avvia();
    // Enter with the left Ctrl key starts the clock, which the next line confirms before any tone
    // is judged.
    Premi(TASTO_INVIO, '\r', CTRL_SINISTRO);
    ASSERT_EQ(InMoto, 1);
    headless::dimentica_suoni();
    Premi(TASTO_SU);   // black's time: white is to move
    EXPECT_TRUE(Toni().empty());
    Premi(TASTO_SU);   // white's time
    EXPECT_EQ(Toni(), (std::vector<Tono>{Breve, Breve}));
    headless::dimentica_suoni();
    // Goes past to focus 3 and returns to 2, since arriving from above must announce the time as
    // well as arriving from below.
    Premi(TASTO_SU);
    Premi(TASTO_GIU);  // back down onto white's time
    EXPECT_EQ(Toni(), (std::vector<Tono>{Breve, Breve}));
    headless::dimentica_suoni();
    // End jumps from 2 to 0 and Home from 0 to 8, so neither lands on a time and only their own
    // tones are heard.
    Premi(TASTO_FINE);
    Premi(TASTO_INIZIO);
    EXPECT_EQ(Toni(), (std::vector<Tono>{Fondo, Cima}));
}

TEST(Fuoco, BlacksTimeBeepsWhenBlackIsToMove)
{
    Avvia();
    Premi(TASTO_INVIO, '\r', CTRL_SINISTRO);
    // The move hands the turn to black with the clock still running, so the beeps change places:
    // focus 1 now sounds and focus 2 is silent.
    Digita("e4");
    Premi(TASTO_INVIO, '\r');
    ASSERT_EQ(ContatoreMosse, 1u);
    ASSERT_EQ(InMoto, 1);
    headless::dimentica_suoni();
    Premi(TASTO_SU);
    EXPECT_EQ(Toni(), (std::vector<Tono>{Breve, Breve}));
    headless::dimentica_suoni();
    Premi(TASTO_SU);
    EXPECT_TRUE(Toni().empty());
}

TEST(Fuoco, WithTheClockStoppedNoTimeBeeps)
{
    // Reaches both times from below and black's again from above; without a running clock the side
    // to move makes no difference.
    Avvia();
    Premi(TASTO_SU);
    Premi(TASTO_SU);
    Premi(TASTO_GIU);
    EXPECT_TRUE(Toni().empty());
}

TEST(Fuoco, HomeAndEndBeepFirstAndMoveOnlyIfNeeded)
{
    // The tone confirms the key even when the focus is already there, so End on the field still
    // gives Fondo.
    Avvia();
    Premi(TASTO_FINE);   // already on the field
    EXPECT_EQ(fuoco, 0);
    EXPECT_EQ(Toni(), std::vector<Tono>{Fondo});
    EXPECT_EQ(headless::cursore_riga(), 40);

    headless::dimentica_suoni();
    Premi(TASTO_SU);
    Premi(TASTO_INIZIO);
    EXPECT_EQ(fuoco, 8);
    EXPECT_EQ(headless::cursore_riga(), 15);
    EXPECT_EQ(Toni(), std::vector<Tono>{Cima});

    headless::dimentica_suoni();
    Premi(TASTO_INIZIO);  // already at the top
    EXPECT_EQ(fuoco, 8);
    EXPECT_EQ(Toni(), std::vector<Tono>{Cima});

    headless::dimentica_suoni();
    Premi(TASTO_FINE);
    EXPECT_EQ(fuoco, 0);
    EXPECT_EQ(headless::cursore_riga(), 40);
    EXPECT_EQ(headless::cursore_colonna(), 44);
    EXPECT_EQ(Toni(), std::vector<Tono>{Fondo});
}

TEST(Fuoco, FieldFocusFollowsTheTypedText)
{
    // End puts the cursor after the text, not at the start of the field: 44 + 3 = 47.
    Avvia();
    Digita("Nf3");
    Premi(TASTO_SU);
    Premi(TASTO_FINE);
    EXPECT_EQ(headless::cursore_colonna(), 47);
    EXPECT_EQ(headless::cursore_riga(), 40);
}

TEST(Fuoco, OutOfRangeIsReportedAndLeavesTheCursor)
{
    Avvia();
    // Parks the cursor at column 5, row 6, a place no stop uses, so any movement is visible.
    gotoxy(5, 6);
    // The values just outside the valid range 0 to 8 on either side. They are written straight
    // into the global because the keys stop at both ends.
    for (int sbagliato : {9, -1}) {
        headless::dimentica_box();
        fuoco = sbagliato;
        ImpostaFocus();
        ASSERT_EQ(headless::box().size(), 1u);
        EXPECT_EQ(headless::box()[0].testo, "Errore in InpostaFocus!");
        EXPECT_EQ(headless::box()[0].flags, BOX_OK_INFORMAZIONE);
        EXPECT_EQ(headless::cursore_colonna(), 5);
        EXPECT_EQ(headless::cursore_riga(), 6);
    }
    // Puts back a valid focus, as the global outlives the test.
    fuoco = 0;
}

}  // namespace
