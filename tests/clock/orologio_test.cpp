// Time control, start, stop and press, and the time fields.
#include "aiuti.h"

#include <limits>

namespace {

TEST(SecondiInMillisecondi, RoundsUpTowardsPlusInfinity)
{
    struct Caso {
        std::int32_t ms;
        int secondi;
    };
    constexpr std::int32_t massimo = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t minimo = std::numeric_limits<std::int32_t>::min();
    for (Caso c : {Caso{0, 0}, {1, 1}, {999, 1}, {1000, 1}, {1001, 2}, {7197500, 7198},
                   {-1, 0}, {-999, 0}, {-1000, -1}, {-1999, -1}, {-2000, -2},
                   {massimo, 2147484}, {minimo, -2147483}})
        EXPECT_EQ(SecondiInMillisecondi(c.ms), c.secondi) << c.ms;
}

TEST(ScriviCadenza, OneAndTwoPeriods)
{
    struct Caso {
        int periodi, mosse, tempo1, incremento1, tempo2, incremento2;
        const char* cadenza;
    };
    for (Caso c : {Caso{1, 40, 120, 0, 30, 0, "7200"},
                   {1, 40, 120, 5, 30, 30, "7200+5"},
                   {1, 40, 1, 0, 30, 0, "60"},
                   {2, 40, 120, 0, 30, 0, "40/7200:1800"},
                   {2, 40, 120, 30, 30, 30, "40/7200+30:1800+30"},
                   {2, 12, 90, 0, 15, 10, "12/5400:900+10"}}) {
        ParametroIni[periodi].valore = c.periodi;
        ParametroIni[mosse_primo_periodo].valore = c.mosse;
        ParametroIni[tempo_primo_periodo].valore = c.tempo1;
        ParametroIni[incremento_primo_periodo].valore = c.incremento1;
        ParametroIni[tempo_secondo_periodo].valore = c.tempo2;
        ParametroIni[incremento_secondo_periodo].valore = c.incremento2;
        ScriviCadenza();
        EXPECT_STREQ(Cadenza, c.cadenza);
    }
    DefaultIni();
}

using Orologio = ProgrammaAvviato;

TEST_F(Orologio, NewGameLoadsTheTimesAndTheTimeControl)
{
    Avvia();
    EXPECT_EQ(CampoTempo(BIANCO), " 02:00:00  ");
    EXPECT_EQ(CampoTempo(NERO), " 02:00:00  ");
    EXPECT_EQ(TempoRimasto[BIANCO], 7200000);
    EXPECT_EQ(TempoRimasto[NERO], 7200000);
    EXPECT_STREQ(Cadenza, "7200");
    EXPECT_NE(headless::riga(y_cadenza).find("Cadenza di gioco: 7200"), std::string::npos);
    EXPECT_EQ(InMoto, 0);
    EXPECT_EQ(MillisecondiAlProssimoCambio(), -1);
}

TEST_F(Orologio, TimeFieldFormats)
{
    Avvia();
    struct Caso {
        int secondi;
        const char* campo;
    };
    // A longer text first, so the field is seen to be cleared.
    for (Caso c : {Caso{360000, " 100:00:00 "}, {7200, " 02:00:00  "}, {-5, "-00:00:05  "},
                   {0, " 00:00:00  "}, {3599, " 00:59:59  "}, {-3661, "-01:01:01  "}}) {
        StampaTempo(NERO, c.secondi);
        EXPECT_EQ(CampoTempo(NERO), c.campo);
        EXPECT_EQ(TempoVisualizzato[NERO], c.secondi);
    }
    // The cursor goes back to the focused line, the command field.
    EXPECT_EQ(headless::cursore_riga(), y_comando);
    EXPECT_EQ(headless::cursore_colonna(), x_comando);
}

TEST_F(Orologio, StartRecordsTheFirstMomentInUtcAndBeeps)
{
    Avvia();
    headless::imposta_data_ora_utc({2026, 12, 18, 13, 5, 9});
    headless::accoda(AvviaOrologio);
    Continua();
    EXPECT_EQ(InMoto, 1);
    EXPECT_EQ(PrimaVoltaInMoto, 1);
    EXPECT_STREQ(DataUTC, "2026.12.18");
    EXPECT_STREQ(OraUTC, "13:05:09");
    ASSERT_GE(headless::suoni().size(), 2u);
    EXPECT_EQ(headless::suoni()[0].frequenza, 50000u);
    EXPECT_EQ(headless::suoni()[0].durata, 3u);
    EXPECT_EQ(headless::suoni()[1].frequenza, 1000u);
    EXPECT_NE(headless::riga(y_mossa_corrente).find("orologio in moto"), std::string::npos);

    // A later start keeps the stamps of the first one.
    headless::imposta_data_ora_utc({2026, 12, 18, 14, 0, 0});
    headless::accoda(FermaOrologioTasto, 1000);
    headless::accoda(AvviaOrologio, 1000);
    Continua();
    EXPECT_STREQ(OraUTC, "13:05:09");
}

TEST_F(Orologio, AMoveOfTwoAndAHalfSecondsCostsExactly2500Ms)
{
    Avvia();
    headless::accoda(AvviaOrologio);
    Gioca("Nf3", 2500);
    Continua();
    EXPECT_EQ(TempoRimasto[BIANCO], 7200000 - 2500);
    EXPECT_EQ(CampoTempo(BIANCO), " 01:59:58  ");   // 7197.5 s shown rounded up
    EXPECT_EQ(TempoRimasto[NERO], 7200000);
}

TEST_F(Orologio, OnlyTheRunningStretchIsCharged)
{
    Avvia();
    headless::accoda(AvviaOrologio);
    headless::accoda(FermaOrologioTasto, 3000);
    headless::accoda(AvviaOrologio, 60000);   // stopped for a minute
    headless::accoda(FermaOrologioTasto, 1500);
    Continua();
    EXPECT_EQ(TempoRimasto[BIANCO], 7200000 - 4500);
    EXPECT_EQ(TempoRimasto[NERO], 7200000);
    EXPECT_EQ(CampoTempo(BIANCO), " 01:59:56  ");
}

// The counter wraps every 49.7 days; a stretch across the wrap is charged right.
TEST_F(Orologio, ChargeAcrossTheWrapOfTheCounter)
{
    headless::azzera(0xFFFFF000u);
    Avvia();
    headless::accoda(AvviaOrologio);
    headless::accoda(FermaOrologioTasto, 10000);
    Continua();
    EXPECT_EQ(TempoRimasto[BIANCO], 7200000 - 10000);
}

TEST_F(Orologio, ChangingTheCalendarTimeChargesNothing)
{
    Avvia();
    headless::accoda(AvviaOrologio);
    headless::accoda(Pausa(), 500);
    Continua();
    headless::imposta_data_ora_utc({2027, 1, 1, 0, 0, 0});   // the system time jumps
    headless::accoda(FermaOrologioTasto, 1500);
    Continua();
    EXPECT_EQ(TempoRimasto[BIANCO], 7200000 - 2000);
}

TEST_F(Orologio, IncrementOfTheOnlyPeriod)
{
    Imposta(incremento_primo_periodo, 10);
    Avvia();
    headless::accoda(AvviaOrologio);
    Gioca("e4", 4000);
    Gioca("e5", 1000);
    Continua();
    EXPECT_EQ(TempoRimasto[BIANCO], 7200000 - 4000 + 10000);
    EXPECT_EQ(TempoRimasto[NERO], 7200000 - 1000 + 10000);
    EXPECT_EQ(CampoTempo(BIANCO), " 02:00:06  ");
}

TEST_F(Orologio, AMoveWithTheClockStoppedAddsNoIncrement)
{
    Imposta(incremento_primo_periodo, 10);
    Avvia();
    Gioca("e4", 4000);
    Continua();
    EXPECT_EQ(TempoRimasto[BIANCO], 7200000);
}

// Two periods of 40 moves: the 40th move of each colour earns the first
// increment plus the second period's time with three beeps, the 41st the
// second increment.
TEST_F(Orologio, SecondPeriod)
{
    Imposta(periodi, 2);
    Imposta(incremento_primo_periodo, 10);
    Imposta(incremento_secondo_periodo, 30);
    Avvia();
    EXPECT_STREQ(Cadenza, "40/7200+10:1800+30");
    struct Caso {
        std::uint64_t ply;   // ContatoreMosse right after the move
        int colore;
        std::int32_t aggiunto;
        bool secondo_periodo;
    };
    for (Caso c : {Caso{77, BIANCO, 10000, false}, {78, NERO, 10000, false},
                   {79, BIANCO, 10000 + 1800000, true}, {80, NERO, 10000 + 1800000, true},
                   {81, BIANCO, 30000, false}, {82, NERO, 30000, false}}) {
        ContatoreMosse = c.ply;
        InizioTempo = Adesso();
        std::int32_t prima = TempoRimasto[c.colore];
        headless::dimentica_suoni();
        PremiOrologio(c.colore);
        EXPECT_EQ(TempoRimasto[c.colore] - prima, c.aggiunto) << c.ply;
        std::vector<std::pair<unsigned, unsigned>> toni;
        for (const auto& s : headless::suoni())
            toni.emplace_back(s.frequenza, s.durata);
        using Toni = std::vector<std::pair<unsigned, unsigned>>;
        const Toni tre_segnali = {{3000, 5}, {1000, 100}, {3000, 5}};
        EXPECT_EQ(toni, c.secondo_periodo ? tre_segnali : Toni{}) << c.ply;
    }
}

TEST_F(Orologio, ChangingTheTimeControlWaitsForTheNextGame)
{
    Avvia();
    headless::digita("90");
    headless::accoda(Ctrl('1'));
    headless::rispondi(RISPOSTA_SI);
    headless::digita("5");
    headless::accoda(Ctrl('1', true));   // increment of the first period
    headless::rispondi(RISPOSTA_SI);
    headless::accoda(AvviaOrologio, 100);   // after the typing and its beeps
    Gioca("e4", 1000);
    Continua();
    EXPECT_EQ(ParametroIni[tempo_primo_periodo].valore, 90);
    EXPECT_STREQ(Cadenza, "7200");
    // The increment is read afresh at every press.
    EXPECT_EQ(TempoRimasto[BIANCO], 7200000 - 1000 + 5000);

    NuovaPartita(FenIniziale);
    EXPECT_STREQ(Cadenza, "5400+5");
    EXPECT_EQ(CampoTempo(BIANCO), " 01:30:00  ");
}

// Adding minutes without end stops at the largest time the count holds,
// instead of wrapping round to a negative time; and the same going down.
TEST_F(Orologio, TimeChangesSaturate)
{
    Avvia();
    for (int i = 0; i < 2000; ++i)
        ModificaTempo(BIANCO, 30);
    EXPECT_EQ(TempoRimasto[BIANCO], std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(CampoTempo(BIANCO), " 596:31:24 ");
    for (int i = 0; i < 4000; ++i)
        ModificaTempo(BIANCO, -30);
    EXPECT_EQ(TempoRimasto[BIANCO], std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(CampoTempo(BIANCO), "-596:31:23 ");

    // Running on from the lowest value stays there; the time is gone when
    // the clock starts, so the flag has fallen at once.
    headless::accoda(AvviaOrologio);
    headless::rispondi(RISPOSTA_NO);
    headless::accoda(FermaOrologioTasto, 5000);
    Continua();
    EXPECT_EQ(TempoRimasto[BIANCO], std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(TestiBox(), std::vector<std::string>{
                              "al bianco e' finito il tempo: Aggiudicare la partita ( 0-1 )?"});
}

}  // namespace
