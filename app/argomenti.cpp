// The command line: --version and --help answer on standard output and end
// the program before the terminal is touched; any other argument is refused.
#include "app/app.h"
#include "documents/documenti.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int LARGHEZZA = 79;
constexpr int RIENTRO = 26;   // where the descriptions of the files start

// A file's name and what it holds, the text wrapped at a blank within the
// line's width.
void ScriviFile(const RigaComandi& file)
{
    std::printf("  %-23s ", file.tasti);
    const char* p = file.funzione;
    while (*p) {
        int spazio = LARGHEZZA - RIENTRO;
        int n = static_cast<int>(std::strlen(p));
        if (n > spazio) {
            n = spazio;
            while (n > 0 && p[n] != ' ')
                --n;
            if (n == 0)
                n = spazio;   // a word longer than the line is cut
        }
        std::printf("%.*s\n", n, p);
        p += n;
        while (*p == ' ')
            ++p;
        if (*p)
            std::printf("%*s", RIENTRO, "");
    }
}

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
    for (const RigaComandi& file : FileScritti)
        ScriviFile(file);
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
