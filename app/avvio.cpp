// Start-up, the new game and the orderly exit.
#include "app/app.h"
#include "chess/scacchi.h"
#include "clock/orologio.h"
#include "config/parametri.h"
#include "console/console.h"
#include "documents/documenti.h"
#include "game/partita.h"
#include "platform/piattaforma.h"

#include <cstdio>
#include <cstring>

const char VersionePendolux[] = PENDOLUX_VERSIONE;
const char CartellaGuida[] = PENDOLUX_CARTELLA_GUIDA;

std::uint32_t fdwSaveOldMode;
const char ComandoVisualizzaListaComandi[] = "leggimi.html";
const char ComandoVisualizzaListaMosse[] = "ListaMosse.txt";
const char ComandoVisualizzaPartitaPgn[] = "partita.pgn";

namespace {

// Window and mouse input only: no line editing, no echo, and Ctrl+C arrives
// as a key instead of ending the program.
constexpr std::uint32_t MODO_INPUT = 0x0018;

}  // namespace

void inizializza()
{
    RinviaInformazioni();
    pf_titolo("Pendolux1.0");
    InizializzaInfoTraiettorie();
    InizializzaDbMobilita();
    pf_apri_console();
    fdwSaveOldMode = pf_leggi_modo_input();
    pf_imposta_modo_input(MODO_INPUT);
    RimuoviTemporaneiRimasti();
    ScriviElencoComandi();
    LeggiIni();
    DisegnaIntestazione();
    StampaPannelloPrincipale();
}

void NuovaPartita(const char* fen)
{
    SvuotaScacchiera();
    if (!CaricaPosizioneDaStringaFen(fen)) {
        std::printf("errore in CaricaPosizioneDaStringaFen\nstringa fen: %s\n", fen);
        std::fflush(stdout);
        // Falling back on the start position cannot help if that is the
        // text refused.
        if (std::strcmp(fen, FenIniziale) != 0)
            NuovaPartita(FenIniziale);
    }
    CaricaTempoDaiParametri();
    AlarmeSuonato[0] = AlarmeSuonato[1] = 721;
    if (CharatteriInComando > 0)
        CancellaComando();
    InMoto = 0;
    PrimaVoltaInMoto = 0;
    std::strcpy(OraUTC, "?");
    std::strcpy(DataUTC, "?");
    RevocaAggiudicazione();
    Ripetizioni = 0;
    DimenticaSalvataggi();   // its first save is a new entry of the archive
    GeneraMosseLegali();
    StampaPosizione();
    fuoco = 0;
    ImpostaFocus();
}

void comando_esci()
{
    int risposta = MostraMessaggio("Salvare la partita prima di uscire?", BOX_SI_NO_ANNULLA);
    if (risposta == RISPOSTA_SI) {
        // A game that could not be saved is not thrown away: the writer has
        // said so in a box, and the program stays.
        if (!SalvaPartita())
            return;
        pf_suono(3000, 5);
    } else if (risposta != RISPOSTA_NO) {
        return;
    }
    ChiudiDiario();
    ChiudiIlProgramma();
}

void ChiudiIlProgramma()
{
    pf_imposta_modo_input(fdwSaveOldMode);
    pf_termina(0);
}
