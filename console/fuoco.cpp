// The focus: the screen reader reads the line under the cursor, so the arrow
// keys, Home and End move the cursor between the lines that carry a value.
#include "chess/scacchi.h"
#include "clock/orologio.h"
#include "console/console.h"
#include "platform/piattaforma.h"

std::int32_t fuoco;

namespace {

constexpr int FUOCO_COMANDO = 0;
constexpr int FUOCO_IN_CIMA = 8;

// Rows of focus 1 to 8; focus 0 is the command field.
constexpr int RigaDelFuoco[FUOCO_IN_CIMA + 1] = {
    y_comando, y_tempo[1], y_tempo[0], y_mossa_corrente, y_semimosse,
    y_diritti_arrocco, y_ripetizioni, y_cadenza, y_bordo_superiore,
};

void SuonoInCima() { pf_suono(50000, 3); }
void SuonoInFondo() { pf_suono(700, 9); }

// Two short beeps when the focus lands on the running side's time.
void SuonoSeTempoInMoto()
{
    if (!InMoto)
        return;
    int colore = static_cast<int>(ContatoreMosse & 1);
    if (fuoco == (colore == BIANCO ? 2 : 1)) {
        pf_suono(1500, 4);
        pf_suono(1500, 4);
    }
}

// One step towards an end of the walk; at the end itself only its sound.
void SpostaFuoco(int passo, int estremo, void (*SuonoEstremo)())
{
    if (fuoco == estremo) {
        SuonoEstremo();
        return;
    }
    fuoco += passo;
    ImpostaFocus();
    if (fuoco == estremo)
        SuonoEstremo();
    else
        SuonoSeTempoInMoto();
}

}  // namespace

void ImpostaFocus()
{
    if (fuoco < FUOCO_COMANDO || fuoco > FUOCO_IN_CIMA) {
        MostraMessaggio("Errore in InpostaFocus!", BOX_OK_INFORMAZIONE);
        return;
    }
    if (fuoco == FUOCO_COMANDO)
        gotoxy(static_cast<std::int16_t>(x_comando + CharatteriInComando), y_comando);
    else
        gotoxy(0, static_cast<std::int16_t>(RigaDelFuoco[fuoco]));
}

void comando_FrecciaSu() { SpostaFuoco(+1, FUOCO_IN_CIMA, SuonoInCima); }
void comando_FrecciaGiu() { SpostaFuoco(-1, FUOCO_COMANDO, SuonoInFondo); }

void comando_home()
{
    SuonoInCima();
    if (fuoco < FUOCO_IN_CIMA) {
        fuoco = FUOCO_IN_CIMA;
        ImpostaFocus();
    }
}

void comando_end()
{
    SuonoInFondo();
    if (fuoco != FUOCO_COMANDO) {
        fuoco = FUOCO_COMANDO;
        ImpostaFocus();
    }
}
