// The terminal's key decoder: bytes in, the console's key records out.
#include "platform/piattaforma.h"
#include "platform/posix_tastiera.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// Whose F-key table the bytes follow: set from the environment at start and
// from the terminal's own answer to the version query.
LetturaTasti lettura = LetturaTasti::Comune;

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
    // The Italian layout's Shift+2 and Shift+3, reported as the character
    // they type by xterm and tmux: with Ctrl or Alt they are digit keys.
    if (mod & (MOD_CTRL | MOD_ALT)) {
        if (codice == '"')
            return Tasto('2', 0, mod | MOD_SHIFT);
        if (codice == 0xA3)   // pound sign
            return Tasto('3', 0, mod | MOD_SHIFT);
    }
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
    // Ctrl+2 and Ctrl+Shift+2 (Ctrl+@), and Ctrl+Space: which one is not
    // known, and the first two set different parameters.
    case 0x00: return NessunTasto;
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
    // rxvt's ISO 14755 input (on unless turned off, which cannot be asked)
    // turns Ctrl+Shift+1 into U+0001 and Ctrl+Shift+A into U+000A, the
    // bytes of Ctrl+A and Ctrl+J.
    if (lettura == LetturaTasti::Rxvt && (b == 0x01 || b == 0x0A))
        return NessunTasto;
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

// CSI n ~. 1 .. 8 the editing keys (7 and 8: rxvt's Home and End), 11 .. 24
// the F-keys.
constexpr std::uint16_t TastiTilde[25] = {
    0,           TASTO_INIZIO, TASTO_INS,    TASTO_CANC,   TASTO_FINE,
    TASTO_PAGINA_SU, TASTO_PAGINA_GIU, TASTO_INIZIO, TASTO_FINE, 0,
    0,           TASTO_F1,     TASTO_F1 + 1, TASTO_F1 + 2, TASTO_F4,
    TASTO_F5,    0,            TASTO_F1 + 5, TASTO_F1 + 6, TASTO_F8,
    TASTO_F9,    TASTO_F1 + 9, 0,            TASTO_F1 + 10, TASTO_F12,
};
// CSI 25 ~ .. CSI 34 ~, Shift with an F-key where the terminal means that.
// xterm and most others: F13 .. F20 and the Menu key (29), none of them in
// the key map. The Linux console: F13 .. F20 are Shift+F1 .. F8. rxvt:
// Shift+F3 .. Shift+F10, where 29 is also its Menu key and so is read as
// neither (and its Shift+F1, Shift+F2 are F11, F12).
constexpr std::uint16_t TildeSpostati[3][10] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {TASTO_F1, TASTO_F1 + 1, 0, TASTO_F1 + 2, TASTO_F4, 0, TASTO_F5, TASTO_F1 + 5, TASTO_F1 + 6,
     TASTO_F8},
    {TASTO_F1 + 2, TASTO_F4, 0, TASTO_F5, 0, 0, TASTO_F1 + 6, TASTO_F8, TASTO_F9, TASTO_F1 + 9},
};

// CSI n ~ and rxvt's CSI n $ (Shift), CSI n ^ (Ctrl), CSI n @ (Ctrl+Shift).
RecordInput TastoTilde(std::uint32_t numero, unsigned mod)
{
    if (numero < 25 && TastiTilde[numero] != 0)
        return Tasto(TastiTilde[numero], 0, mod);
    if (numero >= 25 && numero <= 34) {
        std::uint16_t codice = TildeSpostati[static_cast<int>(lettura)][numero - 25];
        if (codice != 0)
            return Tasto(codice, 0, mod | MOD_SHIFT);
    }
    return NessunTasto;
}

struct Parametri {
    std::uint32_t valore[4];   // first sub-parameter of each parameter
    std::uint32_t evento;      // kitty's event type, after the modifiers
    std::uint32_t base;        // kitty's key of the base (US) layout, after the key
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
            else if (indice == 0 && sotto == 2)
                destinazione = &letti.base;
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
    case 'I':
    case 'O': {   // focus reports: the window gained or lost the focus
        RecordInput r{};
        r.tipo_evento = EVENTO_FUOCO;
        r.tasto_premuto = finale == 'I';
        return r;
    }
    case 'u': {
        // A digit of the base layout is the digit key in any layout (the
        // top row of a French keyboard types & .. à): the key map knows it
        // by its digit. Letters stay as the layout has them.
        bool cifra = p.base >= '0' && p.base <= '9';
        RecordInput r = DaCodice(cifra ? p.base : p.valore[0], mod);
        if (p.evento == 3)
            r.tasto_premuto = 0;   // kitty's key release
        return r;
    }
    case '~':
        if (p.valore[0] == 27)
            return DaCodice(p.valore[2], mod);   // modifyOtherKeys: CSI 27 ; mod ; code ~
        return TastoTilde(p.valore[0], mod);
    case '$': return TastoTilde(p.valore[0], MOD_SHIFT);
    case '^': return TastoTilde(p.valore[0], MOD_CTRL);
    case '@': return TastoTilde(p.valore[0], MOD_CTRL | MOD_SHIFT);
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
    // rxvt ends its shifted keys with $, which is otherwise an intermediate.
    // The parameters are read no further than any key's go, so an overlong
    // sequence is dropped in the same piece however its bytes arrive.
    bool privato = b[2] >= '<' && b[2] <= '?';
    std::size_t i = 2;
    while (i < n && i - 2 <= CSI_MASSIMA && b[i] >= 0x20 && b[i] <= 0x3F &&
           (b[i] != '$' || privato))
        ++i;
    if (i - 2 > CSI_MASSIMA)
        return i;   // not a key: dropped
    if (i == n)
        return completo ? n : 0;
    if ((b[i] < 0x40 || b[i] > 0x7E) && b[i] != '$')
        return i;   // broken off: the byte that broke it is read anew
    // Private parameters are the terminal's replies and reports, not keys.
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
    else if (!std::strchr("[u~$^@", f))   // CSI's own finals mean nothing here
        *r = TastoCsi(Parametri{{1, parametro}, 0, 0}, f);
    return i + 1;
}

std::size_t Decodifica(const unsigned char* b, std::size_t n, bool completo, RecordInput* r);

// The terminal's answer to the version query (XTVERSION): ESC P > | name
// ESC \. Not a key; a terminal that answers is of xterm's family, whatever
// TERM says.
constexpr std::size_t DCS_MASSIMA = 128;

std::size_t DecodificaVersione(const unsigned char* b, std::size_t n, bool completo)
{
    for (std::size_t i = 3; i + 1 < n && i < DCS_MASSIMA; ++i) {
        if (b[i] == 0x1B && b[i + 1] == '\\') {
            lettura = LetturaTasti::Comune;
            return i + 2;
        }
    }
    if (!completo && n < DCS_MASSIMA)
        return 0;
    return n < DCS_MASSIMA ? n : DCS_MASSIMA;   // cut short: dropped
}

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
    if (b[1] == 'P') {   // a reply, or Alt+Shift+P
        if (n == 2 && !completo)
            return 0;
        if (n > 2 && b[2] == '>')
            return DecodificaVersione(b, n, completo);
    }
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
// Linux console, terminals without either keyboard protocol). Ctrl+F2, F3,
// F6 are for rxvt, whose Shift+F2 is its F12 and Shift+F6 its Menu key.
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
    {TASTO_F1 + 1, CTRL, TASTO_INVIO, CTRL | MAIUSCOLO, '\n'},
    {'J', CTRL, TASTO_INVIO, CTRL, '\n'},
    {TASTO_F1 + 2, 0, '1', CTRL, 0},
    {TASTO_F1 + 2, MAIUSCOLO, '1', CTRL | MAIUSCOLO, 0},
    {TASTO_F1 + 2, CTRL, '1', CTRL | MAIUSCOLO, 0},
    {TASTO_F1 + 5, 0, '2', CTRL, 0},
    {TASTO_F1 + 5, MAIUSCOLO, '2', CTRL | MAIUSCOLO, 0},
    {TASTO_F1 + 5, CTRL, '2', CTRL | MAIUSCOLO, 0},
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

void posix_riconosci_terminale(const char* term, const char* term_program)
{
    auto inizia = [](const char* testo, const char* prefisso) {
        return testo && std::strncmp(testo, prefisso, std::strlen(prefisso)) == 0;
    };
    bool programma = term_program && *term_program;
    // The Linux console's reading turns F16 into Shift+F4 (resign): only
    // where nothing else claims the terminal.
    if (term && std::strcmp(term, "linux") == 0 && !programma)
        lettura = LetturaTasti::ConsoleLinux;
    else if (inizia(term, "rxvt"))
        lettura = LetturaTasti::Rxvt;
    else
        lettura = LetturaTasti::Comune;
}

LetturaTasti posix_lettura_tasti() { return lettura; }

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
