// The headless backend: the console held in memory, for the tests. Input,
// box answers and the clock are scripted through platform/headless.h.
#include "platform/headless.h"
#include "platform/headless_schermo.h"
#include "platform/piattaforma.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <map>
#include <set>

namespace {

// One scripted answer to a box. rispondi queues it and pf_messaggio takes the answers in order,
// one per box, moving the clock on by aperto_ms as if the user had thought that long.
struct Risposta {
    int risposta;
    std::uint32_t aperto_ms;   // how long the box stays open before it
};

// visibile_da is an absolute clock reading, not a delay. accoda counts it from the record before,
// so the queue stays in time order and VisibiliOra can stop at the first record that is not yet
// due.
struct RecordInCoda {
    RecordInput record;
    std::uint32_t visibile_da;   // clock reading from which the program sees it
};

// Everything the simulated console knows, in the one instance that stato() hands to both the pf_
// functions and the headless:: controls. Time is only the number in adesso: it moves when a test
// sets it, or when a wait, a box or a beep uses it up, so nothing really sleeps.
struct Stato {
    SchermoConsole schermo;
    std::deque<RecordInCoda> coda;
    std::uint32_t adesso;
    std::uint32_t ultimo_input;   // when the program last took records
    std::uint32_t limite_attesa;
    int attese_nulle;   // 0 ms waits in a row at one clock reading, input still to come
    std::uint32_t istante_attese_nulle;
    DataOraUTC data_ora;
    std::deque<Risposta> risposte;
    int (*risponditore)(unsigned flags);
    std::vector<headless::BoxMostrato> box;
    std::vector<headless::Suono> suoni;
    std::vector<std::string> documenti;
    std::vector<headless::FineScrittura> scritture;
    std::string titolo;
    int larghezza, altezza;
    std::uint32_t modo;
    bool rifiuta_scritture;
    std::map<std::string, ErroreFile> illeggibili;
    std::set<std::string> protetti;
    std::string rifiuta_scritture_di;
    bool rifiuta_aperture;
};

// Brings the state back to a known start, so that one test leaves nothing to the next; a new field
// of Stato needs its line here. istante_attese_nulle can do without: with attese_nulle at 0 the
// count starts afresh whatever it holds.
void Azzera(Stato& s, std::uint32_t millisecondi_iniziali)
{
    s.schermo.pulisci();
    s.coda.clear();
    s.adesso = millisecondi_iniziali;
    s.ultimo_input = millisecondi_iniziali;
    // With a limit of 0, the first wait after the queue runs empty throws InputEsaurito, even one
    // of 0 ms. A test that needs idle time to pass calls imposta_limite_attesa first.
    s.limite_attesa = 0;
    s.attese_nulle = 0;
    s.data_ora = DataOraUTC{2025, 1, 1, 12, 0, 0};
    s.risposte.clear();
    s.risponditore = nullptr;
    s.box.clear();
    s.suoni.clear();
    s.documenti.clear();
    s.scritture.clear();
    s.titolo.clear();
    s.larghezza = 0;
    s.altezza = 0;
    s.modo = 0;
    s.rifiuta_scritture = false;
    s.illeggibili.clear();
    s.protetti.clear();
    s.rifiuta_scritture_di.clear();
    s.rifiuta_aperture = false;
}

std::vector<std::string> Righe(const SchermoConsole& schermo)
{
    std::vector<std::string> righe;
    // Each row is copied at its full width, trailing blanks included, so a column number is also
    // an index into the string.
    for (int r = 0; r < headless::RIGHE; ++r)
        righe.emplace_back(schermo.celle[r], headless::COLONNE);
    return righe;
}

// Built on first use, so a call made during the static initialisation of another file still finds
// it ready. The clock starts at 1000000.
Stato& stato()
{
    static Stato s = [] {
        Stato nuovo{};
        Azzera(nuovo, 1000000);
        return nuovo;
    }();
    return s;
}

std::uint32_t VisibiliOra()
{
    Stato& s = stato();
    std::uint32_t n = 0;
    for (const RecordInCoda& r : s.coda) {
        // The signed difference keeps the order right when the 32-bit clock wraps. With adesso at
        // 0xFFFFFFF0 and visibile_da at 0x10 it is 32, so the record is still to come, where a
        // plain comparison would call it long due.
        if (static_cast<std::int32_t>(r.visibile_da - s.adesso) > 0)
            break;
        ++n;
    }
    return n;
}

}  // namespace

namespace headless {

const char* Bloccato::what() const noexcept
{
    return "the program waits 0 ms over and over while the clock stands still";
}

void azzera(std::uint32_t millisecondi_iniziali) { Azzera(stato(), millisecondi_iniziali); }

RecordInput tasto(std::uint16_t codice, char carattere, std::uint32_t stato_tasti, bool premuto)
{
    RecordInput r{};
    r.tipo_evento = EVENTO_TASTO;
    r.tasto_premuto = premuto ? 1 : 0;
    r.codice_tasto = codice;
    r.carattere = static_cast<std::int8_t>(carattere);
    r.stato_controllo = stato_tasti;
    return r;
}

// The delay runs from the record queued before, or from now when the queue is empty. At 1000000,
// delays of 50 and then 20 make the records visible at 1000050 and 1000070.
void accoda(const RecordInput& record, std::uint32_t dopo_ms)
{
    Stato& s = stato();
    std::uint32_t base = s.coda.empty() ? s.adesso : s.coda.back().visibile_da;
    s.coda.push_back({record, base + dopo_ms});
}

void digita(const std::string& testo, std::uint32_t dopo_ms)
{
    for (char c : testo) {
        // The ctype functions are undefined for negative values, which a plain char can hold.
        unsigned char u = static_cast<unsigned char>(c);
        RecordInput r;
        if (std::isupper(u))
            r = tasto(u, c, MAIUSCOLO);
        else if (std::islower(u))
            r = tasto(static_cast<std::uint16_t>(std::toupper(u)), c);
        else if (std::isdigit(u))
            r = tasto(u, c);
        else if (c == '\n' || c == '\r')
            r = tasto(TASTO_INVIO, '\r');
        else if (c == '\b')
            r = tasto(TASTO_BACKSPACE, '\b');
        else if (c == ' ')
            r = tasto(TASTO_SPAZIO, ' ');
        else if (c == '+')
            r = tasto(TASTO_PIU, c, MAIUSCOLO);   // a US keyboard: Shift and '='
        else if (c == '=')
            r = tasto(TASTO_PIU, c);
        else if (c == '-')
            r = tasto(TASTO_MENO, c);
        else
            r = tasto(0, c);   // a key outside the letter and digit rows
        accoda(r, dopo_ms);
        // Only the first character waits: "e4" with 200 ms arrives whole, 200 ms after the record
        // before it.
        dopo_ms = 0;
    }
}

std::size_t input_in_coda() { return stato().coda.size(); }

void imposta_limite_attesa(std::uint32_t limite_ms) { stato().limite_attesa = limite_ms; }

void avanza(std::uint32_t ms) { stato().adesso += ms; }
// May also set the clock back. Records already queued keep their absolute reading, so their
// remaining delay changes with it.
void imposta_millisecondi(std::uint32_t ms) { stato().adesso = ms; }
void imposta_data_ora_utc(const DataOraUTC& istante) { stato().data_ora = istante; }

void rispondi(int risposta, std::uint32_t aperto_ms)
{
    stato().risposte.push_back({risposta, aperto_ms});
}
// Asked only when the queue of scripted answers is empty.
void imposta_risponditore(int (*risponditore)(unsigned flags)) { stato().risponditore = risponditore; }
const std::vector<BoxMostrato>& box() { return stato().box; }
void dimentica_box() { stato().box.clear(); }

const std::vector<Suono>& suoni() { return stato().suoni; }
void dimentica_suoni() { stato().suoni.clear(); }
const std::vector<std::string>& documenti_aperti() { return stato().documenti; }

const std::vector<FineScrittura>& scritture() { return stato().scritture; }
void dimentica_scritture() { stato().scritture.clear(); }

std::string riga(int r)
{
    if (r < 0 || r >= RIGHE)
        return std::string();
    return std::string(stato().schermo.celle[r], COLONNE);
}

char cella(int colonna, int r)
{
    if (colonna < 0 || colonna >= COLONNE || r < 0 || r >= RIGHE)
        return 0;
    return stato().schermo.celle[r][colonna];
}

int cursore_colonna() { return stato().schermo.colonna; }
int cursore_riga() { return stato().schermo.riga; }
std::string titolo() { return stato().titolo; }
int larghezza_finestra() { return stato().larghezza; }
int altezza_finestra() { return stato().altezza; }
std::uint32_t modo_input() { return stato().modo; }

void rifiuta_scritture(bool rifiuta) { stato().rifiuta_scritture = rifiuta; }
void rifiuta_scritture_di(const std::string& nome) { stato().rifiuta_scritture_di = nome; }
void rifiuta_aperture(bool rifiuta) { stato().rifiuta_aperture = rifiuta; }

// ERRORE_NESSUNO lifts an error set before; another value replaces it.
void rendi_illeggibile(const std::string& nome, ErroreFile errore)
{
    if (errore == ERRORE_NESSUNO)
        stato().illeggibili.erase(nome);
    else
        stato().illeggibili[nome] = errore;
}

void proteggi(const std::string& nome, bool protetto)
{
    if (protetto)
        stato().protetti.insert(nome);
    else
        stato().protetti.erase(nome);
}

}  // namespace headless

void pf_apri_console() {}
std::uint32_t pf_leggi_modo_input() { return stato().modo; }
void pf_imposta_modo_input(std::uint32_t modo) { stato().modo = modo; }
void pf_titolo(const char* titolo) { stato().titolo = titolo; }

// The window is as the program last sized it (a test sizes it too, as the
// user would); unknown before.
bool pf_dimensione_finestra(int* colonne, int* righe)
{
    *colonne = stato().larghezza;
    *righe = stato().altezza;
    // False until a size has been set, as after a reset both are 0; the two outputs are written
    // all the same.
    return *colonne > 0 && *righe > 0;
}

void pf_dimensiona_finestra(int colonne, int righe)
{
    stato().larghezza = colonne;
    stato().altezza = righe;
}

void pf_cursore(int colonna, int riga) { stato().schermo.sposta(colonna, riga); }

void pf_scrivi(const char* testo, std::size_t lunghezza)
{
    stato().schermo.scrivi(testo, lunghezza, [](int, int, char) {});
}

void pf_fine_scrittura()
{
    Stato& s = stato();
    // Keeps a copy of the whole screen with the cursor, so a test can look at each finished
    // drawing and not just the last one.
    s.scritture.push_back({s.schermo.colonna, s.schermo.riga, Righe(s.schermo)});
}

std::uint32_t pf_eventi_in_attesa() { return VisibiliOra(); }

std::uint32_t pf_leggi_input(RecordInput* record, std::uint32_t massimo)
{
    Stato& s = stato();
    std::uint32_t n = VisibiliOra();
    if (n > massimo)
        n = massimo;
    for (std::uint32_t i = 0; i < n; ++i) {
        record[i] = s.coda.front().record;
        s.coda.pop_front();
    }
    // Taking records restarts the idle time that limite_attesa is measured against; a read that
    // finds nothing leaves it running.
    if (n > 0) {
        s.ultimo_input = s.adesso;
        s.attese_nulle = 0;
    }
    return n;
}

// Moves the clock instead of sleeping. With a record due in 50 ms, a wait of 100 or an endless one
// (negative) jumps ahead 50 and returns true, while a wait of 30 moves on 30 and returns false.
bool pf_attendi_input(int attesa_ms)
{
    Stato& s = stato();
    if (VisibiliOra() > 0)
        return true;
    if (!s.coda.empty()) {
        std::uint32_t mancano = s.coda.front().visibile_da - s.adesso;
        if (attesa_ms < 0 || mancano <= static_cast<std::uint32_t>(attesa_ms)) {
            s.adesso += mancano;
            return true;
        }
        // A wait of 0 ms does not move the clock, so a program that only polls would never reach
        // the next record. The 1000th such wait in a row at one reading throws Bloccato, and the
        // test fails instead of hanging.
        if (attesa_ms == 0) {
            if (s.istante_attese_nulle != s.adesso) {
                s.istante_attese_nulle = s.adesso;
                s.attese_nulle = 0;
            }
            if (++s.attese_nulle == 1000)
                throw headless::Bloccato{};
        }
        s.adesso += static_cast<std::uint32_t>(attesa_ms);
        return false;
    }
    // The script is over: a program that would wait past the limit is done.
    if (attesa_ms < 0 ||
        s.adesso + static_cast<std::uint32_t>(attesa_ms) - s.ultimo_input >= s.limite_attesa)
        throw headless::InputEsaurito{};
    // Reached only while the idle time, this wait included, stays below the limit. With a limit of
    // 500 and 300 ms already idle, a wait of 100 passes and one of 200 throws.
    s.adesso += static_cast<std::uint32_t>(attesa_ms);
    return false;
}

int pf_messaggio(const char* testo, const char* titolo, unsigned flags)
{
    Stato& s = stato();
    // Recorded before an answer is looked for, so the box that ends the script with InputEsaurito
    // is still in the list, with the screen behind it. The answer stays 0 until it is known.
    s.box.push_back({flags, titolo, testo, 0, s.adesso, Righe(s.schermo)});
    int risposta;
    if (!s.risposte.empty()) {
        risposta = s.risposte.front().risposta;
        s.adesso += s.risposte.front().aperto_ms;
        s.risposte.pop_front();
    } else if (s.risponditore) {
        // Without a script or a responder only a plain OK box, its low four flag bits zero,
        // answers itself. A question nobody foresaw ends the run rather than getting an invented
        // answer.
        risposta = s.risponditore(flags);
    } else if ((flags & 0x0F) == 0) {
        risposta = RISPOSTA_OK;
    } else {
        throw headless::InputEsaurito{};
    }
    s.box.back().risposta = risposta;
    return risposta;
}

// Beep blocks for the tone's length, so the clock moves on by it.
void pf_suono(unsigned frequenza, unsigned durata)
{
    Stato& s = stato();
    // Stamped with its start, before the clock moves. The three tones of a take-back (5, 3 and 5
    // ms) begun at 1000000 are logged at 1000000, 1000005 and 1000008, and the clock ends at
    // 1000013.
    s.suoni.push_back({frequenza, durata, s.adesso});
    s.adesso += durata;
}

bool pf_apri_documento(const char* nome_file)
{
    // Logged even when the opening is refused, so a test can see the attempt.
    stato().documenti.emplace_back(nome_file);
    return !stato().rifiuta_aperture;
}

bool pf_sostituisci_file(const char* temporaneo, const char* finale)
{
    // Refused before either file is touched: the old final file and the temporary one both stay as
    // they were.
    if (stato().rifiuta_scritture || stato().rifiuta_scritture_di == finale)
        return false;
    if (std::rename(temporaneo, finale) == 0)
        return true;
    // Where rename does not replace an existing file (Windows).
    std::remove(finale);
    return std::rename(temporaneo, finale) == 0;
}

// The files are real, in the test's own folder; what a test user cannot do
// to them (as root, or on any system) is simulated on top.
bool pf_cartella_di_lavoro(char* cartella, std::size_t dimensione)
{
    std::error_code errore;
    std::string nome = std::filesystem::current_path(errore).string();
    // The name needs room for its terminator: 259 characters fit a buffer of 260, 260 do not.
    if (errore || nome.size() >= dimensione)
        return false;
    // string::copy writes no terminator, hence the line after it.
    nome.copy(cartella, nome.size());
    cartella[nome.size()] = 0;
    return true;
}

TipoFile pf_tipo_file(const char* nome)
{
    namespace fs = std::filesystem;
    std::error_code errore;
    fs::file_status st = fs::status(nome, errore);
    switch (st.type()) {
    case fs::file_type::not_found:
        return FILE_ASSENTE;
    case fs::file_type::directory:
        return FILE_CARTELLA;
    case fs::file_type::regular:
    // A type that could not be found out counts as ordinary, which leaves the failure to show when
    // the file is opened.
    case fs::file_type::none:
    case fs::file_type::unknown:
        return FILE_ORDINARIO;
    default:
        return FILE_SPECIALE;
    }
}

// An error set by rendi_illeggibile comes before the real file. *errore is written only on
// failure, real or simulated; with a simulated ERRORE_LETTURA it can be set although a stream is
// returned.
std::FILE* pf_apri_in_lettura(const char* nome, ErroreFile* errore)
{
    auto simulato = stato().illeggibili.find(nome);
    if (simulato != stato().illeggibili.end()) {
        *errore = simulato->second;
        // A failure after the opening: a stream whose reads fail, where the
        // system opens a folder as one (Linux); elsewhere the opening fails.
        if (simulato->second == ERRORE_LETTURA)
            if (std::FILE* cartella = std::fopen(".", "r"))
                return cartella;
        return nullptr;
    }
    // Cleared so that an old value is not taken for the reason this opening failed.
    errno = 0;
    std::FILE* file = std::fopen(nome, "r");
    if (file == nullptr)
        *errore = errno == ENOENT ? ERRORE_ASSENTE : errno == EACCES ? ERRORE_PERMESSO : ERRORE_LETTURA;
    return file;
}

bool pf_file_protetto(const char* nome)
{
    namespace fs = std::filesystem;
    // The simulated protection comes first because it must hold even where the real permissions
    // would let the user write.
    if (stato().protetti.count(nome))
        return true;
    std::error_code errore;
    fs::file_status st = fs::status(nome, errore);
    // A missing file, or one whose status cannot be read, is not protected.
    return fs::exists(st) && (st.permissions() & fs::perms::owner_write) == fs::perms::none;
}

std::uint32_t pf_millisecondi() { return stato().adesso; }
DataOraUTC pf_data_ora_utc() { return stato().data_ora; }

// Throws instead of ending the process, so the test that runs the program can catch the exit code
// and go on.
void pf_termina(int codice) { throw headless::Uscita{codice}; }

namespace {
void (*RoutineChiusura)() = nullptr;
}

// Holds one routine, the last one registered. It is kept outside Stato, so azzera leaves it in
// place.
void pf_alla_chiusura(void (*routine)()) { RoutineChiusura = routine; }

// Plays the system closing the console: the registered routine runs first, then the program ends
// through the same exception as pf_termina, with code 129.
void headless::chiusura_dal_sistema()
{
    if (RoutineChiusura)
        RoutineChiusura();
    throw Uscita{128 + 1};
}

const char* pf_nota_tastiera(int) { return nullptr; }
