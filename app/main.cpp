// Pendolux: a keyboard-only chess clock with a move-checking score sheet.
#include "app/app.h"

int main(int argc, char** argv)
{
    if (int esito = GestisciArgomenti(argc, argv); esito >= 0)
        return esito;
    inizializza();
    AvviaPartita();
    CicloPrincipale();
}
