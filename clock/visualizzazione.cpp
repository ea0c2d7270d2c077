// The running time on screen, the alarms and the flag fall.
#include "clock/orologio.h"
#include "clock/tempo.h"

#include "chess/scacchi.h"
#include "config/parametri.h"
#include "console/console.h"
#include "game/partita.h"
#include "platform/piattaforma.h"

int SecondoControllato[2];
int BandierinaGestita[2];

namespace {

int (*const PuoVincere[2])() = {PuoVincereIl_bianco, PuoVincereIl_nero};

void Segnale()
{
    pf_suono(1000, 100);
}

void AggiudicaTempoScaduto(int colore, const char* risultato)
{
    ComponiMessaggio("al %s e' finito il tempo", StringaColore[colore]);
    Aggiudica("time forfeit", messaggio, risultato);
    AnnunciaMossaCorrente();
}

void BandierinaCaduta(int colore)
{
    BandierinaGestita[colore] = 1;
    Segnale();
    Segnale();
    int avversario = 1 - colore;
    if (TempoRimasto[avversario] <= 0) {
        if (MostraMessaggio("Ad entrambi i giocatori e' finito il tempo.\n"
                            "Aggiudicare la partita patta?", BOX_SI_NO) == RISPOSTA_NO)
            return;
        Aggiudica("both flags fallen", "Ad entrambi finisce il tempo", "1/2-1/2");
        AnnunciaMossaCorrente();
    } else if (!PuoVincere[avversario]()) {
        if (dom_AggiudicaPattaPerTempo(colore) != RISPOSTA_NO)
            AggiudicaTempoScaduto(colore, "1/2-1/2");
    } else if (dom_AggiudicaPerTempo(colore) == RISPOSTA_SI) {
        AggiudicaTempoScaduto(colore, StringaSconfitta[colore]);
    }
}

}  // namespace

void AggiornaTempoVisualizzato(int colore)
{
    int secondi = SecondiInMillisecondi(TempoInMoto(colore));
    SecondoControllato[colore] = secondi;
    if (TempoVisualizzato[colore] != secondi) {
        if (ParametroIni[aggiornamento_automatico_a_schermo].valore == 1)
            StampaTempo(colore, secondi);
        SuonaAlarme(colore, secondi);
    }
    // At or below zero, not just at zero: the zero second may have gone by
    // while a box was open, or the time was already gone when the clock
    // started (then it is shown already and the display does not change).
    if (secondi <= 0 && !BandierinaGestita[colore])
        BandierinaCaduta(colore);
}

void SuonaAlarme(int colore, int secondi)
{
    // An alarm sounds when the time passes its mark: the last value seen was
    // above it and this one is not, however many seconds a box has hidden.
    // 0 is off; a mark not below the time the period began with is off too.
    for (int allarme = allarme1; allarme <= allarme5; ++allarme) {
        int segno = ParametroIni[allarme].valore * 60;
        if (segno <= 0 || segno >= SecondiInizioPeriodo[colore])
            continue;
        if (AlarmeSuonato[colore] > segno && secondi <= segno) {
            Segnale();
            Segnale();
            AlarmeSuonato[colore] = secondi;
            return;
        }
    }
    if (secondi >= 1 && secondi <= 3 && AlarmeSuonato[colore] != secondi)
        Segnale();
    AlarmeSuonato[colore] = secondi;
}

void AggiornaTempoASchermo()
{
    std::int32_t& automatico = ParametroIni[aggiornamento_automatico_a_schermo].valore;
    if (!InMoto || automatico == 1)
        return;
    int colore = static_cast<int>(ContatoreMosse & 1);
    // The whole line at every press, whatever digits changed: written anew
    // after a blank, the label too.
    fuoco = colore == BIANCO ? 2 : 1;
    InizioAnnuncio(y_tempo[colore]);
    StampaEtichettaTempo(colore);
    TempoVisualizzato[colore] = TEMPO_MAI_VISUALIZZATO;
    std::int32_t prima = automatico;
    automatico = 1;
    AggiornaTempoVisualizzato(colore);
    automatico = prima;
    FineAnnuncio(FineTempo(colore), y_tempo[colore]);
}

int dom_AggiudicaPerTempo(int colore)
{
    ComponiMessaggio("al %s e' finito il tempo", StringaColore[colore]);
    AccodaMessaggio(": %s ", "Aggiudicare la partita");
    AccodaMessaggio("( %s )?", StringaSconfitta[colore]);
    return MostraMessaggio(messaggio, BOX_SI_NO);
}

int dom_AggiudicaPattaPerTempo(int colore)
{
    ComponiMessaggio("al %s e' finito il tempo", StringaColore[colore]);
    AccodaMessaggio(", ");
    AccodaMessaggio("il %s non puo' vincere", StringaColore[1 - colore]);
    AccodaMessaggio(".\n%s ( 1/2-1/2 )?", "Aggiudicare la partita");
    return MostraMessaggio(messaggio, BOX_SI_NO);
}

int MillisecondiAlProssimoCambio()
{
    if (!InMoto)
        return -1;
    int colore = static_cast<int>(ContatoreMosse & 1);
    std::int32_t rimasto = TempoInMoto(colore);
    int secondi = SecondiInMillisecondi(rimasto);
    if (secondi != SecondoControllato[colore])
        return 0;
    // The shown second drops by one when the remaining time reaches the
    // next lower whole second: 1 to 1000 ms from now.
    return static_cast<int>(rimasto - (std::int64_t{secondi} - 1) * 1000);
}
