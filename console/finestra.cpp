// A window too small for the screen: rows and columns beyond it do not
// exist, so the times, the board and the command's echo cannot be read. Said
// once each time the window shrinks below the screen; the backend draws the
// whole screen again when it grows.
#include "console/console.h"
#include "platform/piattaforma.h"

namespace {

constexpr int COLONNE_MINIME = 80;
constexpr int RIGHE_MINIME = y_comando + 4;
bool Piccola = false;

}  // namespace

void ControllaFinestra()
{
    int colonne = 0, righe = 0;
    if (!pf_dimensione_finestra(&colonne, &righe))
        return;
    bool piccola = colonne < COLONNE_MINIME || righe < RIGHE_MINIME;
    if (piccola && !Piccola) {
        Piccola = true;
        ComponiMessaggio("La finestra del terminale e' di %dx%d caratteri: ", colonne, righe);
        AccodaMessaggio("Pendolux ne ha bisogno di almeno %dx%d.", COLONNE_MINIME, RIGHE_MINIME);
        MostraMessaggio(messaggio, BOX_OK_INFORMAZIONE);
    }
    Piccola = piccola;
}
