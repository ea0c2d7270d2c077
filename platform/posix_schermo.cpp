// Output: a buffer, the shadow screen and the terminal's cursor. The
// backend keeps a shadow of the 80 x 44 screen it drew: a terminal cannot be
// read back, and a message box must give back what it covered.
#include "platform/posix_interno.h"
#include "platform/posix_tastiera.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace posix {

namespace {

char uscita[16384];
std::size_t in_uscita = 0;

}  // namespace

void ScriviTutto(int fd, const char* testo, std::size_t n)
{
    while (n > 0) {
        ssize_t scritti = ::write(fd, testo, n);
        if (scritti < 0 && errno == EINTR)
            continue;
        if (scritti <= 0)
            return;
        testo += scritti;
        n -= static_cast<std::size_t>(scritti);
    }
}

void Svuota()
{
    ScriviTutto(STDOUT_FILENO, uscita, in_uscita);
    in_uscita = 0;
}

void Emetti(const char* testo, std::size_t n)
{
    if (in_uscita + n > sizeof uscita)
        Svuota();
    if (n > sizeof uscita) {
        ScriviTutto(STDOUT_FILENO, testo, n);
        return;
    }
    std::memcpy(uscita + in_uscita, testo, n);
    in_uscita += n;
}

void Emetti(const char* testo) { Emetti(testo, std::strlen(testo)); }

SchermoConsole ombra = [] {
    SchermoConsole s;
    s.pulisci();
    return s;
}();

// Where the terminal's cursor is, -1 when not known.
int colonna_terminale = -1, riga_terminale = -1;

void VaiA(int colonna, int riga)
{
    if (colonna == colonna_terminale && riga == riga_terminale)
        return;
    char sequenza[24];
    int n = std::snprintf(sequenza, sizeof sequenza, "\x1b[%d;%dH", riga + 1, colonna + 1);
    Emetti(sequenza, static_cast<std::size_t>(n));
    colonna_terminale = colonna;
    riga_terminale = riga;
}

void EmettiCarattere(unsigned char byte)
{
    char utf8[3];
    Emetti(utf8, static_cast<std::size_t>(posix_utf8_da_1252(byte, utf8)));
    // Without autowrap the cursor stays on the last column.
    if (colonna_terminale >= 0 && ++colonna_terminale >= SchermoConsole::COLONNE)
        colonna_terminale = -1;
}

void EmettiCelle(int colonna, int riga, int quante)
{
    VaiA(colonna, riga);
    for (int c = colonna; c < colonna + quante; ++c)
        EmettiCarattere(static_cast<unsigned char>(ombra.celle[riga][c]));
}

void CursoreDellOmbra()
{
    VaiA(ombra.colonna, std::min(ombra.riga, SchermoConsole::RIGHE - 1));
}

// The terminal takes in what it has read in one piece: without the pause the
// next writes would join this change. Keys pressed meanwhile stay in the
// terminal's queue, in order.
void FineScrittura()
{
    Svuota();
    std::int64_t fine = Adesso() + PAUSA_TRA_SCRITTURE_MS;
    for (std::int64_t resto = PAUSA_TRA_SCRITTURE_MS; resto > 0; resto = fine - Adesso())
        ::poll(nullptr, 0, static_cast<int>(resto));
}

// The whole screen again from the shadow: after a resize, which may have
// cleared or reflowed it.
void Ridisegna()
{
    Emetti("\x1b[H\x1b[2J");
    colonna_terminale = riga_terminale = 0;
    for (int r = 0; r < SchermoConsole::RIGHE; ++r) {
        int fine = SchermoConsole::COLONNE;
        while (fine > 0 && ombra.celle[r][fine - 1] == ' ')
            --fine;
        if (fine > 0)
            EmettiCelle(0, r, fine);
    }
    if (box_aperto) {
        DisegnaBox();
        CursoreDelBox();
    } else {
        CursoreDellOmbra();
    }
}

}  // namespace posix

using namespace posix;

bool pf_dimensione_finestra(int* colonne, int* righe)
{
    winsize w{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &w) != 0 || w.ws_col == 0 || w.ws_row == 0)
        return false;
    *colonne = w.ws_col;
    *righe = w.ws_row;
    return true;
}

void pf_dimensiona_finestra(int colonne, int righe)
{
    char sequenza[32];
    int n = std::snprintf(sequenza, sizeof sequenza, "\x1b[8;%d;%dt", righe, colonne);
    Emetti(sequenza, static_cast<std::size_t>(n));
}

void pf_cursore(int colonna, int riga)
{
    Attiva();
    if (ombra.sposta(colonna, riga))
        VaiA(colonna, riga);
}

void pf_fine_scrittura()
{
    Attiva();
    FineScrittura();
}

void pf_scrivi(const char* testo, std::size_t lunghezza)
{
    Attiva();
    ombra.scrivi(testo, lunghezza, [](int colonna, int riga, char c) {
        VaiA(colonna, riga);
        EmettiCarattere(static_cast<unsigned char>(c));
    });
    CursoreDellOmbra();
}

