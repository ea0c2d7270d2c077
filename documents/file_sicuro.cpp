#include "documents/documenti.h"
#include "platform/piattaforma.h"

#include <cstdio>
#include <cstring>

namespace {

// "<name>.tmp" beside the final file: same folder, so the rename stays on
// one file system.
bool NomeTemporaneo(const char* nome_finale, char (&nome)[80])
{
    int n = std::snprintf(nome, sizeof nome, "%s.tmp", nome_finale);
    return n > 0 && n < static_cast<int>(sizeof nome);
}

}  // namespace

std::FILE* ApriFileTemporaneo(const char* nome_finale)
{
    char nome[80];
    if (!NomeTemporaneo(nome_finale, nome))
        return nullptr;
    return std::fopen(nome, "w");
}

bool ConfermaFile(std::FILE* file, const char* nome_finale)
{
    char nome[80];
    if (!NomeTemporaneo(nome_finale, nome)) {
        std::fclose(file);
        return false;
    }
    bool riuscito = std::fflush(file) == 0 && !std::ferror(file);
    riuscito = std::fclose(file) == 0 && riuscito;
    riuscito = riuscito && pf_sostituisci_file(nome, nome_finale);
    if (!riuscito)
        std::remove(nome);
    return riuscito;
}
