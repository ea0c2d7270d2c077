// The program on the real console: what start-up draws, typing and moves,
// the modifier rules of the key map, the focus as the console cursor, and a
// burst of 200 records.
#include "programma.h"

#include "console/console.h"

#include <cstring>

using namespace prova;

namespace {

// A full row with 76 dashes from the given column: with 2 they fill columns 2 to 77. The column
// must not pass 4, or replace would make the row longer than the 80 cells it is compared with.
std::string Trattini(int colonna)
{
    std::string riga(80, ' ');
    riga.replace(colonna, 76, std::string(76, '-'));
    return riga;
}

// Riga's text is only as long as what the console returned: after a failed read it is empty, and
// substr from a column past 0 throws.
std::string Celle(int riga, int colonna, int quante) { return Riga(riga).substr(colonna, quante); }

// Three cells for each square, the piece in the middle: "rn" becomes " r  n ", and a rank of eight
// squares the 24 cells read from column 30. A dash is an empty square.
std::string RigaScacchiera(const char* pezzi)
{
    std::string testo;
    for (const char* p = pezzi; *p; ++p)
        testo += std::string(" ") + *p + " ";
    return testo;
}

TEST_F(Programma, AvvioDisegnaTitoloFinestraIntestazioneEPannello)
{
    char titolo[64] = {};
    GetConsoleTitleA(titolo, sizeof titolo);
    EXPECT_STREQ(titolo, "Pendolux1.0");
    SMALL_RECT finestra = InfoSchermo().srWindow;
    EXPECT_EQ(finestra.Left, 0);
    EXPECT_EQ(finestra.Top, 0);
    // Right and Bottom are inclusive: 79 and 43 mean 80 columns by 44 rows.
    EXPECT_EQ(finestra.Right, 79);
    EXPECT_EQ(finestra.Bottom, 43);
    DWORD modo = 0;
    GetConsoleMode(Ingresso(), &modo);
    // The fixture set another mode before start-up, so this one is the program's own: window and
    // mouse events (0x08 and 0x10) on, line input, echo and processed input off.
    EXPECT_EQ(modo, 0x18u);

    // The header: the picture from column 0 (each line broken by "\n"), the
    // block letters, the centred title.
    EXPECT_EQ(Celle(2, 0, 15), "    /\\^__      ");
    EXPECT_EQ(Celle(3, 0, 15), "   //    \\     ");
    EXPECT_EQ(Celle(5, 0, 15), "   |    \\__|   ");
    EXPECT_EQ(Celle(13, 0, 15), "  /          \\ ");
    EXPECT_EQ(Riga(14), Trattini(2));
    // The exact shape of the letters is left free: each row has two blanks, then only strokes and
    // blanks, with at least one stroke from column 17 on.
    for (int r = 4; r <= 8; ++r) {
        std::string lettere = Celle(r, 15, 64);
        EXPECT_EQ(lettere.substr(0, 2), "  ") << "row " << r;
        EXPECT_EQ(lettere.find_first_not_of("|/\\ "), std::string::npos) << "row " << r;
        EXPECT_NE(lettere.find_first_not_of(' ', 2), std::string::npos) << "row " << r;
        EXPECT_EQ(Riga(r)[79], ' ');
    }
    EXPECT_EQ(Celle(11, 34, 26), " Orologio per gli scacchi ");

    // The labels and the position.
    for (int r = 0; r < 8; ++r)
        EXPECT_EQ(Celle(24 + r, 27, 1), std::string(1, static_cast<char>('8' - r)));
    // Row 24 is rank 8, row 31 rank 1. The label and two blanks take columns 27 to 29, so the
    // a-file piece stands in column 31, the same as the A of row 34.
    EXPECT_EQ(Celle(24, 27, 27), "8  " + RigaScacchiera("rnbqkbnr"));
    EXPECT_EQ(Celle(25, 30, 24), RigaScacchiera("pppppppp"));
    EXPECT_EQ(Celle(27, 30, 24), RigaScacchiera("--------"));
    EXPECT_EQ(Celle(30, 30, 24), RigaScacchiera("PPPPPPPP"));
    EXPECT_EQ(Celle(31, 30, 24), RigaScacchiera("RNBQKBNR"));
    EXPECT_EQ(Celle(34, 29, 25), "  A  B  C  D  E  F  G  H ");
    EXPECT_EQ(Celle(37, 27, 7), "Bianco:");
    EXPECT_EQ(Celle(38, 27, 5), "Nero:");
    EXPECT_EQ(Celle(40, 27, 10), "Comando =>");
    EXPECT_EQ(Riga(42), Trattini(2));
    EXPECT_EQ(Riga(21), Centrata("Mossa 1, tratto al bianco, orologio fermo"));
    EXPECT_EQ(Riga(19), Centrata("Diritti d'arrocco: bianco entrambi, nero entrambi"));
    EXPECT_EQ(Riga(15), std::string(80, ' '));

    // The focus is on the command field.
    EXPECT_EQ(Cursore().X, 44);
    EXPECT_EQ(Cursore().Y, 40);
}

TEST_F(Programma, DigitareEGiocareUnaMossa)
{
    Esegui(Testo("Nf3"));
    EXPECT_EQ(Celle(40, 44, 8), "Nf3     ");
    EXPECT_EQ(Cursore().X, 47);
    EXPECT_EQ(Cursore().Y, 40);

    // Three backspaces for the three characters of Nf3, which had no Enter and so was never
    // played. Then e4 moves the pawn from rank 2 (row 30) to rank 4 (row 28), fifth square of
    // each.
    std::vector<INPUT_RECORD> correzione;
    for (int i = 0; i < 3; ++i)
        Premi(correzione, VK_BACK, '\b');
    Digita(correzione, "e4");
    Premi(correzione, VK_RETURN, '\r');
    Esegui(correzione);
    EXPECT_EQ(Celle(40, 44, 8), "        ");
    EXPECT_EQ(Celle(28, 30, 24), RigaScacchiera("----P---"));
    EXPECT_EQ(Celle(30, 30, 24), RigaScacchiera("PPPP-PPP"));
    EXPECT_EQ(Riga(21), Centrata("Mossa 1, tratto al nero, orologio fermo"));
    EXPECT_EQ(Cursore().X, 44);
    EXPECT_EQ(Cursore().Y, 40);
    EXPECT_EQ(shell_prova::box().size(), 2u);   // the two exit questions only
}

// One script and what the screen shows after it. The answers leave out the exit question; campo
// can have at most 8 characters, because the check pads it with 8 minus its length.
struct CasoTasti {
    const char* nome;
    std::vector<INPUT_RECORD> record;
    std::vector<int> risposte;
    const char* mossa_corrente;   // row 21, centred
    const char* campo;            // the command field's echo
};

// One key pressed and released, as a list that operator+ can chain. The character is given apart
// from the code because modifiers change it: Ctrl+T carries 20, Alt+T carries 0.
std::vector<INPUT_RECORD> Con(WORD codice, char carattere, DWORD stato)
{
    std::vector<INPUT_RECORD> record;
    Premi(record, codice, carattere, stato);
    return record;
}

// The modifier rules, checked through what each key visibly does.
TEST_F(Programma, RegoleDeiModificatori)
{
    const char* fermo = "Mossa 1, tratto al bianco, orologio fermo";
    const char* in_moto = "Mossa 1, tratto al bianco, orologio in moto";
    const INPUT_RECORD mouse = Mouse(3, 3, FROM_LEFT_1ST_BUTTON_PRESSED);
    INPUT_RECORD fuoco{};
    fuoco.EventType = FOCUS_EVENT;
    fuoco.Event.FocusEvent.bSetFocus = TRUE;
    INPUT_RECORD menu{};
    menu.EventType = MENU_EVENT;
    menu.Event.MenuEvent.dwCommandId = 0x100;

    // Windows reports AltGr as right Alt with left Ctrl, hence the flags of that case. The stop
    // case starts the clock first, since a clock already stopped would show the same row even if
    // the key did nothing. The repeat case has three presses and one release, and gives three
    // letters.
    const CasoTasti casi[] = {
        {"Ctrl+Invio avvia l'orologio", Con(VK_RETURN, '\n', LEFT_CTRL_PRESSED), {}, in_moto, ""},
        {"Ctrl destro", Con(VK_RETURN, '\n', RIGHT_CTRL_PRESSED), {}, in_moto, ""},
        {"AltGr+Invio va alla tabella di Ctrl",
         Con(VK_RETURN, '\r', RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED), {}, in_moto, ""},
        {"Ctrl+Shift+Invio ferma",
         Con(VK_RETURN, '\n', LEFT_CTRL_PRESSED) + Con(VK_RETURN, '\n', LEFT_CTRL_PRESSED | SHIFT_PRESSED), {},
         fermo, ""},
        {"Alt+Invio non fa nulla", Con(VK_RETURN, '\r', LEFT_ALT_PRESSED), {}, fermo, ""},
        {"Invio del tastierino con il campo vuoto", Con(VK_RETURN, '\r', ENHANCED_KEY), {}, fermo, ""},
        {"Shift+F4: il nero abbandona", Con(VK_F4, 0, SHIFT_PRESSED), {RISPOSTA_SI},
         "Il nero abbandona: partita aggiudicata ( 1-0 )", ""},
        {"Ctrl+F4 non fa nulla", Con(VK_F4, 0, LEFT_CTRL_PRESSED), {}, fermo, ""},
        {"T e Shift+T non si digitano", Con('T', 't', 0) + Con('T', 'T', SHIFT_PRESSED) + Testo("a"), {}, fermo,
         "a"},
        {"Ctrl+T e Alt+T non fanno nulla", Con('T', 20, LEFT_CTRL_PRESSED) + Con('T', 0, LEFT_ALT_PRESSED), {},
         fermo, ""},
        {"Ctrl+lettera non si digita", Con('E', 5, LEFT_CTRL_PRESSED) + Con('E', 'e', RIGHT_ALT_PRESSED), {},
         fermo, ""},
        {"Shift per le maiuscole, tastierino per le cifre",
         Con('B', 'B', SHIFT_PRESSED) + Con(VK_NUMPAD5, '5', 0) + Con(VK_SPACE, ' ', 0), {}, fermo, "B5"},
        {"la ripetizione automatica ripete il tasto",
         {Tasto('A', 'a'), Tasto('A', 'a'), Tasto('A', 'a'), Tasto('A', 'a', 0, false)}, {}, fermo, "aaa"},
        {"rilasci, mouse, fuoco, menu e finestra non fanno nulla",
         {Tasto(VK_RETURN, '\n', LEFT_CTRL_PRESSED, false), Tasto('Q', 'q', 0, false), mouse, fuoco, menu,
          Finestra(80, 44)},
         {}, fermo, ""},
    };
    for (const CasoTasti& caso : casi) {
        SCOPED_TRACE(caso.nome);
        shell_prova::azzera();
        // Each case counts on a new game: the one after the T keys expects an empty field, though
        // "a" was left there.
        NuovaPartita(FenIniziale);
        // Queued before the run, because the boxes open inside the main loop. An answer that no
        // box took would go to the exit question.
        for (int risposta : caso.risposte)
            shell_prova::rispondi(risposta);
        Esegui(caso.record);
        EXPECT_EQ(Riga(21), Centrata(caso.mossa_corrente));
        EXPECT_EQ(Celle(40, 44, 8), std::string(caso.campo) + std::string(8 - std::strlen(caso.campo), ' '));
        EXPECT_EQ(shell_prova::box().size(), caso.risposte.size() + 1);
    }
}

struct CasoParametro {
    const char* nome;
    std::vector<INPUT_RECORD> record;
    const char* riga_ini;   // the parameter's line in pendolux.ini, as then written
};

// The parameter keys with their modifiers, each confirmed in its box: the
// value typed reaches the parameter the key names, and the INI file.
TEST_F(Programma, ParametriDaiTastiConIModificatori)
{
    // The digits go into the command field first, and the key then takes them as its value. The
    // first and last cases write the same parameter as 5 and as 4, so what the first left in the
    // file cannot satisfy the last.
    const CasoParametro casi[] = {
        {"Ctrl+1", Testo("5") + Con('1', 0, LEFT_CTRL_PRESSED), "$\ttempo_primo_periodo\t5\r\n"},
        {"Ctrl+Shift+1", Testo("7") + Con('1', 0, LEFT_CTRL_PRESSED | SHIFT_PRESSED),
         "$\tincremento_primo_periodo\t7\r\n"},
        {"Ctrl+2 del tastierino", Testo("3") + Con(VK_NUMPAD2, 0, RIGHT_CTRL_PRESSED),
         "$\ttempo_secondo_periodo\t3\r\n"},
        {"Ctrl+Shift+A come Ctrl+A", Testo("0") + Con('A', 1, LEFT_CTRL_PRESSED | SHIFT_PRESSED),
         "$\taggiornamento_automatico_a_schermo\t0\r\n"},
        {"Alt+3 del tastierino", Testo("9") + Con(VK_NUMPAD3, 0, LEFT_ALT_PRESSED), "$\tallarme3\t9\r\n"},
        {"AltGr+1 va alla tabella di Ctrl", Testo("4") + Con('1', 0, RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED),
         "$\ttempo_primo_periodo\t4\r\n"},
    };
    // No new game between the cases: the field has to be empty again after each value, or the
    // second case would give 57 instead of 7.
    for (const CasoParametro& caso : casi) {
        SCOPED_TRACE(caso.nome);
        shell_prova::azzera();
        shell_prova::rispondi(RISPOSTA_SI);
        Esegui(caso.record);
        ASSERT_EQ(shell_prova::box().size(), 2u);
        EXPECT_EQ(shell_prova::box()[0].flags, BOX_SI_NO);
        EXPECT_EQ(shell_prova::box()[0].testo.substr(0, 10), "Impostare ");
        // The whole line is sought, up to its CR LF, so that a 5 is not found in 50.
        EXPECT_NE(Contenuto("pendolux.ini").find(caso.riga_ini), std::string::npos);
    }
}

struct CasoFuoco {
    const char* nome;
    std::vector<INPUT_RECORD> record;
    SHORT colonna, riga;
};

// The screen reader follows the console cursor: each stop of the focus puts
// it on its line.
TEST_F(Programma, IlFuocoMuoveIlCursoreDellaConsole)
{
    // Going up from the field the stops are rows 38, 37 and 21, then 17 at the seventh press and
    // 15, the top, at the eighth. The cursor is in column 0 on those lines, and after the text in
    // the field: 44 + 2 = 46 with "ab". Two up and five down show that the focus stops at the
    // bottom too.
    const CasoFuoco casi[] = {
        {"Su: il tempo del nero", Freccia(VK_UP), 0, 38},
        {"Su due volte: il tempo del bianco", Freccia(VK_UP, 2), 0, 37},
        {"Su tre volte: la mossa corrente", Freccia(VK_UP, 3), 0, 21},
        {"Su sette volte: la cadenza", Freccia(VK_UP, 7), 0, 17},
        {"oltre la cima resta in cima", Freccia(VK_UP, 12), 0, 15},
        {"Home", Freccia(VK_HOME), 0, 15},
        {"Home e Giu", Freccia(VK_HOME) + Freccia(VK_DOWN), 0, 17},
        {"End dopo il testo digitato", Testo("ab") + Freccia(VK_UP, 4) + Freccia(VK_END), 46, 40},
        {"Giu fino al campo", Freccia(VK_UP, 2) + Freccia(VK_DOWN, 5), 44, 40},
        {"digitare riporta al campo", Freccia(VK_UP, 5) + Testo("c"), 45, 40},
        {"sinistra, destra, pagina e tab non muovono",
         Freccia(VK_UP) + Freccia(VK_LEFT) + Freccia(VK_RIGHT) + Freccia(VK_PRIOR) + Freccia(VK_NEXT) +
             Con(VK_TAB, '\t', 0) + Con(VK_ESCAPE, 27, 0),
         0, 38},
    };
    for (const CasoFuoco& caso : casi) {
        SCOPED_TRACE(caso.nome);
        shell_prova::azzera();
        NuovaPartita(FenIniziale);
        Esegui(caso.record);
        EXPECT_EQ(Cursore().X, caso.colonna);
        EXPECT_EQ(Cursore().Y, caso.riga);
    }
}

// 200 records waiting: the loop reads them 128 at a time and handles every
// one in order. Typing seven letters and erasing them, seven times over,
// then "Nf": a record lost, doubled or out of order across the two passes
// leaves other text, or overfills the field.
TEST_F(Programma, DuecentoRecordInAttesa)
{
    std::vector<INPUT_RECORD> record;
    const std::string lettere = "abcdefghijklmnopqrsuvwxyz";
    // Each round makes 28 records, 14 for the letters and 14 for the backspaces, so seven rounds
    // make 196. The first 128 end inside the fifth round, just after its first backspace.
    for (int giro = 0; giro < 7; ++giro) {
        Digita(record, lettere.substr(giro, 7));
        for (int i = 0; i < 7; ++i)
            Premi(record, VK_BACK, '\b');
    }
    Digita(record, "N");
    // Only the press: with the two records of N it makes 199, and a release would bring the total
    // with Alt+F4 to 201.
    record.push_back(Tasto('F', 'f'));
    ASSERT_EQ(record.size() + 1, 200u);   // with the closing Alt+F4

    Esegui(record);
    EXPECT_EQ(shell_prova::box().size(), 1u) << shell_prova::box().front().testo;
    EXPECT_EQ(Celle(40, 44, 8), "Nf      ");
    EXPECT_EQ(Cursore().X, 46);
    EXPECT_EQ(CharatteriInComando, 2);
    EXPECT_EQ(std::string(comando, 2), "Nf");
}

}  // namespace
