// The running time on screen, alarms, the last seconds, the flag fall and
// the main loop's wait.
#include "aiuti.h"

namespace {

using Visualizzazione = ProgrammaAvviato;

// Everything that sounds while the clock runs comes at the very millisecond
// its second begins, with automatic display on or off: the loop sleeps until
// the next change and wakes for it.
TEST_F(Visualizzazione, AlarmsLastSecondsAndFlagFallOnTheirSecond)
{
    for (int automatico : {1, 0}) {
        SCOPED_TRACE(automatico);
        SetUp();
        Imposta(tempo_primo_periodo, 16);
        Imposta(aggiornamento_automatico_a_schermo, automatico);
        Avvia();
        headless::accoda(AvviaOrologio);
        headless::rispondi(RISPOSTA_NO);
        headless::accoda(Pausa(), 965000);
        Continua();

        std::vector<std::uint32_t> attesi = {
            INIZIO + 3,                                  // the start, after the 3 ms pause
            INIZIO + 60000, INIZIO + 60100,              // 00:15:00, the first alarm
            INIZIO + 957000, INIZIO + 958000, INIZIO + 959000,   // 3, 2, 1
            INIZIO + 960000, INIZIO + 960100,            // the flag
        };
        EXPECT_EQ(IstantiSegnali(), attesi);
        EXPECT_EQ(TestiBox(), std::vector<std::string>{
                                  "al bianco e' finito il tempo: Aggiudicare la partita ( 0-1 )?"});
        EXPECT_EQ(Result[0], '*');
        EXPECT_EQ(InMoto, 1);
        EXPECT_EQ(CampoTempo(BIANCO), automatico ? "-00:00:05  " : " 00:16:00  ");
    }
}

// 0 switches an alarm off, as the help page says: only the flag sounds at zero.
TEST_F(Visualizzazione, AnAlarmAtZeroIsOff)
{
    Imposta(tempo_primo_periodo, 1);
    Imposta(allarme2, 0);
    Avvia();
    headless::accoda(AvviaOrologio);
    headless::rispondi(RISPOSTA_NO);
    headless::accoda(Pausa(), 61000);
    Continua();
    std::vector<std::uint32_t> attesi = {INIZIO + 3, INIZIO + 57000, INIZIO + 58000, INIZIO + 59000,
                                         INIZIO + 60000, INIZIO + 60100};  // the flag
    EXPECT_EQ(IstantiSegnali(), attesi);
}

TEST_F(Visualizzazione, AnAlarmSoundsOnlyWhenTheTimePassesItsMark)
{
    Imposta(tempo_primo_periodo, 15);   // starts on the mark of the first alarm
    Avvia();
    headless::accoda(AvviaOrologio);
    headless::accoda(FermaOrologioTasto, 30000);
    headless::accoda(AvviaOrologio, 1000);
    headless::accoda(Pausa(), 30000);
    Continua();
    // Only the start and stop signals: 00:15:00 was shown before the clock ran.
    EXPECT_EQ(IstantiSegnali().size(), 3u);
    EXPECT_EQ(AlarmeSuonato[BIANCO], 840);
}

// The three questions of a fallen flag, each answered both ways.
TEST_F(Visualizzazione, FlagFallQuestions)
{
    struct Caso {
        const char* fen;
        const char* domanda;
        const char* termination;
        const char* commento;
        const char* risultato;
    };
    const Caso casi[] = {
        {FenIniziale, "al bianco e' finito il tempo: Aggiudicare la partita ( 0-1 )?",
         "time forfeit", "al bianco e' finito il tempo", "0-1"},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1",
         "al nero e' finito il tempo: Aggiudicare la partita ( 1-0 )?",
         "time forfeit", "al nero e' finito il tempo", "1-0"},
        // White has only a knight against queens: it cannot win.
        {"3qk3/8/8/8/8/8/8/4KN2 b - - 0 1",
         "al nero e' finito il tempo, il bianco non puo' vincere.\n"
         "Aggiudicare la partita ( 1/2-1/2 )?",
         "time forfeit", "al nero e' finito il tempo", "1/2-1/2"},
    };
    for (const Caso& c : casi) {
        for (int risposta : {RISPOSTA_SI, RISPOSTA_NO}) {
            SCOPED_TRACE(std::string(c.domanda) + (risposta == RISPOSTA_SI ? " yes" : " no"));
            SetUp();
            Imposta(tempo_primo_periodo, 1);
            Avvia();
            NuovaPartita(c.fen);
            headless::accoda(AvviaOrologio);
            headless::rispondi(risposta);
            headless::accoda(Pausa(), 63000);
            Continua();
            EXPECT_EQ(TestiBox(), std::vector<std::string>{c.domanda});
            if (risposta == RISPOSTA_SI) {
                EXPECT_STREQ(Result, c.risultato);
                EXPECT_STREQ(Termination, c.termination);
                EXPECT_STREQ(CommentoRisultato, c.commento);
                EXPECT_EQ(InMoto, 0);
                EXPECT_NE(headless::riga(y_mossa_corrente)
                              .find(std::string(c.commento + 1) + ": partita aggiudicata ( " +
                                    c.risultato + " )"),
                          std::string::npos);
            } else {
                EXPECT_STREQ(Result, "*");
                EXPECT_EQ(InMoto, 1);
                int colore = static_cast<int>(ContatoreMosse & 1);
                EXPECT_EQ(CampoTempo(colore), "-00:00:03  ");
            }
        }
    }
}

TEST_F(Visualizzazione, BothFlagsFallen)
{
    for (int risposta : {RISPOSTA_SI, RISPOSTA_NO}) {
        SCOPED_TRACE(risposta);
        SetUp();
        Imposta(tempo_primo_periodo, 1);
        Avvia();
        headless::accoda(AvviaOrologio);
        Gioca("e4");
        headless::rispondi(RISPOSTA_NO);      // black's flag at 60 s: declined
        Gioca("e5", 62000);                   // black moves at -2 s
        headless::rispondi(risposta);         // white's flag 60 s later
        headless::accoda(Pausa(), 61000);
        Continua();
        ASSERT_EQ(TestiBox().size(), 2u);
        EXPECT_EQ(TestiBox()[1], "Ad entrambi i giocatori e' finito il tempo.\n"
                                 "Aggiudicare la partita patta?");
        if (risposta == RISPOSTA_SI) {
            EXPECT_STREQ(Result, "1/2-1/2");
            EXPECT_STREQ(Termination, "both flags fallen");
            EXPECT_STREQ(CommentoRisultato, "Ad entrambi finisce il tempo");
            EXPECT_EQ(InMoto, 0);
        } else {
            EXPECT_STREQ(Result, "*");
            EXPECT_EQ(InMoto, 1);
        }
    }
}

// With automatic display off the refresh looks at every pass, yet the fall
// is handled once; key T in the zero second does not ask again either.
TEST_F(Visualizzazione, FlagFallHandledOnceWithDisplayOff)
{
    Imposta(tempo_primo_periodo, 1);
    Imposta(aggiornamento_automatico_a_schermo, 0);
    Avvia();
    headless::accoda(AvviaOrologio);
    headless::rispondi(RISPOSTA_NO);
    headless::accoda(Tasto('T', 't'), 60500);
    headless::accoda(Pausa(), 5000);
    Continua();
    EXPECT_EQ(TestiBox().size(), 1u);
    EXPECT_EQ(IstantiSegnali(), (std::vector<std::uint32_t>{INIZIO + 3, INIZIO + 57000, INIZIO + 58000,
                                                            INIZIO + 59000, INIZIO + 60000,
                                                            INIZIO + 60100}));
    EXPECT_EQ(CampoTempo(BIANCO), " 00:00:00  ");   // what T printed
}

// Time added after a fall makes the next arrival at zero a new fall.
TEST_F(Visualizzazione, FlagFallsAgainAfterTimeIsAdded)
{
    Imposta(tempo_primo_periodo, 1);
    Avvia();
    headless::accoda(AvviaOrologio);
    headless::rispondi(RISPOSTA_NO);
    headless::accoda(FermaOrologioTasto, 60500);
    headless::digita("1");
    headless::accoda(Tasto(TASTO_SU));
    headless::accoda(Tasto(TASTO_SU));
    headless::accoda(Ctrl(TASTO_PIU));
    headless::rispondi(RISPOSTA_SI);
    headless::accoda(AvviaOrologio);
    headless::rispondi(RISPOSTA_NO);
    headless::accoda(Pausa(), 61000);
    Continua();
    EXPECT_EQ(TestiBox(), (std::vector<std::string>{
                              "al bianco e' finito il tempo: Aggiudicare la partita ( 0-1 )?",
                              "Aggiungere al bianco 1 minuti?",
                              "al bianco e' finito il tempo: Aggiudicare la partita ( 0-1 )?"}));
}

TEST_F(Visualizzazione, FlagFallsAgainAfterAnIncrement)
{
    Imposta(tempo_primo_periodo, 1);
    Imposta(incremento_primo_periodo, 10);
    Avvia();
    headless::accoda(AvviaOrologio);
    headless::rispondi(RISPOSTA_NO);
    Gioca("e4", 60500);    // at -0.5 s, back to 9.5 s with the increment
    Gioca("e5");
    headless::rispondi(RISPOSTA_NO);
    headless::accoda(Pausa(), 12000);
    Continua();
    const std::string domanda = "al bianco e' finito il tempo: Aggiudicare la partita ( 0-1 )?";
    EXPECT_EQ(TestiBox(), (std::vector<std::string>{domanda, domanda}));
}

TEST_F(Visualizzazione, KeyTWithAutomaticDisplayOn)
{
    Avvia();
    headless::accoda(AvviaOrologio);
    headless::accoda(Tasto('T', 't'), 10500);
    Continua();
    EXPECT_EQ(fuoco, 0);
    EXPECT_EQ(headless::cursore_riga(), y_comando);
    EXPECT_EQ(CampoTempo(BIANCO), " 01:59:50  ");   // the per-pass refresh printed it
    EXPECT_EQ(CharatteriInComando, 0);               // and T typed nothing
}

TEST_F(Visualizzazione, KeyTWithAutomaticDisplayOff)
{
    Imposta(aggiornamento_automatico_a_schermo, 0);
    Avvia();
    headless::accoda(AvviaOrologio);
    Gioca("e4", 1000);
    headless::accoda(Pausa(), 9500);
    Continua();
    EXPECT_EQ(CampoTempo(NERO), " 02:00:00  ");   // not refreshed while running
    headless::accoda(Tasto('T', 't'));
    Continua();
    EXPECT_EQ(CampoTempo(NERO), " 01:59:51  ");   // 7190.5 s left, rounded up
    EXPECT_EQ(fuoco, 1);
    EXPECT_EQ(headless::cursore_riga(), y_tempo[NERO]);
    EXPECT_EQ(headless::cursore_colonna(), 0);
    EXPECT_EQ(ParametroIni[aggiornamento_automatico_a_schermo].valore, 0);

    // With the clock stopped T does nothing.
    headless::accoda(FermaOrologioTasto);
    headless::accoda(Tasto(TASTO_FINE));
    headless::accoda(Tasto('T', 't'), 5000);
    Continua();
    EXPECT_EQ(fuoco, 0);
}

TEST_F(Visualizzazione, WaitUntilTheNextChangeOfTheShownSecond)
{
    Avvia();
    EXPECT_EQ(MillisecondiAlProssimoCambio(), -1);
    headless::accoda(AvviaOrologio);
    headless::accoda(Pausa(), 250);
    Continua();
    EXPECT_EQ(MillisecondiAlProssimoCambio(), 750);
    headless::avanza(749);
    EXPECT_EQ(MillisecondiAlProssimoCambio(), 1);
    // Past the change, before the loop has seen it: refresh now.
    headless::avanza(1);
    EXPECT_EQ(MillisecondiAlProssimoCambio(), 0);
    AggiornaTempoVisualizzato(BIANCO);
    EXPECT_EQ(MillisecondiAlProssimoCambio(), 1000);

    // Negative time: the shown second still changes on whole seconds (the
    // flag question that comes first is declined).
    TempoRimasto[BIANCO] = -1500;
    headless::rispondi(RISPOSTA_NO);
    AggiornaTempoVisualizzato(BIANCO);
    ASSERT_EQ(headless::box().size(), 1u);
    TempoRimasto[BIANCO] = -1500;
    InizioTempo = Adesso();
    AggiornaTempoVisualizzato(BIANCO);
    EXPECT_EQ(MillisecondiAlProssimoCambio(), 500);
}

}  // namespace
