// Time control and clock: the remaining times are charged from readings of
// a monotonic millisecond counter at start, press and stop; nothing ticks in
// between.
#include "clock/orologio.h"
#include "clock/tempo.h"

#include "chess/scacchi.h"
#include "config/parametri.h"
#include "console/console.h"
#include "platform/piattaforma.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <limits>

std::int32_t TempoRimasto[2];
std::uint32_t InizioTempo;
int InMoto;
int PrimaVoltaInMoto;
int TempoVisualizzato[2];
int AlarmeSuonato[2] = {721, 721};
char Cadenza[64];
char OraUTC[12] = "?";
char DataUTC[16] = "?";
std::int32_t IncrementoDato[512];
std::int32_t TempoPeriodoDato[512];
int SecondiInizioPeriodo[2];
int SecondiPrimoPeriodo;

std::int32_t LimitaTempo(std::int64_t millisecondi)
{
    constexpr std::int64_t minimo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t massimo = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(millisecondi < minimo ? minimo
                                     : millisecondi > massimo ? massimo
                                                              : millisecondi);
}

std::int32_t TempoInMoto(int colore)
{
    // The difference of two readings wraps in 32 bits and is read as signed.
    auto trascorso = static_cast<std::int32_t>(Adesso() - InizioTempo);
    return LimitaTempo(std::int64_t{TempoRimasto[colore]} - trascorso);
}

namespace {

// The text of each colour's time as last printed, for the cursor past it.
char TestoTempo[2][16];

int Valore(IndiceParametro indice)
{
    return ParametroIni[indice].valore;
}

// Time above zero again (an increment, added minutes) makes the next arrival
// at zero a new flag fall.
void Aggiungi(int colore, std::int64_t millisecondi)
{
    TempoRimasto[colore] = LimitaTempo(TempoRimasto[colore] + millisecondi);
    if (TempoRimasto[colore] > 0)
        BandierinaGestita[colore] = 0;
}

// Adds to the colour and returns what was really added (the sum stops at
// the limit of the count).
std::int32_t Dai(int colore, std::int64_t millisecondi)
{
    std::int32_t prima = TempoRimasto[colore];
    Aggiungi(colore, millisecondi);
    return TempoRimasto[colore] - prima;
}

// Prints the stored time of a colour after it changed.
void StampaTempoRimasto(int colore)
{
    StampaTempo(colore, SecondiInMillisecondi(TempoRimasto[colore]));
}

// Charges the running stretch to the colour and starts a new one.
void Addebita(int colore)
{
    std::uint32_t adesso = Adesso();
    Aggiungi(colore, -std::int64_t{static_cast<std::int32_t>(adesso - InizioTempo)});
    InizioTempo = adesso;
}

}  // namespace

std::uint32_t Adesso()
{
    return pf_millisecondi();
}

int SecondiInMillisecondi(std::int32_t millisecondi)
{
    // Division truncates towards zero, which already rounds negative counts up.
    return millisecondi / 1000 + (millisecondi % 1000 > 0 ? 1 : 0);
}

void CaricaTempoDaiParametri()
{
    int secondi = Valore(tempo_primo_periodo) * 60;
    for (int colore = 0; colore < 2; ++colore) {
        TempoRimasto[colore] = secondi * 1000;
        TempoVisualizzato[colore] = 0;
        SecondoControllato[colore] = secondi;
        BandierinaGestita[colore] = 0;
        StampaTempo(colore, secondi);
    }
    // A new game owes nothing to any ply yet.
    std::fill(std::begin(IncrementoDato), std::end(IncrementoDato), 0);
    std::fill(std::begin(TempoPeriodoDato), std::end(TempoPeriodoDato), 0);
    SecondiPrimoPeriodo = secondi;
    SecondiInizioPeriodo[0] = SecondiInizioPeriodo[1] = secondi;
    ScriviCadenza();
    StampaCadenza();
}

void ScriviCadenza()
{
    int n = 0;
    auto accoda = [&n](const char* formato, int valore) {
        if (n < static_cast<int>(sizeof Cadenza))
            n += std::snprintf(Cadenza + n, sizeof Cadenza - n, formato, valore);
    };
    if (Valore(periodi) == 1) {
        accoda("%d", Valore(tempo_primo_periodo) * 60);
        if (Valore(incremento_primo_periodo) != 0)
            accoda("+%d", Valore(incremento_primo_periodo));
        return;
    }
    accoda("%d", Valore(mosse_primo_periodo));
    accoda("/%d", Valore(tempo_primo_periodo) * 60);
    if (Valore(incremento_primo_periodo) != 0)
        accoda("+%d", Valore(incremento_primo_periodo));
    accoda(":%d", Valore(tempo_secondo_periodo) * 60);
    if (Valore(incremento_secondo_periodo) != 0)
        accoda("+%d", Valore(incremento_secondo_periodo));
}

void OrologioInMoto()
{
    InizioTempo = Adesso();
    if (PrimaVoltaInMoto == 0) {
        StampaTempoUTC();
        PrimaVoltaInMoto = 1;
    }
    InMoto = 1;
    AnnunciaMossaCorrente();
    pf_suono(50000, 3);
    pf_suono(1000, 100);
}

void FermaOrologio()
{
    int colore = static_cast<int>(ContatoreMosse & 1);
    Addebita(colore);
    StampaTempoRimasto(colore);
    InMoto = 0;
    AnnunciaMossaCorrente();
    pf_suono(1000, 100);
    pf_suono(50000, 3);
}

namespace {

// What the move that made ply ContatoreMosse earns its mover: the increment
// when the clock was pressed, and the second period's time when the move
// completes the first period, which is due from the move count alone.
void Premia(int colore, bool premuto)
{
    int incremento = Valore(incremento_primo_periodo);
    bool nuovo_periodo = false;
    if (Valore(periodi) != 1) {
        // n - colore moves of the mover are complete, this one included.
        auto n = static_cast<std::int64_t>(ContatoreMosse / 2) + 1;
        std::int64_t limite = Valore(mosse_primo_periodo) + colore;
        if (n > limite)
            incremento = Valore(incremento_secondo_periodo);
        nuovo_periodo = n == limite;
    }
    std::uint64_t ply = ContatoreMosse % 512;
    IncrementoDato[ply] = premuto ? Dai(colore, std::int64_t{incremento} * 1000) : 0;
    TempoPeriodoDato[ply] = 0;
    if (nuovo_periodo) {
        TempoPeriodoDato[ply] = Dai(colore, std::int64_t{Valore(tempo_secondo_periodo)} * 60000);
        SecondiInizioPeriodo[colore] = SecondiInMillisecondi(TempoRimasto[colore]);
        pf_suono(3000, 5);
        pf_suono(1000, 100);
        pf_suono(3000, 5);
    }
    StampaTempoRimasto(colore);
}

}  // namespace

void PremiOrologio(int colore)
{
    Addebita(colore);
    Premia(colore, true);
}

void MossaAdOrologioFermo(int colore)
{
    Premia(colore, false);
}

void TogliTempoDellaMossa(int colore)
{
    std::uint64_t ply = ContatoreMosse % 512;
    Aggiungi(colore, -(std::int64_t{IncrementoDato[ply]} + TempoPeriodoDato[ply]));
    if (TempoPeriodoDato[ply] != 0)
        SecondiInizioPeriodo[colore] = SecondiPrimoPeriodo;
    IncrementoDato[ply] = 0;
    TempoPeriodoDato[ply] = 0;
    StampaTempoRimasto(colore);
}

void ModificaTempo(int colore, int minuti)
{
    Aggiungi(colore, std::int64_t{minuti} * 60000);
    StampaTempoRimasto(colore);
}

void StampaTempoUTC()
{
    DataOraUTC t = pf_data_ora_utc();
    std::snprintf(DataUTC, sizeof DataUTC, "%04d.%02d.%02d", t.anno, t.mese, t.giorno);
    std::snprintf(OraUTC, sizeof OraUTC, "%02d:%02d:%02d", t.ora, t.minuto, t.secondo);
}

int FineTempo(int colore)
{
    return x_tempo - 1 + static_cast<int>(std::strlen(TestoTempo[colore]));
}

void StampaTempo(int colore, int secondi)
{
    if (TempoVisualizzato[colore] == secondi)
        return;
    TempoVisualizzato[colore] = secondi;
    char segno = ' ';
    if (secondi < 0) {
        segno = '-';
        secondi = -secondi;
    }
    auto riga = static_cast<std::int16_t>(y_tempo[colore]);
    gotoxy(x_tempo - 1, riga);
    StampaTesto("%s", "           ");
    gotoxy(x_tempo - 1, riga);
    std::snprintf(TestoTempo[colore], sizeof TestoTempo[colore], "%c%02d:%02d:%02d", segno,
                  secondi / 3600, secondi % 3600 / 60, secondi % 60);
    StampaTesto("%s", TestoTempo[colore]);
    ImpostaFocus();
}
