// The POSIX terminal backend: the console of the program on a terminal.
//
// The first input mode without line input and echo starts the session: raw
// mode, the alternate screen, autowrap off, the kitty keyboard protocol and
// xterm's modifyOtherKeys. Setting the saved mode back, pf_termina, exit and
// the fatal signals end it, so the user's terminal is never left raw. The
// backend keeps a shadow of the 80 x 44 screen it drew: a terminal cannot be
// read back, and a message box must give back what it covered.
#include "platform/headless_schermo.h"
#include "platform/piattaforma.h"
#include "platform/posix_tastiera.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#if PENDOLUX_ALSA
#include <alsa/asoundlib.h>
#endif

extern char** environ;

// ---------------------------------------------------------------------------
// Characters: the program's texts are Windows-1252, the terminal speaks UTF-8.

namespace {

// 0x80 .. 0x9F of Windows-1252; 0 where the code page has no character.
constexpr std::uint16_t Cp1252Alto[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

int Utf8(std::uint32_t codice, char* utf8)
{
    if (codice < 0x80) {
        utf8[0] = static_cast<char>(codice);
        return 1;
    }
    if (codice < 0x800) {
        utf8[0] = static_cast<char>(0xC0 | (codice >> 6));
        utf8[1] = static_cast<char>(0x80 | (codice & 0x3F));
        return 2;
    }
    utf8[0] = static_cast<char>(0xE0 | (codice >> 12));
    utf8[1] = static_cast<char>(0x80 | ((codice >> 6) & 0x3F));
    utf8[2] = static_cast<char>(0x80 | (codice & 0x3F));
    return 3;
}

}  // namespace

unsigned char posix_carattere_1252(std::uint32_t codice)
{
    if (codice < 0x80 || (codice >= 0xA0 && codice <= 0xFF))
        return static_cast<unsigned char>(codice);
    for (int i = 0; i < 32; ++i)
        if (Cp1252Alto[i] == codice)
            return static_cast<unsigned char>(0x80 + i);
    return 0;
}

int posix_utf8_da_1252(unsigned char byte, char* utf8)
{
    std::uint32_t codice = byte;
    if (byte < 0x20 || byte == 0x7F)
        codice = '?';   // a control byte would act on the terminal
    else if (byte >= 0x80 && byte < 0xA0)
        codice = Cp1252Alto[byte - 0x80] ? Cp1252Alto[byte - 0x80] : '?';
    return Utf8(codice, utf8);
}

// ---------------------------------------------------------------------------
// Key decoder.

namespace {

// xterm's modifier bits: the modifier parameter minus 1. Caps Lock and Num
// Lock (kitty reports them) are masked off.
constexpr unsigned MOD_SHIFT = 1, MOD_ALT = 2, MOD_CTRL = 4, MOD_SUPER = 8, MOD_HYPER = 16;
constexpr unsigned MOD_BLOCCHI = 64 | 128;

std::uint32_t StatoDi(unsigned mod)
{
    return ((mod & MOD_SHIFT) ? MAIUSCOLO : 0) | ((mod & MOD_ALT) ? ALT_SINISTRO : 0) |
           ((mod & MOD_CTRL) ? CTRL_SINISTRO : 0);
}

RecordInput Tasto(std::uint16_t codice, int carattere, unsigned mod)
{
    RecordInput r{};
    r.tipo_evento = EVENTO_TASTO;
    r.tasto_premuto = 1;
    r.codice_tasto = codice;
    r.carattere = static_cast<std::int8_t>(static_cast<unsigned char>(carattere));
    r.stato_controllo = StatoDi(mod);
    return r;
}

constexpr std::uint16_t TASTO_CLEAR = 0x0C;
constexpr std::uint16_t TASTO_PER_TASTIERINO = 0x6A, TASTO_PUNTO_TASTIERINO = 0x6E,
                        TASTO_DIVISO_TASTIERINO = 0x6F;
constexpr std::uint16_t TASTO_F13 = 0x7C;

// The keys of a US keyboard: the virtual-key code of a printable character
// and whether it takes Shift.
struct TastoUS {
    std::uint16_t codice;
    bool maiuscolo;
};

constexpr char CifreMaiuscole[] = ")!@#$%^&*(";

struct Punteggiatura {
    char base, maiuscolo;
    std::uint16_t codice;
};
constexpr Punteggiatura TastiPunteggiatura[] = {
    {'-', '_', TASTO_MENO}, {'=', '+', TASTO_PIU}, {'[', '{', 0xDB},  {']', '}', 0xDD},
    {'\\', '|', 0xDC},      {';', ':', 0xBA},      {'\'', '"', 0xDE}, {',', '<', 0xBC},
    {'.', '>', 0xBE},       {'/', '?', 0xBF},      {'`', '~', 0xC0},
};

TastoUS TastoDiCarattere(std::uint32_t c)
{
    if (c >= 'a' && c <= 'z')
        return {static_cast<std::uint16_t>(c - 'a' + 'A'), false};
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return {static_cast<std::uint16_t>(c), c >= 'A'};
    if (c == ' ')
        return {TASTO_SPAZIO, false};
    for (int i = 0; i < 10; ++i)
        if (static_cast<std::uint32_t>(CifreMaiuscole[i]) == c)
            return {static_cast<std::uint16_t>('0' + i), true};
    for (const Punteggiatura& p : TastiPunteggiatura) {
        if (static_cast<std::uint32_t>(p.base) == c)
            return {p.codice, false};
        if (static_cast<std::uint32_t>(p.maiuscolo) == c)
            return {p.codice, true};
    }
    return {0, false};
}

constexpr RecordInput NessunTasto{};

// A key named by the character it types (legacy bytes, kitty's key codes,
// xterm's modifyOtherKeys), with the modifier bits.
RecordInput DaCodice(std::uint32_t codice, unsigned mod)
{
    bool ctrl = (mod & MOD_CTRL) != 0;
    switch (codice) {
    case 13:
        return Tasto(TASTO_INVIO, ctrl ? '\n' : '\r', mod);
    case 9:
        return Tasto(TASTO_TAB, '\t', mod);
    case 27:
        return Tasto(TASTO_ESC, 0x1B, mod);
    case 8:
    case 127:
        return Tasto(TASTO_BACKSPACE, ctrl ? 0x7F : '\b', mod);
    default:
        break;
    }
    if (codice >= 0x20 && codice < 0x7F) {
        TastoUS t = TastoDiCarattere(codice);
        if (t.maiuscolo)
            mod |= MOD_SHIFT;   // xterm and tmux send the shifted character itself
        bool lettera = t.codice >= 'A' && t.codice <= 'Z';
        int carattere = static_cast<int>(codice);
        if (ctrl)
            carattere = lettera ? static_cast<int>(t.codice & 0x1F) : 0;
        else if (lettera && (mod & MOD_SHIFT))
            carattere = t.codice;   // kitty sends the base key with Shift
        else if (t.codice >= '0' && t.codice <= '9' && (mod & MOD_SHIFT))
            carattere = CifreMaiuscole[t.codice - '0'];
        return Tasto(t.codice, carattere, mod);
    }
    // kitty's codes for the keypad and the function keys past F12.
    if (codice >= 57399 && codice <= 57408) {
        int cifra = static_cast<int>(codice - 57399);
        return Tasto(static_cast<std::uint16_t>(TASTO_TASTIERINO_0 + cifra), ctrl ? 0 : '0' + cifra,
                     mod);
    }
    switch (codice) {
    case 57409: return Tasto(TASTO_PUNTO_TASTIERINO, ctrl ? 0 : '.', mod);
    case 57410: return Tasto(TASTO_DIVISO_TASTIERINO, ctrl ? 0 : '/', mod);
    case 57411: return Tasto(TASTO_PER_TASTIERINO, ctrl ? 0 : '*', mod);
    case 57412: return Tasto(TASTO_MENO_TASTIERINO, ctrl ? 0 : '-', mod);
    case 57413: return Tasto(TASTO_PIU_TASTIERINO, ctrl ? 0 : '+', mod);
    case 57414: return Tasto(TASTO_INVIO, ctrl ? '\n' : '\r', mod);
    case 57417: return Tasto(TASTO_SINISTRA, 0, mod);
    case 57418: return Tasto(TASTO_DESTRA, 0, mod);
    case 57419: return Tasto(TASTO_SU, 0, mod);
    case 57420: return Tasto(TASTO_GIU, 0, mod);
    case 57421: return Tasto(TASTO_PAGINA_SU, 0, mod);
    case 57422: return Tasto(TASTO_PAGINA_GIU, 0, mod);
    case 57423: return Tasto(TASTO_INIZIO, 0, mod);
    case 57424: return Tasto(TASTO_FINE, 0, mod);
    case 57425: return Tasto(TASTO_INS, 0, mod);
    case 57426: return Tasto(TASTO_CANC, 0, mod);
    // tmux 3.3 sends its own key numbers for Ctrl with the keypad's + and -.
    case 1106354: return Tasto(TASTO_PIU_TASTIERINO, 0, mod);
    case 1106350: return Tasto(TASTO_MENO_TASTIERINO, 0, mod);
    default:
        break;
    }
    if (codice >= 57376 && codice <= 57387)
        return Tasto(static_cast<std::uint16_t>(TASTO_F13 + (codice - 57376)), 0, mod);
    // Any other character: no key of the letter and digit rows.
    if (codice >= 0xA0 && codice < 0xE000)
        return Tasto(0, posix_carattere_1252(codice), mod);
    return NessunTasto;
}

RecordInput DaByte(unsigned char b)
{
    switch (b) {
    case 0x00: return DaCodice('2', MOD_CTRL);   // Ctrl+2 (and Ctrl+Space, Ctrl+@)
    case 0x08:
    case 0x7F: return DaCodice(8, 0);
    case 0x09: return DaCodice(9, 0);
    case 0x0D: return DaCodice(13, 0);
    case 0x1C: return DaCodice('\\', MOD_CTRL);
    case 0x1D: return DaCodice(']', MOD_CTRL);
    case 0x1E: return DaCodice('^', MOD_CTRL);
    case 0x1F: return DaCodice('_', MOD_CTRL);
    default:
        break;
    }
    if (b < 0x20)
        return DaCodice('a' + b - 1, MOD_CTRL);   // Ctrl+A .. Ctrl+Z, Ctrl+J among them
    return DaCodice(b, 0);
}

std::size_t DecodificaUtf8(const unsigned char* b, std::size_t n, bool completo, RecordInput* r)
{
    std::size_t lunghezza = b[0] >= 0xF0 ? 4 : b[0] >= 0xE0 ? 3 : 2;
    if (b[0] < 0xC2 || b[0] > 0xF4)
        return 1;   // not the start of a character
    std::uint32_t codice = b[0] & (0x7F >> lunghezza);
    for (std::size_t i = 1; i < lunghezza; ++i) {
        if (i >= n)
            return completo ? n : 0;
        if ((b[i] & 0xC0) != 0x80)
            return i;
        codice = (codice << 6) | (b[i] & 0x3F);
    }
    bool corto = (lunghezza == 3 && codice < 0x800) || (lunghezza == 4 && codice < 0x10000);
    if (!corto && codice <= 0x10FFFF && (codice < 0xD800 || codice > 0xDFFF))
        *r = DaCodice(codice, 0);
    return lunghezza;
}

// CSI sequences: ESC [ parameters final.
constexpr std::size_t CSI_MASSIMA = 40;

struct TastoTilde {
    std::uint16_t codice;
    bool maiuscolo;
};
// CSI n ~. 1 .. 8 the editing keys (7 and 8: rxvt's Home and End), 11 .. 24 the
// F-keys, 25 .. 34 the Linux console's F13 .. F20, that is Shift+F1 .. F8.
constexpr TastoTilde TastiTilde[35] = {
    {0, false},        {TASTO_INIZIO, false}, {TASTO_INS, false},    {TASTO_CANC, false},
    {TASTO_FINE, false}, {TASTO_PAGINA_SU, false}, {TASTO_PAGINA_GIU, false},
    {TASTO_INIZIO, false}, {TASTO_FINE, false}, {0, false},          {0, false},
    {TASTO_F1, false},   {TASTO_F1 + 1, false},   {TASTO_F1 + 2, false}, {TASTO_F4, false},
    {TASTO_F5, false},   {0, false},           {TASTO_F1 + 5, false}, {TASTO_F1 + 6, false},
    {TASTO_F8, false},   {TASTO_F9, false},    {TASTO_F1 + 9, false}, {0, false},
    {TASTO_F1 + 10, false}, {TASTO_F12, false}, {TASTO_F1, true},    {TASTO_F1 + 1, true},
    {0, false},          {TASTO_F1 + 2, true}, {TASTO_F4, true},     {0, false},
    {TASTO_F5, true},    {TASTO_F1 + 5, true}, {TASTO_F1 + 6, true}, {TASTO_F8, true},
};

struct Parametri {
    std::uint32_t valore[4];   // first sub-parameter of each parameter
    std::uint32_t evento;      // kitty's event type, after the modifiers
};

Parametri LeggiParametri(const unsigned char* p, std::size_t n)
{
    Parametri letti{};
    std::size_t indice = 0, sotto = 0;
    for (std::size_t i = 0; i < n && indice < 4; ++i) {
        unsigned char c = p[i];
        std::uint32_t* destinazione = nullptr;
        if (c == ';') {
            ++indice;
            sotto = 0;
        } else if (c == ':') {
            ++sotto;
        } else if (c >= '0' && c <= '9') {
            if (sotto == 0)
                destinazione = &letti.valore[indice];
            else if (indice == 1 && sotto == 1)
                destinazione = &letti.evento;
        }
        if (destinazione && *destinazione < 100000000)
            *destinazione = *destinazione * 10 + (c - '0');
    }
    return letti;
}

unsigned Modificatori(std::uint32_t parametro)
{
    return parametro > 0 ? (parametro - 1) & ~MOD_BLOCCHI : 0;
}

RecordInput TastoCsi(const Parametri& p, unsigned char finale)
{
    unsigned mod = Modificatori(p.valore[1]);
    switch (finale) {
    case 'A': return Tasto(TASTO_SU, 0, mod);
    case 'B': return Tasto(TASTO_GIU, 0, mod);
    case 'C': return Tasto(TASTO_DESTRA, 0, mod);
    case 'D': return Tasto(TASTO_SINISTRA, 0, mod);
    case 'E': return Tasto(TASTO_CLEAR, 0, mod);
    case 'H': return Tasto(TASTO_INIZIO, 0, mod);
    case 'F': return Tasto(TASTO_FINE, 0, mod);
    case 'P': return Tasto(TASTO_F1, 0, mod);
    case 'Q': return Tasto(TASTO_F1 + 1, 0, mod);
    case 'R': return Tasto(TASTO_F1 + 2, 0, mod);
    case 'S': return Tasto(TASTO_F4, 0, mod);
    case 'Z': return Tasto(TASTO_TAB, '\t', mod | MOD_SHIFT);
    case 'u': {
        RecordInput r = DaCodice(p.valore[0], mod);
        if (p.evento == 3)
            r.tasto_premuto = 0;   // kitty's key release
        return r;
    }
    case '~':
        if (p.valore[0] == 27)
            return DaCodice(p.valore[2], mod);   // modifyOtherKeys: CSI 27 ; mod ; code ~
        if (p.valore[0] < 35 && TastiTilde[p.valore[0]].codice != 0) {
            const TastoTilde& t = TastiTilde[p.valore[0]];
            return Tasto(t.codice, 0, mod | (t.maiuscolo ? MOD_SHIFT : 0));
        }
        return NessunTasto;
    default:
        return NessunTasto;
    }
}

std::size_t DecodificaCsi(const unsigned char* b, std::size_t n, bool completo, RecordInput* r)
{
    if (n == 2) {
        if (!completo)
            return 0;
        *r = DaCodice('[', MOD_ALT);
        return 2;
    }
    if (b[2] == '[') {   // the Linux console's F1 .. F5: ESC [ [ A .. E
        if (n == 3)
            return completo ? 3 : 0;
        if (b[3] >= 'A' && b[3] <= 'E')
            *r = Tasto(static_cast<std::uint16_t>(TASTO_F1 + (b[3] - 'A')), 0, 0);
        return 4;
    }
    std::size_t i = 2;
    while (i < n && b[i] >= 0x20 && b[i] <= 0x3F)
        ++i;
    if (i - 2 > CSI_MASSIMA)
        return i;   // not a key: dropped
    if (i == n)
        return completo ? n : 0;
    if (b[i] < 0x40 || b[i] > 0x7E)
        return i;   // broken off: the byte that broke it is read anew
    // Private parameters are the terminal's replies and reports, not keys.
    bool privato = b[2] >= '<' && b[2] <= '?';
    if (!privato) {
        Parametri p = LeggiParametri(b + 2, i - 2);
        if (!(Modificatori(p.valore[1]) & (MOD_SUPER | MOD_HYPER)))
            *r = TastoCsi(p, b[i]);
    }
    return i + 1;
}

// SS3: ESC O final, with the modifier digits some terminals put before it.
std::size_t DecodificaSs3(const unsigned char* b, std::size_t n, bool completo, RecordInput* r)
{
    std::size_t i = 2;
    std::uint32_t parametro = 0;
    while (i < n && i < 5 && b[i] >= '0' && b[i] <= '9')
        parametro = parametro * 10 + (b[i++] - '0');
    if (i == n) {
        if (!completo)
            return 0;
        if (n == 2)
            *r = DaCodice('O', MOD_ALT);
        return n;
    }
    unsigned mod = Modificatori(parametro);
    unsigned char f = b[i];
    bool ctrl = (mod & MOD_CTRL) != 0;
    if (f >= 'p' && f <= 'y')
        *r = Tasto(static_cast<std::uint16_t>(TASTO_TASTIERINO_0 + (f - 'p')), ctrl ? 0 : '0' + (f - 'p'), mod);
    else if (f == 'k')
        *r = Tasto(TASTO_PIU_TASTIERINO, ctrl ? 0 : '+', mod);
    else if (f == 'm')
        *r = Tasto(TASTO_MENO_TASTIERINO, ctrl ? 0 : '-', mod);
    else if (f == 'j')
        *r = Tasto(TASTO_PER_TASTIERINO, ctrl ? 0 : '*', mod);
    else if (f == 'o')
        *r = Tasto(TASTO_DIVISO_TASTIERINO, ctrl ? 0 : '/', mod);
    else if (f == 'n')
        *r = Tasto(TASTO_PUNTO_TASTIERINO, ctrl ? 0 : '.', mod);
    else if (f == 'M')
        *r = DaCodice(13, mod);
    else if (f == 'X')
        *r = DaCodice('=', mod);
    else if (f != '[' && f != 'u' && f != '~')   // CSI's own finals mean nothing here
        *r = TastoCsi(Parametri{{1, parametro}, 0}, f);
    return i + 1;
}

std::size_t Decodifica(const unsigned char* b, std::size_t n, bool completo, RecordInput* r);

// ESC and what follows: a CSI or SS3 sequence, Alt with a key, or Escape.
std::size_t DecodificaEsc(const unsigned char* b, std::size_t n, bool completo, RecordInput* r)
{
    if (n == 1) {
        if (!completo)
            return 0;
        *r = DaCodice(27, 0);
        return 1;
    }
    if (b[1] == '[')
        return DecodificaCsi(b, n, completo, r);
    if (b[1] == 'O')
        return DecodificaSs3(b, n, completo, r);
    std::size_t usati;
    if (b[1] == 0x1B) {
        // ESC ESC [ ... is Alt with a cursor or function key (rxvt, macOS);
        // any other ESC ESC is Escape, then whatever the second one starts.
        if (n == 2 && !completo)
            return 0;
        if (n == 2) {
            *r = DaCodice(27, MOD_ALT);
            return 2;
        }
        if (b[2] != '[' && b[2] != 'O') {
            *r = DaCodice(27, 0);
            return 1;
        }
        usati = DecodificaEsc(b + 1, n - 1, completo, r);
    } else {
        usati = Decodifica(b + 1, n - 1, completo, r);
    }
    if (usati == 0)
        return 0;
    if (r->tipo_evento == EVENTO_TASTO)
        r->stato_controllo |= ALT_SINISTRO;
    return usati + 1;
}

std::size_t Decodifica(const unsigned char* b, std::size_t n, bool completo, RecordInput* r)
{
    if (b[0] == 0x1B)
        return DecodificaEsc(b, n, completo, r);
    if (b[0] >= 0x80)
        return DecodificaUtf8(b, n, completo, r);
    *r = DaByte(b[0]);
    return 1;
}

// Keys that stand for the combinations some terminals cannot send (the
// Linux console, terminals without either keyboard protocol).
struct Alternativa {
    std::uint16_t codice;
    std::uint32_t stato;
    std::uint16_t nuovo_codice;
    std::uint32_t nuovo_stato;
    char carattere;
};
constexpr std::uint32_t CTRL = CTRL_SINISTRO;
constexpr Alternativa Alternative[] = {
    {TASTO_F1 + 1, 0, TASTO_INVIO, CTRL, '\n'},
    {TASTO_F1 + 1, MAIUSCOLO, TASTO_INVIO, CTRL | MAIUSCOLO, '\n'},
    {'J', CTRL, TASTO_INVIO, CTRL, '\n'},
    {TASTO_F1 + 2, 0, '1', CTRL, 0},
    {TASTO_F1 + 2, MAIUSCOLO, '1', CTRL | MAIUSCOLO, 0},
    {TASTO_F1 + 5, 0, '2', CTRL, 0},
    {TASTO_F1 + 5, MAIUSCOLO, '2', CTRL | MAIUSCOLO, 0},
    {TASTO_F1 + 6, 0, 'M', CTRL, '\r'},
    {TASTO_PAGINA_SU, 0, TASTO_PIU, CTRL, 0},
    {TASTO_PAGINA_GIU, 0, TASTO_MENO, CTRL, 0},
    {'Z', CTRL, TASTO_CANC, CTRL, 0},
    {'Q', CTRL, TASTO_F4, ALT_SINISTRO, 0},
};

void Traduci(RecordInput* r)
{
    for (const Alternativa& a : Alternative) {
        if (a.codice == r->codice_tasto && a.stato == r->stato_controllo) {
            r->codice_tasto = a.nuovo_codice;
            r->stato_controllo = a.nuovo_stato;
            r->carattere = a.carattere;
            return;
        }
    }
}

}  // namespace

std::size_t posix_decodifica_tasto(const unsigned char* byte, std::size_t n, bool completo,
                                   RecordInput* record)
{
    *record = NessunTasto;
    if (n == 0)
        return 0;
    std::size_t usati = Decodifica(byte, n, completo, record);
    if (usati > 0 && record->tipo_evento == EVENTO_TASTO)
        Traduci(record);
    return usati;
}

// ---------------------------------------------------------------------------
// The terminal session.

namespace {

constexpr char SEQUENZA_ENTRATA[] =
    "\x1b[?1049h"    // alternate screen
    "\x1b[?7l"       // no autowrap: the backend wraps as the console does
    "\x1b[>1u"       // kitty keyboard protocol: disambiguate the keys
    "\x1b[>4;2m";    // xterm modifyOtherKeys, level 2
// CAN first, to break off any sequence a signal may have cut short. The
// keyboard modes are left while still in the alternate screen, since kitty
// keeps one stack of them per screen.
constexpr char SEQUENZA_USCITA[] =
    "\x18\x1b[0m"
    "\x1b[<u"
    "\x1b[>4m"
    "\x1b[?7h"
    "\x1b[?1049l";
constexpr char SALVA_TITOLO[] = "\x1b[22;0t";
constexpr char RIPRISTINA_TITOLO[] = "\x1b[23;0t";

volatile std::sig_atomic_t sessione_attiva = 0;
volatile std::sig_atomic_t titolo_salvato = 0;
termios termios_originale;
volatile std::sig_atomic_t termios_letto = 0;
volatile std::sig_atomic_t stderr_salvato = -1;
int pipe_ridisegno[2] = {-1, -1};
bool preparato = false;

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

// Everything here is async-signal-safe: write, tcsetattr, dup2.
void RipristinaTerminale(int azioni_tcsetattr)
{
    ScriviTutto(STDOUT_FILENO, SEQUENZA_USCITA, sizeof SEQUENZA_USCITA - 1);
    if (titolo_salvato)
        ScriviTutto(STDOUT_FILENO, RIPRISTINA_TITOLO, sizeof RIPRISTINA_TITOLO - 1);
    if (termios_letto)
        ::tcsetattr(STDIN_FILENO, azioni_tcsetattr, &termios_originale);
    if (stderr_salvato >= 0)
        ::dup2(stderr_salvato, STDERR_FILENO);
}

extern "C" void SuSegnaleFatale(int segnale)
{
    if (sessione_attiva)
        RipristinaTerminale(TCSANOW);
    // SA_RESETHAND has put back the default action, and SA_NODEFER lets it
    // act at once.
    ::raise(segnale);
}

extern "C" void SuCambioFinestra(int)
{
    int errno_salvato = errno;
    char x = 0;
    if (::write(pipe_ridisegno[1], &x, 1) < 0) {
        // The pipe is full: a redraw is pending anyway.
    }
    errno = errno_salvato;
}

constexpr int SegnaliFatali[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV,
                                 SIGBUS,  SIGFPE, SIGILL, SIGABRT};

void Disattiva();

void Prepara()
{
    if (preparato)
        return;
    preparato = true;
    struct sigaction azione{};
    sigemptyset(&azione.sa_mask);
    azione.sa_handler = SuSegnaleFatale;
    azione.sa_flags = SA_RESETHAND | SA_NODEFER;
    for (int segnale : SegnaliFatali) {
        struct sigaction prima{};
        // A signal ignored by whoever started us (nohup) stays ignored.
        if (::sigaction(segnale, nullptr, &prima) == 0 && prima.sa_handler == SIG_IGN)
            continue;
        ::sigaction(segnale, &azione, nullptr);
    }
    if (::pipe(pipe_ridisegno) == 0) {
        for (int fd : pipe_ridisegno) {
            ::fcntl(fd, F_SETFD, FD_CLOEXEC);
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        }
        struct sigaction finestra{};
        sigemptyset(&finestra.sa_mask);
        finestra.sa_handler = SuCambioFinestra;
        finestra.sa_flags = SA_RESTART;
        ::sigaction(SIGWINCH, &finestra, nullptr);
    }
    std::atexit(Disattiva);
}

// ---------------------------------------------------------------------------
// Output: a buffer, the shadow screen and the terminal's cursor.

char uscita[16384];
std::size_t in_uscita = 0;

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

void DisegnaBox();
bool box_aperto = false;
void CursoreDelBox();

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

void Attiva()
{
    if (sessione_attiva)
        return;
    Prepara();
    termios_letto = ::tcgetattr(STDIN_FILENO, &termios_originale) == 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    sessione_attiva = 1;
    if (termios_letto) {
        termios crudo = termios_originale;
        ::cfmakeraw(&crudo);
        crudo.c_cc[VMIN] = 1;
        crudo.c_cc[VTIME] = 0;
        ::tcsetattr(STDIN_FILENO, TCSANOW, &crudo);
    }
    // Messages libraries print on stderr would land on the screen.
    if (::isatty(STDERR_FILENO)) {
        int copia = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
        int nulla = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (copia >= 0 && nulla >= 0) {
            stderr_salvato = copia;
            ::dup2(nulla, STDERR_FILENO);
        } else if (copia >= 0) {
            ::close(copia);
        }
        if (nulla >= 0)
            ::close(nulla);
    }
    Emetti(SEQUENZA_ENTRATA);
    Ridisegna();
    Svuota();
}

void Disattiva()
{
    if (!sessione_attiva)
        return;
    Svuota();
    RipristinaTerminale(TCSADRAIN);
    titolo_salvato = 0;
    if (stderr_salvato >= 0) {
        ::close(stderr_salvato);
        stderr_salvato = -1;
    }
    sessione_attiva = 0;
    colonna_terminale = riga_terminale = -1;
}

// The mode the terminal had when the program asked first.
std::uint32_t modo_input = 0xFFFFFFFF;

constexpr std::uint32_t MODO_ELABORATO = 0x0001, MODO_RIGA = 0x0002, MODO_ECO = 0x0004;

std::uint32_t ModoDelTerminale()
{
    termios t;
    if (::tcgetattr(STDIN_FILENO, &t) != 0)
        return MODO_ELABORATO | MODO_RIGA | MODO_ECO;
    return ((t.c_lflag & ISIG) ? MODO_ELABORATO : 0) | ((t.c_lflag & ICANON) ? MODO_RIGA : 0) |
           ((t.c_lflag & ECHO) ? MODO_ECO : 0);
}

// ---------------------------------------------------------------------------
// Input: bytes from the terminal, decoded into a queue of records.

std::int64_t Adesso()
{
    timespec t;
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// How long the bytes of one key may take to arrive: past it an ESC alone is
// the Escape key.
constexpr int ATTESA_SEQUENZA_MS = 60;

unsigned char byte_letti[1024];
std::size_t quanti_byte = 0;
bool incompleto = false;
std::int64_t incompleto_da = 0;

constexpr std::uint32_t CODA = 256;
RecordInput coda[CODA];
std::uint32_t testa_coda = 0, in_coda = 0;

[[noreturn]] void FineInput()
{
    // The terminal is gone (or input was a file that ended): as when the
    // console window is closed, the program ends.
    Disattiva();
    std::exit(1);
}

// Reads what the terminal has sent, without waiting.
void LeggiTerminale()
{
    pollfd p{STDIN_FILENO, POLLIN, 0};
    if (::poll(&p, 1, 0) <= 0 || quanti_byte == sizeof byte_letti)
        return;
    ssize_t letti = ::read(STDIN_FILENO, byte_letti + quanti_byte, sizeof byte_letti - quanti_byte);
    if (letti > 0)
        quanti_byte += static_cast<std::size_t>(letti);
    else if (letti == 0 || (errno != EINTR && errno != EAGAIN))
        FineInput();
}

bool ProssimoTasto(RecordInput* r)
{
    while (quanti_byte > 0) {
        bool scaduto = incompleto && Adesso() - incompleto_da >= ATTESA_SEQUENZA_MS;
        std::size_t usati = posix_decodifica_tasto(byte_letti, quanti_byte, scaduto, r);
        if (usati == 0) {
            if (!incompleto) {
                incompleto = true;
                incompleto_da = Adesso();
            }
            return false;
        }
        incompleto = false;
        quanti_byte -= usati;
        std::memmove(byte_letti, byte_letti + usati, quanti_byte);
        if (r->tipo_evento == EVENTO_TASTO)
            return true;
    }
    return false;
}

void RiempiCoda()
{
    LeggiTerminale();
    RecordInput r;
    while (in_coda < CODA && ProssimoTasto(&r))
        coda[(testa_coda + in_coda++) % CODA] = r;
}

// Waits at most attesa_ms (-1: without limit) for bytes, a resize or the end
// of a key's time; what came is read but not decoded.
void Attendi(int attesa_ms)
{
    Svuota();
    if (incompleto) {
        int resto = static_cast<int>(std::max<std::int64_t>(
            0, ATTESA_SEQUENZA_MS - (Adesso() - incompleto_da)));
        attesa_ms = attesa_ms < 0 ? resto : std::min(attesa_ms, resto);
    }
    pollfd p[2] = {{STDIN_FILENO, POLLIN, 0}, {pipe_ridisegno[0], POLLIN, 0}};
    int pronti = ::poll(p, pipe_ridisegno[0] >= 0 ? 2 : 1, attesa_ms);
    if (pronti <= 0)
        return;
    if (p[1].revents & POLLIN) {
        char scarto[64];
        while (::read(pipe_ridisegno[0], scarto, sizeof scarto) > 0) {
        }
        if (sessione_attiva) {
            Ridisegna();
            Svuota();
        }
    }
    if (p[0].revents & (POLLIN | POLLHUP | POLLERR))
        LeggiTerminale();
}

// ---------------------------------------------------------------------------
// Message boxes, drawn over the middle of the screen.

constexpr int LARGHEZZA_TESTO = 70;
constexpr int RIGHE_TESTO = SchermoConsole::RIGHE - 5;   // frame, blank lines and buttons

struct Bottone {
    const char* nome;   // UTF-8
    int larghezza;      // columns on screen
    int risposta;
};
constexpr Bottone BottoneOk{"OK", 2, RISPOSTA_OK};
constexpr Bottone BottoneSi{"S\xc3\xac", 2, RISPOSTA_SI};
constexpr Bottone BottoneNo{"No", 2, RISPOSTA_NO};
constexpr Bottone BottoneAnnulla{"Annulla", 7, RISPOSTA_ANNULLA};

struct RigaTesto {
    const char* inizio;
    int lunghezza;
};

struct Box {
    const char* titolo;
    RigaTesto righe[RIGHE_TESTO];
    int quante_righe;
    Bottone bottoni[3];
    int quanti_bottoni;
    int fuoco;
    int sinistra, alto, larghezza, altezza;
} box;

// The text's lines, wrapped at a blank where one is near enough.
void ImpaginaTesto(const char* testo)
{
    box.quante_righe = 0;
    const char* p = testo;
    for (;;) {
        const char* fine = std::strchr(p, '\n');
        int lunghezza = static_cast<int>(fine ? fine - p : std::strlen(p));
        do {
            int presa = lunghezza;
            int salto = 0;
            if (lunghezza > LARGHEZZA_TESTO) {
                presa = LARGHEZZA_TESTO;
                for (int k = LARGHEZZA_TESTO; k > LARGHEZZA_TESTO / 2; --k) {
                    if (p[k] == ' ') {
                        presa = k;
                        salto = 1;
                        break;
                    }
                }
            }
            if (box.quante_righe == RIGHE_TESTO) {
                // Taller than the screen: the last line says the text goes on.
                box.righe[RIGHE_TESTO - 1] = {"...", 3};
                return;
            }
            box.righe[box.quante_righe++] = {p, presa};
            p += presa + salto;
            lunghezza -= presa + salto;
        } while (lunghezza > 0);
        if (!fine)
            return;
        p = fine + 1;
    }
}

int LarghezzaBottoni()
{
    int totale = 0;
    for (int i = 0; i < box.quanti_bottoni; ++i)
        totale += box.bottoni[i].larghezza + 4 + (i > 0 ? 3 : 0);
    return totale;
}

void Impagina(const char* testo, const char* titolo, unsigned flags)
{
    box.titolo = titolo;
    ImpaginaTesto(testo);
    unsigned tipo = flags & 0x0F;
    if (tipo == BOX_SI_NO_ANNULLA) {
        box.bottoni[0] = BottoneSi;
        box.bottoni[1] = BottoneNo;
        box.bottoni[2] = BottoneAnnulla;
        box.quanti_bottoni = 3;
    } else if (tipo == BOX_SI_NO) {
        box.bottoni[0] = BottoneSi;
        box.bottoni[1] = BottoneNo;
        box.quanti_bottoni = 2;
    } else {
        box.bottoni[0] = BottoneOk;
        box.quanti_bottoni = 1;
    }
    box.fuoco = 0;
    int interno = std::max(LarghezzaBottoni(), static_cast<int>(std::strlen(titolo)) + 4);
    for (int i = 0; i < box.quante_righe; ++i)
        interno = std::max(interno, box.righe[i].lunghezza);
    interno = std::min(interno, SchermoConsole::COLONNE - 4);
    box.larghezza = interno + 4;
    box.altezza = box.quante_righe + 5;
    box.sinistra = (SchermoConsole::COLONNE - box.larghezza) / 2;
    box.alto = (SchermoConsole::RIGHE - box.altezza) / 2;
}

void EmettiRipetuto(const char* pezzo, int volte)
{
    for (int i = 0; i < volte; ++i)
        Emetti(pezzo);
}

// The frame and the buttons are written past the cursor's bookkeeping.
void VaiANelBox(int colonna, int riga)
{
    VaiA(colonna, riga);
    colonna_terminale = -1;
}

void DisegnaBottoni()
{
    int riga = box.alto + box.altezza - 2;
    VaiANelBox(box.sinistra + (box.larghezza - LarghezzaBottoni()) / 2, riga);
    for (int i = 0; i < box.quanti_bottoni; ++i) {
        if (i > 0)
            Emetti("   ");
        // The focused button in reverse video.
        Emetti(i == box.fuoco ? "\x1b[7m[ " : "[ ");
        Emetti(box.bottoni[i].nome);
        Emetti(i == box.fuoco ? " ]\x1b[27m" : " ]");
    }
}

void DisegnaBox()
{
    int interno = box.larghezza - 2;
    int titolo = static_cast<int>(std::strlen(box.titolo));
    VaiANelBox(box.sinistra, box.alto);
    Emetti("\xe2\x94\x8c\xe2\x94\x80 ");   // top left corner, line
    for (const char* c = box.titolo; *c; ++c)
        EmettiCarattere(static_cast<unsigned char>(*c));
    Emetti(" ");
    EmettiRipetuto("\xe2\x94\x80", interno - titolo - 3);
    Emetti("\xe2\x94\x90");
    for (int r = 1; r < box.altezza - 1; ++r) {
        VaiANelBox(box.sinistra, box.alto + r);
        Emetti("\xe2\x94\x82 ");
        int scritte = 0;
        int t = r - 2;
        if (t >= 0 && t < box.quante_righe) {
            for (int k = 0; k < box.righe[t].lunghezza; ++k)
                EmettiCarattere(static_cast<unsigned char>(box.righe[t].inizio[k]));
            scritte = box.righe[t].lunghezza;
        }
        EmettiRipetuto(" ", interno - 1 - scritte);
        Emetti("\xe2\x94\x82");
    }
    VaiANelBox(box.sinistra, box.alto + box.altezza - 1);
    Emetti("\xe2\x94\x94");
    EmettiRipetuto("\xe2\x94\x80", interno);
    Emetti("\xe2\x94\x98");
    DisegnaBottoni();
}

// The screen reader reads from the cursor: the start of the text.
void CursoreDelBox() { VaiA(box.sinistra + 2, box.alto + 2); }

void ChiudiBox()
{
    box_aperto = false;
    for (int r = box.alto; r < box.alto + box.altezza; ++r)
        EmettiCelle(box.sinistra, r, box.larghezza);
    CursoreDellOmbra();
    Svuota();
}

bool HaRisposta(int risposta)
{
    for (int i = 0; i < box.quanti_bottoni; ++i)
        if (box.bottoni[i].risposta == risposta)
            return true;
    return false;
}

// The answer a key gives, 0 for none; moves the focus between buttons.
int RispostaDelTasto(const RecordInput& r)
{
    bool ctrl = (r.stato_controllo & (CTRL_SINISTRO | CTRL_DESTRO)) != 0;
    bool alt = (r.stato_controllo & (ALT_SINISTRO | ALT_DESTRO)) != 0;
    bool maiuscolo = (r.stato_controllo & MAIUSCOLO) != 0;
    int passo = 0;
    switch (r.codice_tasto) {
    case TASTO_INVIO:
    case TASTO_SPAZIO:
        return box.bottoni[box.fuoco].risposta;
    case TASTO_TAB:
        passo = maiuscolo ? -1 : 1;
        break;
    case TASTO_DESTRA:
        passo = 1;
        break;
    case TASTO_SINISTRA:
        passo = -1;
        break;
    case TASTO_F4:
        if (!alt)
            return 0;
        [[fallthrough]];   // Alt+F4 closes the box as Escape does
    case TASTO_ESC:
        if (HaRisposta(RISPOSTA_ANNULLA))
            return RISPOSTA_ANNULLA;
        return box.quanti_bottoni == 1 ? RISPOSTA_OK : 0;
    case 'S':
    case 'Y':
        return !ctrl && HaRisposta(RISPOSTA_SI) ? RISPOSTA_SI : 0;
    case 'N':
        return !ctrl && HaRisposta(RISPOSTA_NO) ? RISPOSTA_NO : 0;
    case 'A':
        return !ctrl && HaRisposta(RISPOSTA_ANNULLA) ? RISPOSTA_ANNULLA : 0;
    default:
        return 0;
    }
    box.fuoco = (box.fuoco + passo + box.quanti_bottoni) % box.quanti_bottoni;
    DisegnaBottoni();
    CursoreDelBox();
    return 0;
}

// ---------------------------------------------------------------------------
// Tones.

void Dormi(unsigned ms)
{
    timespec t{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
    while (::nanosleep(&t, &t) != 0 && errno == EINTR) {
    }
}

#if PENDOLUX_ALSA
constexpr unsigned CAMPIONI_AL_SECONDO = 48000;
snd_pcm_t* pcm = nullptr;
int stato_audio = 0;   // 0 not tried yet, 1 open, -1 no device

void AlsaZitto(const char*, int, const char*, int, const char*, ...) {}

bool ApriAudio()
{
    if (stato_audio == 0) {
        stato_audio = -1;
        snd_lib_error_set_handler(AlsaZitto);
        if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) == 0) {
            if (snd_pcm_nonblock(pcm, 0) == 0 &&
                snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1,
                                   CAMPIONI_AL_SECONDO, 1, 30000) == 0) {
                stato_audio = 1;
            } else {
                snd_pcm_close(pcm);
                pcm = nullptr;
            }
        }
    }
    return stato_audio == 1;
}

// A sine wave with a short fade at both ends, so the tone does not click.
bool SuonaAlsa(unsigned frequenza, unsigned durata)
{
    if (!ApriAudio())
        return false;
    static std::int16_t campioni[1024];
    const long totale = static_cast<long>(CAMPIONI_AL_SECONDO) * durata / 1000;
    const long sfumatura = std::min<long>(CAMPIONI_AL_SECONDO / 500, totale / 4);
    const double passo = 2 * 3.14159265358979323846 * frequenza / CAMPIONI_AL_SECONDO;
    for (long fatti = 0; fatti < totale;) {
        long blocco = std::min<long>(totale - fatti, 1024);
        for (long i = 0; i < blocco; ++i) {
            long k = fatti + i;
            double inviluppo = 1;
            if (k < sfumatura)
                inviluppo = static_cast<double>(k) / sfumatura;
            else if (totale - k < sfumatura)
                inviluppo = static_cast<double>(totale - k) / sfumatura;
            campioni[i] = static_cast<std::int16_t>(9000 * inviluppo * std::sin(passo * k));
        }
        snd_pcm_sframes_t scritti = snd_pcm_writei(pcm, campioni, static_cast<snd_pcm_uframes_t>(blocco));
        if (scritti < 0)
            scritti = snd_pcm_recover(pcm, static_cast<int>(scritti), 1);
        if (scritti < 0)
            break;
        fatti += scritti;
    }
    snd_pcm_drain(pcm);
    snd_pcm_prepare(pcm);
    return true;
}
#else
bool SuonaAlsa(unsigned, unsigned) { return false; }
#endif

// ---------------------------------------------------------------------------
// Documents.

int figli_in_corso = 0;

void RaccogliFigli()
{
    while (figli_in_corso > 0 && ::waitpid(-1, nullptr, WNOHANG) > 0)
        --figli_in_corso;
}

const char* ProgrammaPerAprire()
{
    utsname sistema;
    if (::uname(&sistema) == 0 && std::strcmp(sistema.sysname, "Darwin") == 0)
        return "open";
    return "xdg-open";
}

}  // namespace

// ---------------------------------------------------------------------------
// The platform layer.

void pf_apri_console() {}

std::uint32_t pf_leggi_modo_input()
{
    if (modo_input == 0xFFFFFFFF)
        modo_input = ModoDelTerminale();
    return modo_input;
}

void pf_imposta_modo_input(std::uint32_t modo)
{
    modo_input = modo;
    if ((modo & (MODO_RIGA | MODO_ECO)) == 0)
        Attiva();
    else
        Disattiva();
}

void pf_titolo(const char* titolo)
{
    if (!titolo_salvato) {
        Emetti(SALVA_TITOLO);
        titolo_salvato = 1;
    }
    Emetti("\x1b]2;");
    colonna_terminale = -1;
    for (const char* c = titolo; *c; ++c)
        EmettiCarattere(static_cast<unsigned char>(*c));
    Emetti("\x07");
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

void pf_scrivi(const char* testo, std::size_t lunghezza)
{
    Attiva();
    ombra.scrivi(testo, lunghezza, [](int colonna, int riga, char c) {
        VaiA(colonna, riga);
        EmettiCarattere(static_cast<unsigned char>(c));
    });
    CursoreDellOmbra();
}

std::uint32_t pf_eventi_in_attesa()
{
    RiempiCoda();
    return in_coda;
}

std::uint32_t pf_leggi_input(RecordInput* record, std::uint32_t massimo)
{
    RiempiCoda();
    std::uint32_t n = std::min(in_coda, massimo);
    for (std::uint32_t i = 0; i < n; ++i)
        record[i] = coda[(testa_coda + i) % CODA];
    testa_coda = (testa_coda + n) % CODA;
    in_coda -= n;
    return n;
}

bool pf_attendi_input(int attesa_ms)
{
    RaccogliFigli();
    std::int64_t scadenza = Adesso() + attesa_ms;
    for (;;) {
        RiempiCoda();
        if (in_coda > 0)
            return true;
        int resto = -1;
        if (attesa_ms >= 0) {
            std::int64_t mancano = scadenza - Adesso();
            if (mancano <= 0)
                return false;
            resto = static_cast<int>(mancano);
        }
        Attendi(resto);
    }
}

int pf_messaggio(const char* testo, const char* titolo, unsigned flags)
{
    Attiva();
    // Keys typed before the box appeared are the program's, not answers.
    RiempiCoda();
    Impagina(testo, titolo, flags);
    box_aperto = true;
    DisegnaBox();
    CursoreDelBox();
    for (;;) {
        RecordInput r;
        while (!ProssimoTasto(&r)) {
            Attendi(-1);
        }
        if (!r.tasto_premuto)
            continue;
        if (int risposta = RispostaDelTasto(r)) {
            ChiudiBox();
            return risposta;
        }
    }
}

void pf_suono(unsigned frequenza, unsigned durata)
{
    Svuota();
    if (durata == 0)
        return;
    bool udibile = frequenza >= 20 && frequenza <= 20000;
    if (udibile && SuonaAlsa(frequenza, durata))
        return;
    if (udibile) {
        ScriviTutto(STDOUT_FILENO, "\a", 1);
    }
    Dormi(durata);
}

void pf_apri_documento(const char* nome_file)
{
    RaccogliFigli();
    // An absolute path: the viewer may already run in another folder.
    char percorso[4096];
    if (nome_file[0] == '/') {
        std::snprintf(percorso, sizeof percorso, "%s", nome_file);
    } else {
        char cartella[4096 - 256];
        if (!::getcwd(cartella, sizeof cartella))
            return;
        std::snprintf(percorso, sizeof percorso, "%s/%s", cartella, nome_file);
    }
    static const char* const programma = ProgrammaPerAprire();
    posix_spawn_file_actions_t azioni;
    posix_spawnattr_t attributi;
    if (posix_spawn_file_actions_init(&azioni) != 0)
        return;
    if (posix_spawnattr_init(&attributi) != 0) {
        posix_spawn_file_actions_destroy(&azioni);
        return;
    }
    posix_spawn_file_actions_addopen(&azioni, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&azioni, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&azioni, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // A group of its own: the terminal's signals are not the viewer's.
    posix_spawnattr_setflags(&attributi, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributi, 0);
    char* argomenti[] = {const_cast<char*>(programma), percorso, nullptr};
    pid_t figlio;
    if (posix_spawnp(&figlio, programma, &azioni, &attributi, argomenti, environ) == 0)
        ++figli_in_corso;
    posix_spawnattr_destroy(&attributi);
    posix_spawn_file_actions_destroy(&azioni);
}

bool pf_sostituisci_file(const char* temporaneo, const char* finale)
{
    int fd = ::open(temporaneo, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool riuscito = ::fsync(fd) == 0;
    riuscito = ::close(fd) == 0 && riuscito;
    if (!riuscito || std::rename(temporaneo, finale) != 0)
        return false;
    // The rename itself reaches the disk with the folder.
    char cartella[4096];
    const char* barra = std::strrchr(finale, '/');
    if (barra) {
        std::snprintf(cartella, sizeof cartella, "%.*s", static_cast<int>(barra - finale + 1), finale);
    } else {
        std::strcpy(cartella, ".");
    }
    int dir = ::open(cartella, O_RDONLY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

std::uint32_t pf_millisecondi() { return static_cast<std::uint32_t>(Adesso()); }

DataOraUTC pf_data_ora_utc()
{
    std::time_t adesso = std::time(nullptr);
    std::tm t{};
    ::gmtime_r(&adesso, &t);
    return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

void pf_termina(int codice)
{
    Disattiva();
    std::exit(codice);
}
