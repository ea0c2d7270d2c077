// The POSIX terminal backend (first cut): raw mode, the alternate screen, a
// shadow of the 80 x 44 screen, plain keys. Keyboard protocols, boxes drawn
// over the screen and tones come next.
#include "platform/headless_schermo.h"
#include "platform/piattaforma.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

termios termios_originale;
bool terminale_attivo = false;
std::uint32_t modo_corrente = 0x0007;
SchermoConsole ombra;
bool ombra_pronta = false;

void Scrivi(const char* testo, std::size_t n)
{
    while (n > 0) {
        ssize_t scritti = ::write(STDOUT_FILENO, testo, n);
        if (scritti < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        testo += scritti;
        n -= static_cast<std::size_t>(scritti);
    }
}
void Scrivi(const char* testo) { Scrivi(testo, std::strlen(testo)); }

void Esci()
{
    if (!terminale_attivo)
        return;
    Scrivi("\x1b[?7h\x1b[?1049l");
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &termios_originale);
    terminale_attivo = false;
}

void Entra()
{
    if (terminale_attivo)
        return;
    if (::tcgetattr(STDIN_FILENO, &termios_originale) == 0) {
        termios crudo = termios_originale;
        ::cfmakeraw(&crudo);
        crudo.c_cc[VMIN] = 1;
        crudo.c_cc[VTIME] = 0;
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &crudo);
    }
    terminale_attivo = true;
    std::atexit(Esci);
    Scrivi("\x1b[?1049h\x1b[H\x1b[2J\x1b[?7l");
}

SchermoConsole& Ombra()
{
    if (!ombra_pronta) {
        ombra.pulisci();
        ombra_pronta = true;
    }
    return ombra;
}

void Posiziona(int colonna, int riga)
{
    char sequenza[32];
    int n = std::snprintf(sequenza, sizeof sequenza, "\x1b[%d;%dH", riga + 1, colonna + 1);
    Scrivi(sequenza, static_cast<std::size_t>(n));
}

RecordInput Tasto(std::uint16_t codice, char carattere, std::uint32_t stato)
{
    RecordInput r{};
    r.tipo_evento = EVENTO_TASTO;
    r.tasto_premuto = 1;
    r.codice_tasto = codice;
    r.carattere = static_cast<std::int8_t>(carattere);
    r.stato_controllo = stato;
    return r;
}

bool LeggiByte(unsigned char* byte, int attesa_ms)
{
    pollfd p{STDIN_FILENO, POLLIN, 0};
    if (::poll(&p, 1, attesa_ms) <= 0)
        return false;
    return ::read(STDIN_FILENO, byte, 1) == 1;
}

bool DecodificaByte(unsigned char b, RecordInput* r)
{
    if (b == 0x0D) {
        *r = Tasto(TASTO_INVIO, '\r', 0);
    } else if (b == 0x7F || b == 0x08) {
        *r = Tasto(TASTO_BACKSPACE, '\b', 0);
    } else if (std::islower(b)) {
        *r = Tasto(static_cast<std::uint16_t>(std::toupper(b)), static_cast<char>(b), 0);
    } else if (std::isupper(b)) {
        *r = Tasto(b, static_cast<char>(b), MAIUSCOLO);
    } else if (std::isdigit(b)) {
        *r = Tasto(b, static_cast<char>(b), 0);
    } else {
        return false;
    }
    return true;
}

RecordInput in_attesa[64];
std::uint32_t quanti_in_attesa = 0;

void Raccogli(int attesa_ms)
{
    unsigned char b;
    while (quanti_in_attesa < 64 && LeggiByte(&b, attesa_ms)) {
        attesa_ms = 0;
        RecordInput r;
        if (DecodificaByte(b, &r))
            in_attesa[quanti_in_attesa++] = r;
    }
}

}  // namespace

void pf_apri_console() {}

std::uint32_t pf_leggi_modo_input() { return modo_corrente; }

void pf_imposta_modo_input(std::uint32_t modo)
{
    modo_corrente = modo;
    if ((modo & 0x0007) == 0)
        Entra();
    else
        Esci();
}

void pf_titolo(const char* titolo)
{
    Scrivi("\x1b]2;");
    Scrivi(titolo);
    Scrivi("\x07");
}

void pf_dimensiona_finestra(int colonne, int righe)
{
    char sequenza[32];
    int n = std::snprintf(sequenza, sizeof sequenza, "\x1b[8;%d;%dt", righe, colonne);
    Scrivi(sequenza, static_cast<std::size_t>(n));
}

void pf_cursore(int colonna, int riga)
{
    if (Ombra().sposta(colonna, riga))
        Posiziona(colonna, riga);
}

void pf_scrivi(const char* testo, std::size_t lunghezza)
{
    SchermoConsole& s = Ombra();
    s.scrivi(testo, lunghezza, [](int colonna, int riga, char c) {
        Posiziona(colonna, riga);
        unsigned char u = static_cast<unsigned char>(c);
        char mostrato = (u >= 0x20 && u < 0x7F) ? c : '?';
        Scrivi(&mostrato, 1);
    });
    if (s.riga < SchermoConsole::RIGHE)
        Posiziona(s.colonna, s.riga);
}

std::uint32_t pf_eventi_in_attesa()
{
    Raccogli(0);
    return quanti_in_attesa;
}

std::uint32_t pf_leggi_input(RecordInput* record, std::uint32_t massimo)
{
    Raccogli(0);
    std::uint32_t n = quanti_in_attesa < massimo ? quanti_in_attesa : massimo;
    std::memcpy(record, in_attesa, n * sizeof(RecordInput));
    std::memmove(in_attesa, in_attesa + n, (quanti_in_attesa - n) * sizeof(RecordInput));
    quanti_in_attesa -= n;
    return n;
}

bool pf_attendi_input(int attesa_ms)
{
    if (quanti_in_attesa == 0)
        Raccogli(attesa_ms);
    return quanti_in_attesa > 0;
}

int pf_messaggio(const char* testo, const char* titolo, unsigned flags)
{
    Entra();
    Posiziona(0, 0);
    Scrivi(titolo);
    Scrivi(": ");
    Scrivi(testo);
    bool domanda = (flags & 0x0F) != 0;
    Scrivi(domanda ? " (s/n)" : " (Invio)");
    for (;;) {
        unsigned char b;
        if (!LeggiByte(&b, -1))
            continue;
        if (!domanda && (b == 0x0D || b == 0x1B))
            return RISPOSTA_OK;
        if (domanda && (b == 's' || b == 'y'))
            return RISPOSTA_SI;
        if (domanda && b == 'n')
            return RISPOSTA_NO;
        if ((flags & 0x0F) == BOX_SI_NO_ANNULLA && (b == 'a' || b == 0x1B))
            return RISPOSTA_ANNULLA;
    }
}

void pf_suono(unsigned, unsigned durata)
{
    timespec t{static_cast<time_t>(durata / 1000), static_cast<long>(durata % 1000) * 1000000L};
    while (::nanosleep(&t, &t) != 0 && errno == EINTR) {
    }
}

void pf_apri_documento(const char*) {}

bool pf_sostituisci_file(const char* temporaneo, const char* finale)
{
    int fd = ::open(temporaneo, O_RDONLY);
    if (fd < 0)
        return false;
    bool riuscito = ::fsync(fd) == 0;
    riuscito = ::close(fd) == 0 && riuscito;
    return riuscito && std::rename(temporaneo, finale) == 0;
}

std::uint32_t pf_millisecondi()
{
    timespec t;
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<std::uint32_t>(t.tv_sec * 1000 + t.tv_nsec / 1000000);
}

DataOraUTC pf_data_ora_utc()
{
    std::time_t adesso = std::time(nullptr);
    std::tm t{};
    ::gmtime_r(&adesso, &t);
    return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

void pf_termina(int codice)
{
    Esci();
    std::exit(codice);
}
