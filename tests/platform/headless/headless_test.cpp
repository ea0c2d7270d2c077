// The headless backend's own rules, which the program's end-to-end tests
// rely on: the console's cursor, the scripted clock, input and boxes.
#include "platform/headless.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// Each test drives the pf_ calls and then reads what they did through headless::, which exposes
// cells, queued input, recorded boxes and sounds as plain values. That state is shared by the
// whole process, so SetUp clears it before each test and puts the clock at 5000 ms; the times
// expected below are 5000 plus what the test lets pass. Keys and box answers are queued first,
// since the call that needs them consumes them at once or throws. Time is simulated, so it is
// compared exactly.
class Headless : public testing::Test {
protected:
    void SetUp() override { headless::azzera(5000); }
};

void Scrivi(const std::string& testo) { pf_scrivi(testo.data(), testo.size()); }

// Rows come back padded with blanks to 80 columns, so an untouched stretch compares equal to
// spaces.
std::string Inizio(int riga, std::size_t n) { return headless::riga(riga).substr(0, n); }

struct CasoCursore {
    const char* nome;
    int colonna, riga;        // where writing starts
    const char* testo;
    // The row may be 44, one past the last row, once text has run off the bottom; that is why the
    // cell to check is given separately.
    int colonna_dopo, riga_dopo;
    int colonna_letta, riga_letta;   // a cell to check afterwards
    char atteso;
};

// Headless already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class CursoreConsole : public Headless, public testing::WithParamInterface<CasoCursore> {};

TEST_P(CursoreConsole, ScriveESpostaComeLaConsole)
{
    const CasoCursore& c = GetParam();
    pf_cursore(c.colonna, c.riga);
    Scrivi(c.testo);
    EXPECT_EQ(headless::cursore_colonna(), c.colonna_dopo);
    EXPECT_EQ(headless::cursore_riga(), c.riga_dopo);
    EXPECT_EQ(headless::cella(c.colonna_letta, c.riga_letta), c.atteso);
}

// Wrapping: "xyz" from column 78 puts x and y in 78 and 79, z at column 0 of the next row, and
// leaves the cursor at 1. Erasing: after "e4" from 44 the cursor is at 46, a backspace moves it to
// 45, the blank covers the 4, and the last backspace returns to 45. A tab from 3 lands on 8. The
// names become part of the test names, so they must be unique and use letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Casi, CursoreConsole,
    testing::Values(
        CasoCursore{"avanza", 10, 5, "abc", 13, 5, 12, 5, 'c'},
        CasoCursore{"a_capo_in_colonna_0", 10, 5, "ab\ncd", 2, 6, 1, 6, 'd'},
        CasoCursore{"backspace_cancella_come_il_campo", 44, 40, "e4\b \b", 45, 40, 45, 40, ' '},
        CasoCursore{"backspace_non_passa_la_colonna_0", 0, 7, "\b\bx", 1, 7, 0, 7, 'x'},
        CasoCursore{"oltre_la_colonna_79_va_a_capo", 78, 3, "xyz", 1, 4, 0, 4, 'z'},
        CasoCursore{"ritorno_carrello", 30, 2, "abc\rZ", 1, 2, 0, 2, 'Z'},
        CasoCursore{"tab_alla_colonna_multipla_di_8", 3, 9, "\tk", 9, 9, 8, 9, 'k'},
        CasoCursore{"oltre_l_ultima_riga_si_taglia", 79, 43, "pq", 0, 44, 79, 43, 'p'}),
    [](const testing::TestParamInfo<CasoCursore>& i) { return std::string(i.param.nome); });

TEST_F(Headless, OltreLUltimaRigaNienteFiniscePerAltreCelle)
{
    pf_cursore(78, 43);
    // Two cells are left, so a and b fill them and the rest is dropped, including what follows the
    // newline.
    Scrivi("abcdef\nghi");
    EXPECT_EQ(headless::riga(43).substr(78), "ab");
    // Row 0 would hold the lost text if the writing wrapped round to the top.
    EXPECT_EQ(Inizio(0, 10), std::string(10, ' '));
    // The newline arrives when the cursor is already on row 44 and does not push it to 45.
    EXPECT_EQ(headless::cursore_riga(), 44);
    pf_cursore(0, 0);   // the program can always place the cursor again
    Scrivi("ok");
    EXPECT_EQ(Inizio(0, 2), "ok");
}

// A bad coordinate rejects the whole call: the valid row 0 given with column -1 is not taken
// either, and nothing is clamped to the edge. 80 and 44 are the first values past the 80 by 44
// screen.
TEST_F(Headless, CursoreFuoriDalloSchermoRifiutato)
{
    pf_cursore(12, 7);
    pf_cursore(80, 7);
    pf_cursore(12, 44);
    pf_cursore(-1, 0);
    EXPECT_EQ(headless::cursore_colonna(), 12);
    EXPECT_EQ(headless::cursore_riga(), 7);
}

TEST_F(Headless, AzzeraRipulisceSchermoEStato)
{
    Scrivi("sporco");
    pf_titolo("x");
    pf_imposta_modo_input(0x18);
    pf_dimensiona_finestra(80, 44);
    headless::accoda(headless::tasto('A'));
    // A start other than SetUp's 5000 shows that the clock takes the argument.
    headless::azzera(7);
    EXPECT_EQ(headless::riga(0), std::string(80, ' '));
    EXPECT_EQ(headless::cursore_colonna(), 0);
    EXPECT_EQ(headless::titolo(), "");
    EXPECT_EQ(headless::modo_input(), 0u);
    EXPECT_EQ(headless::larghezza_finestra(), 0);
    EXPECT_EQ(headless::input_in_coda(), 0u);
    EXPECT_EQ(pf_millisecondi(), 7u);
}

// Delays add up along the queue: e is due at 5000, 4 at 5300 and Enter at 5500.
TEST_F(Headless, RecordVisibiliSoloQuandoIlTempoArriva)
{
    headless::accoda(headless::tasto('E', 'e'));
    headless::accoda(headless::tasto('4', '4'), 300);
    headless::accoda(headless::tasto(TASTO_INVIO, '\r'), 200);
    EXPECT_EQ(pf_eventi_in_attesa(), 1u);

    RecordInput r[4];
    // There is room for four records, yet the two still in the future are not handed out.
    ASSERT_EQ(pf_leggi_input(r, 4), 1u);
    EXPECT_EQ(r[0].codice_tasto, 'E');
    EXPECT_EQ(pf_eventi_in_attesa(), 0u);

    // A wait shorter than the gap runs out; the clock moves by the wait.
    EXPECT_FALSE(pf_attendi_input(100));
    EXPECT_EQ(pf_millisecondi(), 5100u);
    // A longer one stops when the record arrives.
    EXPECT_TRUE(pf_attendi_input(1000));
    // 100 ms of the 300 were already spent, so this wait uses 200 of its 1000.
    EXPECT_EQ(pf_millisecondi(), 5300u);
    // Without limit it goes straight to the next one.
    ASSERT_EQ(pf_leggi_input(r, 4), 1u);
    EXPECT_TRUE(pf_attendi_input(-1));
    EXPECT_EQ(pf_millisecondi(), 5500u);
    ASSERT_EQ(pf_leggi_input(r, 4), 1u);
    EXPECT_EQ(r[0].codice_tasto, TASTO_INVIO);
    // Records waiting: no time passes.
    headless::accoda(headless::tasto('A'));
    EXPECT_TRUE(pf_attendi_input(1000));
    EXPECT_EQ(pf_millisecondi(), 5500u);
}

TEST_F(Headless, RitardoContatoDalRecordPrecedente)
{
    headless::accoda(headless::tasto('A'), 1000);
    headless::avanza(400);
    // B is due at 7000; counted from the present 5400 it would be 6400.
    headless::accoda(headless::tasto('B'), 1000);   // 1000 after A, not after now
    EXPECT_TRUE(pf_attendi_input(-1));
    EXPECT_EQ(pf_millisecondi(), 6000u);
    RecordInput r[2];
    ASSERT_EQ(pf_leggi_input(r, 2), 1u);
    EXPECT_TRUE(pf_attendi_input(-1));
    EXPECT_EQ(pf_millisecondi(), 7000u);
}

TEST_F(Headless, LetturaLimitataAlMassimo)
{
    for (int i = 0; i < 200; ++i)
        headless::accoda(headless::tasto('A'));
    RecordInput r[128];
    EXPECT_EQ(pf_leggi_input(r, 128), 128u);
    // A short buffer loses nothing: the 72 records beyond it stay queued.
    EXPECT_EQ(pf_eventi_in_attesa(), 72u);
}

TEST_F(Headless, CopioneFinitoFermaLAttesa)
{
    EXPECT_THROW(pf_attendi_input(-1), headless::InputEsaurito);
    EXPECT_THROW(pf_attendi_input(10), headless::InputEsaurito);   // limit 0

    // With nothing queued, waits may add up to 2500 ms. Two of 1000 fit; the third would reach
    // 3000, so it throws before moving the clock. An endless wait throws even with 500 ms left,
    // since no record could end it.
    headless::imposta_limite_attesa(2500);
    EXPECT_FALSE(pf_attendi_input(1000));
    EXPECT_FALSE(pf_attendi_input(1000));
    EXPECT_EQ(pf_millisecondi(), 7000u);
    EXPECT_THROW(pf_attendi_input(1000), headless::InputEsaurito);
    EXPECT_EQ(pf_millisecondi(), 7000u);
    EXPECT_THROW(pf_attendi_input(-1), headless::InputEsaurito);

    // The limit counts from the last record the program read.
    headless::accoda(headless::tasto('A'));
    RecordInput r;
    ASSERT_EQ(pf_leggi_input(&r, 1), 1u);
    EXPECT_FALSE(pf_attendi_input(2000));
}

// A loop that keeps asking to wait 0 ms would spin for ever on a clock that
// only waiting moves: it fails instead of hanging the test.
TEST_F(Headless, AttesaNullaRipetutaSegnalaIlBlocco)
{
    // The pending record keeps the script from counting as finished, so the thousandth zero wait
    // raises Bloccato and not InputEsaurito.
    headless::accoda(headless::tasto('A'), 500);
    for (int i = 0; i < 999; ++i)
        ASSERT_FALSE(pf_attendi_input(0));
    EXPECT_THROW(pf_attendi_input(0), headless::Bloccato);

    // Zero waits between which the clock moves are a loop making progress.
    headless::azzera(5000);
    headless::accoda(headless::tasto('A'), 5000);
    // The 1 ms waits come at i = 0, 500 and so on up to 2500, so no more than 500 zero waits
    // follow one another, and the 6 ms they add stay far short of the record at 10000.
    for (int i = 0; i < 3000; ++i) {
        ASSERT_FALSE(pf_attendi_input(0));
        if (i % 500 == 0) {
            ASSERT_FALSE(pf_attendi_input(1));
        }
    }
}

TEST_F(Headless, DigitaLettereCifreEInvio)
{
    headless::digita("Nf3\n");
    RecordInput r[8];
    // Four characters give four records, with none for Shift or for key releases; the spare room
    // in the buffer would reveal extras.
    ASSERT_EQ(pf_leggi_input(r, 8), 4u);
    EXPECT_EQ(r[0].codice_tasto, 'N');
    EXPECT_EQ(r[0].carattere, 'N');
    EXPECT_EQ(r[0].stato_controllo, MAIUSCOLO);
    EXPECT_EQ(r[1].codice_tasto, 'F');
    EXPECT_EQ(r[1].carattere, 'f');
    EXPECT_EQ(r[1].stato_controllo, 0u);
    EXPECT_EQ(r[2].codice_tasto, '3');
    EXPECT_EQ(r[3].codice_tasto, TASTO_INVIO);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(r[i].tipo_evento, EVENTO_TASTO);
        EXPECT_NE(r[i].tasto_premuto, 0u);
    }
}

TEST_F(Headless, BoxRispondonoInOrdineEVengonoRegistrati)
{
    headless::rispondi(RISPOSTA_NO);
    headless::rispondi(RISPOSTA_ANNULLA);
    EXPECT_EQ(pf_messaggio("Uscire?", "Attenzione!", BOX_SI_NO), RISPOSTA_NO);
    EXPECT_EQ(pf_messaggio("Salvare?", "Attenzione!", BOX_SI_NO_ANNULLA), RISPOSTA_ANNULLA);
    // The queue is empty by now, but an OK box needs no scripted answer; the yes/no box after it
    // does, and throws.
    EXPECT_EQ(pf_messaggio("Fatto.", "Attenzione!", BOX_OK_INFORMAZIONE), RISPOSTA_OK);
    EXPECT_THROW(pf_messaggio("Patta?", "Attenzione!", BOX_SI_NO), headless::InputEsaurito);

    const auto& box = headless::box();
    ASSERT_EQ(box.size(), 4u);
    EXPECT_EQ(box[0].flags, BOX_SI_NO);
    EXPECT_EQ(box[0].titolo, "Attenzione!");
    EXPECT_EQ(box[0].testo, "Uscire?");
    EXPECT_EQ(box[1].risposta, RISPOSTA_ANNULLA);
    EXPECT_EQ(box[2].flags, BOX_OK_INFORMAZIONE);
    EXPECT_EQ(box[3].testo, "Patta?");
    // The box is recorded before the throw, with 0 for the missing answer.
    EXPECT_EQ(box[3].risposta, 0);
    headless::dimentica_box();
    EXPECT_TRUE(headless::box().empty());
}

// A box kept open moves the clock on by its time, and input queued
// meanwhile is there when it closes.
TEST_F(Headless, BoxApertoAvanzaLOrologio)
{
    // Open from 5000 to 11000, so the key due at 7500 falls inside.
    headless::rispondi(RISPOSTA_OK, 6000);
    headless::rispondi(RISPOSTA_SI);
    headless::accoda(headless::tasto('A', 'a'), 2500);
    EXPECT_EQ(pf_eventi_in_attesa(), 0u);
    EXPECT_EQ(pf_messaggio("Letto?", "Attenzione!", BOX_OK_INFORMAZIONE), RISPOSTA_OK);
    EXPECT_EQ(pf_millisecondi(), 11000u);
    EXPECT_EQ(pf_eventi_in_attesa(), 1u);
    EXPECT_EQ(pf_messaggio("Patta?", "Attenzione!", BOX_SI_NO), RISPOSTA_SI);
    EXPECT_EQ(pf_millisecondi(), 11000u);
    ASSERT_EQ(headless::box().size(), 2u);
    EXPECT_EQ(headless::box()[0].aperto_da, 5000u);
    EXPECT_EQ(headless::box()[1].aperto_da, 11000u);
}

// Queued answers first; then the routine, which sees each box's flags; azzera
// forgets it.
TEST_F(Headless, RisponditoreDopoLaCodaSecondoIFlag)
{
    // Static, so the lambda can reach it without a capture; it outlives the test, hence the clear
    // for repeated runs.
    static std::vector<unsigned> visti;
    visti.clear();
    headless::rispondi(RISPOSTA_SI);
    headless::imposta_risponditore([](unsigned flags) {
        visti.push_back(flags);
        return flags == BOX_SI_NO ? RISPOSTA_NO : RISPOSTA_ANNULLA;
    });
    EXPECT_EQ(pf_messaggio("a", "t", BOX_SI_NO), RISPOSTA_SI);
    EXPECT_EQ(pf_messaggio("b", "t", BOX_SI_NO), RISPOSTA_NO);
    EXPECT_EQ(pf_messaggio("c", "t", BOX_SI_NO_ANNULLA), RISPOSTA_ANNULLA);
    EXPECT_EQ(visti, (std::vector<unsigned>{BOX_SI_NO, BOX_SI_NO_ANNULLA}));
    EXPECT_EQ(headless::box()[2].risposta, RISPOSTA_ANNULLA);
    headless::azzera();
    EXPECT_THROW(pf_messaggio("d", "t", BOX_SI_NO), headless::InputEsaurito);
    EXPECT_EQ(visti.size(), 2u);
}

// Tones play one after the other: the second starts at 5100, when the first ends, and finishes at
// 5103.
TEST_F(Headless, SuonoAvanzaLOrologioDellaSuaDurata)
{
    pf_suono(1000, 100);
    pf_suono(50000, 3);
    ASSERT_EQ(headless::suoni().size(), 2u);
    EXPECT_EQ(headless::suoni()[0].frequenza, 1000u);
    EXPECT_EQ(headless::suoni()[0].istante, 5000u);
    EXPECT_EQ(headless::suoni()[1].durata, 3u);
    EXPECT_EQ(headless::suoni()[1].istante, 5100u);
    EXPECT_EQ(pf_millisecondi(), 5103u);
}

TEST_F(Headless, DocumentiEFinestraRegistrati)
{
    EXPECT_TRUE(pf_apri_documento("leggimi.html"));
    pf_dimensiona_finestra(80, 44);
    pf_titolo("Pendolux1.0");
    pf_imposta_modo_input(0x0018);
    ASSERT_EQ(headless::documenti_aperti().size(), 1u);
    EXPECT_EQ(headless::documenti_aperti()[0], "leggimi.html");
    EXPECT_EQ(headless::larghezza_finestra(), 80);
    EXPECT_EQ(headless::altezza_finestra(), 44);
    EXPECT_EQ(headless::titolo(), "Pendolux1.0");
    EXPECT_EQ(pf_leggi_modo_input(), 0x0018u);

    // A failed opening is recorded too.
    headless::rifiuta_aperture(true);
    EXPECT_FALSE(pf_apri_documento("partita.pgn"));
    EXPECT_EQ(headless::documenti_aperti().back(), "partita.pgn");
    // The reset also lifts the refusal of openings.
    headless::azzera();
    EXPECT_TRUE(pf_apri_documento("partita.pgn"));
}

// A missing file reads as empty, so absence has to be checked separately.
std::string Contenuto(const char* nome)
{
    std::ifstream f(nome);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// The temporary stream closes at the end of the statement, so the text is on disk before the next
// call.
void Crea(const char* nome, const char* testo) { std::ofstream(nome) << testo; }

TEST_F(Headless, SostituisciFileSostituisceORifiuta)
{
    Crea("partita.pgn", "vecchia");
    Crea("partita.pgn.tmp", "nuova");
    headless::rifiuta_scritture(true);
    // A refusal keeps the temporary file too, which the second attempt below uses.
    EXPECT_FALSE(pf_sostituisci_file("partita.pgn.tmp", "partita.pgn"));
    EXPECT_EQ(Contenuto("partita.pgn"), "vecchia");

    headless::rifiuta_scritture(false);
    EXPECT_TRUE(pf_sostituisci_file("partita.pgn.tmp", "partita.pgn"));
    EXPECT_EQ(Contenuto("partita.pgn"), "nuova");
    EXPECT_FALSE(std::ifstream("partita.pgn.tmp").good());
    EXPECT_FALSE(pf_sostituisci_file("mancante.tmp", "partita.pgn"));
}

TEST_F(Headless, TerminaLanciaUscitaColCodice)
{
    // Caught by hand, because the exit code inside the exception is checked as well.
    try {
        pf_termina(3);
        FAIL() << "pf_termina returned";
    } catch (const headless::Uscita& u) {
        EXPECT_EQ(u.codice, 3);
    }
}

TEST_F(Headless, DataOraIniettata)
{
    headless::imposta_data_ora_utc({2026, 3, 14, 9, 26, 53});
    // An hour on the simulated clock leaves the injected date alone: the hour stays 9.
    headless::avanza(3600000);
    DataOraUTC t = pf_data_ora_utc();
    EXPECT_EQ(t.anno, 2026);
    EXPECT_EQ(t.giorno, 14);
    EXPECT_EQ(t.ora, 9);
    EXPECT_EQ(t.secondo, 53);
}

}  // namespace
