// The game journal partita-in-corso.pgn: written after every change of the
// game, brought back move for move at the next start, and a journal that
// cannot be read or replayed kept aside as partita-interrotta.pgn.
#include "game/aiuti_partita.h"

#include "clock/orologio.h"
#include "clock/tempo.h"
#include "config/parametri.h"
#include "documents/documenti.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

using namespace prova;

namespace {

bool Esiste(const char* nome) { return std::filesystem::exists(nome); }

// The journal as text, line ends as "\n" (CR LF on Windows).
std::string TestoDiario()
{
    std::string testo = LeggiFile(FileDiario);
    std::erase(testo, '\r');
    return testo;
}

void ScriviFile(const char* nome, const std::string& testo)
{
    std::ofstream(nome, std::ios::binary) << testo;
}

// Everything a resume must bring back, as the screen and the record had it.
struct Stato {
    std::vector<std::string> mosse;
    std::string result, termination, commento, ora, data, cadenza;
    std::int32_t tempi[2];
    int prima_volta;
    std::uint64_t chiave;
    std::vector<std::string> righe;   // the panel and the times, rows 15 to 38

    static Stato Adesso()
    {
        Stato s{Registro(), Result, Termination, CommentoRisultato, OraUTC, DataUTC, Cadenza,
                {TempoRimasto[0], TempoRimasto[1]}, PrimaVoltaInMoto, ChiaveHash, {}};
        for (int r = y_bordo_superiore; r <= y_tempo[1]; ++r)
            if (r != y_mossa_corrente)   // "orologio in moto" or "fermo": the resume stops it
                s.righe.push_back(headless::riga(r));
        return s;
    }
};

void ConfrontaStato(const Stato& atteso, const Stato& ripreso)
{
    EXPECT_EQ(ripreso.mosse, atteso.mosse);
    EXPECT_EQ(ripreso.result, atteso.result);
    EXPECT_EQ(ripreso.termination, atteso.termination);
    EXPECT_EQ(ripreso.commento, atteso.commento);
    EXPECT_EQ(ripreso.ora, atteso.ora);
    EXPECT_EQ(ripreso.data, atteso.data);
    EXPECT_EQ(ripreso.cadenza, atteso.cadenza);
    EXPECT_EQ(ripreso.tempi[0], atteso.tempi[0]);
    EXPECT_EQ(ripreso.tempi[1], atteso.tempi[1]);
    EXPECT_EQ(ripreso.prima_volta, atteso.prima_volta);
    EXPECT_EQ(ripreso.chiave, atteso.chiave);
    EXPECT_EQ(ripreso.righe, atteso.righe);
}

class Diario : public testing::Test {
protected:
    void SetUp() override
    {
        std::remove(FileDiario);
        std::remove(FileInterrotta);
        // The start-up that main runs, journal included.
        headless::azzera();
        CancellaFileDelProgramma();
        ASSERT_EQ(Esegui(), -1);
        headless::dimentica_box();
    }
    void TearDown() override { ChiudiDiario(); }

    static int Esegui()
    {
        try {
            inizializza();
            AvviaPartita();
            CicloPrincipale();
        } catch (const headless::InputEsaurito&) {
            return -1;
        }
        return 0;
    }

    // The program ends without a word (kill -9): the journal stays as it
    // was last written, here or as the test wrote it. Then a new start,
    // with the state the journal could not have kept spoiled first.
    // risposta: the answer to the first question, 0 for none.
    static int Riavvia(const std::string& diario, int risposta)
    {
        ChiudiDiario();
        ScriviFile(FileDiario, diario);
        TempoRimasto[0] = TempoRimasto[1] = 1;
        std::strcpy(OraUTC, "x");
        headless::azzera(5000000);
        if (risposta)
            headless::rispondi(risposta);
        return Esegui();
    }
    static int RiavviaDopoUccisione(int risposta) { return Riavvia(LeggiFile(FileDiario), risposta); }

    static void Gioca(const std::string& mosse) { Digita(mosse); }
    static void AvviaOrologio() { Premi(TASTO_INVIO, '\r', CTRL_SINISTRO); }
    static void FermaOrologio() { Premi(TASTO_INVIO, '\r', CTRL_SINISTRO | MAIUSCOLO); }
};

// After each kind of change the journal is written again and holds it.
TEST_F(Diario, WrittenAfterEveryChangeOfTheGame)
{
    // The tag of the times as the journal writes them: the running side's
    // as it is now (the test clock stands still between write and check),
    // or as it was before the last milliseconds of tones.
    auto tempi_prima = [](std::int32_t tono_ms) {
        std::string tag = "[PendoluxTempi \"";
        for (int colore = 0; colore < 2; ++colore)
            tag += (colore ? " " : "") +
                   std::to_string(InMoto && colore == static_cast<int>(ContatoreMosse & 1)
                                      ? TempoInMoto(colore) + tono_ms
                                      : TempoRimasto[colore]);
        return tag + "\"]";
    };
    auto tempi = [tempi_prima] { return tempi_prima(0); };
    struct Passo {
        const char* nome;
        std::function<void()> cambia;
        std::function<std::string()> atteso;   // in the journal after the change
    };
    const Passo passi[] = {
        {"move", [] { Gioca("e4\n"); }, [] { return "[PlyCount \"1\"]"; }},
        {"clock started", [] { AvviaOrologio(); },
         [] { return "[PendoluxOrologio \"1 1\"]"; }},
        // Written when the panel is drawn, before the move's 5 ms tone.
        {"move with the clock", [] { headless::avanza(4000); Gioca("e5\n"); },
         [tempi_prima] { return tempi_prima(5); }},
        {"clock stopped", [] { headless::avanza(3000); FermaOrologio(); },
         [tempi] { return tempi() + "\n[PendoluxOrologio \"0 1\"]"; }},
        {"time added", [] {
             Digita("5");
             comando_FrecciaSu();   // the focus on white's time line
             comando_FrecciaSu();
             headless::rispondi(RISPOSTA_SI);
             Premi(TASTO_PIU, 0, CTRL_SINISTRO);
         }, tempi},
        {"time subtracted", [] {
             Digita("2");
             comando_FrecciaSu();   // black's
             headless::rispondi(RISPOSTA_SI);
             Premi(TASTO_MENO, 0, CTRL_SINISTRO);
         }, tempi},
        {"take-back", [] { Premi(TASTO_CANC, 0, CTRL_SINISTRO); },
         [] { return "[PlyCount \"1\"]"; }},
        {"result set", [] { headless::rispondi(RISPOSTA_SI); Premi(TASTO_F12); },
         [] { return "{Patta d'accordo} 1/2-1/2\n"; }},
        {"result revoked", [] { headless::rispondi(RISPOSTA_SI); Gioca("c5\n"); },
         [] { return " 1. e4 c5\n*\n"; }},
    };
    ASSERT_FALSE(Esiste(FileDiario));
    std::string prima;
    for (const Passo& passo : passi) {
        passo.cambia();
        std::string diario = TestoDiario();
        EXPECT_NE(diario, prima) << passo.nome;
        EXPECT_NE(diario.find(passo.atteso()), std::string::npos) << passo.nome << "\n" << diario;
        EXPECT_FALSE(Esiste("partita-in-corso.pgn.tmp")) << passo.nome;
        prima = diario;
    }
    // A new game has no move: nothing to resume, no journal.
    headless::rispondi(RISPOSTA_NO);
    Premi('N', 0, ALT_SINISTRO);
    EXPECT_FALSE(Esiste(FileDiario));
}

// Keys that change nothing of the game leave the journal alone.
TEST_F(Diario, NotWrittenWhenNothingChanged)
{
    Gioca("e4\n");
    ASSERT_TRUE(Esiste(FileDiario));
    std::filesystem::remove(FileDiario);
    Digita("zz\n");   // refused
    Premi(TASTO_SU);
    Premi('T');
    AvviaOrologio();
    std::filesystem::remove(FileDiario);
    headless::avanza(2500);
    Premi('T');
    EXPECT_FALSE(Esiste(FileDiario));
}

// Scripted games stopped at once (kill -9) after their last change: Yes
// brings back the record, the result, the times and the panel.
TEST_F(Diario, ResumeBringsBackTheGameAsItStood)
{
    struct Caso {
        const char* nome;
        std::function<void()> gioca;
    };
    const Caso casi[] = {
        {"both castlings",
         [] { Gioca("e4\ne5\nNf3\nNc6\nBc4\nBc5\nO-O\nd6\nd3\nBg4\nNc3\nQd7\nBe3\nO-O-O\n"); }},
        {"promotion with check", [] { Gioca("h4\ng5\nhxg5\nNf6\ngxf6\nRg8\nfxe7\nRg6\nexf8=Q\n"); }},
        {"mate and its result",
         [] { Gioca("f3\ne5\ng4\nQh4\n"); }},
        {"resignation with the clock run and time added",
         [] {
             AvviaOrologio();
             headless::avanza(61500);
             Gioca("d4\n");
             headless::avanza(700);
             Gioca("Nf6\n");
             FermaOrologio();
             comando_end();
             Digita("3");
             headless::rispondi(RISPOSTA_SI);
             Premi(TASTO_PIU, 0, CTRL_SINISTRO);
             headless::rispondi(RISPOSTA_SI);
             Premi(TASTO_F8);
         }},
        {"from-square form and repetition count",
         [] {
             Gioca("Nf3\nNf6\nNg1\nNg8\nNf3\nNf6\nNg1\n");
         }},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        headless::rispondi(RISPOSTA_NO);
        Premi('N', 0, ALT_SINISTRO);
        caso.gioca();
        ASSERT_GT(ContatoreMosse, 0u);
        Stato atteso = Stato::Adesso();
        int n = static_cast<int>(ContatoreMosse);
        std::string ultima = ElencoStringaMossa[n];

        ASSERT_EQ(RiavviaDopoUccisione(RISPOSTA_SI), -1);
        ASSERT_FALSE(headless::box().empty());
        char domanda[160];
        std::snprintf(domanda, sizeof domanda,
                      "Ho trovato una partita interrotta (%d semimosse, %d%s %s). Riprenderla?", n,
                      (n + 1) / 2, n & 1 ? "." : "...", ultima.c_str());
        EXPECT_EQ(headless::box()[0].testo, domanda);
        EXPECT_EQ(headless::box()[0].flags, BOX_SI_NO);
        EXPECT_EQ(headless::box().size(), 1u);
        ConfrontaStato(atteso, Stato::Adesso());
        EXPECT_EQ(InMoto, 0);
        EXPECT_EQ(fuoco, 0);
        EXPECT_EQ(headless::cursore_riga(), y_comando);
        EXPECT_TRUE(Esiste(FileDiario));
        EXPECT_FALSE(Esiste(FileInterrotta));
    }
}

// The game goes on after a resume: moves, take-backs and the clock.
TEST_F(Diario, ResumedGameGoesOn)
{
    Gioca("e4\ne5\nNf3\n");
    ASSERT_EQ(RiavviaDopoUccisione(RISPOSTA_SI), -1);
    Gioca("Nc6\n");
    EXPECT_EQ(Registro(), (std::vector<std::string>{"e4", "e5", "Nf3", "Nc6"}));
    Premi(TASTO_CANC, 0, CTRL_SINISTRO);
    Premi(TASTO_CANC, 0, CTRL_SINISTRO);
    EXPECT_EQ(Registro(), (std::vector<std::string>{"e4", "e5"}));
    EXPECT_NE(TestoDiario().find("[PlyCount \"2\"]"), std::string::npos);
    AvviaOrologio();
    EXPECT_EQ(InMoto, 1);
}

// With the clock running the journal keeps the time of its last write; the
// system's end request writes the running time itself.
TEST_F(Diario, RunningClockTimesAtTheLastWriteOrAtTheEndRequest)
{
    AvviaOrologio();
    headless::avanza(10000);
    Gioca("e4\n");
    std::int32_t bianco = TempoRimasto[BIANCO];   // about 10 s used (the tones take a little)
    ASSERT_LE(bianco, 7190000);
    headless::avanza(7000);   // black thinks; nothing is written meanwhile
    std::int32_t nero_ora = TempoInMoto(NERO);
    ASSERT_EQ(RiavviaDopoUccisione(RISPOSTA_SI), -1);
    EXPECT_EQ(TempoRimasto[BIANCO], bianco);
    // Written when the panel was drawn, before the move's 5 ms tone.
    EXPECT_EQ(TempoRimasto[NERO], nero_ora + 7000 + 5);
    EXPECT_EQ(InMoto, 0);

    AvviaOrologio();
    headless::avanza(4321);
    nero_ora = TempoInMoto(NERO);
    EXPECT_THROW(headless::chiusura_dal_sistema(), headless::Uscita);
    ASSERT_EQ(RiavviaDopoUccisione(RISPOSTA_SI), -1);
    EXPECT_EQ(TempoRimasto[NERO], nero_ora);
}

// A flag whose question was still open when the program died has not been
// decided: after the resume it is asked as soon as the clock starts. A time
// in its zero second is shown as such, not as the starting time.
TEST_F(Diario, UndecidedFlagIsAskedAgainAfterTheResume)
{
    Gioca("e4\ne5\n");
    std::string diario = LeggiFile(FileDiario);
    for (auto [tag, valore] : {std::pair<std::string, std::string>{"PendoluxTempi", "-300 7200000"},
                               {"PendoluxBandierine", "1 0"}}) {
        std::size_t inizio = diario.find("[" + tag + " \"");
        ASSERT_NE(inizio, std::string::npos) << tag;
        inizio += tag.size() + 3;
        diario.replace(inizio, diario.find('"', inizio) - inizio, valore);
    }
    ASSERT_EQ(Riavvia(diario, RISPOSTA_SI), -1);
    EXPECT_EQ(TempoRimasto[BIANCO], -300);
    EXPECT_NE(headless::riga(37).find("00:00:00"), std::string::npos) << headless::riga(37);
    headless::rispondi(RISPOSTA_SI);
    AvviaOrologio();
    EXPECT_EQ(headless::box().back().testo,
              "al bianco e' finito il tempo: Aggiudicare la partita ( 0-1 )?");
    EXPECT_STREQ(Result, "0-1");
}

// An interrupted game that cannot be moved aside (partita-interrotta.pgn
// cannot be replaced) stays in the journal's file byte for byte, whatever
// this run does, and the box says where it is.
TEST_F(Diario, InterruptedGameThatCannotBeKeptAsideStaysWhereItIs)
{
    Gioca("d4\nd5\nc4\n");
    const std::string buono = LeggiFile(FileDiario);
    std::string illegale = buono;
    ASSERT_NE(illegale.find(" c4"), std::string::npos);
    illegale.replace(illegale.find(" c4"), 3, " c6");
    const std::string dove =
        " Non ho potuto conservarla come partita-interrotta.pgn: resta nel file "
        "partita-in-corso.pgn, che il programma non modifichera'; se il programma venisse "
        "interrotto, la nuova partita non potrebbe essere ripresa.";
    struct Caso {
        const char* nome;
        const std::string& diario;
        int risposta;
        std::string box;
    };
    const Caso casi[] = {
        {"not resumed", buono, RISPOSTA_NO, "Inizia una nuova partita." + dove},
        {"a move that does not replay", illegale, RISPOSTA_SI,
         "La partita interrotta non si puo' riprendere: la semimossa 3 (c6) non e' una mossa "
         "legale: inizia una nuova partita." + dove},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        ChiudiDiario();
        ScriviFile(FileDiario, caso.diario);
        headless::azzera(5000000);
        headless::rifiuta_scritture_di(FileInterrotta);
        headless::rispondi(caso.risposta);
        ASSERT_EQ(Esegui(), -1);
        ASSERT_FALSE(headless::box().empty());
        EXPECT_EQ(headless::box().back().testo, caso.box);
        EXPECT_EQ(ContatoreMosse, 0u);
        Gioca("e4\n");
        EXPECT_EQ(LeggiFile(FileDiario), caso.diario) << "overwritten by the new game";
        headless::rispondi(RISPOSTA_NO);
        EXPECT_EQ(Premi(TASTO_F4, 0, ALT_SINISTRO), 0);
        EXPECT_EQ(LeggiFile(FileDiario), caso.diario) << "removed on leaving";
    }
}

// A box waiting for its answer when the program dies: the move before it is
// in the journal already.
TEST_F(Diario, MoveBeforeAnOpenQuestionIsKept)
{
    // The third occurrence of the start position asks about the draw; no
    // answer is scripted, so the run stops inside that box.
    Gioca("Nf3\nNf6\nNg1\nNg8\nNf3\nNf6\nNg1\nNg8\n");
    ASSERT_EQ(headless::box().back().testo, "Triplice ripetizione: aggiudicare la patta?");
    EXPECT_NE(TestoDiario().find("[PlyCount \"8\"]"), std::string::npos);
}

// No keeps the journal as partita-interrotta.pgn (over an older one) and
// starts a new game; leaving with Yes or No removes the journal.
TEST_F(Diario, NoKeepsTheGameAsideAndExitRemovesTheJournal)
{
    Gioca("d4\nd5\n");
    std::string diario = LeggiFile(FileDiario);
    ScriviFile(FileInterrotta, "vecchia");
    ASSERT_EQ(RiavviaDopoUccisione(RISPOSTA_NO), -1);
    EXPECT_EQ(ContatoreMosse, 0u);
    EXPECT_EQ(LeggiFile(FileInterrotta), diario);
    EXPECT_FALSE(Esiste(FileDiario));

    struct Uscita {
        int risposta;
        bool resta;
    };
    for (Uscita u : {Uscita{RISPOSTA_ANNULLA, true}, Uscita{RISPOSTA_NO, false},
                     Uscita{RISPOSTA_SI, false}}) {
        headless::rispondi(RISPOSTA_NO);
        Premi('N', 0, ALT_SINISTRO);
        Gioca("c4\n");
        ASSERT_TRUE(Esiste(FileDiario));
        headless::rispondi(u.risposta);
        int codice = Premi(TASTO_F4, 0, ALT_SINISTRO);
        EXPECT_EQ(codice, u.resta ? -1 : 0) << u.risposta;
        EXPECT_EQ(Esiste(FileDiario), u.resta) << u.risposta;
        if (!u.resta) {
            headless::azzera();
            ASSERT_EQ(Esegui(), -1);   // and the next start asks nothing
            EXPECT_TRUE(headless::box().empty());
        }
    }
}

// A journal that cannot be read, or whose moves do not replay: a box that
// says so, the file kept as partita-interrotta.pgn, a new game.
TEST_F(Diario, UnreadableOrUnplayableJournalKeptAside)
{
    Gioca("e4\ne5\nNf3\nNc6\n");
    const std::string buono = LeggiFile(FileDiario);
    auto cambia = [&buono](const std::string& da, const std::string& a) {
        std::string testo = buono;
        std::size_t dove = testo.find(da);
        EXPECT_NE(dove, std::string::npos) << da;
        return dove == std::string::npos ? testo : testo.replace(dove, da.size(), a);
    };
    const std::string illeggibile =
        "Ho trovato una partita interrotta, ma il file partita-in-corso.pgn non si puo' "
        "leggere: inizia una nuova partita. Il file e' stato conservato come "
        "partita-interrotta.pgn.";
    struct Caso {
        const char* nome;
        std::string diario;
        std::string box;
    };
    const Caso casi[] = {
        {"illegal move", cambia(" Nc6", " Nc5"),
         "La partita interrotta non si puo' riprendere: la semimossa 4 (Nc5) non e' una mossa "
         "legale: inizia una nuova partita. Il file e' stato conservato come "
         "partita-interrotta.pgn."},
        {"move of the wrong side", cambia("e5 2. Nf3", "Nf3 2. e5"),
         "La partita interrotta non si puo' riprendere: la semimossa 2 (Nf3) non e' una mossa "
         "legale: inizia una nuova partita. Il file e' stato conservato come "
         "partita-interrotta.pgn."},
        {"not text", std::string("\x00\x01\x02\xff", 4), illeggibile},
        {"cut short", buono.substr(0, buono.size() - 8), illeggibile},
        {"a move lost", cambia(" Nc6", ""), illeggibile},
        {"own tag missing", cambia("[PendoluxTempi", "[AltroTag"), illeggibile},
        {"time control out of range", cambia("[PendoluxCadenza \"1", "[PendoluxCadenza \"7"),
         illeggibile},
        {"broken tag", cambia("[Result \"*\"]", "[Result \"*\""), illeggibile},
        {"empty", "", illeggibile},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        ScriviFile(FileInterrotta, "vecchia");
        int codice = Riavvia(caso.diario, RISPOSTA_SI);
        ASSERT_EQ(codice, -1);
        std::vector<std::string> attesi;
        if (caso.box != illeggibile)
            attesi.push_back(headless::box().empty() ? "" : headless::box()[0].testo);
        attesi.push_back(caso.box);
        EXPECT_EQ(TestiBox(), attesi);
        EXPECT_EQ(ContatoreMosse, 0u);
        EXPECT_EQ(Result, std::string("*"));
        EXPECT_EQ(TempoRimasto[0], 7200000);
        EXPECT_EQ(LeggiFile(FileInterrotta), caso.diario);
        EXPECT_FALSE(Esiste(FileDiario));
    }
}

// A journal that cannot be opened at all (here: a folder of that name).
TEST_F(Diario, JournalThatCannotBeOpenedIsReported)
{
    ChiudiDiario();
    std::filesystem::create_directory(FileDiario);
    headless::azzera();
    ASSERT_EQ(Esegui(), -1);
    ASSERT_EQ(headless::box().size(), 1u);
    EXPECT_NE(headless::box()[0].testo.find("non si puo' leggere"), std::string::npos);
    EXPECT_EQ(ContatoreMosse, 0u);
}

// The journal's own time control comes back with the game, for this run.
TEST_F(Diario, TimeControlOfTheGameComesBack)
{
    ParametroIni[periodi].valore = 2;
    ParametroIni[mosse_primo_periodo].valore = 20;
    ParametroIni[tempo_primo_periodo].valore = 5;
    ParametroIni[incremento_secondo_periodo].valore = 7;
    headless::rispondi(RISPOSTA_NO);
    Premi('N', 0, ALT_SINISTRO);   // no moves: no question
    Gioca("e4\n");
    std::string cadenza = Cadenza;
    ASSERT_EQ(cadenza, "20/300:1800+7");
    ASSERT_EQ(RiavviaDopoUccisione(RISPOSTA_SI), -1);   // pendolux.ini still has the defaults
    EXPECT_EQ(std::string(Cadenza), cadenza);
    EXPECT_EQ(ParametroIni[periodi].valore, 2);
    EXPECT_EQ(ParametroIni[mosse_primo_periodo].valore, 20);
    EXPECT_EQ(ParametroIni[incremento_secondo_periodo].valore, 7);
    EXPECT_EQ(TempoRimasto[NERO], 300000);
}

// What each move gave its mover comes back with the game: a take-back after
// the resume takes off the same increment and period time as without the
// interruption (2 periods, the first of 10 moves).
TEST_F(Diario, TakeBackAfterResumeGivesBackWhatTheMoveGave)
{
    ParametroIni[periodi].valore = 2;
    ParametroIni[mosse_primo_periodo].valore = 10;
    ParametroIni[tempo_primo_periodo].valore = 5;
    ParametroIni[incremento_primo_periodo].valore = 2;
    ParametroIni[incremento_secondo_periodo].valore = 3;
    headless::rispondi(RISPOSTA_NO);
    Premi('N', 0, ALT_SINISTRO);
    AvviaOrologio();
    // White's 10th and 11th moves are in.
    for (const char* mossa : {"e4", "e5", "Nf3", "Nc6", "Bc4", "Bc5", "c3", "Nf6", "d4", "exd4",
                              "cxd4", "Bb4", "Nc3", "Nxe4", "O-O", "Bxc3", "d5", "Bf6", "Re1",
                              "Ne7", "Rxe4"}) {
        headless::avanza(1000);
        Gioca(std::string(mossa) + "\n");
    }
    FermaOrologio();
    ASSERT_EQ(ContatoreMosse, 21u);
    ASSERT_GT(TempoRimasto[BIANCO], 30 * 60000);   // the second period's time is in
    const std::string diario = TestoDiario();

    auto ritira = [] {
        for (int i = 0; i < 3; ++i)
            Premi(TASTO_CANC, 0, CTRL_SINISTRO);
    };
    ritira();   // back to before white's 10th move
    const Stato senza_interruzione = Stato::Adesso();
    ASSERT_LT(senza_interruzione.tempi[BIANCO], 30 * 60000);   // and taken off again

    ASSERT_EQ(Riavvia(diario, RISPOSTA_SI), -1);
    ASSERT_EQ(ContatoreMosse, 21u);
    ritira();
    ConfrontaStato(senza_interruzione, Stato::Adesso());
}

// Long games (their per-ply records span many tags), played with the clock
// and an increment from a fixed seed, come back whole.
TEST_F(Diario, LongRandomGamesComeBackWhole)
{
    ParametroIni[incremento_primo_periodo].valore = 1;
    std::mt19937 caso(1313);
    for (int partita = 0; partita < 6; ++partita) {
        SCOPED_TRACE(partita);
        headless::rispondi(RISPOSTA_NO);
        Premi('N', 0, ALT_SINISTRO);
        AvviaOrologio();
        while (Result[0] == '*' && ContatoreMosse < SEMIMOSSE_MASSIME) {
            auto legali = static_cast<std::size_t>(FineMosseGenerate - BufferMosseGenerate);
            std::uint64_t mossa = BufferMosseGenerate[caso() % legali];
            headless::avanza(caso() % 3000);
            char testo[16];
            testo[ScriviMossa(testo, mossa)] = '\0';
            GiocaRispondendoNo({testo});
            ASSERT_EQ(ElencoMosse[ContatoreMosse], mossa) << testo;
        }
        if (InMoto)
            FermaOrologio();
        AggiornaDiario();   // as the key that made the last change would
        ASSERT_GT(ContatoreMosse, 40u);
        Stato atteso = Stato::Adesso();
        std::vector<std::int32_t> dati(IncrementoDato + 1, IncrementoDato + ContatoreMosse + 1);
        ASSERT_EQ(Riavvia(LeggiFile(FileDiario), RISPOSTA_SI), -1);
        ConfrontaStato(atteso, Stato::Adesso());
        EXPECT_EQ(std::vector<std::int32_t>(IncrementoDato + 1, IncrementoDato + ContatoreMosse + 1),
                  dati);
    }
}

// A game saved before the interruption is still known as saved: saving it
// again after the resume replaces its archive entry instead of adding one.
TEST_F(Diario, SavedGameResumedAndSavedAgainKeepsOneArchiveEntry)
{
    auto partite = [] {
        std::string archivio = LeggiFile("archivio.pgn");
        std::size_t n = 0;
        for (std::size_t p = archivio.find("[Event "); p != std::string::npos;
             p = archivio.find("[Event ", p + 1))
            ++n;
        return n;
    };
    Gioca("e4\ne5\n");
    Premi('S', 0, ALT_SINISTRO);
    ASSERT_EQ(partite(), 1u);
    Gioca("Nf3\n");
    ASSERT_EQ(Riavvia(LeggiFile(FileDiario), RISPOSTA_SI), -1);
    ASSERT_EQ(ContatoreMosse, 3u);
    Premi('S', 0, ALT_SINISTRO);
    EXPECT_EQ(partite(), 1u);
    EXPECT_NE(LeggiFile("archivio.pgn").find("2. Nf3"), std::string::npos);
    // Saved just before the interruption: the resumed game is saved as it stands.
    ASSERT_EQ(Riavvia(LeggiFile(FileDiario), RISPOSTA_SI), -1);
    EXPECT_TRUE(PartitaSalvataComeOra());
}

// The journal is a PGN file any reader takes: our own tags are tag pairs.
TEST_F(Diario, ReadsAsPgnWithItsOwnTags)
{
    Gioca("e4\ne5\n");
    std::string diario = TestoDiario();
    for (const char* tag : {"[PendoluxTempi \"", "[PendoluxOrologio \"", "[PendoluxAllarmi \"",
                            "[PendoluxBandierine \"", "[PendoluxCadenza \""})
        EXPECT_NE(diario.find(std::string("\n") + tag), std::string::npos) << tag;
    EXPECT_NE(diario.find("\n 1. e4 e5\n*\n"), std::string::npos);
}

// A journal that cannot be written says so once, and the game goes on.
TEST_F(Diario, FailedWriteSaidOnce)
{
    headless::rifiuta_scritture(true);
    Gioca("e4\ne5\nNf3\n");
    EXPECT_EQ(TestiBox(), std::vector<std::string>{
        "Non ho potuto scrivere il file partita-in-corso.pgn: se il programma venisse "
        "interrotto, la partita non potrebbe essere ripresa."});
    EXPECT_EQ(ContatoreMosse, 3u);
    headless::rifiuta_scritture(false);
    headless::dimentica_box();
    Gioca("Nc6\n");
    EXPECT_TRUE(headless::box().empty());
    EXPECT_NE(TestoDiario().find("[PlyCount \"4\"]"), std::string::npos);
}

}  // namespace
