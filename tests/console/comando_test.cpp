// The command field: what enters it, its echo, Backspace and Enter, the
// number reader of the parameter keys, and the "cs" file.
#include "avvio.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace prova;

namespace {

// Drives the command field by queued key presses and by direct calls to comando_digitazione, then
// compares what is left in the program's globals with what the headless backend shows on row 40.
// Text goes into comando while CharatteriInComando counts it, so the tests check the two together
// with the echo, the cursor, the tones and the boxes. Those globals outlive a test, which is why
// the tests that use the field begin with Avvia. Eco reads the eight columns of the field, 44 to
// 51, so blanks after the text are compared too.
std::string Eco() { return Celle(40, 44, 51); }

TEST(Comando, TypingEchoesWithATonePerCharacterAndEnterHandsTheTextOn)
{
    // The cursor stands at column 44 plus the number of characters: 45 after "e", 46 after "e4".
    Avvia();
    Digita("e");
    EXPECT_EQ(Eco(), "e       ");
    EXPECT_EQ(headless::cursore_colonna(), 45);
    Digita("4");
    EXPECT_EQ(Eco(), "e4      ");
    EXPECT_EQ(headless::cursore_colonna(), 46);
    EXPECT_EQ(Toni(), (std::vector<Tono>{{1500, 4}, {1500, 4}}));

    Premi(TASTO_INVIO, '\r');
    EXPECT_STREQ(comando, "e4");   // what the interpreter was given
    // Enter resets the count but leaves the text in comando, so the count, not the text, tells
    // whether the field is empty.
    EXPECT_EQ(CharatteriInComando, 0);
    EXPECT_EQ(Eco(), std::string(8, ' '));
    EXPECT_EQ(ContatoreMosse, 1u);  // and it played the move
}

TEST(Comando, NinthCharacterIsRefusedWithAMessage)
{
    Avvia();
    Digita("abcdefgh");
    EXPECT_TRUE(headless::box().empty());
    Digita("k");
    ASSERT_EQ(headless::box().size(), 1u);
    EXPECT_EQ(headless::box()[0].testo, "Il comando non puo' contenere piu' di 8 caratteri");
    EXPECT_EQ(headless::box()[0].flags, BOX_OK_INFORMAZIONE);
    EXPECT_EQ(Campo(), "abcdefgh");
    // Two columns beyond the field are read as well, so a ninth character echoed past its end
    // would show up here.
    EXPECT_EQ(Celle(40, 44, 53), "abcdefgh  ");
    // Eight tones for nine keys: the refused character makes no sound.
    EXPECT_EQ(Toni().size(), 8u);
}

// Only ASCII letters, digits and + - : = enter; anything else is dropped
// without a word, also with the field full.
TEST(Comando, CharactersOutsideTheSetAreIgnoredSilently)
{
    Avvia();
    // 0xE8 - 256 is -24, the value a byte above 127 has in a signed char. Negative codes must be
    // refused like the others and not be taken for letters.
    for (int c : std::initializer_list<int>{0, ' ', '!', '.', '*', '/', '\t', 0xE8 - 256, -1, 127})
        comando_digitazione(c);
    EXPECT_EQ(Campo(), "");
    for (int c : std::initializer_list<int>{'+', '-', ':', '=', 'Z', 'a', '0', '9'})
        comando_digitazione(c);
    EXPECT_EQ(Campo(), "+-:=Za09");
    EXPECT_EQ(Eco(), "+-:=Za09");
    // The field is now full with eight characters. An unacceptable character must still pass in
    // silence, so the set has to be checked before the length; only 'x', which could enter, brings
    // up the box.
    headless::dimentica_box();
    comando_digitazione('!');
    comando_digitazione(0);
    EXPECT_TRUE(headless::box().empty());
    comando_digitazione('x');
    EXPECT_EQ(headless::box().size(), 1u);
}

TEST(Comando, BackspaceRemovesTheLastCharacter)
{
    // Three characters put the cursor at 47; removing one blanks its cell and brings the cursor
    // back to 46.
    Avvia();
    Digita("Nf3");
    Premi(TASTO_BACKSPACE, '\b');
    EXPECT_EQ(Campo(), "Nf");
    EXPECT_EQ(Eco(), "Nf      ");
    EXPECT_EQ(headless::cursore_colonna(), 46);
    EXPECT_EQ(Toni().size(), 3u);   // the typing only
    headless::dimentica_box();
    Premi(TASTO_INVIO, '\r');
    EXPECT_STREQ(comando, "Nf");
    ASSERT_EQ(headless::box().size(), 1u);   // not a legal move: said with the field empty
    EXPECT_EQ(CharatteriInComando, 0);
}

TEST(Comando, BackspaceAndEnterOnAnEmptyFieldDoNothing)
{
    Avvia();
    // Moving the focus to 1 first makes the test stricter: if either key went back to the field,
    // fuoco would no longer be 1.
    Premi(TASTO_SU);
    std::string schermo;
    for (int r = 0; r < headless::RIGHE; ++r)
        schermo += headless::riga(r);
    Premi(TASTO_BACKSPACE, '\b');
    Premi(TASTO_INVIO, '\r');
    std::string dopo;
    for (int r = 0; r < headless::RIGHE; ++r)
        dopo += headless::riga(r);
    EXPECT_EQ(dopo, schermo);
    EXPECT_EQ(fuoco, 1);
    EXPECT_TRUE(headless::box().empty());
    EXPECT_EQ(ContatoreMosse, 0u);
}

TEST(Comando, TypingMovesTheFocusToTheField)
{
    Avvia();
    // Five steps up from the field lead to focus 5, whose row is 19.
    for (int i = 0; i < 5; ++i)
        Premi(TASTO_SU);
    ASSERT_EQ(headless::cursore_riga(), 19);
    Digita("c");
    EXPECT_EQ(fuoco, 0);
    EXPECT_EQ(headless::cursore_riga(), 40);
    EXPECT_EQ(headless::cursore_colonna(), 45);
    EXPECT_EQ(Eco(), "c       ");
}

// One text and the expected outcome: letto is the value the reader returns, and valore is compared
// only when letto is 1.
struct CasoNumero {
    const char* testo;
    int letto;
    std::int32_t valore;
};

// A single optional sign and then digits are read up to the first other character, so "90m" gives
// 90 while "m90" and "+-3" give nothing. A value outside 32 bits is a failure, not a clipped
// number: 2147483647 is read, 2147483648 is not.
TEST(Comando, NumberIsReadFromTheStartOfTheField)
{
    const CasoNumero Casi[] = {
        {"90", 1, 90},         {"90m", 1, 90},      {"-5", 1, -5},   {"+7", 1, 7},
        {"007", 1, 7},         {"99999999", 1, 99999999},            {"m90", 0, 0},
        {"", 0, 0},            {"-", 0, 0},         {"+-3", 0, 0},   {"-0", 1, 0},
        // Longer than the field allows, so only a direct call reaches them.
        {"2147483647", 1, 2147483647}, {"-2147483648", 1, -2147483647 - 1},
        {"2147483648", 0, 0},  {"99999999999999999999", 0, 0},
    };
    for (const CasoNumero& caso : Casi) {
        Avvia();
        std::size_t n = std::strlen(caso.testo);
        // Up to eight characters go through the normal entry. Longer texts would be cut there with
        // a box, so they are copied into the buffer and the count is set by hand.
        if (n <= 8) {
            for (const char* c = caso.testo; *c; ++c)
                comando_digitazione(*c);
        } else {
            std::memcpy(comando, caso.testo, n);
            CharatteriInComando = static_cast<std::int32_t>(n);
        }
        comando[n] = 'x';   // the field's text is not terminated until read
        // A value that no case expects, so a failed read that touched the output would be noticed.
        std::int32_t valore = -12345;
        EXPECT_EQ(LeggiNumeroDaComando(&valore), caso.letto) << caso.testo;
        if (caso.letto)
            EXPECT_EQ(valore, caso.valore) << caso.testo;
        else
            EXPECT_EQ(valore, -12345) << caso.testo;
        // The field is emptied whether or not a number was found.
        EXPECT_EQ(CharatteriInComando, 0) << caso.testo;
        // Only typed texts were echoed; for those the echo must be blanked and the cursor put back
        // at the start of the field.
        if (n <= 8) {
            EXPECT_EQ(Eco(), std::string(8, ' ')) << caso.testo;
            EXPECT_EQ(headless::cursore_colonna(), 44) << caso.testo;
            EXPECT_EQ(headless::cursore_riga(), 40) << caso.testo;
        }
    }
}

// A file that cannot be opened yields an empty string, so its absence shows up as a failed
// comparison in the caller.
std::string LeggiFile(const char* nome)
{
    std::ifstream file(nome);
    std::ostringstream testo;
    testo << file.rdbuf();
    return testo.str();
}

TEST(Comando, CsWritesTheLightAndDarkSquaresAndChangesNothingOnScreen)
{
    Avvia();
    Digita("cs");
    // The rows are joined into one string, so the cell at row r and column c is at r * 80 + c; the
    // echo of "cs" starts at 40 * 80 + 44 = 3244.
    std::string schermo;
    for (int r = 0; r < headless::RIGHE; ++r)
        schermo += headless::riga(r);
    // Drops the two typing tones, so that the later check covers Enter alone.
    headless::dimentica_suoni();
    Premi(TASTO_INVIO, '\r');
    std::string dopo;
    for (int r = 0; r < headless::RIGHE; ++r)
        dopo += headless::riga(r);
    // Only the echo of "cs" is gone.
    schermo.replace(40 * 80 + 44, 2, "  ");
    EXPECT_EQ(dopo, schermo);
    EXPECT_TRUE(headless::box().empty());
    EXPECT_TRUE(Toni().empty());

    // An "o" marks a square belonging to the set and a dash one outside it; A8 is light, so the
    // first row begins with "o".
    const std::string Chiare =
        "\n8\t\to\t-\to\t-\to\t-\to\t-"
        "\n7\t\t-\to\t-\to\t-\to\t-\to"
        "\n6\t\to\t-\to\t-\to\t-\to\t-"
        "\n5\t\t-\to\t-\to\t-\to\t-\to"
        "\n4\t\to\t-\to\t-\to\t-\to\t-"
        "\n3\t\t-\to\t-\to\t-\to\t-\to"
        "\n2\t\to\t-\to\t-\to\t-\to\t-"
        "\n1\t\t-\to\t-\to\t-\to\t-\to"
        "\n\n\t\tA\tB\tC\tD\tE\tF\tG\tH\n\n";
    // The exact complement of the light diagram: A1 is dark and carries the "o" here.
    const std::string Scure =
        "\n8\t\t-\to\t-\to\t-\to\t-\to"
        "\n7\t\to\t-\to\t-\to\t-\to\t-"
        "\n6\t\t-\to\t-\to\t-\to\t-\to"
        "\n5\t\to\t-\to\t-\to\t-\to\t-"
        "\n4\t\t-\to\t-\to\t-\to\t-\to"
        "\n3\t\to\t-\to\t-\to\t-\to\t-"
        "\n2\t\t-\to\t-\to\t-\to\t-\to"
        "\n1\t\to\t-\to\t-\to\t-\to\t-"
        "\n\n\t\tA\tB\tC\tD\tE\tF\tG\tH\n\n";
    // The whole file is compared, so text left over from an earlier write or a missing line end
    // fails too.
    EXPECT_EQ(LeggiFile("ChiaroScuro.txt"),
              "\n    #define BtmCaseChiare aa55aa55aa55aa55\n" + Chiare + "\n" +
                  "\n    #define BtmCaseScure 55aa55aa55aa55aa\n" + Scure + "\n");
}

TEST(Comando, CsThatCannotBeWrittenSaysSo)
{
    Avvia();
    headless::rifiuta_scritture(true);
    Digita("cs");
    Premi(TASTO_INVIO, '\r');
    // Writing is allowed again before the checks, because a failed ASSERT leaves the test at once
    // and would skip this line.
    headless::rifiuta_scritture(false);
    // Avvia has deleted any earlier copy, so a file found here could only come from the refused
    // command.
    EXPECT_FALSE(std::filesystem::exists("ChiaroScuro.txt"));
    ASSERT_EQ(headless::box().size(), 1u);
    EXPECT_EQ(headless::box()[0].testo, "Impossibile scrivere il file ChiaroScuro.txt");
}

// Small values keep their leading zeros, and all 64 bits are printed.
TEST(Comando, HexadecimalFormHasSixteenLowerCaseDigits)
{
    EXPECT_STREQ(str_esadecimale(0), "0000000000000000");
    EXPECT_STREQ(str_esadecimale(0x0123456789ABCDEFull), "0123456789abcdef");
    EXPECT_STREQ(str_esadecimale(~0ull), "ffffffffffffffff");
}

}  // namespace
