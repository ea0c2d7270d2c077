// What a screen reader says after a change. In a terminal the reader speaks
// the rows from the first one changed down to the cursor's row, and after
// a key other than Enter, Tab, Space, a letter or one with Ctrl or Alt only a
// change that ends where the cursor stands. So the order of writing and the
// cursor's place at the end of each burst decide what is heard; a console
// reader takes the text as it is written, in the same order.
#include "console/console.h"
#include "documents/documenti.h"
#include "platform/piattaforma.h"

void ConcludiScrittura()
{
    // What the screen is about to show is in the journal first.
    AggiornaDiario();
    pf_fine_scrittura();
}

void InizioAnnuncio(int riga)
{
    gotoxy(0, static_cast<std::int16_t>(riga));
    StampaTesto("%80s", "");
    ConcludiScrittura();
}

void FineAnnuncio(int colonna, int riga)
{
    gotoxy(static_cast<std::int16_t>(colonna < 80 ? colonna : 79), static_cast<std::int16_t>(riga));
    ConcludiScrittura();
    ImpostaFocus();
}

int FineMessaggioCentrato()
{
    int sinistra = InMessaggio < 80 ? (80 - InMessaggio) / 2 : 0;
    return sinistra + InMessaggio;
}

void AnnunciaMossaCorrente()
{
    InizioAnnuncio(y_mossa_corrente);
    StampaMossaCorrente();
    FineAnnuncio(FineMessaggioCentrato(), y_mossa_corrente);
}
