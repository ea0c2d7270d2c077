// The start screen against the screen map, the centred lines and the
// message buffer.
#include "avvio.h"

#include <cstring>
#include <set>

using namespace prova;

namespace {

// Compares the start screen with an expected one built cell by cell, then checks the centred
// lines, the message buffer and the boxes. The pendulum goes in first, on rows 2 to 14, and the
// other texts are laid over it, replacing only their own columns. ComponiMessaggio starts a
// message, AccodaMessaggio extends it and StampaMessaggioCentrato puts it on a row; messaggio and
// InMessaggio are shared by the three. The last tests need no running program and call these
// functions directly.
const char* const Pendolo[13] = {
    "    /\\^__",
    "   //    \\",
    "   |   0  \\_",
    "   |    \\__| ",
    "   |     \\",
    "   |      |",
    "   |     /",
    "   |     \\",
    "   |      \\",
    "   |       \\",
    "  ============",
    "  /          \\",
    "  ----------------------------------------------------------------------------",
};

// Puts text at a column of an expected row.
void Scrivi(std::string& riga, int colonna, const std::string& testo)
{
    // Replaces as many characters as it writes, so a row keeps its 80 columns as long as the text
    // ends within it.
    riga.replace(static_cast<std::size_t>(colonna), testo.size(), testo);
}

TEST(Schermo, StartScreenMatchesTheMapCellByCell)
{
    Avvia();
    EXPECT_EQ(headless::titolo(), "Pendolux1.0");
    EXPECT_EQ(headless::larghezza_finestra(), 80);
    EXPECT_EQ(headless::altezza_finestra(), 44);
    EXPECT_EQ(headless::modo_input(), 0x0018u);

    // Starts from 44 blank rows, so a stray character anywhere outside the masked fields is a
    // mismatch.
    std::vector<std::string> atteso(44, std::string(80, ' '));
    for (int i = 0; i < 13; ++i)
        Scrivi(atteso[2 + i], 0, Pendolo[i]);
    Scrivi(atteso[11], 35, "Orologio per gli scacchi");
    // Centred in the 64 columns from 15 on, the band the title occupies: a text of 40 characters
    // would start at (64 - 40) / 2 + 15 = 27.
    Scrivi(atteso[12], (64 - static_cast<int>(std::strlen(RigaCrediti))) / 2 + 15, RigaCrediti);
    // Takes the time control from the program's own global, so the test does not depend on which
    // one is set.
    atteso[17] = Centrato(std::string("Cadenza di gioco: ") + Cadenza);
    atteso[18] = Centrato("La posizione corrente e' quella iniziale");
    atteso[19] = Centrato("Diritti d'arrocco: bianco entrambi, nero entrambi");
    atteso[20] = Centrato("Semimosse: reversibili 0, totali 0");
    atteso[21] = Centrato("Mossa 1, tratto al bianco, orologio fermo");
    const char* const Traverse[8] = {
        " r  n  b  q  k  b  n  r ", " p  p  p  p  p  p  p  p ", " -  -  -  -  -  -  -  - ",
        " -  -  -  -  -  -  -  - ", " -  -  -  -  -  -  -  - ", " -  -  -  -  -  -  -  - ",
        " P  P  P  P  P  P  P  P ", " R  N  B  Q  K  B  N  R ",
    };
    // Rank 8 comes first, on row 24, and rank 1 last, on row 31.
    for (int r = 0; r < 8; ++r) {
        Scrivi(atteso[24 + r], 27, std::to_string(8 - r));
        Scrivi(atteso[24 + r], 30, Traverse[r]);
    }
    Scrivi(atteso[34], 30, " A  B  C  D  E  F  G  H");
    Scrivi(atteso[37], 27, "Bianco:");
    Scrivi(atteso[38], 27, "Nero:");
    Scrivi(atteso[40], 27, "Comando =>");
    Scrivi(atteso[42], 2, std::string(76, '-'));

    for (int r = 0; r < 44; ++r) {
        std::string riga = headless::riga(r);
        // Blanks only columns 15 to 78, so the pendulum on the left of these rows is still
        // compared.
        if (r >= 4 && r <= 8)
            riga.replace(15, 64, 64, ' ');   // the title, checked on its own below
        // Columns 43 to 53 hold times and are left out; the labels before them are checked.
        if (r == 37 || r == 38)
            riga.replace(43, 11, 11, ' ');   // the times, the clock's own fields
        EXPECT_EQ(riga, atteso[r]) << "row " << r;
    }
    EXPECT_EQ(headless::cursore_colonna(), 44);
    EXPECT_EQ(headless::cursore_riga(), 40);
    EXPECT_EQ(fuoco, 0);
}

// PENDOLUX in block letters: rows 4 to 8 from column 15, 32 pieces of two
// characters, a blank piece first and between letters, three pieces a letter.
TEST(Schermo, TitleIsBuiltFromThePiecesAndItsLettersDiffer)
{
    Avvia();
    const std::set<std::string> Pezzi = {"||", "//", "\\\\", "  "};
    std::string lettere[8];
    for (int r = 4; r <= 8; ++r) {
        std::string riga = headless::riga(r);
        // Looks at columns 13 and 14 only, the gap between the pendulum and the title.
        EXPECT_EQ(riga.substr(0, 15).find_first_not_of(' ', 13), std::string::npos);
        // The title ends at column 15 + 64 - 1 = 78, so 79 must be blank.
        EXPECT_EQ(riga[79], ' ');
        for (int p = 0; p < 32; ++p) {
            std::string pezzo = riga.substr(static_cast<std::size_t>(15 + 2 * p), 2);
            EXPECT_TRUE(Pezzi.count(pezzo)) << "row " << r << " piece " << p << " '" << pezzo << "'";
            // Pieces 0, 4, 8 and so on are the gaps. The others go to letter p / 4, so piece 6
            // belongs to letter 1; over five rows a letter collects 15 pieces, or 30 characters.
            if (p % 4 == 0)
                EXPECT_EQ(pezzo, "  ") << "row " << r << " piece " << p;
            else
                lettere[p / 4] += pezzo;
        }
    }
    // No letter may be empty, and each pair is compared once. The word has no repeated letter, so
    // two equal shapes mean a wrong one.
    for (int a = 0; a < 8; ++a) {
        EXPECT_NE(lettere[a].find_first_not_of(' '), std::string::npos) << "letter " << a;
        for (int b = a + 1; b < 8; ++b)
            EXPECT_NE(lettere[a], lettere[b]) << "letters " << a << " and " << b;
    }
}

// A text length and the column where it must start, (80 - length) / 2 rounded down: 79 gives 0 and
// 1 gives 39.
struct CasoCentrato {
    int lunghezza;
    int inizio;
};

TEST(Schermo, CentredLineStartsCapitalisedAndBlanksTheRest)
{
    for (CasoCentrato caso : {CasoCentrato{80, 0}, {79, 0}, {10, 35}, {1, 39}}) {
        headless::azzera();
        // An earlier longer text must leave nothing behind.
        ComponiMessaggio("%s", std::string(80, 'x').c_str());
        StampaMessaggioCentrato(20);
        // Begins with a small "a", so the capital expected below can only come from the printing.
        std::string testo = "a" + std::string(static_cast<std::size_t>(caso.lunghezza - 1), 'b');
        ComponiMessaggio("%s", testo.c_str());
        StampaMessaggioCentrato(20);
        std::string atteso(static_cast<std::size_t>(caso.inizio), ' ');
        atteso += "A" + testo.substr(1);
        atteso.resize(80, ' ');
        EXPECT_EQ(headless::riga(20), atteso) << caso.lunghezza << " characters";
        // A text of all 80 columns must not run on to the next row.
        EXPECT_EQ(headless::riga(21), std::string(80, ' ')) << caso.lunghezza << " characters";
    }
}

TEST(Schermo, MessageBufferNeverOverflows)
{
    ComponiMessaggio("%s", std::string(2000, 'a').c_str());
    // InMessaggio is the length of the text, so one byte remains for the terminator; appending to
    // a full buffer changes nothing.
    EXPECT_EQ(InMessaggio, DIMENSIONE_MESSAGGIO - 1);
    EXPECT_EQ(messaggio[DIMENSIONE_MESSAGGIO - 1], 0);
    AccodaMessaggio("%s", "more");
    EXPECT_EQ(InMessaggio, DIMENSIONE_MESSAGGIO - 1);

    // 1020 characters leave room for three more: of "12345" only "123" fits, and the cut falls
    // inside the last argument.
    ComponiMessaggio("%s", std::string(1020, 'a').c_str());
    AccodaMessaggio("%d%s", 12, "345");
    EXPECT_EQ(InMessaggio, DIMENSIONE_MESSAGGIO - 1);
    EXPECT_STREQ(messaggio + 1020, "123");

    // Composing starts again from the beginning of the full buffer. The pieces add up to 6 + 3 +
    // 14 = 23 characters.
    ComponiMessaggio("%s ", "mossa");
    AccodaMessaggio("%d, ", 7);
    AccodaMessaggio("tratto al %s", "nero");
    EXPECT_STREQ(messaggio, "mossa 7, tratto al nero");
    EXPECT_EQ(InMessaggio, 23);
}

TEST(Schermo, BoxesCarryTheTitleAndTheFlags)
{
    headless::azzera();
    // The answer has to be set before the box is shown, because MostraMessaggio returns it at
    // once.
    headless::rispondi(RISPOSTA_NO);
    EXPECT_EQ(MostraMessaggio("Domanda?", BOX_SI_NO), RISPOSTA_NO);
    MostraMessaggio("Rapporto", BOX_OK_INFORMAZIONE);
    ASSERT_EQ(headless::box().size(), 2u);
    EXPECT_EQ(headless::box()[0].titolo, "Attenzione!");
    EXPECT_EQ(headless::box()[0].flags, BOX_SI_NO);
    EXPECT_EQ(headless::box()[1].testo, "Rapporto");
    EXPECT_EQ(headless::box()[1].flags, BOX_OK_INFORMAZIONE);
}

}  // namespace
