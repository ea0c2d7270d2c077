// Pendolux: a keyboard-only chess clock with a move-checking score sheet.
#include "app/app.h"
#include "chess/scacchi.h"

int main()
{
    inizializza();
    NuovaPartita(FenIniziale);
    CicloPrincipale();
}
