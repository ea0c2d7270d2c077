// The key map, observed through what each key does; the loop's batches of
// input records; the exit question.
#include "avvio.h"

#include "config/parametri.h"
#include "platform/piattaforma.h"

#include <filesystem>
#include <fstream>

using namespace prova;

namespace {

// Ctrl, CtrlShift and Alt use only left-hand modifier bits, while AltGr uses the right-hand ones,
// so the AltGr rows also show that the right Ctrl key counts as Ctrl.
constexpr std::uint32_t Ctrl = CTRL_SINISTRO;
constexpr std::uint32_t CtrlShift = CTRL_SINISTRO | MAIUSCOLO;
constexpr std::uint32_t Alt = ALT_SINISTRO;
constexpr std::uint32_t AltGr = CTRL_DESTRO | ALT_DESTRO;
constexpr std::uint32_t Shift = MAIUSCOLO;

// What a key visibly did: boxes, tones, focus, field, clock, documents.
struct Effetto {
    // Box texts in the order they were shown. The test clears them before the key under test, so
    // box[0] is that key's first box.
    std::vector<std::string> box;
    std::vector<Tono> toni;
    // Line that has the focus: 0 after a start or End, 8 after Home, one more for each Up.
    int fuoco;
    std::string campo;
    int in_moto;
    // Names of the documents the program asked to open. The map test does not clear this list, so
    // it compares sizes before and after the key.
    std::vector<std::string> documenti;
    // All screen rows joined without separators, enough to tell whether anything on the screen
    // changed.
    std::string schermo;
};

// Takes copies of the global state, so two snapshots stay independent while the program runs
// between them.
Effetto Osserva()
{
    // The initialisers follow the field order. box and documenti share a type, as do fuoco and
    // in_moto, so swapping either pair would still compile and mix up the checks. The last {}
    // leaves schermo empty for the loop below to fill.
    Effetto e{TestiBox(), Toni(), fuoco, Campo(), InMoto, headless::documenti_aperti(), {}};
    for (int r = 0; r < headless::RIGHE; ++r)
        e.schermo += headless::riga(r);
    return e;
}

// Chooses which part of the snapshot a row is checked on. Nulla is the strictest choice: it
// compares every part.
enum class Atteso { Box, Fuoco, Campo, InMoto, Documento, Nulla };

struct CasoTasto {
    const char* nome;
    const char* digitato;     // typed first
    // Chooses the line that the Ctrl+plus and Ctrl+minus rows act on: with "5" typed, two presses
    // lead to the question about white's time and one press to the question about black's.
    int su;                   // Up presses after typing (focus)
    std::uint16_t codice;
    // Kept apart from codice because the input field follows the character: code '0' with '='
    // types "=", and code 'E' with character 0 types nothing.
    char carattere;
    std::uint32_t stato;
    int risposta;             // answer to a question, 0 for none
    Atteso atteso;
    // Kept as text for every kind of check; the Fuoco and InMoto cases turn it into a number with
    // std::stoi, so it must hold digits there.
    const char* valore;       // box text, field, document, or focus / clock as digits
};

// One row for each key and modifier combination. Rows that raise a question mostly answer No or
// Cancel, since the text of the question already proves which command ran. A new row needs a name
// that stays unique after NomeCaso has replaced its punctuation.
const CasoTasto Casi[] = {
    // Ctrl table; AltGr (Ctrl and Alt) lands here too.
    {"Ctrl+Enter", "", 0, TASTO_INVIO, '\r', Ctrl, 0, Atteso::InMoto, "1"},
    {"AltGr+Enter", "", 0, TASTO_INVIO, '\r', AltGr, 0, Atteso::InMoto, "1"},
    {"Ctrl+Shift+Enter", "", 0, TASTO_INVIO, '\r', CtrlShift, 0, Atteso::Box, "L'orologio e' gia fermo."},
    {"Ctrl+1", "7", 0, '1', 0, Ctrl, RISPOSTA_NO, Atteso::Box, "Impostare 'tempo primo periodo' 7 minuti?"},
    {"Ctrl+keypad 1", "7", 0, 0x61, 0, Ctrl, RISPOSTA_NO, Atteso::Box, "Impostare 'tempo primo periodo' 7 minuti?"},
    {"Ctrl+Shift+1", "7", 0, '1', 0, CtrlShift, RISPOSTA_NO, Atteso::Box, "Impostare 'incremento primo periodo' 7 secondi?"},
    {"Ctrl+Shift+keypad 1", "7", 0, 0x61, 0, CtrlShift, RISPOSTA_NO, Atteso::Box, "Impostare 'incremento primo periodo' 7 secondi?"},
    {"Ctrl+2", "7", 0, '2', 0, Ctrl, RISPOSTA_NO, Atteso::Box, "Impostare 'tempo secondo periodo' 7 minuti?"},
    {"Ctrl+keypad 2", "7", 0, 0x62, 0, Ctrl, RISPOSTA_NO, Atteso::Box, "Impostare 'tempo secondo periodo' 7 minuti?"},
    {"Ctrl+Shift+2", "7", 0, '2', 0, CtrlShift, RISPOSTA_NO, Atteso::Box, "Impostare 'incremento secondo periodo' 7 secondi?"},
    {"AltGr+2", "7", 0, '2', 0, AltGr, RISPOSTA_NO, Atteso::Box, "Impostare 'tempo secondo periodo' 7 minuti?"},
    {"Ctrl+A", "0", 0, 'A', 0, Ctrl, RISPOSTA_NO, Atteso::Box, "Impostare 'Aggiornamento automatico a schermo del tempo in moto' 0 valore booleano?"},
    {"Ctrl+Shift+A", "0", 0, 'A', 0, CtrlShift, RISPOSTA_NO, Atteso::Box, "Impostare 'Aggiornamento automatico a schermo del tempo in moto' 0 valore booleano?"},
    {"Ctrl+P", "2", 0, 'P', 0, Ctrl, RISPOSTA_NO, Atteso::Box, "Impostare 'periodi' 2 periodi?"},
    {"Ctrl+Shift+P", "2", 0, 'P', 0, CtrlShift, RISPOSTA_NO, Atteso::Box, "Impostare 'periodi' 2 periodi?"},
    {"Ctrl+M", "50", 0, 'M', 0, Ctrl, RISPOSTA_NO, Atteso::Box, "Impostare 'mosse primo periodo' 50 mosse?"},
    {"Ctrl+Shift+M", "50", 0, 'M', 0, CtrlShift, RISPOSTA_NO, Atteso::Box, "Impostare 'mosse primo periodo' 50 mosse?"},
    {"Ctrl+Delete", "", 0, TASTO_CANC, 0, Ctrl, 0, Atteso::Box, "La posizione e' quella iniziale: Non c'e' alcuna mossa da ritirare."},
    {"Ctrl+Cancel", "", 0, TASTO_CANCEL, 0, Ctrl, 0, Atteso::Box, "La posizione e' quella iniziale: Non c'e' alcuna mossa da ritirare."},
    {"Ctrl+plus", "5", 2, TASTO_PIU, 0, Ctrl, RISPOSTA_NO, Atteso::Box, "Aggiungere al bianco 5 minuti?"},
    {"Ctrl+keypad plus", "5", 1, TASTO_PIU_TASTIERINO, 0, Ctrl, RISPOSTA_NO, Atteso::Box, "Aggiungere al nero 5 minuti?"},
    {"Ctrl+minus", "5", 2, TASTO_MENO, 0, Ctrl, RISPOSTA_NO, Atteso::Box, "Sottrarre al bianco 5 minuti?"},
    {"Ctrl+Shift+keypad minus", "5", 1, TASTO_MENO_TASTIERINO, 0, CtrlShift, RISPOSTA_NO, Atteso::Box, "Sottrarre al nero 5 minuti?"},
    {"Ctrl+F4", "", 0, TASTO_F4, 0, Ctrl, 0, Atteso::Nulla, ""},
    {"Ctrl+3", "3", 0, '3', 0, Ctrl, 0, Atteso::Nulla, ""},
    {"Ctrl+T", "", 0, 'T', 't', Ctrl, 0, Atteso::Nulla, ""},
    {"Ctrl+N", "", 0, 'N', 0, Ctrl, 0, Atteso::Nulla, ""},
    {"Ctrl+Up", "", 0, TASTO_SU, 0, Ctrl, 0, Atteso::Nulla, ""},
    {"Ctrl+e", "", 0, 'E', 'e', Ctrl, 0, Atteso::Nulla, ""},
    // Alt table.
    {"Alt+F4", "", 0, TASTO_F4, 0, Alt, RISPOSTA_ANNULLA, Atteso::Box, "Salvare la partita prima di uscire?"},
    {"Alt+Shift+F4", "", 0, TASTO_F4, 0, Alt | Shift, RISPOSTA_ANNULLA, Atteso::Box, "Salvare la partita prima di uscire?"},
    {"Alt+N", "", 0, 'N', 'n', Alt, RISPOSTA_ANNULLA, Atteso::Box, "Salvare la partita corrente?"},
    {"Alt+1", "3", 0, '1', '1', Alt, RISPOSTA_NO, Atteso::Box, "Impostare 'primo allarme' 3 minuti?"},
    {"Alt+keypad 1", "3", 0, 0x61, '1', Alt, RISPOSTA_NO, Atteso::Box, "Impostare 'primo allarme' 3 minuti?"},
    {"Alt+2", "3", 0, '2', '2', Alt, RISPOSTA_NO, Atteso::Box, "Impostare 'secondo allarme' 3 minuti?"},
    {"Alt+keypad 2", "3", 0, 0x62, '2', Alt, RISPOSTA_NO, Atteso::Box, "Impostare 'secondo allarme' 3 minuti?"},
    {"Alt+3", "3", 0, '3', '3', Alt, RISPOSTA_NO, Atteso::Box, "Impostare 'terzo allarme' 3 minuti?"},
    {"Alt+keypad 3", "3", 0, 0x63, '3', Alt, RISPOSTA_NO, Atteso::Box, "Impostare 'terzo allarme' 3 minuti?"},
    {"Alt+4", "3", 0, '4', '4', Alt, RISPOSTA_NO, Atteso::Box, "Impostare 'quarto allarme' 3 minuti?"},
    {"Alt+keypad 4", "3", 0, 0x64, '4', Alt, RISPOSTA_NO, Atteso::Box, "Impostare 'quarto allarme' 3 minuti?"},
    {"Alt+5", "3", 0, '5', '5', Alt, RISPOSTA_NO, Atteso::Box, "Impostare 'quinto allarme' 3 minuti?"},
    {"Alt+keypad 5", "3", 0, 0x65, '5', Alt, RISPOSTA_NO, Atteso::Box, "Impostare 'quinto allarme' 3 minuti?"},
    {"Alt+6", "3", 0, '6', '6', Alt, 0, Atteso::Nulla, ""},
    {"Alt+T", "", 0, 'T', 't', Alt, 0, Atteso::Nulla, ""},
    {"Alt+Enter", "e", 0, TASTO_INVIO, '\r', Alt, 0, Atteso::Nulla, ""},
    {"Alt+e", "", 0, 'E', 'e', Alt, 0, Atteso::Nulla, ""},
    {"Alt+Delete", "", 0, TASTO_CANC, 0, Alt, 0, Atteso::Nulla, ""},
    {"Alt+F1", "", 0, TASTO_F1, 0, Alt, 0, Atteso::Nulla, ""},
    // Plain table; Shift is ignored here.
    {"F4", "", 0, TASTO_F4, 0, 0, RISPOSTA_NO, Atteso::Box, "Il nero abbandona, aggiudicare la partita (1-0)?"},
    {"Shift+F4", "", 0, TASTO_F4, 0, Shift, RISPOSTA_NO, Atteso::Box, "Il nero abbandona, aggiudicare la partita (1-0)?"},
    {"F8", "", 0, TASTO_F8, 0, 0, RISPOSTA_NO, Atteso::Box, "Il bianco abbandona, aggiudicare la partita (0-1)?"},
    {"F12", "", 0, TASTO_F12, 0, 0, RISPOSTA_NO, Atteso::Box, "Patta d'accordo, aggiudicare la partita (1/2-1/2)?"},
    {"F1", "", 0, TASTO_F1, 0, 0, 0, Atteso::Documento, "leggimi.html"},
    {"F5", "", 0, TASTO_F5, 0, 0, 0, Atteso::Documento, "ListaMosse.txt"},
    {"F9", "", 0, TASTO_F9, 0, Shift, 0, Atteso::Documento, "partita.pgn"},
    {"Home", "", 0, TASTO_INIZIO, 0, 0, 0, Atteso::Fuoco, "8"},
    {"End", "", 3, TASTO_FINE, 0, 0, 0, Atteso::Fuoco, "0"},
    {"Up", "", 0, TASTO_SU, 0, 0, 0, Atteso::Fuoco, "1"},
    {"Shift+Down", "", 3, TASTO_GIU, 0, Shift, 0, Atteso::Fuoco, "2"},
    {"Backspace", "ab", 0, TASTO_BACKSPACE, '\b', 0, 0, Atteso::Campo, "a"},
    {"Enter", "e9", 0, TASTO_INVIO, '\r', 0, 0, Atteso::Box, "'e9' - non e' un comando valido"},
    {"letter", "", 0, 'E', 'e', 0, 0, Atteso::Campo, "e"},
    {"Shift+letter", "", 0, 'E', 'E', Shift, 0, Atteso::Campo, "E"},
    {"digit", "", 0, '4', '4', 0, 0, Atteso::Campo, "4"},
    {"keypad digit", "", 0, 0x69, '9', 0, 0, Atteso::Campo, "9"},
    {"Shift+digit giving a sign", "", 0, '0', '=', Shift, 0, Atteso::Campo, "="},
    {"T", "", 0, 'T', 't', 0, 0, Atteso::Nulla, ""},
    {"Shift+T", "", 0, 'T', 'T', Shift, 0, Atteso::Nulla, ""},
    {"space", "", 0, TASTO_SPAZIO, ' ', 0, 0, Atteso::Nulla, ""},
    {"Tab", "", 0, TASTO_TAB, '\t', 0, 0, Atteso::Nulla, ""},
    {"Escape", "", 0, TASTO_ESC, 27, 0, 0, Atteso::Nulla, ""},
    {"Page Up", "", 0, TASTO_PAGINA_SU, 0, 0, 0, Atteso::Nulla, ""},
    {"Left", "", 0, TASTO_SINISTRA, 0, 0, 0, Atteso::Nulla, ""},
    {"Insert", "", 0, TASTO_INS, 0, 0, 0, Atteso::Nulla, ""},
    {"Delete", "", 0, TASTO_CANC, 0, 0, 0, Atteso::Nulla, ""},
    {"Windows key", "", 0, 0x5B, 0, 0, 0, Atteso::Nulla, ""},
    {"keypad multiply", "", 0, 0x6A, '*', 0, 0, Atteso::Nulla, ""},
    {"keypad plus", "", 0, TASTO_PIU_TASTIERINO, '+', 0, 0, Atteso::Nulla, ""},
    {"F2", "", 0, 0x71, 0, 0, 0, Atteso::Nulla, ""},
    {"letter with no character", "", 0, 'E', 0, 0, 0, Atteso::Nulla, ""},
};

// Has no state of its own: what the rows act on is global, and Avvia sets it up at the start of
// each run.
class MappaTasti : public testing::TestWithParam<CasoTasto> {};

// Brings the program to the row's starting point, takes a snapshot, presses the one key under test
// and checks the second snapshot against the row. The preparation is handled in a separate run, so
// its effects cannot be taken for the key's.
TEST_P(MappaTasti, KeyDoesWhatTheMapSays)
{
    const CasoTasto& caso = GetParam();
    Avvia();
    headless::digita(caso.digitato);
    for (int i = 0; i < caso.su; ++i)
        headless::accoda(headless::tasto(TASTO_SU));
    // -1 means the input ran out with the program still running; 0 would mean that it had left.
    // Stopping here keeps a failed preparation from being blamed on the key.
    ASSERT_EQ(ContinuaProgramma(), -1);
    // Boxes and tones from the start and the typing are dropped before the snapshot, so that
    // whatever is found later comes from the key under test.
    headless::dimentica_box();
    headless::dimentica_suoni();
    Effetto prima = Osserva();

    // The answer must be waiting before the key is handled, because the question is asked inside
    // the key's handler. Rows with 0 script none.
    if (caso.risposta)
        headless::rispondi(caso.risposta);
    headless::accoda(headless::tasto(caso.codice, caso.carattere, caso.stato));
    ContinuaProgramma();
    Effetto dopo = Osserva();

    switch (caso.atteso) {
    case Atteso::Box:
        // ASSERT rather than EXPECT: reading box[0] of an empty list would be undefined behaviour.
        ASSERT_FALSE(dopo.box.empty());
        EXPECT_EQ(dopo.box[0], caso.valore);
        break;
    case Atteso::Fuoco:
        EXPECT_EQ(dopo.fuoco, std::stoi(caso.valore));
        break;
    // The whole field is compared, not only the last character: Backspace on "ab" must leave
    // exactly "a". The key must also raise no box.
    case Atteso::Campo:
        EXPECT_EQ(dopo.campo, caso.valore);
        EXPECT_TRUE(dopo.box.empty());
        break;
    case Atteso::InMoto:
        EXPECT_EQ(dopo.in_moto, std::stoi(caso.valore));
        EXPECT_TRUE(dopo.box.empty());
        break;
    case Atteso::Documento:
        // Exactly one more document than before, which also guarantees that back() has an element
        // to return.
        ASSERT_EQ(dopo.documenti.size(), prima.documenti.size() + 1);
        EXPECT_EQ(dopo.documenti.back(), caso.valore);
        break;
    // Boxes and tones were cleared before the key, so they must be empty; the rest must equal the
    // earlier snapshot. For Ctrl+3 with "3" typed, the field must still hold "3".
    case Atteso::Nulla:
        EXPECT_TRUE(dopo.box.empty());
        EXPECT_TRUE(dopo.toni.empty());
        EXPECT_EQ(dopo.fuoco, prima.fuoco);
        EXPECT_EQ(dopo.campo, prima.campo);
        EXPECT_EQ(dopo.in_moto, prima.in_moto);
        EXPECT_EQ(dopo.documenti, prima.documenti);
        EXPECT_EQ(dopo.schermo, prima.schermo);
        break;
    }
}

// GoogleTest accepts only letters, digits and underscores in these names and requires them to be
// unique. "Ctrl+keypad 1" becomes "Ctrl_keypad_1"; two names that differ only in punctuation would
// collide.
std::string NomeCaso(const testing::TestParamInfo<CasoTasto>& info)
{
    std::string nome;
    // The cast matters because std::isalnum is undefined for negative values other than EOF, which
    // a plain char can hold.
    for (const char* c = info.param.nome; *c; ++c)
        nome += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return nome;
}

INSTANTIATE_TEST_SUITE_P(Tasti, MappaTasti, testing::ValuesIn(Casi), NomeCaso);

// T shows the running time on request when the automatic display is off;
// with Ctrl or Alt it does nothing.
TEST(Tastiera, TShowsTheRunningTimeOnRequest)
{
    for (std::uint32_t stato : {0u, MAIUSCOLO, CTRL_SINISTRO, ALT_SINISTRO}) {
        Avvia();
        // With the automatic display on, the time row could change without T, and the comparison
        // below would prove nothing.
        ParametroIni[aggiornamento_automatico_a_schermo].valore = 0;
        Premi(TASTO_INVIO, '\r', CTRL_SINISTRO);
        ASSERT_EQ(InMoto, 1);
        // Taken after the clock has started, so that a difference found later is not the effect of
        // starting it.
        std::string prima = headless::riga(y_tempo[BIANCO]);
        headless::accoda(headless::tasto('T', 't', stato), 5000);
        ContinuaProgramma();
        // Shift is ignored for plain keys, so 0 and MAIUSCOLO must change white's time row, while
        // Ctrl and Alt must leave it as it was.
        bool mostrato = stato == 0 || stato == MAIUSCOLO;
        EXPECT_EQ(headless::riga(y_tempo[BIANCO]) != prima, mostrato) << "modifiers " << stato;
        EXPECT_EQ(Campo(), "");
    }
    // ParametroIni is global and outlives this test, so the setting is put back for the tests that
    // follow.
    ParametroIni[aggiornamento_automatico_a_schermo].valore = 1;
}

// Records that are not key presses do nothing.
TEST(Tastiera, ReleasesMouseAndWindowEventsDoNothing)
{
    Avvia();
    Effetto prima = Osserva();
    headless::accoda(headless::tasto('E', 'e', 0, false));
    // If releases were handled like presses, this one would raise the exit question.
    headless::accoda(headless::tasto(TASTO_F4, 0, ALT_SINISTRO, false));
    // The explicit std::uint16_t on the last value gives the list a single element type, which a
    // range-for over a braced list requires.
    for (std::uint16_t tipo : {EVENTO_MOUSE, EVENTO_FINESTRA, std::uint16_t{0x0010}}) {
        RecordInput r = headless::tasto('E', 'e');   // a key-down look-alike of another type
        // Only the type changes; the key fields still describe an "e", so a loop that did not
        // check the type would type it.
        r.tipo_evento = tipo;
        headless::accoda(r);
    }
    EXPECT_EQ(ContinuaProgramma(), -1);
    Effetto dopo = Osserva();
    EXPECT_TRUE(dopo.box.empty());
    EXPECT_TRUE(dopo.toni.empty());
    EXPECT_EQ(dopo.campo, "");
    EXPECT_EQ(dopo.schermo, prima.schermo);
}

// The key-repeat count plays no part: each record is one action.
TEST(Tastiera, EachAutoRepeatRecordActsOnce)
{
    Avvia();
    for (int i = 0; i < 3; ++i)
        headless::accoda(headless::tasto('E', 'e'));
    ContinuaProgramma();
    EXPECT_EQ(Campo(), "eee");
}

// Home gives 50000/3, End 700/9, always: the order of the tones is the order
// in which the records were handled.
std::vector<Tono> AccodaInizioFine(int quanti)
{
    std::vector<Tono> attesi;
    for (int i = 0; i < quanti; ++i) {
        // Makes an uneven pattern: i = 0, 3 and 5 give Home, while 1, 2 and 4 give End. Without i
        // / 5 every third key would be Home, and losing three records in a row could pass
        // unnoticed in the middle of the sequence.
        bool inizio = (i * 7 + i / 5) % 3 == 0;
        headless::accoda(headless::tasto(inizio ? TASTO_INIZIO : TASTO_FINE));
        attesi.push_back(inizio ? Tono{50000, 3} : Tono{700, 9});
    }
    return attesi;
}

// A question with no answer scripted stops the run inside the handler, while
// the records already read wait unhandled in the loop's batch: what is
// still queued then shows how many records the loop took.
TEST(Tastiera, TheFirstPassReads128Records)
{
    Avvia();
    // The F4 question comes first and has no answer, so the run stops at the first record of the
    // first batch.
    headless::accoda(headless::tasto(TASTO_F4));
    AccodaInizioFine(199);
    EXPECT_EQ(ContinuaProgramma(), -1);
    EXPECT_EQ(headless::box().size(), 1u);
    // 200 records were queued, 1 F4 and 199 others, and the first pass took 128: 200 - 128 = 72.
    EXPECT_EQ(headless::input_in_coda(), 72u);
}

TEST(Tastiera, TheNextPassReadsTheRemaining72)
{
    Avvia();
    // Exactly one full batch, so the F4 queued next is the first record of the second pass.
    std::vector<Tono> attesi = AccodaInizioFine(128);
    headless::accoda(headless::tasto(TASTO_F4));
    AccodaInizioFine(71);
    EXPECT_EQ(ContinuaProgramma(), -1);
    // Only the first 128 tones sounded: the 71 records behind F4 were read but not handled.
    EXPECT_EQ(Toni(), attesi);
    EXPECT_EQ(headless::box().size(), 1u);
    // The second pass took F4 and the 71 records after it, 72 in all, although that is less than a
    // full batch.
    EXPECT_EQ(headless::input_in_coda(), 0u);
}

TEST(Tastiera, TwoHundredWaitingRecordsAreAllHandledInOrder)
{
    Avvia();
    std::vector<Tono> attesi = AccodaInizioFine(199);
    // Alt+F4 is the last of the 200 records. Handled any earlier, it would end the program with
    // tones missing from the comparison below.
    headless::accoda(headless::tasto(TASTO_F4, 0, ALT_SINISTRO));
    headless::rispondi(RISPOSTA_NO);
    EXPECT_EQ(ContinuaProgramma(), 0);
    EXPECT_EQ(Toni(), attesi);
    EXPECT_EQ(headless::input_in_coda(), 0u);
}

// The exit question: Cancel stays, No leaves without saving, Yes saves first.
TEST(Uscita, CancelKeepsTheProgramRunning)
{
    Avvia();
    headless::digita("e");
    headless::rispondi(RISPOSTA_ANNULLA);
    headless::accoda(headless::tasto(TASTO_F4, 0, ALT_SINISTRO));
    // Queued behind Alt+F4, so the "4" reaches the field only if the loop goes on after Cancel.
    headless::digita("4");
    EXPECT_EQ(ContinuaProgramma(), -1);
    EXPECT_EQ(Campo(), "e4");
    EXPECT_FALSE(std::filesystem::exists("partita.pgn"));
    // Still the mode used while the program runs; the tests that leave expect 0 instead.
    EXPECT_EQ(headless::modo_input(), 0x0018u);
}

TEST(Uscita, NoLeavesWithoutSavingAndRestoresTheInputMode)
{
    Avvia();
    headless::rispondi(RISPOSTA_NO);
    EXPECT_EQ(Premi(TASTO_F4, 0, ALT_SINISTRO), 0);
    EXPECT_FALSE(std::filesystem::exists("partita.pgn"));
    EXPECT_EQ(headless::modo_input(), 0u);   // as found at start-up
    // Saving sounds a tone, as the Yes case shows, so silence is further evidence that nothing was
    // saved.
    EXPECT_TRUE(Toni().empty());
}

TEST(Uscita, YesSavesThenLeaves)
{
    Avvia();
    headless::rispondi(RISPOSTA_SI);
    EXPECT_EQ(Premi(TASTO_F4, 0, ALT_SINISTRO), 0);
    EXPECT_TRUE(std::filesystem::exists("partita.pgn"));
    // The one tone comes from the successful save. The extra parentheses keep the preprocessor
    // from splitting the macro's argument at the comma inside the braces.
    EXPECT_EQ(Toni(), (std::vector<Tono>{{3000, 5}}));
    EXPECT_EQ(headless::modo_input(), 0u);
}

// A game that could not be written is not thrown away.
TEST(Uscita, YesWithAFailedSaveStays)
{
    Avvia();
    headless::rifiuta_scritture(true);
    headless::rispondi(RISPOSTA_SI);
    // -1 although the answer was Yes: leaving depends on the save having succeeded.
    EXPECT_EQ(Premi(TASTO_F4, 0, ALT_SINISTRO), -1);
    // Writing is allowed again before the checks, so a failed ASSERT cannot leave the refusal
    // switched on.
    headless::rifiuta_scritture(false);
    EXPECT_FALSE(std::filesystem::exists("partita.pgn"));
    ASSERT_EQ(headless::box().size(), 2u);   // the question, then the writer's report
    EXPECT_EQ(headless::box()[1].flags, BOX_OK_INFORMAZIONE);
    EXPECT_EQ(headless::modo_input(), 0x0018u);
}

// F5 and F9 open their document only when it was written.
TEST(Documenti, NotOpenedWhenTheyCouldNotBeWritten)
{
    Avvia();
    headless::rifiuta_scritture(true);
    Premi(TASTO_F5);
    Premi(TASTO_F9);
    headless::rifiuta_scritture(false);
    EXPECT_TRUE(headless::documenti_aperti().empty());
    // One report for each key: a failed write is announced, not silently skipped.
    EXPECT_EQ(headless::box().size(), 2u);
}

// A document written but not opened: the box tells where it is.
TEST(Documenti, NotOpenedTheBoxSaysWhereTheFileIs)
{
    // Hides the key table of the same name for the length of this test.
    const struct {
        std::uint16_t tasto;
        const char* nome;
    } Casi[] = {{TASTO_F1, "leggimi.html"}, {TASTO_F5, "ListaMosse.txt"}, {TASTO_F9, "partita.pgn"}};
    for (const auto& c : Casi) {
        Avvia();
        // Only opening is refused; writing still works, which is why the file must exist further
        // down.
        headless::rifiuta_aperture(true);
        Premi(c.tasto);
        headless::rifiuta_aperture(false);
        // A refused opening is still recorded here, so the list shows what the program tried to
        // open.
        EXPECT_EQ(headless::documenti_aperti(), std::vector<std::string>{c.nome});
        // The expected text names the current folder, worked out at run time because it depends on
        // where the tests run.
        std::string atteso = std::string("Non ho potuto aprire il file ") + c.nome +
                             ": si trova nella cartella " + std::filesystem::current_path().string() + ".";
        EXPECT_EQ(TestiBox(), std::vector<std::string>{atteso});
        ASSERT_EQ(headless::box().size(), 1u);
        EXPECT_EQ(headless::box()[0].flags, BOX_OK_INFORMAZIONE);
        EXPECT_TRUE(std::filesystem::exists(c.nome)) << c.nome;

        // Opened: nothing to say.
        headless::dimentica_box();
        Premi(c.tasto);
        EXPECT_TRUE(headless::box().empty()) << c.nome;
        // The refused attempt and the successful one: the list was not cleared between the two
        // presses.
        EXPECT_EQ(headless::documenti_aperti().size(), 2u);
    }
}

}  // namespace
