// The short pauses that let a screen reader take each change apart lose no
// key and change no order: keys typed while the program pauses are read
// afterwards, one by one.
#include "terminale.h"

namespace {

using namespace prova_terminale;

TEST_F(TerminaleReale, KeysTypedDuringThePausesAreKeptInOrder)
{
    Terminale t;
    ASSERT_NO_FATAL_FAILURE(t.avvia());
    // All in one go: the second move arrives while the first one's panel
    // pauses, the clock keys while the moves pause, the third move while
    // the clock's lines pause.
    t.tasti("e 4 Enter e 5 Enter F2 S-F2 N f 3 Enter");
    ASSERT_TRUE(t.aspetta_riga(20, "Semimosse: ultima Nf3, reversibili 1, totali 3")) << t.riga(20);
    EXPECT_TRUE(t.aspetta_riga(21, "Mossa 2, tratto al nero, orologio fermo")) << t.riga(21);
    EXPECT_TRUE(t.aspetta_cursore({44, 40}));
    // In a box, Tab twice and Enter typed at once, while each Tab pauses:
    // the mark moves twice and Enter presses the button it reached. (Keys
    // typed before a box appears are never its answers.)
    t.tasti("M-F4");
    ASSERT_TRUE(t.aspetta_testo("Salvare la partita prima di uscire?"));
    t.tasti("Tab Tab Enter");
    ASSERT_TRUE(t.aspetta([&] { return t.dove("Salvare la partita prima di uscire?").riga == -1; }));
    EXPECT_FALSE(t.terminato()) << "Tab twice marks Annulla: the program goes on";
    EXPECT_TRUE(t.aspetta_cursore({44, 40}));
}

}  // namespace
