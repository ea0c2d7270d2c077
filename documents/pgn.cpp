// The game as partita.pgn (and its entry in archivio.pgn) and the plain move
// list ListaMosse.txt, both written from the game record, the result and the
// clock's stamps.
#include "documents/documenti.h"

#include "chess/scacchi.h"
#include "clock/orologio.h"
#include "console/console.h"
#include "game/partita.h"
#include "platform/piattaforma.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

// One buffer serves both the PGN and the move list, so composing a document destroys the previous
// one. A text must be written or fingerprinted before anything else is composed.
char TestoDocumento[DIMENSIONE_DOCUMENTO];
std::size_t LunghezzaDocumento;
bool PartitaGiaSalvata;
std::uint64_t ImprontaSalvataggio;

namespace {

// Set by Aggiungi and cleared only by IniziaDocumento: ScriviDocumento then refuses the text, even
// if shorter pieces were added after the one that did not fit.
bool DocumentoTroppoLungo;
std::size_t FineTagDocumento;   // where the PGN's tag section ends

void IniziaDocumento()
{
    LunghezzaDocumento = 0;
    TestoDocumento[0] = 0;
    DocumentoTroppoLungo = false;
}

[[gnu::format(printf, 1, 2)]] void Aggiungi(const char* formato, ...)
{
    std::size_t resto = DIMENSIONE_DOCUMENTO - LunghezzaDocumento;
    std::va_list argomenti;
    va_start(argomenti, formato);
    int n = std::vsnprintf(TestoDocumento + LunghezzaDocumento, resto, formato, argomenti);
    va_end(argomenti);
    // n leaves out the terminator, so n equal to resto is already a cut text. The partial piece is
    // dropped by putting the terminator back at the old end.
    if (n < 0 || static_cast<std::size_t>(n) >= resto) {
        DocumentoTroppoLungo = true;
        TestoDocumento[LunghezzaDocumento] = 0;
        return;
    }
    LunghezzaDocumento += static_cast<std::size_t>(n);
}

// The record writes castling with zeros and a piece that needs its whole
// from-square without its letter (h4e1), as people read them; PGN readers
// want standard SAN: O-O, O-O-O, Qh4e1.
const char* MossaSan(std::uint64_t ply, char (&san)[12])
{
    // The result points either into san or into the record itself, so it must be used while san is
    // still alive.
    const char* testo = ElencoStringaMossa[ply];
    if (testo[0] == '0') {
        std::snprintf(san, sizeof san, "%s", testo);
        for (char* c = san; *c; ++c)
            if (*c == '0')
                *c = 'O';
        return san;
    }
    // Only knight to queen can lack the letter: a pawn move also starts with a file, but rightly
    // has none.
    int pezzo = TipoPezzoMossa[ElencoMosse[ply] >> 12];
    bool senza_lettera = pezzo >= CAVALLO && pezzo <= DONNA && testo[0] >= 'a' && testo[0] <= 'h';
    if (!senza_lettera)
        return testo;
    std::snprintf(san, sizeof san, "%c%s", CaratteriUtili[pezzo + 15], testo);
    return san;
}

bool Colonna(char c) { return c >= 'a' && c <= 'h'; }
bool Traversa(char c) { return c >= '1' && c <= '8'; }

}  // namespace

const char* MossaComeNelRegistro(const char* san, char (&testo)[12])
{
    std::snprintf(testo, sizeof testo, "%s", san);
    if (testo[0] == 'O') {
        for (char* c = testo; *c; ++c)
            if (*c == 'O')
                *c = '0';
        return testo;
    }
    // Qh4e1, Rd8xd7+: the piece letter goes.
    bool pezzo = san[0] && std::strchr("NBRQ", san[0]);
    // Points into san, not testo, so testo can be overwritten from it. Qh4e1 gives h4e1, and
    // Rd8xd7+ skips the x and gives d8xd7+; Nbd2 and Nf3 do not name a whole from-square and keep
    // their letter.
    const char* da = san + 1;
    if (pezzo && Colonna(da[0]) && Traversa(da[1])) {
        const char* a = da + 2 + (da[2] == 'x');
        if (Colonna(a[0]) && Traversa(a[1]))
            std::snprintf(testo, sizeof testo, "%s", da);
    }
    return testo;
}

namespace {

void ComponiMosse(unsigned numeri_per_riga, bool in_san)
{
    for (std::uint64_t i = 1; i <= ContatoreMosse; ++i) {
        if (i & 1) {
            unsigned numero = static_cast<unsigned>((i + 1) / 2);
            // With 8 per line, numbers 1, 9 and 17 start a line. With 1 both sides are 0, so every
            // number does; comparing with a plain 1 would never match.
            if (numero % numeri_per_riga == 1 % numeri_per_riga)
                Aggiungi("\n");
            Aggiungi(" %u.", numero);
        }
        char san[12];
        Aggiungi(" %s", in_san ? MossaSan(i, san) : ElencoStringaMossa[i]);
    }
    Aggiungi("\n");
}

void ComponiPgn()
{
    IniziaDocumento();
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
    Aggiungi("\n");
    for (const auto& riga : tag)
        Aggiungi("[%s \"%s\"]\n", riga[0], riga[1]);
    // The empty line after the tags comes from ComponiMosse, so tags inserted at this point still
    // belong to the tag section.
    FineTagDocumento = LunghezzaDocumento;
    ComponiMosse(8, true);
    if (CommentoRisultato[0])
        Aggiungi("{%s} ", CommentoRisultato);
    Aggiungi("%s\n", Result);
}

bool ScriviTesto(std::FILE* file, std::size_t da, std::size_t a)
{
    return std::fwrite(TestoDocumento + da, 1, a - da, file) == a - da;
}

bool ScriviTestoDocumento(std::FILE* file) { return ScriviTesto(file, 0, LunghezzaDocumento); }

void Informa(const char* testo)
{
    ComponiMessaggio("%s", testo);
    MostraMessaggio(messaggio, BOX_OK_INFORMAZIONE);
}

}  // namespace

std::uint64_t ImprontaTesto(const char* testo, std::size_t lunghezza, std::uint64_t impronta)
{
    // FNV-1a, 64 bits.
    for (std::size_t i = 0; i < lunghezza; ++i) {
        // Without the cast a signed char above 127 would be sign-extended and change the
        // fingerprint between platforms.
        impronta ^= static_cast<unsigned char>(testo[i]);
        impronta *= 1099511628211ull;
    }
    return impronta;
}

int ScriviDocumento(const char* nome, const char* testo_errore, bool (*scrivi)(std::FILE*))
{
    if (!DocumentoTroppoLungo) {
        if (std::FILE* file = ApriFileTemporaneo(nome)) {
            bool scritto = scrivi(file);
            // Called even when the writer failed, because it also closes the file and removes the
            // temporary one.
            if (ConfermaFile(file, nome, scritto))
                return 1;
        }
    }
    Informa(testo_errore);
    return 0;
}

void ScriviPgn(std::FILE* file, void (*tag_propri)(std::FILE*))
{
    // tag_propri must not compose another document: the moves are still to be written from
    // TestoDocumento.
    ComponiPgn();
    ScriviTesto(file, 0, FineTagDocumento);
    if (tag_propri)
        tag_propri(file);
    ScriviTesto(file, FineTagDocumento, LunghezzaDocumento);
}

// The archive first: when it fails, nothing at all has changed.
int SalvaPartita()
{
    ComponiPgn();
    std::uint64_t impronta = ImprontaTesto(TestoDocumento, LunghezzaDocumento);
    if (!ScriviInArchivio())
        return 0;
    if (!ScriviDocumento("partita.pgn",
                         "Non e' stato possibile scrivere il file partita.pgn: "
                         "la partita non e' stata salvata.",
                         ScriviTestoDocumento))
        return 0;
    // Reached only after both files are written. If partita.pgn fails, the flag and fingerprint of
    // an earlier save remain as they were.
    PartitaGiaSalvata = true;
    ImprontaSalvataggio = impronta;
    return 1;
}

bool PartitaSalvataComeOra()
{
    if (!PartitaGiaSalvata)
        return false;
    // Composes the game again, overwriting TestoDocumento. The comparison is by text, so a move
    // taken back and replayed counts as saved if the text comes out the same.
    ComponiPgn();
    return !DocumentoTroppoLungo && ImprontaTesto(TestoDocumento, LunghezzaDocumento) == ImprontaSalvataggio;
}

void DimenticaSalvataggi()
{
    PartitaGiaSalvata = false;
    ImprontaSalvataggio = 0;
    DimenticaVoceArchivio();
}

int ScriviElencoMosse()
{
    IniziaDocumento();
    // One move number per line, in the record's own notation rather than SAN, without tags or
    // result.
    ComponiMosse(1, false);
    return ScriviDocumento("ListaMosse.txt",
                           "Non e' stato possibile scrivere il file ListaMosse.txt: "
                           "l'elenco delle mosse non e' stato scritto.",
                           ScriviTestoDocumento);
}
