// The parameter table, the INI file as written and as read, and the keys
// that set a parameter from the command field.
#include "clock/orologio.h"
#include "comune/programma.h"
#include "config/parametri.h"
#include "console/console.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The expected file, character for character: an empty line, a comment line with unit, range and
// default, then a record of "$", tab, key, tab, value. The tests build their variants by searching
// this text for pieces such as "$\tperiodi\t1", so a change of layout here must be made in those
// search strings too.
const char FileDefault[] =
    "\n"
    "periodi (periodi) min: 1 max: 2 default: 1\n"
    "$\tperiodi\t1\n"
    "\n"
    "mosse primo periodo (mosse) min: 10 max: 100 default: 40\n"
    "$\tmosse_primo_periodo\t40\n"
    "\n"
    "tempo primo periodo (minuti) min: 1 max: 720 default: 120\n"
    "$\ttempo_primo_periodo\t120\n"
    "\n"
    "incremento primo periodo (secondi) min: 0 max: 600 default: 0\n"
    "$\tincremento_primo_periodo\t0\n"
    "\n"
    "tempo secondo periodo (minuti) min: 1 max: 720 default: 30\n"
    "$\ttempo_secondo_periodo\t30\n"
    "\n"
    "incremento secondo periodo (secondi) min: 0 max: 600 default: 0\n"
    "$\tincremento_secondo_periodo\t0\n"
    "\n"
    "Aggiornamento automatico a schermo del tempo in moto (valore booleano) min: 0 max: 1 default: 1\n"
    "$\taggiornamento_automatico_a_schermo\t1\n"
    "\n"
    "primo allarme (minuti) min: 0 max: 720 default: 15\n"
    "$\tallarme1\t15\n"
    "\n"
    "secondo allarme (minuti) min: 0 max: 720 default: 30\n"
    "$\tallarme2\t30\n"
    "\n"
    "terzo allarme (minuti) min: 0 max: 720 default: 60\n"
    "$\tallarme3\t60\n"
    "\n"
    "quarto allarme (minuti) min: 0 max: 720 default: 90\n"
    "$\tallarme4\t90\n"
    "\n"
    "quinto allarme (minuti) min: 0 max: 720 default: 120\n"
    "$\tallarme5\t120\n";

// Shown when there is no file at all; the defaults are then written to a new one.
const char NonTrovato[] = "Non ho trovato pendolux.ini.\nVerranno ripristinati i valori default.";
// Shown when a "$" is followed by a key the table does not know, or by none: every value goes back
// to its default and the file is rewritten.
const char NonLeggibile[] = "'pendolux.ini' non leggibile.\nVerranno ripristinati i valori default.";
// Shown when some keys never appear. Unlike the unreadable case, the valid values that were found
// are kept.
const char Incompleto[] =
    "non ho trovato tutti i parametri in pendolux.ini.\nVerranno ripristinati i loro valori default.";
// Shown when the write fails, both at start-up and after a key has set a parameter.
const char NonScritto[] =
    "Non ho potuto scrivere pendolux.ini.\n"
    "I valori impostati resteranno validi fino alla chiusura del programma.";

// Builds the out-of-range message. The caller passes the opening parenthesis with each piece,
// while the closing one of the default is added here: "( 60 minuti" becomes "( 60 minuti ).", but
// the range "( 0 - 720)" comes already closed.
std::string Errato(const char* descrizione, const char* intervallo, const char* predefinito)
{
    // The first piece must be a std::string, since two plain literals or pointers cannot be joined
    // with +.
    return std::string("Errore in pendolux.ini: - valore non valido per \"") + descrizione +
           "\".\ni valori ammessi sono compresi nell'intervallo " + intervallo +
           ".\nVerra' ripristinato il suo valore default " + predefinito + " ).";
}

// The program writes its file in text mode, so it is read back the same way;
// a file a test wrote byte by byte is compared byte by byte.
std::string LeggiFile(const char* nome, bool binario = false)
{
    // A file that cannot be opened gives an empty string, so a comparison with text that is not
    // empty fails instead of stopping the test.
    std::ifstream file(nome, binario ? std::ios::binary : std::ios::in);
    std::ostringstream testo;
    testo << file.rdbuf();
    return testo.str();
}

// Replaces the whole file. Binary mode keeps sequences such as "\r\n" as the test wrote them on
// any platform.
void ScriviFile(const std::string& testo)
{
    // The stream is a temporary, closed at the end of the statement, so the content is on file
    // before the program starts reading.
    std::ofstream(NomeFileIni, std::ios::binary) << testo;
}

// Changes the first occurrence only, in a copy. The old text must be there: otherwise find gives
// npos and replace throws std::out_of_range, which fails the test rather than letting it run on an
// unchanged file.
std::string Sostituisci(std::string testo, const std::string& vecchia, const std::string& nuova)
{
    testo.replace(testo.find(vecchia), vecchia.size(), nuova);
    return testo;
}

// The default file with one value line replaced.
std::string FileCon(const std::string& vecchia, const std::string& nuova)
{
    return Sostituisci(FileDefault, vecchia, nuova);
}

// The texts in the order the boxes were shown, so one comparison checks number, wording and
// sequence together.
std::vector<std::string> TestiBox()
{
    std::vector<std::string> testi;
    for (const auto& b : headless::box())
        testi.push_back(b.testo);
    return testi;
}

// Copies the values in table order, so a position in the vector is also an IndiceParametro index.
// The lists in Default and in the cases rely on this.
std::vector<int> Valori()
{
    std::vector<int> valori;
    for (const Parametro& p : ParametroIni)
        valori.push_back(p.valore);
    return valori;
}

// The same twelve defaults as in FileDefault and in the same order; the two must change together.
const std::vector<int> Default = {1, 40, 120, 0, 30, 0, 1, 15, 30, 60, 90, 120};

// Gives each test a reset backend, writable files and no pendolux.ini. The parameter table is
// global and outlives a test, so it is the reading at start-up that brings the values to a known
// state.
class Ini : public ::testing::Test {
protected:
    void SetUp() override
    {
        headless::azzera();
        // A test may end with writes still refused, as FailedWriteKeepsTheOldFileAndTheNewValue
        // does, so the switch is put back here.
        headless::rifiuta_scritture(false);
        // The result is ignored because the file may well not exist.
        std::remove(NomeFileIni);
    }

    // Starts the program, which reads the file; returns the boxes it showed.
    static std::vector<std::string> Avvia()
    {
        // -1 means the run ended because the script was used up; any other value would mean that
        // the program closed by itself.
        EXPECT_EQ(EseguiProgramma(), -1);
        // The texts are copied before the boxes are forgotten, so what a test reads later from the
        // backend comes only from what it did after start-up.
        std::vector<std::string> testi = TestiBox();
        headless::dimentica_box();
        return testi;
    }
};

TEST_F(Ini, MissingFileIsWrittenWithTheDefaultsAndThenReadSilently)
{
    // Start-up must overwrite this 2 with the default 1, not write it into the new file.
    ParametroIni[periodi].valore = 2;   // whatever was in memory goes
    EXPECT_EQ(Avvia(), std::vector<std::string>{NonTrovato});
    EXPECT_EQ(headless::box().size(), 0u);
    EXPECT_EQ(LeggiFile(NomeFileIni), FileDefault);
    EXPECT_EQ(Valori(), Default);
    // The second run reads what the first one wrote. No box means that the writer's output
    // satisfies the reader, with all keys found and in range.
    EXPECT_TRUE(Avvia().empty());
    EXPECT_EQ(LeggiFile(NomeFileIni), FileDefault);
}

TEST_F(Ini, MessagesUseTheInformationBox)
{
    // The capital letter makes the key unknown. Only one box is expected: the unreadable message
    // is not followed by the one about missing parameters.
    ScriviFile("$ Periodi 1");
    // Avvia would forget the boxes and return only their texts, while title and flags are needed
    // here.
    EXPECT_EQ(EseguiProgramma(), -1);
    ASSERT_EQ(headless::box().size(), 1u);
    EXPECT_EQ(headless::box()[0].titolo, "Attenzione!");
    EXPECT_EQ(headless::box()[0].flags, BOX_OK_INFORMAZIONE);
}

// Covers the outcomes of a reading. A refused value gets its default and a message, but the file
// stays as the user wrote it; an unknown key resets everything and rewrites the file; missing keys
// are filled in and the file is rewritten with the values kept.
TEST_F(Ini, ReadCases)
{
    struct Caso {
        const char* nome;
        std::string file;
        std::vector<std::string> box;
        std::vector<int> valori;
        std::string riscritto;   // empty: the file must stay as it was
    };
    // Starts from the defaults and changes only the pairs given: con({{periodi, 2}}) is Default
    // with its first element 2.
    auto con = [](std::vector<std::pair<int, int>> cambi) {
        std::vector<int> v = Default;
        for (auto [i, valore] : cambi)
            v[i] = valore;
        return v;
    };
    const std::string errato_allarme3 = Errato("terzo allarme", "( 0 - 720)", "( 60 minuti");
    const std::string errato_periodi = Errato("periodi", "( 1 - 2)", "( 1 periodi");
    // Some cases turn on their numbers. With periodi 1, 2 and 7 in sequence, 7 is refused but the
    // earlier 2 stays, not the default. 4294967298 is 2^32 + 2, which cut to 32 bits would pass as
    // a valid 2. The binary case gives the length 10 explicitly, because a string built from the
    // literal alone would end at the zero byte. Where a record is moved or respelled, the original
    // is cut from the default text so that it cannot overrule the new one.
    const Caso casi[] = {
        {"one value changed", FileCon("$\ttempo_primo_periodo\t120", "$\ttempo_primo_periodo\t90"),
         {}, con({{tempo_primo_periodo, 90}}), ""},
        {"out of range, all keys present",
         FileCon("$\tallarme3\t60", "$\tallarme3\t5000"), {errato_allarme3}, Default, ""},
        {"negative, out of range", FileCon("$\tallarme3\t60", "$\tallarme3\t-1"),
         {errato_allarme3}, Default, ""},
        {"capital P", FileCon("$\tperiodi\t1", "$\tPeriodi\t2"), {NonLeggibile}, Default,
         FileDefault},
        {"unknown key drops the values read before it",
         FileCon("$\tallarme5\t120", "$\tallarme4\t10\n$\tallarme6\t120") + "$ allarme3 10\n",
         {NonLeggibile}, Default, FileDefault},
        {"only periodi", "$ periodi 2", {Incompleto}, con({{periodi, 2}}),
         FileCon("$\tperiodi\t1", "$\tperiodi\t2")},
        {"empty file", "", {Incompleto}, Default, FileDefault},
        {"the same key twice: the later valid value wins, counted once",
         std::string(FileDefault) + "$ periodi 2\n$ periodi 7\n", {errato_periodi},
         con({{periodi, 2}}), ""},
        {"blanks and line breaks between key and value, comments with digits",
         "comment 1 2 3\n$   periodi \n\n   2 more comment\n$mosse_primo_periodo\r\n\t 30" +
             Sostituisci(FileCon("$\tperiodi\t1", ""), "$\tmosse_primo_periodo\t40", "") +
             "\ntrailing text 99",
         {}, con({{periodi, 2}, {mosse_primo_periodo, 30}}), ""},
        {"no line ends",
         "$ periodi 2 $ mosse_primo_periodo 40 $ tempo_primo_periodo 120 "
         "$ incremento_primo_periodo 0 $ tempo_secondo_periodo 30 $ incremento_secondo_periodo 0 "
         "$ aggiornamento_automatico_a_schermo 1 $ allarme1 15 $ allarme2 30 $ allarme3 60 "
         "$ allarme4 90 $ allarme5 120",
         {}, con({{periodi, 2}}), ""},
        {"value glued to text", FileCon("$\tallarme1\t15", "$\tallarme1\t25minuti"), {},
         con({{allarme1, 25}}), ""},
        // A record whose value is missing or is no number counts as found
        // and gets the out-of-range message.
        {"a word instead of the value", FileCon("$\tperiodi\t1", "$\tperiodi\tdue"),
         {errato_periodi}, Default, ""},
        {"a key with no value before the next record", FileCon("$\tperiodi\t1", "$\tperiodi\t"),
         {errato_periodi}, Default, ""},
        {"a sign with no digits", FileCon("$\tperiodi\t1", "$\tperiodi\t-"), {errato_periodi},
         Default, ""},
        {"a value too large for 32 bits", FileCon("$\tperiodi\t1", "$\tperiodi\t4294967298"),
         {errato_periodi}, Default, ""},
        {"the key last in the file with no value", std::string(FileDefault) + "$ periodi",
         {errato_periodi}, Default, ""},
        // A "$" with no key names no parameter.
        {"a final $ with nothing after it", std::string(FileDefault) + "$", {NonLeggibile},
         Default, FileDefault},
        {"a key longer than the table's names",
         "$ " + std::string(5000, 'k') + " 1\n" + FileDefault, {NonLeggibile}, Default,
         FileDefault},
        {"a real key with more letters after it",
         "$ periodi" + std::string(100, 'x') + " 1\n" + FileDefault, {NonLeggibile}, Default,
         FileDefault},
        {"binary bytes and no line ends",
         std::string("\x01\xff\x80 \x00 junk", 10) + "$ tempo_primo_periodo 45 \x7f\xfe" +
             FileCon("$\ttempo_primo_periodo\t120", ""),
         {}, con({{tempo_primo_periodo, 45}}), ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        headless::azzera();
        ScriviFile(c.file);
        EXPECT_EQ(Avvia(), c.box);
        EXPECT_EQ(Valori(), c.valori);
        // An untouched file is compared in binary, so even its line ends must survive; a rewritten
        // one is read in text mode, as the program wrote it.
        if (c.riscritto.empty())
            EXPECT_EQ(LeggiFile(NomeFileIni, true), c.file);
        else
            EXPECT_EQ(LeggiFile(NomeFileIni), c.riscritto);
    }
}

TEST_F(Ini, OutOfRangeMessageOverThreeLines)
{
    // 0 is just below the minimum of 1. The expected text is spelled out in full, without Errato,
    // so that a slip in that helper cannot go unnoticed.
    ScriviFile(FileCon("$\ttempo_primo_periodo\t120", "$\ttempo_primo_periodo\t0"));
    EXPECT_EQ(Avvia(), std::vector<std::string>{
                           "Errore in pendolux.ini: - valore non valido per \"tempo primo periodo\".\n"
                           "i valori ammessi sono compresi nell'intervallo ( 1 - 720).\n"
                           "Verra' ripristinato il suo valore default ( 120 minuti )."});
}

TEST_F(Ini, MessagesComeOneAfterAnotherBeforeTheScreen)
{
    // Both values exceed 720 and ten keys are absent. The two refusals come first, in file order,
    // then the message on missing parameters, and the missing keys cause the rewrite.
    ScriviFile("$ allarme1 800\n$ allarme2 900\n");
    EXPECT_EQ(Avvia(), (std::vector<std::string>{
                           Errato("primo allarme", "( 0 - 720)", "( 15 minuti"),
                           Errato("secondo allarme", "( 0 - 720)", "( 30 minuti"), Incompleto}));
    EXPECT_EQ(LeggiFile(NomeFileIni), FileDefault);
}

TEST_F(Ini, UnwritableFolderKeepsTheValuesAndSaysSo)
{
    headless::rifiuta_scritture(true);
    EXPECT_EQ(Avvia(), (std::vector<std::string>{NonTrovato, NonScritto}));
    EXPECT_EQ(Valori(), Default);
    EXPECT_FALSE(std::ifstream(NomeFileIni).good());
    // No half-done ".tmp" file may be left behind by the refused write.
    EXPECT_FALSE(std::ifstream(std::string(NomeFileIni) + ".tmp").good());
    // ScriviIni returns 0 on failure and 1 on success; the same call succeeds below once writes
    // are allowed again.
    EXPECT_EQ(ScriviIni(), 0);
    headless::rifiuta_scritture(false);
    // Forgets whatever the refused writes showed, so the last check concerns the successful write
    // alone.
    headless::dimentica_box();
    EXPECT_EQ(ScriviIni(), 1);
    EXPECT_TRUE(headless::box().empty());
}

// Setting a parameter from the command field.
class Tasti : public Ini {
protected:
    // Start-up has to come before ContinuaProgramma, which only goes on with the main loop. It
    // also creates the default file, and its sounds are dropped so that Confermato hears only
    // those of the test.
    void SetUp() override
    {
        Ini::SetUp();
        Avvia();
        headless::dimentica_suoni();
    }
    // Looks for the confirmation sound among all those recorded since they were last forgotten. It
    // is expected only when the value was both accepted and written to the file.
    static bool Confermato()
    {
        for (const auto& s : headless::suoni())
            if (s.frequenza == 3000 && s.durata == 5)
                return true;
        return false;
    }
};

// A key pressed with left Ctrl, and Shift if asked, carrying no character: the program has to
// recognise it by code and modifiers.
RecordInput Ctrl(std::uint16_t codice, bool maiuscolo = false)
{
    return headless::tasto(codice, 0, CTRL_SINISTRO | (maiuscolo ? MAIUSCOLO : 0));
}
RecordInput Alt(std::uint16_t codice)
{
    return headless::tasto(codice, 0, ALT_SINISTRO);
}

// For each key, the value is typed in the command field first, then the key asks for confirmation
// and Yes stores it. The name and unit in the question come from the parameter.
TEST_F(Tasti, EachKeySetsItsParameter)
{
    struct Caso {
        RecordInput tasto;
        IndiceParametro indice;
        const char* valore;
        const char* domanda;
    };
    const Caso casi[] = {
        {Ctrl('P'), periodi, "2", "Impostare 'periodi' 2 periodi?"},
        {Ctrl('M'), mosse_primo_periodo, "30", "Impostare 'mosse primo periodo' 30 mosse?"},
        {Ctrl('1'), tempo_primo_periodo, "90", "Impostare 'tempo primo periodo' 90 minuti?"},
        {Ctrl('1', true), incremento_primo_periodo, "10",
         "Impostare 'incremento primo periodo' 10 secondi?"},
        {Ctrl('2'), tempo_secondo_periodo, "15", "Impostare 'tempo secondo periodo' 15 minuti?"},
        {Ctrl('2', true), incremento_secondo_periodo, "600",
         "Impostare 'incremento secondo periodo' 600 secondi?"},
        {Ctrl('A'), aggiornamento_automatico_a_schermo, "0",
         "Impostare 'Aggiornamento automatico a schermo del tempo in moto' 0 valore booleano?"},
        {Alt('1'), allarme1, "5", "Impostare 'primo allarme' 5 minuti?"},
        {Alt('2'), allarme2, "0", "Impostare 'secondo allarme' 0 minuti?"},
        {Alt('3'), allarme3, "720", "Impostare 'terzo allarme' 720 minuti?"},
        {Alt('4'), allarme4, "1", "Impostare 'quarto allarme' 1 minuti?"},
        {Alt('5'), allarme5, "2", "Impostare 'quinto allarme' 2 minuti?"},
    };
    // Carried from one case to the next, so each write must also preserve the parameters set by
    // the earlier keys.
    std::string atteso = FileDefault;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.domanda);
        headless::dimentica_box();
        headless::dimentica_suoni();
        headless::digita(c.valore);
        headless::accoda(c.tasto);
        // The answer is queued before the run, because the question is met inside
        // ContinuaProgramma.
        headless::rispondi(RISPOSTA_SI);
        EXPECT_EQ(ContinuaProgramma(), -1);
        EXPECT_EQ(TestiBox(), std::vector<std::string>{c.domanda});
        EXPECT_EQ(headless::box()[0].flags, BOX_SI_NO);
        EXPECT_EQ(ParametroIni[c.indice].valore, std::stoi(c.valore));
        EXPECT_TRUE(Confermato());
        EXPECT_EQ(CharatteriInComando, 0);
        // The tab after the name makes the match cover the whole key. The text from there to the
        // line end is then replaced: for periodi, "1" becomes "2" and the rest stays.
        std::string riga = std::string("$\t") + ParametroIni[c.indice].nome + "\t";
        std::size_t inizio = atteso.find(riga) + riga.size();
        atteso.replace(inizio, atteso.find('\n', inizio) - inizio, c.valore);
        // Checked after each key: the file is updated at once, not when the program closes.
        EXPECT_EQ(LeggiFile(NomeFileIni), atteso);
    }
}

TEST_F(Tasti, AnsweringNoChangesNothingButEmptiesTheField)
{
    headless::digita("2");
    headless::accoda(Ctrl('P'));
    // With No the field is emptied as with Yes, but neither table nor sound may show a change.
    headless::rispondi(RISPOSTA_NO);
    EXPECT_EQ(ContinuaProgramma(), -1);
    EXPECT_EQ(TestiBox(), std::vector<std::string>{"Impostare 'periodi' 2 periodi?"});
    EXPECT_EQ(Valori(), Default);
    EXPECT_EQ(CharatteriInComando, 0);
    EXPECT_FALSE(Confermato());
}

// A refused value brings up an information box instead of the question, so no answer is queued. An
// empty field has its own wording, while a word such as "due" is treated like a number out of
// range.
TEST_F(Tasti, RefusedValues)
{
    struct Caso {
        const char* digitato;
        RecordInput tasto;
        const char* testo;
    };
    const Caso casi[] = {
        {"", Ctrl('P'),
         "Nessun valore specificato per 'periodi'\n"
         "i valori ammessi sono compresi nell'intervallo ( 1 - 2).\n"},
        {"0", Ctrl('M'),
         "Valore non valido per 'mosse primo periodo'\n"
         "i valori ammessi sono compresi nell'intervallo ( 10 - 100).\n"},
        {"800", Alt('1'),
         "Valore non valido per 'primo allarme'\n"
         "i valori ammessi sono compresi nell'intervallo ( 0 - 720).\n"},
        {"3", Ctrl('P'),
         "Valore non valido per 'periodi'\n"
         "i valori ammessi sono compresi nell'intervallo ( 1 - 2).\n"},
        {"due", Ctrl('P'),
         "Valore non valido per 'periodi'\n"
         "i valori ammessi sono compresi nell'intervallo ( 1 - 2).\n"},
        {"99999999", Ctrl('1'),
         "Valore non valido per 'tempo primo periodo'\n"
         "i valori ammessi sono compresi nell'intervallo ( 1 - 720).\n"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo);
        headless::dimentica_box();
        headless::digita(c.digitato);
        headless::accoda(c.tasto);
        EXPECT_EQ(ContinuaProgramma(), -1);
        EXPECT_EQ(TestiBox(), std::vector<std::string>{c.testo});
        EXPECT_EQ(headless::box()[0].flags, BOX_OK_INFORMAZIONE);
        EXPECT_EQ(Valori(), Default);
        EXPECT_EQ(CharatteriInComando, 0);
        EXPECT_EQ(LeggiFile(NomeFileIni), FileDefault);
    }
    // Sounds are not forgotten between cases, so this one check covers them all.
    EXPECT_FALSE(Confermato());
}

TEST_F(Tasti, RefusedWhileTheClockRunsKeepingTheField)
{
    // 5 is valid for the second alarm but not for periodi, yet both keys get the same message: the
    // running clock is checked before the value.
    for (RecordInput tasto : {Alt('2'), Ctrl('P')}) {
        headless::dimentica_box();
        headless::digita("5");
        // Ctrl+Enter starts the clock and leaves the typed 5 in the field.
        headless::accoda(Ctrl(TASTO_INVIO));
        headless::accoda(tasto);
        EXPECT_EQ(ContinuaProgramma(), -1);
        EXPECT_EQ(TestiBox(), std::vector<std::string>{
                                  "Per modificare i parametri relativi al tempo si deve prima "
                                  "fermare l'orologio."});
        // Unlike a refused value, this refusal keeps the field, so the user can stop the clock and
        // press the key again.
        EXPECT_EQ(CharatteriInComando, 1);
        EXPECT_EQ(Valori(), Default);
        // Stops the clock and deletes the 5, so the next round begins with a still clock and an
        // empty field.
        headless::accoda(Ctrl(TASTO_INVIO, true));
        headless::accoda(headless::tasto(TASTO_BACKSPACE, '\b'));
        EXPECT_EQ(ContinuaProgramma(), -1);
    }
}

// A failed write leaves the old file whole and the new value in memory.
TEST_F(Tasti, FailedWriteKeepsTheOldFileAndTheNewValue)
{
    // Refused only now, after SetUp has written the default file that must survive.
    headless::rifiuta_scritture(true);
    headless::digita("2");
    headless::accoda(Ctrl('P'));
    headless::rispondi(RISPOSTA_SI);
    EXPECT_EQ(ContinuaProgramma(), -1);
    EXPECT_EQ(TestiBox(), (std::vector<std::string>{"Impostare 'periodi' 2 periodi?", NonScritto}));
    EXPECT_EQ(ParametroIni[periodi].valore, 2);
    EXPECT_EQ(LeggiFile(NomeFileIni), FileDefault);
    // The value holds in memory, but the confirmation sound is withheld because the file was not
    // updated.
    EXPECT_FALSE(Confermato());
}

}  // namespace

// A file that is there but cannot be read is the user's: the run goes on
// with the defaults, and the file is not written over, not even by a key.
TEST_F(Ini, FileThatCannotBeReadIsLeftAlone)
{
    struct Caso {
        const char* nome;
        ErroreFile errore;   // simulated; ERRORE_NESSUNO: a folder by that name
        const char* motivo;
    };
    const Caso casi[] = {
        {"no permission", ERRORE_PERMESSO, "non ho il permesso di leggerlo"},
        {"locked by another program", ERRORE_IN_USO, "e' bloccato da un altro programma"},
        {"reading fails", ERRORE_LETTURA, "il sistema ha dato un errore di lettura"},
        {"a folder", ERRORE_NESSUNO, "e' una cartella, non un file"},
    };
    // Differs from the defaults in periodi, so finding Default in memory proves that nothing was
    // taken from it, and an overwrite with default text would show.
    const std::string mio = FileCon("$\tperiodi\t1", "$\tperiodi\t2");
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        headless::azzera();
        // remove_all clears the name whether the round before left a file or a folder there.
        std::filesystem::remove_all(NomeFileIni);
        if (c.errore == ERRORE_NESSUNO) {
            std::filesystem::create_directory(NomeFileIni);
        } else {
            ScriviFile(mio);
            headless::rendi_illeggibile(NomeFileIni, c.errore);
        }
        const std::string box = std::string("Non ho potuto leggere pendolux.ini: ") + c.motivo +
            ".\nPer questa volta verranno usati i valori default; il file non verra' modificato.";
        EXPECT_EQ(Avvia(), std::vector<std::string>{box});
        EXPECT_EQ(Valori(), Default);

        // A parameter set from the keyboard holds for this run only.
        headless::digita("90");
        headless::accoda(Ctrl('1'));
        headless::rispondi(RISPOSTA_SI);
        EXPECT_EQ(ContinuaProgramma(), -1);
        EXPECT_EQ(TestiBox(), (std::vector<std::string>{
                                  "Impostare 'tempo primo periodo' 90 minuti?",
                                  "Non riscrivo pendolux.ini, che non ho potuto leggere.\n"
                                  "I valori impostati resteranno validi fino alla chiusura del "
                                  "programma."}));
        EXPECT_EQ(ParametroIni[tempo_primo_periodo].valore, 90);
        EXPECT_FALSE(std::filesystem::exists(std::string(NomeFileIni) + ".tmp"));
        if (c.errore == ERRORE_NESSUNO) {
            EXPECT_TRUE(std::filesystem::is_directory(NomeFileIni));
            EXPECT_TRUE(std::filesystem::is_empty(NomeFileIni));
        } else {
            // The simulated error affects the program's reading, not the test's own stream, so the
            // content can still be compared.
            EXPECT_EQ(LeggiFile(NomeFileIni, true), mio);
        }
    }
    // Readable again, the same file is read as it stands.
    headless::azzera();
    std::filesystem::remove_all(NomeFileIni);
    ScriviFile(mio);
    EXPECT_TRUE(Avvia().empty());
    EXPECT_EQ(ParametroIni[periodi].valore, 2);
}

// However many records refuse a value, each parameter says so once per
// reading, in the order the first of them came.
TEST_F(Ini, EachRefusedParameterIsReportedOnce)
{
    // The valid periodi 1 of the default text comes first, then 300000 refused records for just
    // two parameters.
    std::string file = FileDefault;
    for (int i = 0; i < 100000; ++i)
        file += "$ allarme3 5000\n$ periodi -7\n$ periodi due\n";
    file += "$ periodi 2\n";   // a later valid value still wins
    ScriviFile(file);
    // The third alarm comes first although periodi precedes it in the table: the order follows the
    // first refusal in the file.
    const std::vector<std::string> attesi = {Errato("terzo allarme", "( 0 - 720)", "( 60 minuti"),
                                             Errato("periodi", "( 1 - 2)", "( 1 periodi")};
    // The second reading must report both again, so the note of what was already reported cannot
    // last beyond one reading.
    for (int lettura = 0; lettura < 2; ++lettura) {
        SCOPED_TRACE(lettura);
        headless::azzera();
        EXPECT_EQ(Avvia(), attesi);
        EXPECT_EQ(ParametroIni[periodi].valore, 2);
        EXPECT_EQ(ParametroIni[allarme3].valore, 60);
        EXPECT_EQ(LeggiFile(NomeFileIni, true), file);
    }
}

// A read-only pendolux.ini is read, but a key does not replace it.
TEST_F(Tasti, ReadOnlyFileKeepsItsContentAndTheNewValue)
{
    // Tries the backend's mark and then real file permissions. The real ones matter because on
    // POSIX systems renaming another file over a read-only one needs write permission on the
    // folder, not on the file.
    for (bool simulato : {true, false}) {
        SCOPED_TRACE(simulato ? "marked by the test" : "without write permission");
        namespace fs = std::filesystem;
        if (simulato)
            headless::proteggi(NomeFileIni, true);
        else
            fs::permissions(NomeFileIni, fs::perms::owner_write | fs::perms::group_write |
                                             fs::perms::others_write, fs::perm_options::remove);
        headless::dimentica_box();
        headless::dimentica_suoni();
        headless::digita("2");
        headless::accoda(Ctrl('P'));
        headless::rispondi(RISPOSTA_SI);
        EXPECT_EQ(ContinuaProgramma(), -1);
        EXPECT_EQ(TestiBox(), (std::vector<std::string>{"Impostare 'periodi' 2 periodi?", NonScritto}));
        EXPECT_EQ(ParametroIni[periodi].valore, 2);
        EXPECT_FALSE(Confermato());
        EXPECT_EQ(LeggiFile(NomeFileIni), FileDefault);
        EXPECT_FALSE(fs::exists(std::string(NomeFileIni) + ".tmp"));
        // Both protections are lifted whichever was set, so that the next round, and the removal
        // in the next SetUp, find an ordinary file.
        headless::proteggi(NomeFileIni, false);
        fs::permissions(NomeFileIni, fs::perms::owner_write, fs::perm_options::add);
        // Back to the default, so the 2 expected in the next round can only come from its own key
        // press.
        ParametroIni[periodi].valore = 1;
    }
}
