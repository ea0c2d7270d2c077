// The game as partita.pgn and the plain move list ListaMosse.txt, both
// written from the game record, the result and the clock's stamps.
#include "documents/documenti.h"

#include "chess/scacchi.h"
#include "clock/orologio.h"
#include "console/console.h"
#include "game/partita.h"
#include "platform/piattaforma.h"

#include <cstdio>

// Writes the file through a temporary one, so a failure leaves the old file
// as it was; the failure is reported in a box.
template <typename Scrittore>
static int ScriviDocumento(const char* nome, const char* testo_errore, Scrittore scrivi)
{
    if (std::FILE* file = ApriFileTemporaneo(nome)) {
        scrivi(file);
        if (ConfermaFile(file, nome))
            return 1;
    }
    ComponiMessaggio("%s", testo_errore);
    MostraMessaggio(messaggio, BOX_OK_INFORMAZIONE);
    return 0;
}

static void ScriviMosse(std::FILE* file, unsigned numeri_per_riga)
{
    for (std::uint64_t i = 1; i <= ContatoreMosse; ++i) {
        if (i & 1) {
            unsigned numero = static_cast<unsigned>((i + 1) / 2);
            if (numero % numeri_per_riga == 1 % numeri_per_riga)
                std::fputs("\n", file);
            std::fprintf(file, " %u.", numero);
        }
        std::fprintf(file, " %s", ElencoStringaMossa[i]);
    }
    std::fputs("\n", file);
}

void ScriviPgn(std::FILE* file, void (*tag_propri)(std::FILE*))
{
    char semimosse[24];
    std::snprintf(semimosse, sizeof semimosse, "%llu",
                  static_cast<unsigned long long>(ContatoreMosse));
    const char* const tag[13][2] = {
        {"Event", "?"},         {"White", "?"},      {"Black", "?"},
        {"WhiteElo", "?"},      {"BlackElo", "?"},   {"Termination", Termination},
        {"Result", Result},     {"UTCTime", OraUTC}, {"UTCDate", DataUTC},
        {"TimeControl", Cadenza}, {"Mode", "TC"},    {"PlyCount", semimosse},
        {"Annotator", "Pendolux1.0"},
    };
    std::fputs("\n", file);
    for (const auto& riga : tag)
        std::fprintf(file, "[%s \"%s\"]\n", riga[0], riga[1]);
    if (tag_propri)
        tag_propri(file);
    ScriviMosse(file, 8);
    if (CommentoRisultato[0])
        std::fprintf(file, "{%s} ", CommentoRisultato);
    std::fprintf(file, "%s\n", Result);
}

int SalvaPartita()
{
    return ScriviDocumento("partita.pgn",
                           "Non e' stato possibile scrivere il file partita.pgn: "
                           "la partita non e' stata salvata.",
                           [](std::FILE* file) { ScriviPgn(file, nullptr); });
}

int ScriviElencoMosse()
{
    return ScriviDocumento("ListaMosse.txt",
                           "Non e' stato possibile scrivere il file ListaMosse.txt: "
                           "l'elenco delle mosse non e' stato scritto.",
                           [](std::FILE* file) { ScriviMosse(file, 1); });
}
