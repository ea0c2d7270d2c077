// Two periods and increments with moves played while the clock runs or is
// stopped, and taken back: what a move earned is paid once, whatever
// happens to the move; the time used is never given back.
#include "aiuti.h"

#include <cstdio>

namespace {

// Ten moves each, none repeating a position.
const char* const Partita[20] = {"e4",  "e5", "Nf3", "Nc6", "Bc4", "Bc5", "d3",  "d6",  "Nc3", "Nf6",
                                 "Bg5", "h6", "Bh4", "g5",  "Bg3", "Bg4", "h3",  "Bh5", "a3",  "a6"};

// Every step comes 1 s after the one before, so each stretch of a running
// clock is exactly one second.
constexpr std::uint32_t PASSO = 1000;

void Mosse(int da, int a)
{
    for (int i = da; i < a; ++i)
        Gioca(Partita[i], PASSO);
}
void Avvio() { headless::accoda(AvviaOrologio, PASSO); }
void Arresto() { headless::accoda(FermaOrologioTasto, PASSO); }
void Ritiro() { headless::accoda(Ctrl(TASTO_CANC), PASSO); }

struct CasoPeriodi {
    const char* nome;
    int periodi, incremento1, incremento2;   // 10 moves, 5 + 30 minutes
    void (*copione)();
    std::int32_t bianco, nero;   // stored milliseconds at the end
};

using Periodi = ProgrammaAvviato;

std::string Campo(std::int32_t millisecondi)
{
    int s = SecondiInMillisecondi(millisecondi);
    char testo[32];
    std::snprintf(testo, sizeof testo, " %02d:%02d:%02d  ", s / 3600, s / 60 % 60, s % 60);
    return testo;
}

TEST_F(Periodi, PeriodTimeAndIncrementsPaidOnceThroughTakeBacks)
{
    const CasoPeriodi casi[] = {
        // White's 10th move with the clock running, taken back and played
        // again with it running: 5 min - 11 s + 30 min.
        {"replayed running", 2, 0, 0,
         [] { Avvio(); Mosse(0, 19); Arresto(); Ritiro(); Avvio(); Mosse(18, 19); },
         2089000, 290000},
        {"replayed stopped", 2, 0, 0,
         [] { Avvio(); Mosse(0, 19); Arresto(); Ritiro(); Mosse(18, 19); },
         2090000, 290000},
        // The period's time is due from the move count, clock or no clock.
        {"never started", 2, 0, 0, [] { Mosse(0, 20); }, 2100000, 2100000},
        {"stopped for the 10th move", 2, 0, 0,
         [] { Avvio(); Mosse(0, 18); Arresto(); Mosse(18, 19); },
         2090000, 291000},
        // Increments 10 s and 20 s; both 10th moves taken back and replayed.
        {"two taken back, with increments", 2, 10, 20,
         [] { Avvio(); Mosse(0, 20); Arresto(); Ritiro(); Ritiro(); Avvio(); Mosse(18, 20); },
         2188000, 2189000},
        // One period: the increment of a move taken back goes with it.
        {"one period", 1, 10, 0,
         [] { Avvio(); Mosse(0, 2); Arresto(); Ritiro(); Avvio(); Mosse(1, 2); },
         7208000, 7208000},
    };
    for (const CasoPeriodi& c : casi) {
        SCOPED_TRACE(c.nome);
        SetUp();
        Imposta(periodi, c.periodi);
        Imposta(mosse_primo_periodo, 10);
        Imposta(tempo_primo_periodo, c.periodi == 1 ? 120 : 5);
        Imposta(tempo_secondo_periodo, 30);
        Imposta(incremento_primo_periodo, c.incremento1);
        Imposta(incremento_secondo_periodo, c.incremento2);
        Avvia();
        c.copione();
        Continua();
        ASSERT_TRUE(headless::box().empty()) << headless::box().front().testo;
        EXPECT_EQ(TempoRimasto[BIANCO], c.bianco);
        EXPECT_EQ(TempoRimasto[NERO], c.nero);
        EXPECT_EQ(CampoTempo(BIANCO), Campo(c.bianco));
    }
}

// The three beeps of the second period come whenever its time is added, and
// its alarms are those below the time it began with (00:35:00 here, all
// moves played with the clock stopped), not below the first period's five
// minutes: the 30-minute alarm sounds, also after the move that began the
// period was taken back and played again.
TEST_F(Periodi, AlarmsOfTheSecondPeriod)
{
    for (bool ritirata : {false, true}) {
        SCOPED_TRACE(ritirata);
        SetUp();
        Imposta(periodi, 2);
        Imposta(mosse_primo_periodo, 10);
        Imposta(tempo_primo_periodo, 5);
        Imposta(tempo_secondo_periodo, 30);
        Avvia();
        Mosse(0, 19);
        if (ritirata) {
            Ritiro();
            Mosse(18, 19);
        }
        Mosse(19, 20);
        headless::accoda(AvviaOrologio, PASSO);
        headless::accoda(Pausa(), 301000);
        Continua();

        std::vector<std::pair<unsigned, unsigned>> toni;
        for (const auto& s : headless::suoni())
            if (s.frequenza != 1500)   // not the typing
                toni.emplace_back(s.frequenza, s.durata);
        // Each period's time with its three beeps, once per colour.
        std::size_t periodo = 0;
        for (std::size_t i = 0; i + 2 < toni.size(); ++i)
            if (toni[i] == std::make_pair(3000u, 5u) && toni[i + 1] == std::make_pair(1000u, 100u) &&
                toni[i + 2] == std::make_pair(3000u, 5u))
                ++periodo;
        EXPECT_EQ(periodo, ritirata ? 3u : 2u);
        EXPECT_EQ(TempoRimasto[BIANCO], 2100000);

        // White starts at 00:35:00 and reaches 00:30:00 after 300 s.
        const std::vector<std::uint32_t> segnali = IstantiSegnali();
        ASSERT_GE(segnali.size(), 3u);
        std::uint32_t avvio = segnali[segnali.size() - 3];
        std::vector<std::uint32_t> ultimi(segnali.end() - 2, segnali.end());
        EXPECT_EQ(ultimi, (std::vector<std::uint32_t>{avvio - 3 + 300000, avvio - 3 + 300100}));
    }
}

}  // namespace
