// Start-up, the main loop with its key map, new game and the orderly exit.
#pragma once

#include "platform/piattaforma.h"

#include <cstdint>

extern std::uint32_t fdwSaveOldMode;
// The documents opened by F1, F5 and F9 (fixed names, never from input).
extern const char ComandoVisualizzaListaComandi[];
extern const char ComandoVisualizzaListaMosse[];
extern const char ComandoVisualizzaPartitaPgn[];

// Set at build time: the version, and the folder the help page is installed
// in ("" where it is not installed).
extern const char VersionePendolux[];
extern const char CartellaGuida[];
// The command line: -1 to start the program, else the exit status after
// answering --version or --help, or refusing any other argument.
int GestisciArgomenti(int argc, char** argv);

void inizializza();
// The main loop; returns only through pf_termina.
[[noreturn]] void CicloPrincipale();
// One key-down record through the key map.
void GestisciTasto(const RecordInput& record);
// What the key map does with a record: a handler and its argument (the
// character for one typed into the command field); no handler: nothing.
struct AzioneTasto {
    void (*azione)(int) = nullptr;
    int argomento = 0;
    bool operator==(const AzioneTasto&) const = default;
};
AzioneTasto AzioneDelTasto(const RecordInput& record);

void NuovaPartita(const char* fen);
// The first game of the run: the game of an interrupted run when the user
// takes it back, else a new one; from then on the journal is kept.
void AvviaPartita();
void comando_esci();
[[noreturn]] void ChiudiIlProgramma();
