// The position's globals reached by colour and piece type, for the routines
// written once over both (make, unmake, generator, set-up).
#pragma once

#include <cstdint>

#include "chess/scacchi.h"

constexpr int NESSUN_PEZZO = -1;  // the captured or promoted piece of a move that has none

inline constexpr std::uint64_t* const BtmPezzo[2][5] = {
    {&btm_pedone_bianco, &btm_cavallo_bianco, &btm_alfiere_bianco, &btm_torre_bianco, &btm_donna_bianco},
    {&btm_pedone_nero, &btm_cavallo_nero, &btm_alfiere_nero, &btm_torre_nero, &btm_donna_nero}};
inline constexpr std::uint64_t* const ListaPezzo[2][5] = {
    {casa_pedone_bianco, casa_cavallo_bianco, casa_alfiere_bianco, casa_torre_bianco, casa_donna_bianco},
    {casa_pedone_nero, casa_cavallo_nero, casa_alfiere_nero, casa_torre_nero, casa_donna_nero}};
inline constexpr int CapienzaLista[5] = {8, 10, 10, 10, 9};
inline constexpr std::uint64_t* const BtmColore[2] = {&btm_bianco, &btm_nero};
inline constexpr std::uint64_t* const Materiale[2] = {&materiale_del_bianco, &materiale_del_nero};
inline constexpr std::uint64_t* const CasaRe[2] = {&casa_re_bianco, &casa_re_nero};
inline constexpr std::uint64_t Incremento[5] = {INCREMENTO_PEDONE, INCREMENTO_CAVALLO, INCREMENTO_ALFIERE,
                                                INCREMENTO_TORRE, INCREMENTO_DONNA};

constexpr std::uint64_t Codice(int colore, int tipo) { return std::uint64_t(tipo << 5 | colore << 4); }
constexpr std::uint64_t CODICE_RE[2] = {0xA0, 0xB0};

// Entries in use of a piece list: its count byte in the material word.
inline std::uint64_t Conteggio(std::uint64_t materiale, int tipo) { return materiale >> (8 * tipo) & 0xFF; }

constexpr int MAX_PEZZI_PER_COLORE = 16;  // what the set-up admits; play never adds a piece
