// The terminal's key decoder. The input is what the terminal sent. Key by
// key, every call decides on at least one byte and at most those it was
// given; and on any shorter prefix of the same bytes, with more still
// possible, the decoder either waits or decides exactly as it does with
// all of them.
#include "fuzz.h"

#include "platform/posix_tastiera.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

constexpr std::size_t PREFISSO_MASSIMO = 48;   // longer than any sequence a key sends

bool Uguali(const RecordInput& a, const RecordInput& b)
{
    return a.tipo_evento == b.tipo_evento && a.tasto_premuto == b.tasto_premuto &&
           a.codice_tasto == b.codice_tasto && a.carattere == b.carattere &&
           a.stato_controllo == b.stato_controllo;
}

std::string Esadecimale(const std::uint8_t* byte, std::size_t n)
{
    static const char cifre[] = "0123456789abcdef";
    std::string t;
    for (std::size_t i = 0; i < n; ++i) {
        t += cifre[byte[i] >> 4];
        t += cifre[byte[i] & 15];
    }
    return t;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n)
{
    std::size_t p = 0;
    while (p < n) {
        const std::uint8_t* byte = dati + p;
        const std::size_t resto = n - p;
        // With every byte there is: decided now, or decided once no more come.
        RecordInput tutto{};
        std::size_t presi = posix_decodifica_tasto(byte, resto, false, &tutto);
        bool attende = presi == 0;
        RecordInput finale{};
        std::size_t presi_finale = posix_decodifica_tasto(byte, resto, true, &finale);
        fuzz::Verifica(presi_finale >= 1 && presi_finale <= resto,
                       "decided on a count of bytes it was not given:", Esadecimale(byte, resto));
        if (attende) {
            presi = presi_finale;
            tutto = finale;
        } else {
            fuzz::Verifica(presi <= resto, "took more bytes than it was given:", Esadecimale(byte, resto));
            fuzz::Verifica(presi == presi_finale && Uguali(tutto, finale),
                           "decides otherwise once no more bytes can come:", Esadecimale(byte, resto));
        }
        for (std::size_t j = 1; j < resto && j < PREFISSO_MASSIMO; ++j) {
            RecordInput parziale{};
            std::size_t k = posix_decodifica_tasto(byte, j, false, &parziale);
            if (k == 0)
                continue;
            fuzz::Verifica(!attende && k == presi && Uguali(parziale, tutto),
                           "a prefix decides otherwise than all the bytes:",
                           Esadecimale(byte, j) + " of " + Esadecimale(byte, resto));
            RecordInput troncato{};
            std::size_t t = posix_decodifica_tasto(byte, j, true, &troncato);
            fuzz::Verifica(t >= 1 && t <= j, "decided on a count of bytes it was not given:",
                           Esadecimale(byte, j));
        }
        p += presi;
    }
    return 0;
}
