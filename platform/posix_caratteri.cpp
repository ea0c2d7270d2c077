// Characters: the program's texts are Windows-1252, the terminal speaks UTF-8.
#include "platform/posix_tastiera.h"

#include <cstdint>

namespace {

// 0x80 .. 0x9F of Windows-1252; 0 where the code page has no character.
constexpr std::uint16_t Cp1252Alto[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Writes one to three bytes with no terminator and returns how many. Codes must stay below
// 0x10000, as the table's do; EmettiCarattere's buffer has room for just three.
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
    // The euro, 0x20AC, gives E2 82 AC.
    utf8[0] = static_cast<char>(0xE0 | (codice >> 12));
    utf8[1] = static_cast<char>(0x80 | ((codice >> 6) & 0x3F));
    utf8[2] = static_cast<char>(0x80 | (codice & 0x3F));
    return 3;
}

}  // namespace

// Returns 0 when the code page lacks the character, the same value code 0 itself gives.
unsigned char posix_carattere_1252(std::uint32_t codice)
{
    if (codice < 0x80 || (codice >= 0xA0 && codice <= 0xFF))
        return static_cast<unsigned char>(codice);
    // Code 0 has already returned above, so it cannot match the table's empty slots; 0x20AC
    // matches slot 0 and gives 0x80.
    for (int i = 0; i < 32; ++i)
        if (Cp1252Alto[i] == codice)
            return static_cast<unsigned char>(0x80 + i);
    return 0;
}

// Each byte yields exactly one character, '?' if need be, because EmettiCarattere advances the
// cursor one column per byte.
int posix_utf8_da_1252(unsigned char byte, char* utf8)
{
    std::uint32_t codice = byte;
    if (byte < 0x20 || byte == 0x7F)
        codice = '?';   // a control byte would act on the terminal
    else if (byte >= 0x80 && byte < 0xA0)
        codice = Cp1252Alto[byte - 0x80] ? Cp1252Alto[byte - 0x80] : '?';
    return Utf8(codice, utf8);
}
