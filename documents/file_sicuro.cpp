/*
 * Replaces files by way of a temporary one: the new text is written under a separate name and
 * takes the final name only once it has been flushed and closed. ApriFileTemporaneo and
 * ConfermaFile share no state. Both work out the temporary name from the final one, so a caller
 * must give both the same name.
 */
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
    // snprintf returns the length it needed, so a final name over 75 characters is refused rather
    // than cut.
    return n > 0 && n < static_cast<int>(sizeof nome);
}

}  // namespace

const char* const FileDelProgramma[] = {
    "partita.pgn", "ListaMosse.txt", "leggimi.html", "pendolux.ini",
    "archivio.pgn", "partita-in-corso.pgn", "ChiaroScuro.txt",
};

void RimuoviTemporaneiRimasti()
{
    for (const char* finale : FileDelProgramma) {
        char nome[80];
        // Only a file: a folder of that name is the user's.
        if (NomeTemporaneo(finale, nome) && pf_tipo_file(nome) == FILE_ORDINARIO)
            std::remove(nome);
    }
}

std::FILE* ApriFileTemporaneo(const char* nome_finale)
{
    char nome[80];
    if (!NomeTemporaneo(nome_finale, nome) || pf_file_protetto(nome_finale))
        return nullptr;
    return std::fopen(nome, "w");
}

bool ConfermaFile(std::FILE* file, const char* nome_finale, bool scritto)
{
    char nome[80];
    if (!NomeTemporaneo(nome_finale, nome)) {
        std::fclose(file);
        return false;
    }
    bool riuscito = scritto && std::fflush(file) == 0 && !std::ferror(file);
    // fclose stands first in the condition so that the file is closed even after a failure, and
    // before the rename, which an open file can block on Windows.
    riuscito = std::fclose(file) == 0 && riuscito;
    riuscito = riuscito && pf_sostituisci_file(nome, nome_finale);
    if (!riuscito)
        std::remove(nome);
    return riuscito;
}
