// Developer diagnostics, reached by no command of the program: the position
// and key audits, the move-path enumeration (perft) and text forms of moves
// and positions.
#pragma once

#include <cstdint>

// nullptr when the position keeps every invariant of the model, else a text
// naming the first one broken (valid until the next call).
const char* VerificaPosizione();
// The key composed from scratch, and its comparison with ChiaveHash.
std::uint64_t ChiaveCalcolata();
const char* VerificaChiave();
// Makes and unmakes every candidate of the position under audit: a refused
// move must change nothing, a made one must leave a sound position and its
// unmake the same pieces, keys and state as before; the moves made must be
// exactly the legal-move list. Rebuilds the legal-move list.
const char* VerificaMosseDellaPosizione();

constexpr int PROFONDITA_MASSIMA = 16;
// Leaf count of the move tree to the given depth, from the position on the
// board, which it leaves as it found it. The audited form stops at the first
// violation and names it in *errore (nullptr when there was none).
std::uint64_t ContaPercorsi(int profondita);
std::uint64_t ContaPercorsiVerificati(int profondita, const char** errore);
// The same count with the legality of each candidate judged from the pins
// and checks of its position and the last ply not made: the developer
// tool's fast mode (chess/conteggio.cpp). The legal-move list is left alone.
std::uint64_t ContaPercorsiRapido(int profondita);

// "e2e4", "e7e8q": at least 6 characters.
void StringaMossaCoordinate(std::uint64_t mossa, char* testo);
// The position as FEN (the en passant square only when the capture is
// permitted): at least 100 characters.
void ScriviFen(char* testo);
