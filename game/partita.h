// Game rules and record: move entry, annotation and end of game, results and
// adjudication, game commands.
#pragma once

#include <cstdint>

// What the player said about a move; 8 = not specified.
struct Dettagli {
    std::int8_t TipoPezzo;
    std::int8_t TipoPromozione;
    std::int8_t ColonnaPartenza;
    std::int8_t RigaPartenza;
    std::int8_t ColonnaDestinazione;
    std::int8_t RigaDestinazione;
};
constexpr std::int8_t NON_SPECIFICATO = 8;
extern Dettagli DettagliMossa;
extern const char CaratteriUtili[];      // "12345678abcdefghNBRQK0"
extern const char ColonnaInMaiuscolo[];  // "ACDEFGH"
extern const char PezzoInMinuscolo[];    // "nrqk"
extern const char Oo[];                  // "Oo"

// The record holds this many half-moves (entries 1 to 511); a move beyond
// is refused with TestoLimiteSemimosse.
constexpr int SEMIMOSSE_MASSIME = 511;
extern const char TestoLimiteSemimosse[];

void InterpretaComando();
int LeggiDettagliMossaDaComando();
std::uint64_t TrovaMossaCompatibile();
std::uint64_t FaiMossaInComando();

// Game record.
extern char ElencoStringaMossa[512][8];
extern int Ripetizioni;
extern int PosizioneRipetuta[2];
// All the earlier occurrences the last scan found (Ripetizioni stops at 2):
// 4 when the position stands for the fifth time.
extern int OccorrenzePrecedenti;
// The text of a move of the legal-move list without its check mark, read
// while the list is still that of the position the move is made from;
// returns its length.
int ScriviMossa(char* testo, std::uint64_t mossa);
// After a move is made: its text with the check mark into the record, the
// legal moves of the new position and its repetition scan; no question, no
// result.
void RegistraMossa(std::uint64_t mossa);
// RegistraMossa, then the end of the game with its announcements and questions.
void AnnotaMossa(std::uint64_t mossa);
// The repetition scan of the position on the board: Ripetizioni,
// PosizioneRipetuta and OccorrenzePrecedenti.
void CercaRipetizioni();

// Result record.
extern char Result[8];
extern char Termination[64];
extern char CommentoRisultato[64];
extern const char* const StringaSconfitta[2];
void Aggiudica(const char* termination, const char* commento, const char* risultato);
void RevocaAggiudicazione();
void avisa_aggiudicazione();
int dom_AggiudicataModificaCMQ();
int dom_AggiudicataInMotoCMQ();
int PuoVincereIl_bianco();
int PuoVincereIl_nero();
// 1 when the result set was decided by the board itself (mate, stalemate,
// insufficient material, the automatic draws), which no resignation or
// agreement replaces.
int RisultatoDellaScacchiera();
void PattaDaccordo();
void Abbandona(int colore);

// Game commands.
void comando_RitiraUltimaMossa();
void comando_NuovaPartita();
void comandoSalvaPartita();
