// The chess clock: time control, start, stop and press, the time fields, the
// running display with alarms and flag fall, and the clock commands.
#pragma once

#include <cstdint>

extern std::int32_t TempoRimasto[2];     // milliseconds, may go negative
extern std::uint32_t InizioTempo;        // Adesso() at the last start or press
extern int InMoto;
extern int PrimaVoltaInMoto;
extern int TempoVisualizzato[2];
// Never a count of seconds: the next print of that colour's time is done.
constexpr int TEMPO_MAI_VISUALIZZATO = -2147483647 - 1;
// The column just past the time last printed for colore.
int FineTempo(int colore);
extern int AlarmeSuonato[2];
extern char Cadenza[64];
extern char OraUTC[12];
extern char DataUTC[16];

// What each move gave its mover, by the ply it made (ContatoreMosse after
// it), in milliseconds: the increment of a press, and the second period's
// time on the move that completes the first period. A take-back takes both
// off again; a move played once more writes them anew.
extern std::int32_t IncrementoDato[512];
extern std::int32_t TempoPeriodoDato[512];
// Whole seconds of each colour when its current period began, and when the
// first one began (the starting time of the game): an alarm whose mark is
// not below them stays silent in that period.
extern int SecondiInizioPeriodo[2];
extern int SecondiPrimoPeriodo;

// Milliseconds from a monotonic counter; only differences are used.
std::uint32_t Adesso();
int SecondiInMillisecondi(std::int32_t millisecondi);
void CaricaTempoDaiParametri();
void ScriviCadenza();
void OrologioInMoto();
void FermaOrologio();
void PremiOrologio(int colore);
// A move played while the clock is stopped: no increment, but the second
// period's time when the move completes the first period.
void MossaAdOrologioFermo(int colore);
// Before the take-back of the move that made ply ContatoreMosse, by colore:
// what that move gave is taken off again (time used is not given back).
void TogliTempoDellaMossa(int colore);
void ModificaTempo(int colore, int minuti);
void StampaTempoUTC();
void StampaTempo(int colore, int secondi);

void AggiornaTempoVisualizzato(int colore);
void SuonaAlarme(int colore, int secondi);
void AggiornaTempoASchermo();
int dom_AggiudicaPerTempo(int colore);
int dom_AggiudicaPattaPerTempo(int colore);
// How long the main loop may wait for input before the running side's shown
// second changes (alarms and the flag fall come with such a change), from the
// remaining time: 1 to 1000, or 0 when a change is due that the refresh has
// not seen yet; -1 while the clock is stopped.
int MillisecondiAlProssimoCambio();

void comando_OrologioInMoto();
void comando_FermaOrologio();
void comando_ModificaTempo(int sottrai);
int dom_ModificareTempo(int sottrai, int colore, int minuti);
