// The game journal partita-in-corso.pgn: the game as PGN, kept up to date
// after every change of the game, with tags of its own that hold what a
// resume needs beyond the PGN (times, clock, alarms, time control). PGN
// readers pass over tags they do not know.
#include "documents/documenti.h"

#include "chess/scacchi.h"
#include "clock/orologio.h"
#include "clock/tempo.h"
#include "config/parametri.h"
#include "console/console.h"
#include "game/partita.h"
#include "platform/piattaforma.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

const char FileDiario[] = "partita-in-corso.pgn";
const char FileInterrotta[] = "partita-interrotta.pgn";
DiarioLetto Diario;

namespace {

// One tag of our own: a few integers, each read from and given back to the
// program's state.
struct TagProprio {
    const char* nome;
    bool vivo;   // follows the running clock: left out of the fingerprint
    int quanti;
    std::int64_t (*valore)(int i);
    void (*ripristina)(int i, std::int64_t v);
    std::int64_t (*minimo)(int i);
    std::int64_t (*massimo)(int i);
};

constexpr IndiceParametro CADENZA[] = {periodi, mosse_primo_periodo, tempo_primo_periodo,
                                       incremento_primo_periodo, tempo_secondo_periodo,
                                       incremento_secondo_periodo};

std::int64_t Qualsiasi(int) { return INT32_MIN; }
std::int64_t Massimo(int) { return INT32_MAX; }
std::int64_t Zero(int) { return 0; }
std::int64_t Uno(int) { return 1; }
std::int64_t QualsiasiParola(int) { return INT64_MIN; }
std::int64_t MassimaParola(int) { return INT64_MAX; }

// What the saves of the game wrote (partita.pgn and its archive entry): a
// resumed game saved again replaces its entry instead of adding a copy.
// 64-bit words as signed numbers.
std::uint64_t* const ParoleSalvataggio[] = {&ImprontaSalvataggio, &InizioVoceArchivio,
                                            &LunghezzaVoceArchivio, &ImprontaVoceArchivio};
std::int64_t ValoreSalvataggio(int i)
{
    if (i == 0)
        return PartitaGiaSalvata;
    if (i == 1)
        return PartitaInArchivio;
    return static_cast<std::int64_t>(*ParoleSalvataggio[i - 2]);
}
void RipristinaSalvataggio(int i, std::int64_t v)
{
    if (i == 0)
        PartitaGiaSalvata = v != 0;
    else if (i == 1)
        PartitaInArchivio = v != 0;
    else
        *ParoleSalvataggio[i - 2] = static_cast<std::uint64_t>(v);
}

// The running side's time is written as it is now; a resume gives back the
// time the journal saw.
constexpr TagProprio TagPropri[] = {
    {"PendoluxTempi", true, 2,
     [](int i) -> std::int64_t {
         return InMoto && i == static_cast<int>(ContatoreMosse & 1) ? TempoInMoto(i) : TempoRimasto[i];
     },
     [](int i, std::int64_t v) { TempoRimasto[i] = static_cast<std::int32_t>(v); }, Qualsiasi,
     Massimo},
    // Whether the clock ran when written (a resume leaves it stopped), and
    // whether it was ever started (the game's UTC stamps are then set).
    {"PendoluxOrologio", false, 2, [](int i) -> std::int64_t { return i == 0 ? InMoto : PrimaVoltaInMoto; },
     [](int i, std::int64_t v) {
         if (i == 1)
             PrimaVoltaInMoto = static_cast<int>(v);
     },
     Zero, Uno},
    {"PendoluxAllarmi", true, 2, [](int i) { return std::int64_t{AlarmeSuonato[i]}; },
     [](int i, std::int64_t v) { AlarmeSuonato[i] = static_cast<int>(v); }, Qualsiasi, Massimo},
    {"PendoluxBandierine", false, 2, [](int i) { return std::int64_t{BandierinaGestita[i]}; },
     [](int i, std::int64_t v) { BandierinaGestita[i] = static_cast<int>(v); }, Zero, Uno},
    {"PendoluxCadenza", false, 6, [](int i) { return std::int64_t{ParametroIni[CADENZA[i]].valore}; },
     [](int i, std::int64_t v) { ParametroIni[CADENZA[i]].valore = static_cast<std::int32_t>(v); },
     [](int i) { return std::int64_t{ParametroIni[CADENZA[i]].minimo}; },
     [](int i) { return std::int64_t{ParametroIni[CADENZA[i]].massimo}; }},
    // Seconds at the start of each colour's period and of the first one.
    {"PendoluxPeriodi", false, 3,
     [](int i) { return std::int64_t{i < 2 ? SecondiInizioPeriodo[i] : SecondiPrimoPeriodo}; },
     [](int i, std::int64_t v) {
         (i < 2 ? SecondiInizioPeriodo[i] : SecondiPrimoPeriodo) = static_cast<int>(v);
     },
     Qualsiasi, Massimo},
    {"PendoluxSalvata", false, 6, ValoreSalvataggio, RipristinaSalvataggio, QualsiasiParola,
     MassimaParola},
};

// What each ply's move gave its mover, one number per ply from the first:
// in tags of at most LUNGHEZZA_PEZZO characters, numbered from 1, as a PGN
// string holds at most 255.
struct TagPerSemimossa {
    const char* nome;
    std::int32_t* valori;   // indexed by ply
};
constexpr TagPerSemimossa TagPerSemimosse[] = {
    {"PendoluxIncrementi", IncrementoDato},
    {"PendoluxTempiPeriodo", TempoPeriodoDato},
};
constexpr int NUMERO_TAG_PER_SEMIMOSSA = sizeof TagPerSemimosse / sizeof TagPerSemimosse[0];
constexpr int LUNGHEZZA_PEZZO = 200;
constexpr int NUMERO_TAG_PROPRI = sizeof TagPropri / sizeof TagPropri[0];
constexpr int VALORI_PER_TAG = 6;

void ScriviTagPropri(std::FILE* file)
{
    for (const TagProprio& tag : TagPropri) {
        std::fprintf(file, "[%s \"", tag.nome);
        for (int i = 0; i < tag.quanti; ++i)
            std::fprintf(file, i ? " %lld" : "%lld", static_cast<long long>(tag.valore(i)));
        std::fputs("\"]\n", file);
    }
    auto semimosse = static_cast<int>(ContatoreMosse);
    for (const TagPerSemimossa& tag : TagPerSemimosse) {
        int pezzo = 0, lunghezza = LUNGHEZZA_PEZZO;
        for (int ply = 1; ply <= semimosse; ++ply) {
            if (lunghezza >= LUNGHEZZA_PEZZO) {
                std::fprintf(file, "%s[%s%d \"", ply > 1 ? "\"]\n" : "", tag.nome, ++pezzo);
                lunghezza = 0;
            }
            lunghezza += std::fprintf(file, lunghezza ? " %ld" : "%ld",
                                      static_cast<long>(tag.valori[ply % STORIA_MASSIMA]));
        }
        if (semimosse > 0)
            std::fputs("\"]\n", file);
    }
}

// What the journal says, less what follows the running clock (the stored
// times and the start of the running stretch stand for it): when it
// changes, the game changed and the journal is written again.
struct Impronta {
    unsigned char byte[512];
    std::size_t n;

    template <typename T>
    void Aggiungi(const T& valore)
    {
        if (n + sizeof valore <= sizeof byte) {
            std::memcpy(byte + n, &valore, sizeof valore);
            n += sizeof valore;
        }
    }
};

Impronta Rileva()
{
    Impronta impronta{};
    impronta.Aggiungi(ContatoreMosse);
    impronta.Aggiungi(ChiaveHash);
    impronta.Aggiungi(TempoRimasto);
    impronta.Aggiungi(InizioTempo);
    impronta.Aggiungi(Result);
    impronta.Aggiungi(Termination);
    impronta.Aggiungi(CommentoRisultato);
    impronta.Aggiungi(OraUTC);
    impronta.Aggiungi(DataUTC);
    impronta.Aggiungi(Cadenza);
    for (const TagProprio& tag : TagPropri)
        if (!tag.vivo)
            for (int i = 0; i < tag.quanti; ++i)
                impronta.Aggiungi(tag.valore(i));
    return impronta;
}

bool Attivo;
bool Intatto;   // the file holds an interrupted game that must not be touched
bool Occupato;
bool ErroreSegnalato;
Impronta Scritta;

// A game without moves leaves no journal: there is nothing to resume.
bool Scrivi()
{
    if (ContatoreMosse == static_cast<std::uint64_t>(TurnoIniziale))
        return std::remove(FileDiario) == 0 || errno == ENOENT;
    std::FILE* file = ApriFileTemporaneo(FileDiario);
    if (!file)
        return false;
    ScriviPgn(file, ScriviTagPropri);
    return ConfermaFile(file, FileDiario);
}

void ScriviOraESegnala()
{
    Occupato = true;
    Impronta adesso = Rileva();
    if (Scrivi()) {
        Scritta = adesso;
        ErroreSegnalato = false;
    } else if (!ErroreSegnalato) {
        // Once, not at every move: the game goes on without a journal.
        ErroreSegnalato = true;
        MostraMessaggio("Non ho potuto scrivere il file partita-in-corso.pgn: se il "
                        "programma venisse interrotto, la partita non potrebbe essere ripresa.",
                        BOX_OK_INFORMAZIONE);
    }
    Occupato = false;
}

// ---- Reading back ----

char Testo[64 * 1024];
std::int64_t ValoriPropri[NUMERO_TAG_PROPRI][VALORI_PER_TAG];
std::int32_t ValoriPerSemimossa[NUMERO_TAG_PER_SEMIMOSSA][STORIA_MASSIMA];

bool Spazio(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

template <std::size_t N>
bool CopiaCampo(char (&destinazione)[N], const char* inizio, const char* fine)
{
    auto n = static_cast<std::size_t>(fine - inizio);
    if (n >= N)
        return false;
    std::memcpy(destinazione, inizio, n);
    destinazione[n] = '\0';
    return true;
}

// [Name "value"] on one line; returns the end of the line, nullptr when it is
// not a tag pair.
const char* LeggiTag(const char* p)
{
    const char* nome = ++p;
    while (std::isalnum(static_cast<unsigned char>(*p)) || *p == '_')
        ++p;
    const char* fine_nome = p;
    if (fine_nome == nome || *p != ' ')
        return nullptr;
    while (*p == ' ')
        ++p;
    if (*p++ != '"')
        return nullptr;
    const char* valore = p;
    while (*p && *p != '"' && *p != '\n')
        ++p;
    if (*p != '"' || p[1] != ']' || Diario.tag_letti >= DiarioLetto::TAG_MASSIMI)
        return nullptr;
    auto& tag = Diario.tag[Diario.tag_letti++];
    if (!CopiaCampo(tag.nome, nome, fine_nome) || !CopiaCampo(tag.valore, valore, p))
        return nullptr;
    return p + 2;
}

bool Risultato(const char* parola)
{
    for (const char* r : {"1-0", "0-1", "1/2-1/2", "*"})
        if (std::strcmp(parola, r) == 0)
            return true;
    return false;
}

// The movetext: move numbers, moves, at most a comment, and the result last.
bool LeggiMosse(const char* p)
{
    for (;;) {
        while (Spazio(*p))
            ++p;
        if (*p == '\0')
            return false;   // no result: the file is not whole
        if (*p == '{') {
            const char* fine = std::strchr(p, '}');
            if (!fine || !CopiaCampo(Diario.commento, p + 1, fine))
                return false;
            p = fine + 1;
            continue;
        }
        const char* inizio = p;
        while (*p && !Spazio(*p) && *p != '{')
            ++p;
        char parola[16];
        if (!CopiaCampo(parola, inizio, p))
            return false;
        if (Risultato(parola)) {
            CopiaCampo(Diario.risultato, inizio, p);
            while (Spazio(*p))
                ++p;
            return *p == '\0';
        }
        // A move number, with or without its move after it ("12.", "12...Nf6").
        const char* mossa = parola;
        while (std::isdigit(static_cast<unsigned char>(*mossa)))
            ++mossa;
        if (mossa != parola && *mossa == '.') {
            while (*mossa == '.')
                ++mossa;
        } else {
            mossa = parola;
        }
        if (*mossa == '\0')
            continue;
        if (Diario.mosse_lette >= SEMIMOSSE_MASSIME)
            return false;
        std::strcpy(Diario.mosse[Diario.mosse_lette++], mossa);
    }
}

bool LeggiNumeri(const char* testo, const TagProprio& tag, std::int64_t* valori)
{
    for (int i = 0; i < tag.quanti; ++i) {
        char* fine;
        errno = 0;
        long long v = std::strtoll(testo, &fine, 10);
        if (fine == testo || errno != 0 || v < tag.minimo(i) || v > tag.massimo(i))
            return false;
        valori[i] = v;
        testo = fine;
    }
    while (Spazio(*testo))
        ++testo;
    return *testo == '\0';
}

// One number per ply read, from the pieces in order.
bool LeggiPerSemimossa(const char* nome, std::int32_t* valori)
{
    int letti = 0;
    for (int pezzo = 1;; ++pezzo) {
        char nome_pezzo[40];
        std::snprintf(nome_pezzo, sizeof nome_pezzo, "%s%d", nome, pezzo);
        const char* testo = ValoreTagDiario(nome_pezzo);
        if (!testo)
            break;
        for (;;) {
            while (Spazio(*testo))
                ++testo;
            if (*testo == '\0')
                break;
            char* fine;
            errno = 0;
            long v = std::strtol(testo, &fine, 10);
            if (fine == testo || errno != 0 || v < INT32_MIN || v > INT32_MAX ||
                letti >= Diario.mosse_lette)
                return false;
            valori[++letti] = static_cast<std::int32_t>(v);
            testo = fine;
        }
    }
    return letti == Diario.mosse_lette;
}

bool Analizza()
{
    const char* p = Testo;
    for (;;) {
        while (Spazio(*p))
            ++p;
        if (*p != '[')
            break;
        p = LeggiTag(p);
        if (!p)
            return false;
    }
    if (!LeggiMosse(p))
        return false;
    for (int t = 0; t < NUMERO_TAG_PROPRI; ++t) {
        const char* valore = ValoreTagDiario(TagPropri[t].nome);
        if (!valore || !LeggiNumeri(valore, TagPropri[t], ValoriPropri[t]))
            return false;
    }
    for (int t = 0; t < NUMERO_TAG_PER_SEMIMOSSA; ++t)
        if (!LeggiPerSemimossa(TagPerSemimosse[t].nome, ValoriPerSemimossa[t]))
            return false;
    // The count written with the moves must be the count read: a file cut
    // or edited by hand is not taken for the game.
    const char* semimosse = ValoreTagDiario("PlyCount");
    const char* risultato = ValoreTagDiario("Result");
    return semimosse && std::atoi(semimosse) == Diario.mosse_lette && risultato &&
           std::strcmp(risultato, Diario.risultato) == 0;
}

}  // namespace

void AttivaDiario()
{
    Intatto = false;
    Attivo = true;
    Scritta = Impronta{};
    AggiornaDiario();
}

void AggiornaDiario()
{
    if (!Attivo || Occupato)
        return;
    Impronta adesso = Rileva();
    if (adesso.n == Scritta.n && std::memcmp(adesso.byte, Scritta.byte, adesso.n) == 0)
        return;
    ScriviOraESegnala();
}

void AggiornaDiarioOra()
{
    if (!Attivo)
        return;
    Occupato = true;
    Scrivi();
    Occupato = false;
}

void ChiudiDiario()
{
    Attivo = false;
    if (!Intatto)
        std::remove(FileDiario);
}

void LasciaDiarioIntatto()
{
    Attivo = false;
    Intatto = true;
}

int LeggiDiario()
{
    Diario = DiarioLetto{};
    std::FILE* file = std::fopen(FileDiario, "rb");
    if (!file)
        return errno == ENOENT ? DIARIO_ASSENTE : DIARIO_ILLEGGIBILE;
    std::size_t letti = std::fread(Testo, 1, sizeof Testo, file);
    bool intero = !std::ferror(file) && letti < sizeof Testo;
    std::fclose(file);
    if (!intero || std::memchr(Testo, '\0', letti))
        return DIARIO_ILLEGGIBILE;
    Testo[letti] = '\0';
    return Analizza() ? DIARIO_LETTO : DIARIO_ILLEGGIBILE;
}

const char* ValoreTagDiario(const char* nome)
{
    for (int t = 0; t < Diario.tag_letti; ++t)
        if (std::strcmp(Diario.tag[t].nome, nome) == 0)
            return Diario.tag[t].valore;
    return nullptr;
}

void RipristinaTagPropri()
{
    for (int t = 0; t < NUMERO_TAG_PROPRI; ++t)
        for (int i = 0; i < TagPropri[t].quanti; ++i)
            TagPropri[t].ripristina(i, ValoriPropri[t][i]);
    for (int t = 0; t < NUMERO_TAG_PER_SEMIMOSSA; ++t)
        for (int ply = 1; ply <= Diario.mosse_lette; ++ply)
            TagPerSemimosse[t].valori[ply] = ValoriPerSemimossa[t][ply];
}
