// archivio.pgn: every saved game kept, so that saving the next game never
// destroys the last one. The archive is rewritten whole through a temporary
// file, like the other documents: what it held is copied, then the current
// game's entry.
#include "documents/documenti.h"

#include "console/console.h"
#include "platform/piattaforma.h"

#include <cstdio>

bool PartitaInArchivio;
std::uint64_t InizioVoceArchivio;
std::uint64_t LunghezzaVoceArchivio;
std::uint64_t ImprontaVoceArchivio;

namespace {

// What the archive holds now, read in text mode as it is written.
struct LetturaArchivio {
    std::FILE* file;            // nullptr: there is no archive yet
    std::uint64_t lunghezza;    // characters
    bool termina_con_la_voce;   // its tail is the current game's entry, unchanged
};

// Reads the whole archive once; false when it exists but cannot be read.
bool LeggiArchivio(LetturaArchivio& lettura)
{
    lettura = {nullptr, 0, false};
    TipoFile tipo = pf_tipo_file(NomeArchivio);
    if (tipo == FILE_ASSENTE)
        return true;
    if (tipo != FILE_ORDINARIO)
        return false;
    ErroreFile errore = ERRORE_NESSUNO;
    lettura.file = pf_apri_in_lettura(NomeArchivio, &errore);
    if (!lettura.file)
        return false;
    std::uint64_t impronta = ImprontaTesto(nullptr, 0);
    char blocco[4096];
    for (std::size_t letti; (letti = std::fread(blocco, 1, sizeof blocco, lettura.file)) > 0;) {
        // The part of the block from the entry's start on goes into the
        // fingerprint.
        std::uint64_t inizio_blocco = lettura.lunghezza;
        lettura.lunghezza += letti;
        if (lettura.lunghezza > InizioVoceArchivio) {
            std::size_t salto = inizio_blocco >= InizioVoceArchivio
                                    ? 0
                                    : static_cast<std::size_t>(InizioVoceArchivio - inizio_blocco);
            impronta = ImprontaTesto(blocco + salto, letti - salto, impronta);
        }
    }
    if (std::ferror(lettura.file)) {
        std::fclose(lettura.file);
        return false;
    }
    lettura.termina_con_la_voce = PartitaInArchivio &&
                                  lettura.lunghezza == InizioVoceArchivio + LunghezzaVoceArchivio &&
                                  impronta == ImprontaVoceArchivio;
    return true;
}

// The archive being rewritten, and how much of the old one it keeps.
LetturaArchivio Vecchio;
std::uint64_t Mantenuti;
std::uint64_t InizioNuovaVoce;

void ChiudiVecchio()
{
    if (Vecchio.file)
        std::fclose(Vecchio.file);
    Vecchio.file = nullptr;
}

// Copies the first Mantenuti characters of the old archive, then the entry.
// The old archive is closed before the new one takes its name (Windows
// renames no file that is open).
bool ScriviArchivio(std::FILE* nuovo)
{
    char ultimo = '\n';
    bool copiato = true;
    if (Vecchio.file) {
        std::rewind(Vecchio.file);
        char blocco[4096];
        for (std::uint64_t copiati = 0; copiati < Mantenuti;) {
            std::uint64_t resto = Mantenuti - copiati;
            std::size_t quanti = resto < sizeof blocco ? static_cast<std::size_t>(resto) : sizeof blocco;
            std::size_t letti = std::fread(blocco, 1, quanti, Vecchio.file);
            if (letti == 0 || std::fwrite(blocco, 1, letti, nuovo) != letti) {
                copiato = false;
                break;
            }
            copiati += letti;
            ultimo = blocco[letti - 1];
        }
    }
    ChiudiVecchio();
    if (!copiato)
        return false;
    InizioNuovaVoce = Mantenuti;
    // An archive edited by hand may not end its last line: the games must
    // still be apart.
    if (ultimo != '\n') {
        if (std::fputc('\n', nuovo) == EOF)
            return false;
        ++InizioNuovaVoce;
    }
    return std::fwrite(TestoDocumento, 1, LunghezzaDocumento, nuovo) == LunghezzaDocumento;
}

}  // namespace

int ScriviInArchivio()
{
    const char* const errore =
        "Non e' stato possibile scrivere il file archivio.pgn: la partita non e' stata salvata.";
    if (!LeggiArchivio(Vecchio)) {
        ComponiMessaggio("%s", errore);
        MostraMessaggio(messaggio, BOX_OK_INFORMAZIONE);
        return 0;
    }
    Mantenuti = Vecchio.termina_con_la_voce ? InizioVoceArchivio : Vecchio.lunghezza;
    int scritto = ScriviDocumento(NomeArchivio, errore, ScriviArchivio);
    ChiudiVecchio();   // when the temporary file could not even be made
    if (scritto) {
        PartitaInArchivio = true;
        InizioVoceArchivio = InizioNuovaVoce;
        LunghezzaVoceArchivio = LunghezzaDocumento;
        ImprontaVoceArchivio = ImprontaTesto(TestoDocumento, LunghezzaDocumento);
    }
    return scritto;
}

void DimenticaVoceArchivio()
{
    PartitaInArchivio = false;
    InizioVoceArchivio = LunghezzaVoceArchivio = ImprontaVoceArchivio = 0;
}
