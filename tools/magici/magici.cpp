// pendolux-magici: finds the magic factors of the sliding-attack lookup once,
// offline, and prints them as the factor tables included by chess/tabelle.h.
//
//   pendolux-magici torre   > chess/magici_torre.inc
//   pendolux-magici alfiere > chess/magici_alfiere.inc
//
// The factors of rook rows 0 and 7 and of bishop row 0 are fixed: they are
// checked, not searched. Every other square gets the first sparse random
// factor (fixed seed, so the output is reproducible) that maps each subset
// of its mask into its block without two different attack sets meeting.
#include <cstdio>
#include <cstring>
#include <vector>

#include "chess/tabelle.h"

struct Casella {
    std::vector<std::uint64_t> occupazioni, attacchi;
};

static Casella Enumera(int s, const Direzione (&direzioni)[4], std::uint64_t maschera)
{
    Casella c;
    std::uint64_t sottoinsieme = 0;
    do {  // every subset of the mask, by the carry-rippler trick
        c.occupazioni.push_back(sottoinsieme);
        c.attacchi.push_back(Raggi(s, direzioni, sottoinsieme, false));
        sottoinsieme = (sottoinsieme - maschera) & maschera;
    } while (sottoinsieme);
    return c;
}

static bool Funziona(const Casella& c, std::uint64_t fattore, int shift, std::vector<std::uint64_t>& blocco,
              std::vector<std::uint32_t>& visto, std::uint32_t giro)
{
    for (std::size_t i = 0; i < c.occupazioni.size(); ++i) {
        std::uint64_t indice = (c.occupazioni[i] * fattore) >> shift;
        if (visto[indice] != giro) {
            visto[indice] = giro;
            blocco[indice] = c.attacchi[i];
        } else if (blocco[indice] != c.attacchi[i]) {
            return false;
        }
    }
    return true;
}

static std::uint64_t stato = 0x9E3779B97F4A7C15;
static std::uint64_t Casuale()
{
    stato ^= stato << 13;
    stato ^= stato >> 7;
    stato ^= stato << 17;
    return stato;
}

int main(int argc, char** argv)
{
    bool torre = argc == 2 && std::strcmp(argv[1], "torre") == 0;
    bool alfiere = argc == 2 && std::strcmp(argv[1], "alfiere") == 0;
    if (!torre && !alfiere) {
        std::fprintf(stderr, "uso: pendolux-magici torre|alfiere\n");
        return 2;
    }
    const auto& direzioni = torre ? DIREZIONI_TORRE : DIREZIONI_ALFIERE;
    const Tabella64& maschere = torre ? MascheraMobilita_torre_in : MascheraMobilita_alfiere_in;
    const auto& shift = torre ? ShiftIndiceMobilita_torre_in : ShiftIndiceMobilita_alfiere_in;
    const Tabella64& attuali = torre ? FattoreMagicoMobilita_torre_in : FattoreMagicoMobilita_alfiere_in;

    std::uint64_t fattori[64];
    std::uint32_t giro = 0;
    for (int s = 0; s < 64; ++s) {
        bool fisso = Riga(s) == 0 || (torre && Riga(s) == 7);
        Casella c = Enumera(s, direzioni, maschere[s]);
        std::vector<std::uint64_t> blocco(std::size_t{1} << (64 - shift[s]));
        std::vector<std::uint32_t> visto(blocco.size(), 0);
        if (fisso) {
            if (!Funziona(c, attuali[s], shift[s], blocco, visto, ++giro)) {
                std::fprintf(stderr, "il fattore fisso della casa %c%c non funziona\n",
                             'a' + Colonna(s), '8' - Riga(s));
                return 1;
            }
            fattori[s] = attuali[s];
            continue;
        }
        for (;;) {
            std::uint64_t f = Casuale() & Casuale() & Casuale();
            if (std::popcount((maschere[s] * f) >> 56) < 6)
                continue;
            if (Funziona(c, f, shift[s], blocco, visto, ++giro)) {
                fattori[s] = f;
                break;
            }
        }
    }
    std::printf("    // written by pendolux-magici %s\n", torre ? "torre" : "alfiere");
    for (int r = 0; r < 8; ++r) {
        std::printf("   ");
        for (int c = 0; c < 8; ++c)
            std::printf(" 0x%016llX,", static_cast<unsigned long long>(fattori[r * 8 + c]));
        std::printf("\n");
    }
    return 0;
}
