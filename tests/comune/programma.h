// Runs the real program on the headless backend: start-up, the new game
// from the start position and the main loop, until the scripted input is
// used up (or the program exits).
#pragma once

#include "app/app.h"
#include "chess/scacchi.h"
#include "platform/headless.h"

// Start-up and the main loop. Returns the exit code when the program ended
// through pf_termina, -1 when the script ran out first.
inline int EseguiProgramma()
{
    try {
        inizializza();
        NuovaPartita(FenIniziale);
        CicloPrincipale();
    } catch (const headless::InputEsaurito&) {
        return -1;
    } catch (const headless::Uscita& uscita) {
        return uscita.codice;
    }
}

// Goes on with the main loop of a program already started, with the input
// queued since.
inline int ContinuaProgramma()
{
    try {
        CicloPrincipale();
    } catch (const headless::InputEsaurito&) {
        return -1;
    } catch (const headless::Uscita& uscita) {
        return uscita.codice;
    }
}
