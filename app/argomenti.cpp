// The command line: --version and --help answer on standard output and end
// the program before the terminal is touched; any other argument is refused.
#include "app/app.h"

#include <cstdio>
#include <cstring>

namespace {

struct FileScritto {
    const char* nome;
    const char* quando;
};
// The files the program writes in the folder it runs in.
constexpr FileScritto FileScritti[] = {
    {"pendolux.ini", "le impostazioni, al primo avvio e quando cambiano"},
    {"leggimi.html", "la guida ai comandi, a ogni avvio (F1 la apre)"},
    {"partita.pgn", "la partita, salvata con Alt+S o con F9 (che la apre)"},
    {"archivio.pgn", "ogni partita salvata, una dopo l'altra"},
    {"ListaMosse.txt", "l'elenco delle mosse, scritto e aperto da F5"},
    {"partita-in-corso.pgn", "la partita in corso, dopo ogni cambiamento"},
    {"partita-interrotta.pgn", "una partita interrotta che non si e' ripresa"},
};

void ScriviUso(std::FILE* uscita)
{
    std::fprintf(uscita, "Uso: pendolux [--help | --version]\n");
}

void ScriviAiuto()
{
    std::printf("Pendolux %s: orologio per gli scacchi con formulario che controlla le mosse.\n",
                VersionePendolux);
    ScriviUso(stdout);
    std::printf("\nSenza argomenti si apre nel terminale (almeno 80x44 caratteri) e scrive\n"
                "nella cartella in cui si avvia:\n");
    for (const FileScritto& f : FileScritti)
        std::printf("  %-23s %s\n", f.nome, f.quando);
    if (CartellaGuida[0] != '\0')
        std::printf("\nSe Pendolux e' installato, la guida e' anche in\n  %s/leggimi.html.\n",
                    CartellaGuida);
    std::printf("\n  --help     questo aiuto\n"
                "  --version  la versione\n");
}

}  // namespace

int GestisciArgomenti(int argc, char** argv)
{
    if (argc < 2)
        return -1;
    bool versione = std::strcmp(argv[1], "--version") == 0;
    bool aiuto = std::strcmp(argv[1], "--help") == 0;
    if (argc == 2 && versione) {
        std::printf("pendolux %s\n", VersionePendolux);
        return 0;
    }
    if (argc == 2 && aiuto) {
        ScriviAiuto();
        return 0;
    }
    // Only one option at a time: past a known one, the next is the one refused.
    const char* rifiutato = versione || aiuto ? argv[2] : argv[1];
    std::fprintf(stderr, "pendolux: argomento non riconosciuto: %s\n", rifiutato);
    ScriviUso(stderr);
    return 2;
}
