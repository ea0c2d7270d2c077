// The command field: at most 8 characters typed on row 40, handed to the
// interpreter by Enter or read as a number by the parameter and time keys.
// Also the hidden "cs" command and the text forms of a 64-bit value.
#include "console/console.h"
#include "documents/documenti.h"
#include "game/partita.h"
#include "platform/piattaforma.h"

#include <cstdio>
#include <cstring>

char comando[64];
std::int32_t CharatteriInComando;
const char CaratteriExtra[] = "+-:=";

namespace {

constexpr int LUNGHEZZA_MASSIMA_COMANDO = 8;

void CursoreInComando()
{
    gotoxy(static_cast<std::int16_t>(x_comando + CharatteriInComando), y_comando);
}

}  // namespace

bool CarattereAmmesso(int c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
        return true;
    return c != 0 && std::strchr(CaratteriExtra, c) != nullptr;
}

void comando_digitazione(int carattere)
{
    if (!CarattereAmmesso(carattere))
        return;
    if (CharatteriInComando >= LUNGHEZZA_MASSIMA_COMANDO) {
        MostraMessaggio("Il comando non puo' contenere piu' di 8 caratteri", BOX_OK_INFORMAZIONE);
        return;
    }
    fuoco = 0;
    CursoreInComando();
    char c = static_cast<char>(carattere);
    pf_scrivi(&c, 1);
    comando[CharatteriInComando++] = c;
    pf_suono(1500, 4);
}

void comando_backspace()
{
    if (CharatteriInComando <= 0)
        return;
    fuoco = 0;
    CursoreInComando();
    --CharatteriInComando;
    StampaTesto("\b \b");
}

void CancellaComando()
{
    CursoreInComando();
    while (CharatteriInComando > 0) {
        --CharatteriInComando;
        StampaTesto("\b \b");
    }
    // The parameter and time keys empty the field with the focus elsewhere.
    ImpostaFocus();
}

void comando_invio()
{
    if (CharatteriInComando <= 0)
        return;
    comando[CharatteriInComando] = 0;
    fuoco = 0;
    CancellaComando();
    InterpretaComando();
}

int LeggiNumeroDaComando(std::int32_t* valore)
{
    comando[CharatteriInComando] = 0;
    const char* c = comando;
    bool negativo = *c == '-';
    if (*c == '+' || *c == '-')
        ++c;
    // The field holds at most 8 characters, but a number that does not fit
    // in 32 bits is refused rather than wrapped.
    constexpr long long Limite = 2147483648LL;
    long long numero = 0;
    int cifre = 0;
    for (; *c >= '0' && *c <= '9'; ++c, ++cifre)
        if (numero <= Limite)
            numero = numero * 10 + (*c - '0');
    if (negativo)
        numero = -numero;
    CancellaComando();
    if (cifre == 0 || numero < -Limite || numero >= Limite)
        return 0;
    *valore = static_cast<std::int32_t>(numero);
    return 1;
}

const char* str_esadecimale(std::uint64_t valore)
{
    static char testo[17];
    constexpr char Cifre[] = "0123456789abcdef";
    for (int i = 15; i >= 0; --i, valore >>= 4)
        testo[i] = Cifre[valore & 15];
    testo[16] = 0;
    return testo;
}

const char* StringaBitmap(std::uint64_t bitboard)
{
    // Eight lines of "\n8\t" and eight "\to" or "\t-", then the file letters.
    static char testo[8 * (3 + 16) + 32];
    char* p = testo;
    for (int r = 0; r < 8; ++r) {
        *p++ = '\n';
        *p++ = static_cast<char>('8' - r);
        *p++ = '\t';
        for (int f = 0; f < 8; ++f) {
            *p++ = '\t';
            *p++ = (bitboard >> (8 * r + f)) & 1 ? 'o' : '-';
        }
    }
    constexpr char Colonne[] = "\n\n\t\tA\tB\tC\tD\tE\tF\tG\tH\n\n";
    std::memcpy(p, Colonne, sizeof Colonne);
    return testo;
}

void StampaChiaroScuro()
{
    std::uint64_t chiare = 0;
    for (int s = 0; s < 64; ++s)
        if (((s >> 3) & 1) == (s & 1))
            chiare |= std::uint64_t{1} << s;
    std::uint64_t scure = ~chiare;

    constexpr char NomeFile[] = "ChiaroScuro.txt";
    std::FILE* file = ApriFileTemporaneo(NomeFile);
    if (file) {
        std::fprintf(file, "\n    #define BtmCaseChiare %s\n", str_esadecimale(chiare));
        std::fprintf(file, "%s\n", StringaBitmap(chiare));
        std::fprintf(file, "\n    #define BtmCaseScure %s\n", str_esadecimale(scure));
        std::fprintf(file, "%s\n", StringaBitmap(scure));
        if (ConfermaFile(file, NomeFile))
            return;
    }
    ComponiMessaggio("Impossibile scrivere il file %s", NomeFile);
    MostraMessaggio(messaggio, BOX_OK_INFORMAZIONE);
}
