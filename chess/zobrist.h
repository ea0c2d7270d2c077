// Zobrist keys: fixed pseudo-random piece-square and en passant values, the
// castling keys, and the precombined values the make routines use.
#pragma once

#include <array>
#include <cstdint>

#include "chess/tabelle.h"

// splitmix64 from a fixed seed: the n-th value of the key sequence.
constexpr std::uint64_t ValoreCasuale(std::uint64_t n)
{
    std::uint64_t z = 0x50E4D01C5C0FFEE5 + (n + 1) * 0x9E3779B97F4A7C15;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
    return z ^ (z >> 31);
}

// Piece-square keys of table k (white pawn 0 .. white king 5, black pawn 6
// .. black king 11).
constexpr Tabella64 ChiaviPezzo(int k)
{
    Tabella64 t{};
    for (int s = 0; s < 64; ++s)
        t[s] = ValoreCasuale(std::uint64_t(k) * 64 + s);
    return t;
}
inline constexpr Tabella64 hash_pedone_bianco_in = ChiaviPezzo(0);
inline constexpr Tabella64 hash_cavallo_bianco_in = ChiaviPezzo(1);
inline constexpr Tabella64 hash_alfiere_bianco_in = ChiaviPezzo(2);
inline constexpr Tabella64 hash_torre_bianco_in = ChiaviPezzo(3);
inline constexpr Tabella64 hash_donna_bianco_in = ChiaviPezzo(4);
inline constexpr Tabella64 hash_re_bianco_in = ChiaviPezzo(5);
inline constexpr Tabella64 hash_pedone_nero_in = ChiaviPezzo(6);
inline constexpr Tabella64 hash_cavallo_nero_in = ChiaviPezzo(7);
inline constexpr Tabella64 hash_alfiere_nero_in = ChiaviPezzo(8);
inline constexpr Tabella64 hash_torre_nero_in = ChiaviPezzo(9);
inline constexpr Tabella64 hash_donna_nero_in = ChiaviPezzo(10);
inline constexpr Tabella64 hash_re_nero_in = ChiaviPezzo(11);

// By colour and piece type.
inline constexpr const Tabella64* HashPezzo[2][6] = {
    {&hash_pedone_bianco_in, &hash_cavallo_bianco_in, &hash_alfiere_bianco_in, &hash_torre_bianco_in,
     &hash_donna_bianco_in, &hash_re_bianco_in},
    {&hash_pedone_nero_in, &hash_cavallo_nero_in, &hash_alfiere_nero_in, &hash_torre_nero_in,
     &hash_donna_nero_in, &hash_re_nero_in}};

// Indexed by the square of the pawn that may be taken (ranks 5 and 4 only).
inline constexpr Tabella64 HashPermessoEnpassantIn = [] {
    Tabella64 t{};
    for (int s = 24; s < 40; ++s)
        t[s] = ValoreCasuale(768 + s - 24);
    return t;
}();


constexpr std::uint64_t HashArrocco_o_o_bianco = 0x8afd7d2bbd35a91d;
constexpr std::uint64_t HashArrocco_o_o_o_bianco = 0x0e978b7c4d38da67;
constexpr std::uint64_t HashArrocco_o_o_nero = 0xb2646b84387fdea8;
constexpr std::uint64_t HashArrocco_o_o_o_nero = 0x6f871e8ef10433f8;

// The XOR of the keys of the rights set in the state word, by (rights >> BIT_ARROCCO).
inline constexpr std::array<std::uint64_t, 16> HashDirittiArrocco = [] {
    constexpr std::uint64_t chiavi[4] = {HashArrocco_o_o_bianco, HashArrocco_o_o_o_bianco,
                                         HashArrocco_o_o_nero, HashArrocco_o_o_o_nero};
    std::array<std::uint64_t, 16> t{};
    for (int d = 0; d < 16; ++d)
        for (int i = 0; i < 4; ++i)
            if (d >> i & 1)
                t[d] ^= chiavi[i];
    return t;
}();
constexpr std::uint64_t HashArrocchi_bianco = HashDirittiArrocco[(ARROCCO_CORTO_BIANCO | ARROCCO_LUNGO_BIANCO) >> BIT_ARROCCO];
constexpr std::uint64_t HashArrocchi_nero = HashDirittiArrocco[(ARROCCO_CORTO_NERO | ARROCCO_LUNGO_NERO) >> BIT_ARROCCO];

// Precombined pawn steps, double steps and en passant captures.
inline constexpr Tabella64 HashSpostaPedone_bianco_in = [] {
    Tabella64 t{};
    for (int s = 8; s <= 47; ++s)
        t[s] = hash_pedone_bianco_in[s] ^ hash_pedone_bianco_in[s + 8];
    return t;
}();
inline constexpr Tabella64 HashSpostaPedone_nero_in = [] {
    Tabella64 t{};
    for (int s = 16; s <= 55; ++s)
        t[s] = hash_pedone_nero_in[s] ^ hash_pedone_nero_in[s - 8];
    return t;
}();
inline constexpr const Tabella64* HashSpostaPedone_in[2] = {&HashSpostaPedone_bianco_in,
                                                              &HashSpostaPedone_nero_in};
inline constexpr Tabella64 HashSpostaPedone2In = [] {
    Tabella64 t{};
    for (int s = 32; s <= 39; ++s)
        t[s] = hash_pedone_bianco_in[s] ^ hash_pedone_bianco_in[s + 16];
    for (int s = 24; s <= 31; ++s)
        t[s] = hash_pedone_nero_in[s] ^ hash_pedone_nero_in[s - 16];
    return t;
}();
inline constexpr Tabella64 HashCatturaEnpassantIn = [] {
    Tabella64 t{};
    for (int s = 32; s <= 39; ++s)
        t[s] = hash_pedone_bianco_in[s] ^ hash_pedone_nero_in[s + 8];
    for (int s = 24; s <= 31; ++s)
        t[s] = hash_pedone_nero_in[s] ^ hash_pedone_bianco_in[s - 8];
    return t;
}();

// Castling moves: king from and to, rook from and to, by colour and side
// (0 short, 1 long).
struct Arrocco {
    std::uint64_t re_da, re_a, torre_da, torre_a;
    std::uint64_t devono_essere_vuote;
    std::uint64_t prima_attraversata, seconda_attraversata;  // tested in this order
    std::uint64_t mossa;                                     // the move word
};
inline constexpr Arrocco ARROCCHI[2][2] = {
    {{60, 62, 63, 61, Bit(61) | Bit(62), 61, 62, 8124},
     {60, 58, 56, 59, Bit(57) | Bit(58) | Bit(59), 59, 58, 11964}},
    {{4, 6, 7, 5, Bit(5) | Bit(6), 5, 6, 4484},
     {4, 2, 0, 3, Bit(1) | Bit(2) | Bit(3), 3, 2, 8324}}};

constexpr std::uint64_t HashMossaArrocco(int colore, int lato)
{
    const Arrocco& a = ARROCCHI[colore][lato];
    const Tabella64& re = *HashPezzo[colore][RE];
    const Tabella64& torre = *HashPezzo[colore][TORRE];
    return re[a.re_da] ^ re[a.re_a] ^ torre[a.torre_da] ^ torre[a.torre_a];
}
constexpr std::uint64_t HashMossaArrocco_o_o_bianco = HashMossaArrocco(BIANCO, 0);
constexpr std::uint64_t HashMossaArrocco_o_o_o_bianco = HashMossaArrocco(BIANCO, 1);
constexpr std::uint64_t HashMossaArrocco_o_o_nero = HashMossaArrocco(NERO, 0);
constexpr std::uint64_t HashMossaArrocco_o_o_o_nero = HashMossaArrocco(NERO, 1);
