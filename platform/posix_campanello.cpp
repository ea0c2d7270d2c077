// Tones sorted into the bell patterns of their meaning.
#include "platform/posix_campanello.h"

void posix_accoda_tono(RafficaDiToni* raffica, unsigned frequenza, unsigned durata)
{
    if (durata == 0)
        return;
    if (frequenza < 20 || frequenza > 20000)
        ++raffica->pause;
    else if (durata >= 50)
        ++raffica->segnali;
    else if (frequenza >= 2500)
        ++raffica->azioni;
}

int posix_squilli(const RafficaDiToni& raffica, bool prima_di_un_box)
{
    if (raffica.segnali >= 2)
        return prima_di_un_box ? 3 : 2;   // the flag, else an alarm
    if (raffica.segnali == 1)
        // Start and stop pair the signal with a pause, the second period's
        // time with two actions; alone it is one of the last seconds.
        return raffica.pause > 0 || raffica.azioni > 0 ? 2 : 1;
    return raffica.azioni > 0 ? 1 : 0;
}
