// The chess core as the rest of the program sees it: the one global position,
// its history, the legal-move list, move words and their dispatch tables,
// set-up from FEN. Squares run 0 = a8 .. 63 = h1; colour 0 white, 1 black;
// piece types 0 pawn .. 5 king.
#pragma once

#include <cstdint>

// Colours, piece types, special values.
constexpr int BIANCO = 0;
constexpr int NERO = 1;
constexpr int PEDONE = 0;
constexpr int CAVALLO = 1;
constexpr int ALFIERE = 2;
constexpr int TORRE = 3;
constexpr int DONNA = 4;
constexpr int RE = 5;
constexpr std::uint64_t NESSUNA_CASA = 64;
constexpr std::uint64_t CASA_VUOTA = 255;
constexpr int STORIA_MASSIMA = 512;      // plies held by the history arrays
// Room for every candidate the generator can emit: at most 16 pieces of a
// colour (the set-up refuses more, play never adds any) give at most
// 9 queens x 27 + 6 rooks x 14 + king 8 + 2 castlings = 337 words.
constexpr int BUFFER_MOSSE = 512;

extern const char* const StringaCasa[64];     // "a8" .. "h1"
extern const char* const StringaColore[2];    // "bianco", "nero"
extern const char* const StringaPezzo[6];     // "Pedone" .. "Re"
extern const char CaratterePezzo[7];          // "pnbrqk"

// Piece codes: type << 5 | colour << 4 | list index; 255 on an empty square.
extern std::uint64_t PezzoIn[65];

extern std::uint64_t btm_pedone_bianco, btm_cavallo_bianco, btm_alfiere_bianco,
    btm_torre_bianco, btm_donna_bianco;
extern std::uint64_t btm_pedone_nero, btm_cavallo_nero, btm_alfiere_nero,
    btm_torre_nero, btm_donna_nero;
extern std::uint64_t btm_bianco, btm_nero, btm_occupazione;

extern std::uint64_t casa_pedone_bianco[8], casa_pedone_nero[8];
extern std::uint64_t casa_cavallo_bianco[10], casa_cavallo_nero[10];
extern std::uint64_t casa_alfiere_bianco[10], casa_alfiere_nero[10];
extern std::uint64_t casa_torre_bianco[10], casa_torre_nero[10];
extern std::uint64_t casa_donna_bianco[9], casa_donna_nero[9];
extern std::uint64_t casa_re_bianco, casa_re_nero;

// Material words: bytes 0..4 counts of pawns, knights, bishops, rooks,
// queens; 5 minor pieces; 6 major weight; 7 piece value.
extern std::uint64_t materiale_del_bianco, materiale_del_nero;
constexpr std::uint64_t INCREMENTO_PEDONE = 0x1;
constexpr std::uint64_t INCREMENTO_CAVALLO = 0x0300010000000100;
constexpr std::uint64_t INCREMENTO_ALFIERE = 0x0300010000010000;
constexpr std::uint64_t INCREMENTO_TORRE = 0x0501000001000000;
constexpr std::uint64_t INCREMENTO_DONNA = 0x0902000100000000;

// State word: bits 0-7 half-move clock (it stops at 255), 8-11 castling
// rights, 12 en passant, 13-19 and 20-26 the squares of the pieces giving
// check (64: none); the higher bits stay 0, so the word orders by check state.
extern std::uint64_t InfoPosizione;
constexpr std::uint64_t SEMIMOSSE = 0xFF;
constexpr int BIT_ARROCCO = 8;  // white short, white long, black short, black long from here
constexpr std::uint64_t ARROCCO_CORTO_BIANCO = 0x100, ARROCCO_LUNGO_BIANCO = 0x200;
constexpr std::uint64_t ARROCCO_CORTO_NERO = 0x400, ARROCCO_LUNGO_NERO = 0x800;
constexpr std::uint64_t DIRITTI_ARROCCO = 0xF00;
constexpr std::uint64_t PERMESSO_ENPASSANT = 0x1000;
constexpr int BIT_PRIMO_SCACCO = 13, BIT_SECONDO_SCACCO = 20;
constexpr std::uint64_t PRIMO_SCACCO_VUOTO = NESSUNA_CASA << BIT_PRIMO_SCACCO;      // 0x80000
constexpr std::uint64_t SECONDO_SCACCO_VUOTO = NESSUNA_CASA << BIT_SECONDO_SCACCO;  // 0x4000000
constexpr std::uint64_t NON_SOTTO_SCACCO = PRIMO_SCACCO_VUOTO | SECONDO_SCACCO_VUOTO;  // >= this: not in check
constexpr std::uint64_t PrimoScacco(std::uint64_t info) { return info >> BIT_PRIMO_SCACCO & 127; }
constexpr std::uint64_t SecondoScacco(std::uint64_t info) { return info >> BIT_SECONDO_SCACCO & 127; }
// Plies since the last capture or pawn move, as far as 255.
inline std::uint64_t Semimosse() { return InfoPosizione & SEMIMOSSE; }
extern std::uint64_t ChiaveHash;

extern std::uint64_t ContatoreMosse;          // plies; parity = side to move
extern std::int32_t TurnoIniziale;
// One entry more than the stacks: the legal-move filter's trial moves from
// the last ply (STORIA_MASSIMA - 1) are recorded there.
extern std::uint64_t ElencoMosse[STORIA_MASSIMA + 1];
extern std::uint64_t backup_ChiaveHash[STORIA_MASSIMA];
extern std::uint64_t backup_InfoPosizione[STORIA_MASSIMA];

// Legal-move list of the position on the board.
extern std::uint64_t BufferMosseGenerate[BUFFER_MOSSE];
extern std::uint64_t* FineMosseGenerate;

// Move word: from-square bits 0-5, to-square bits 6-11, type from bit 12.
extern const char* const StringaTipoMossa[61];
extern const std::int32_t TipoPezzoMossa[61];       // moving piece, 255 for type 0
extern const std::int32_t TipoPromozioneMossa[61];  // promotion piece, 255 if none

using RoutineFaiMossa = int (*)(std::uint64_t mossa);
using RoutineRitiraMossa = void (*)(std::uint64_t mossa);
extern const RoutineFaiMossa fai_mossa_del_bianco[64];
extern const RoutineFaiMossa fai_mossa_del_nero[64];
extern const RoutineRitiraMossa ritira_mossa_del_bianco[64];
extern const RoutineRitiraMossa ritira_mossa_del_nero[64];

std::uint64_t* genera_TutteLeMosse_del_bianco(std::uint64_t* buffer);
std::uint64_t* genera_TutteLeMosse_del_nero(std::uint64_t* buffer);

// Start-up tables, built once in this order.
void InizializzaInfoTraiettorie();
void InizializzaDbMobilita();

// Set-up.
extern const char FenIniziale[];
void SvuotaScacchiera();
int CaricaPosizioneDaStringaFen(const char* fen);
// Placing routines: one piece on an empty square (the set-up checks the
// limits of the lists before calling them).
void inserisci_pedone_bianco(std::uint64_t casa);
void inserisci_cavallo_bianco(std::uint64_t casa);
void inserisci_alfiere_bianco(std::uint64_t casa);
void inserisci_torre_bianco(std::uint64_t casa);
void inserisci_donna_bianco(std::uint64_t casa);
void inserisci_re_bianco(std::uint64_t casa);
void inserisci_pedone_nero(std::uint64_t casa);
void inserisci_cavallo_nero(std::uint64_t casa);
void inserisci_alfiere_nero(std::uint64_t casa);
void inserisci_torre_nero(std::uint64_t casa);
void inserisci_donna_nero(std::uint64_t casa);
void inserisci_re_nero(std::uint64_t casa);

// Saves the ply's history entry and rebuilds the legal-move list.
void GeneraMosseLegali();

int attaccano_pezzi_del_bianco(std::uint64_t casa);
int attaccano_pezzi_del_nero(std::uint64_t casa);
