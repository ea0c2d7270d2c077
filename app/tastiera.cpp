// The main loop and the key map: every key press becomes one call of a
// command handler.
#include "app/app.h"
#include "chess/scacchi.h"
#include "clock/orologio.h"
#include "config/parametri.h"
#include "console/console.h"
#include "documents/documenti.h"
#include "game/partita.h"
#include "platform/piattaforma.h"

#include <cstdio>

namespace {

// What a table entry asks of Shift (looked at only with Ctrl).
enum class Maiuscolo { Ignorato, NonPremuto, Premuto };

// A key of the main block may have its twin on the keypad.
struct VoceTasto {
    std::uint16_t codice;
    std::uint16_t gemello;   // 0: none
    Maiuscolo maiuscolo;
    void (*azione)(int);
    int argomento;
};

// Adapts a handler without parameters to the one-int signature of the tables. A lambda that
// captures nothing converts to a plain function pointer in a constant expression, so the tables
// can stay constexpr.
template <void (*Comando)()>
constexpr void (*Senza)(int) = [](int) { Comando(); };

// The file is written; when no program opens it, the user is told where it
// is, to open it by hand.
void ApriDocumento(const char* nome)
{
    if (pf_apri_documento(nome))
        return;
    // When the working folder cannot be obtained the message falls back on ".", so the box still
    // appears.
    char cartella[1024];
    if (!pf_cartella_di_lavoro(cartella, sizeof cartella))
        std::snprintf(cartella, sizeof cartella, "%s", ".");
    ComponiMessaggio("Non ho potuto aprire il file %s: si trova nella cartella %s.", nome, cartella);
    MostraMessaggio(messaggio, BOX_OK_INFORMAZIONE);
}

void ApriGuida(int) { ApriDocumento(ComandoVisualizzaListaComandi); }
void ApriElencoMosse(int)
{
    // The document is opened only after its writer reports success; otherwise an old or absent
    // file could be shown.
    if (ScriviElencoMosse())
        ApriDocumento(ComandoVisualizzaListaMosse);
}
void ApriPartita(int)
{
    if (SalvaPartita())
        ApriDocumento(ComandoVisualizzaPartitaPgn);
}

constexpr auto No = Maiuscolo::NonPremuto;
constexpr auto Si = Maiuscolo::Premuto;
constexpr auto Ign = Maiuscolo::Ignorato;

// Keys whose meaning depends on Shift have two rows, one No and one Si, so a press matches just
// one of them. Rows marked Ign match either way.
constexpr VoceTasto TabellaCtrl[] = {
    {TASTO_INVIO, 0, No, Senza<comando_OrologioInMoto>, 0},
    {TASTO_INVIO, 0, Si, Senza<comando_FermaOrologio>, 0},
    {'1', TASTO_TASTIERINO_0 + 1, No, comando_ImpostaParametro, tempo_primo_periodo},
    {'1', TASTO_TASTIERINO_0 + 1, Si, comando_ImpostaParametro, incremento_primo_periodo},
    {'2', TASTO_TASTIERINO_0 + 2, No, comando_ImpostaParametro, tempo_secondo_periodo},
    {'2', TASTO_TASTIERINO_0 + 2, Si, comando_ImpostaParametro, incremento_secondo_periodo},
    {'A', 0, Ign, comando_ImpostaParametro, aggiornamento_automatico_a_schermo},
    {'P', 0, Ign, comando_ImpostaParametro, periodi},
    {'M', 0, Ign, comando_ImpostaParametro, mosse_primo_periodo},
    {TASTO_CANC, TASTO_CANCEL, Ign, Senza<comando_RitiraUltimaMossa>, 0},
    {TASTO_PIU_TASTIERINO, TASTO_PIU, Ign, comando_ModificaTempo, 0},
    {TASTO_MENO_TASTIERINO, TASTO_MENO, Ign, comando_ModificaTempo, 1},
};

// The lookup passes Shift as not pressed, so a row marked Si here or in TabellaSemplice could
// never match.
constexpr VoceTasto TabellaAlt[] = {
    {TASTO_F4, 0, Ign, Senza<comando_esci>, 0},
    {'N', 0, Ign, Senza<comando_NuovaPartita>, 0},
    {'S', 0, Ign, Senza<comandoSalvaPartita>, 0},
    {'1', TASTO_TASTIERINO_0 + 1, Ign, comando_ImpostaParametro, allarme1},
    {'2', TASTO_TASTIERINO_0 + 2, Ign, comando_ImpostaParametro, allarme2},
    {'3', TASTO_TASTIERINO_0 + 3, Ign, comando_ImpostaParametro, allarme3},
    {'4', TASTO_TASTIERINO_0 + 4, Ign, comando_ImpostaParametro, allarme4},
    {'5', TASTO_TASTIERINO_0 + 5, Ign, comando_ImpostaParametro, allarme5},
};

// T comes before the typing range: the letter t is never typed.
constexpr VoceTasto TabellaSemplice[] = {
    {'T', 0, Ign, Senza<AggiornaTempoASchermo>, 0},
    {TASTO_F4, 0, Ign, Abbandona, NERO},
    {TASTO_F8, 0, Ign, Abbandona, BIANCO},
    {TASTO_F12, 0, Ign, Senza<PattaDaccordo>, 0},
    {TASTO_F1, 0, Ign, ApriGuida, 0},
    {TASTO_F5, 0, Ign, ApriElencoMosse, 0},
    {TASTO_F9, 0, Ign, ApriPartita, 0},
    {TASTO_INIZIO, 0, Ign, Senza<comando_home>, 0},
    {TASTO_FINE, 0, Ign, Senza<comando_end>, 0},
    {TASTO_SU, 0, Ign, Senza<comando_FrecciaSu>, 0},
    {TASTO_GIU, 0, Ign, Senza<comando_FrecciaGiu>, 0},
    {TASTO_BACKSPACE, 0, Ign, Senza<comando_backspace>, 0},
    {TASTO_INVIO, 0, Ign, Senza<comando_invio>, 0},
};

// The first matching row wins. Without a match the result has a null handler, which callers must
// test before calling it.
template <std::size_t N>
AzioneTasto Cerca(const VoceTasto (&tabella)[N], std::uint16_t codice, bool maiuscolo)
{
    for (const VoceTasto& voce : tabella) {
        // The test for 0 keeps a record whose key code is 0 from matching the rows that have no
        // twin.
        if (voce.codice != codice && (voce.gemello == 0 || voce.gemello != codice))
            continue;
        if ((voce.maiuscolo == Si && !maiuscolo) || (voce.maiuscolo == No && maiuscolo))
            continue;
        return {voce.azione, voce.argomento};
    }
    return {};
}

bool DaDigitare(std::uint16_t codice)
{
    // The range from '0' to 'Z' also takes in the codes between the digits and the letters;
    // CarattereAmmesso then judges the character itself.
    return (codice >= 0x30 && codice <= 0x5A) ||
           (codice >= TASTO_TASTIERINO_0 && codice <= TASTO_TASTIERINO_0 + 9);
}

bool TastoPremuto(const RecordInput& record)
{
    return record.tipo_evento == EVENTO_TASTO && record.tasto_premuto != 0;
}

constexpr std::uint32_t RECORD_PER_PASSATA = 128;

}  // namespace

AzioneTasto AzioneDelTasto(const RecordInput& record)
{
    if (!TastoPremuto(record))
        return {};
    std::uint32_t stato = record.stato_controllo;
    std::uint16_t codice = record.codice_tasto;
    // Ctrl is looked at before Alt, so with both held the Ctrl table alone decides. Neither branch
    // falls through to typing: a combination missing from its table does nothing.
    if (stato & (CTRL_SINISTRO | CTRL_DESTRO))
        return Cerca(TabellaCtrl, codice, (stato & MAIUSCOLO) != 0);
    if (stato & (ALT_SINISTRO | ALT_DESTRO))
        return Cerca(TabellaAlt, codice, false);
    AzioneTasto azione = Cerca(TabellaSemplice, codice, false);
    // Typing is the last resort, after the plain table. The argument is the character of the
    // record, not the key code, so the layout and Shift have already had their effect.
    if (!azione.azione && DaDigitare(codice) && CarattereAmmesso(record.carattere))
        azione = {comando_digitazione, record.carattere};
    return azione;
}

void GestisciTasto(const RecordInput& record)
{
    if (!TastoPremuto(record))
        return;
    AzioneTasto azione = AzioneDelTasto(record);
    if (azione.azione)
        azione.azione(azione.argomento);
    // Runs after any key-down, even one without a handler, so a command needs no journal call of
    // its own here.
    AggiornaDiario();
}

void CicloPrincipale()
{
    RecordInput record[RECORD_PER_PASSATA];
    MostraInformazioniRinviate();
    for (;;) {
        // With the clock stopped there is no time to repaint. The low bit of ContatoreMosse is the
        // side to move: 0 for White, 1 for Black.
        if (InMoto) {
            AggiornaTempoVisualizzato(static_cast<int>(ContatoreMosse & 1));
            AggiornaDiario();   // a flag fall may have set the result
        }
        ControllaFinestra();
        // The wait takes its limit from MillisecondiAlProssimoCambio, so that a running clock can
        // be repainted without a key press.
        pf_attendi_input(MillisecondiAlProssimoCambio());
        if (pf_eventi_in_attesa() == 0)
            continue;
        std::uint32_t letti = pf_leggi_input(record, RECORD_PER_PASSATA);
        // The count is held to the size of the array, since the loop below indexes with it.
        if (letti > RECORD_PER_PASSATA)
            letti = RECORD_PER_PASSATA;
        // A whole batch is handled in the order read before the clock is painted again. Key
        // releases and other events are dropped here.
        for (std::uint32_t i = 0; i < letti; ++i)
            if (TastoPremuto(record[i]))
                GestisciTasto(record[i]);
    }
}
