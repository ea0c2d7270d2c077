// Board geometry: direction steps, attack sets of the stepping pieces, the
// relevant-occupancy masks and magic factors of the sliders, the line tables
// and the sliding-attack database built at start-up.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "chess/scacchi.h"

using Tabella64 = std::array<std::uint64_t, 64>;

constexpr std::uint64_t Bit(std::uint64_t casa) { return std::uint64_t{1} << casa; }
constexpr int Riga(int casa) { return casa >> 3; }
constexpr int Colonna(int casa) { return casa & 7; }
constexpr bool SullaScacchiera(int riga, int colonna)
{
    return riga >= 0 && riga < 8 && colonna >= 0 && colonna < 8;
}

// The neighbour one step away (row and file change), 64 off the board.
constexpr Tabella64 Passo(int dr, int dc)
{
    Tabella64 t{};
    for (int s = 0; s < 64; ++s) {
        int r = Riga(s) + dr, c = Colonna(s) + dc;
        t[s] = SullaScacchiera(r, c) ? std::uint64_t(r * 8 + c) : NESSUNA_CASA;
    }
    return t;
}
inline constexpr Tabella64 ANordDi = Passo(-1, 0);
inline constexpr Tabella64 ASudDi = Passo(1, 0);
inline constexpr Tabella64 AOvestDi = Passo(0, -1);
inline constexpr Tabella64 AEstDi = Passo(0, 1);
inline constexpr Tabella64 ANordovestDi = Passo(-1, -1);
inline constexpr Tabella64 ANordestDi = Passo(-1, 1);
inline constexpr Tabella64 ASudovestDi = Passo(1, -1);
inline constexpr Tabella64 ASudestDi = Passo(1, 1);

struct Direzione {
    int dr, dc;
};
inline constexpr Direzione DIREZIONI_TORRE[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};      // N S W E
inline constexpr Direzione DIREZIONI_ALFIERE[4] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};  // NW NE SW SE

// The squares one jump away for each of the given steps.
template <int N>
constexpr Tabella64 Salti(const Direzione (&salti)[N])
{
    Tabella64 t{};
    for (int s = 0; s < 64; ++s)
        for (const Direzione& d : salti) {
            int r = Riga(s) + d.dr, c = Colonna(s) + d.dc;
            if (SullaScacchiera(r, c))
                t[s] |= Bit(r * 8 + c);
        }
    return t;
}
inline constexpr Direzione SALTI_CAVALLO[8] = {
    {-2, -1}, {-2, 1}, {-1, -2}, {-1, 2}, {1, -2}, {1, 2}, {2, -1}, {2, 1}};
inline constexpr Direzione PASSI_RE[8] = {
    {-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};
inline constexpr Direzione PRESE_PEDONE_BIANCO[2] = {{-1, -1}, {-1, 1}};
inline constexpr Direzione PRESE_PEDONE_NERO[2] = {{1, -1}, {1, 1}};

inline constexpr Tabella64 MscBersagliPedone_bianco_da = Salti(PRESE_PEDONE_BIANCO);
inline constexpr Tabella64 MscBersagliPedone_nero_da = Salti(PRESE_PEDONE_NERO);
inline constexpr Tabella64 MascheraMobilita_cavallo_in = Salti(SALTI_CAVALLO);
inline constexpr Tabella64 MascheraMobilita_re_in = Salti(PASSI_RE);
// Indexed by colour: the squares a pawn of that colour on s attacks.
inline constexpr const Tabella64* MscBersagliPedone_da[2] = {&MscBersagliPedone_bianco_da,
                                                               &MscBersagliPedone_nero_da};

// A ray from s up to the first square of `occupazione` (included) or the
// edge; with `senza_bordo` the ray's last square at the edge is left out.
constexpr std::uint64_t Raggio(int s, Direzione d, std::uint64_t occupazione, bool senza_bordo)
{
    std::uint64_t raggio = 0;
    for (int r = Riga(s) + d.dr, c = Colonna(s) + d.dc; SullaScacchiera(r, c); r += d.dr, c += d.dc) {
        if (senza_bordo && !SullaScacchiera(r + d.dr, c + d.dc))
            break;
        raggio |= Bit(r * 8 + c);
        if (occupazione & Bit(r * 8 + c))
            break;
    }
    return raggio;
}

constexpr std::uint64_t Raggi(int s, const Direzione (&direzioni)[4], std::uint64_t occupazione,
                              bool senza_bordo)
{
    std::uint64_t r = 0;
    for (const Direzione& d : direzioni)
        r |= Raggio(s, d, occupazione, senza_bordo);
    return r;
}

constexpr Tabella64 MascheraRilevante(const Direzione (&direzioni)[4])
{
    Tabella64 t{};
    for (int s = 0; s < 64; ++s)
        t[s] = Raggi(s, direzioni, 0, true);
    return t;
}
inline constexpr Tabella64 MascheraMobilita_torre_in = MascheraRilevante(DIREZIONI_TORRE);
inline constexpr Tabella64 MascheraMobilita_alfiere_in = MascheraRilevante(DIREZIONI_ALFIERE);
inline constexpr Tabella64 MascheraMobilita_donna_in = [] {
    Tabella64 t{};
    for (int s = 0; s < 64; ++s)
        t[s] = MascheraMobilita_torre_in[s] | MascheraMobilita_alfiere_in[s];
    return t;
}();

// Index shifts: square s owns 2^(64 - shift) entries of its block.
inline constexpr std::array<std::int32_t, 64> ShiftIndiceMobilita_torre_in = {
    52, 53, 53, 53, 53, 53, 53, 52,
    53, 54, 54, 54, 54, 54, 54, 53,
    53, 54, 54, 54, 54, 54, 54, 53,
    53, 54, 54, 54, 54, 54, 54, 53,
    53, 54, 54, 54, 54, 54, 54, 53,
    53, 54, 54, 54, 54, 54, 54, 53,
    53, 54, 54, 54, 54, 54, 54, 53,
    53, 54, 54, 53, 53, 53, 53, 53};
inline constexpr std::array<std::int32_t, 64> ShiftIndiceMobilita_alfiere_in = {
    58, 59, 59, 59, 59, 59, 59, 58,
    59, 59, 59, 59, 59, 59, 59, 59,
    59, 59, 57, 57, 57, 57, 59, 59,
    59, 59, 57, 55, 55, 57, 59, 59,
    59, 59, 57, 55, 55, 57, 59, 59,
    59, 59, 57, 57, 57, 57, 59, 59,
    59, 59, 59, 59, 59, 59, 59, 59,
    58, 59, 59, 59, 59, 59, 59, 58};

// Magic factors. Rows 0 and 7 of the rooks and row 0 of the bishops are the
// classic published ones (a1..c1 and h1 pack their blocks tighter than their
// masks); the others were found by tools/magici (pendolux-magici).
inline constexpr Tabella64 FattoreMagicoMobilita_torre_in = {
#include "chess/magici_torre.inc"
};
inline constexpr Tabella64 FattoreMagicoMobilita_alfiere_in = {
#include "chess/magici_alfiere.inc"
};

// The attack database: rook blocks by square, then bishop blocks by square.
constexpr int DIMENSIONE_DB_MOBILITA = 101504;
extern std::uint64_t DbMobilita[DIMENSIONE_DB_MOBILITA];

constexpr std::array<std::uint32_t, 65> InizioBlocchi(const std::array<std::int32_t, 64>& shift,
                                                       std::uint32_t inizio)
{
    std::array<std::uint32_t, 65> t{};
    t[0] = inizio;
    for (int s = 0; s < 64; ++s)
        t[s + 1] = t[s] + (std::uint32_t{1} << (64 - shift[s]));
    return t;
}
inline constexpr std::array<std::uint32_t, 65> InizioBlocchiTorre =
    InizioBlocchi(ShiftIndiceMobilita_torre_in, 0);
inline constexpr std::array<std::uint32_t, 65> InizioBlocchiAlfiere =
    InizioBlocchi(ShiftIndiceMobilita_alfiere_in, InizioBlocchiTorre[64]);
static_assert(InizioBlocchiTorre[64] == 96256);
static_assert(InizioBlocchiAlfiere[64] == DIMENSIONE_DB_MOBILITA);

template <const std::array<std::uint32_t, 65>& inizio>
constexpr std::array<std::uint64_t*, 64> Blocchi()
{
    std::array<std::uint64_t*, 64> t{};
    for (int s = 0; s < 64; ++s)
        t[s] = DbMobilita + inizio[s];
    return t;
}
inline constexpr std::array<std::uint64_t*, 64> mobilita_torre_da = Blocchi<InizioBlocchiTorre>();
inline constexpr std::array<std::uint64_t*, 64> mobilita_alfiere_da = Blocchi<InizioBlocchiAlfiere>();

inline std::uint64_t AttacchiTorre(std::uint64_t s, std::uint64_t occupazione)
{
    return mobilita_torre_da[s][((occupazione & MascheraMobilita_torre_in[s]) *
                                 FattoreMagicoMobilita_torre_in[s]) >>
                                ShiftIndiceMobilita_torre_in[s]];
}
inline std::uint64_t AttacchiAlfiere(std::uint64_t s, std::uint64_t occupazione)
{
    return mobilita_alfiere_da[s][((occupazione & MascheraMobilita_alfiere_in[s]) *
                                   FattoreMagicoMobilita_alfiere_in[s]) >>
                                  ShiftIndiceMobilita_alfiere_in[s]];
}

// Line tables, built by InizializzaInfoTraiettorie.
extern std::uint8_t Distanza[64 * 64];
extern std::uint64_t btm_InMezzo[64 * 64];
extern std::uint64_t BitmapTraiettorieDritteDa[64];
extern std::uint64_t BitmapTraiettorieDiagonaliDa[64];
extern std::uint64_t BitmapTraiettorieDa[64];

// De Bruijn bit scan; std::countr_zero gives the same answers and is what
// the hot paths use.
constexpr std::uint64_t DE_BRUIJN = 0x07EDD5E59A4E28C2;
inline constexpr std::array<std::uint32_t, 64> BitScanDatabase = [] {
    std::array<std::uint32_t, 64> t{};
    for (std::uint32_t i = 0; i < 64; ++i)
        t[(Bit(i) * DE_BRUIJN) >> 58] = i;
    return t;
}();
// Through unsigned: the square widens with no sign extension.
inline std::uint64_t PrimaCasa(std::uint64_t b) { return static_cast<unsigned>(std::countr_zero(b)); }
