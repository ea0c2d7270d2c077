// The console front end: fixed screen layout, cursor and focus, the message
// buffer and boxes, the command field and the position panel.
#pragma once

#include <cstdint>

// Layout (rows and columns from 0; the window is 80 x 44).
constexpr int y_bordo_superiore = 15;
constexpr int y_cadenza = 17;
constexpr int y_ripetizioni = 18;
constexpr int y_diritti_arrocco = 19;
constexpr int y_semimosse = 20;
constexpr int y_mossa_corrente = 21;
constexpr int y_scacchiera = 24;
constexpr int y_tempo[2] = {37, 38};
constexpr int y_comando = 40;
constexpr int x_comando = 44;
constexpr int x_tempo = 44;

extern const char RigaCrediti[];        // row 12 of the header, and the help page's h2
extern const char* IndirizzoContatto;   // the developers' address on the help page, set at build time; "" for none

void gotoxy(std::int16_t colonna, std::int16_t riga);
void StampaTesto(const char* formato, ...);   // formatted text at the cursor

void DisegnaIntestazione();
// At start and after every pass of the main loop: a box once each time the
// window becomes smaller than the screen.
void ControllaFinestra();
void StampaPannelloPrincipale();
void StampaEtichettaTempo(int colore);   // "Bianco:" or "Nero:" before the time

// Message buffer: texts are composed by successive formatted appends.
constexpr int DIMENSIONE_MESSAGGIO = 1024;
extern char messaggio[DIMENSIONE_MESSAGGIO];
extern std::int32_t InMessaggio;
void ComponiMessaggio(const char* formato, ...);   // first write
void AccodaMessaggio(const char* formato, ...);    // further writes
// The box of the convention: owned by the console window, titled
// "Attenzione!". Returns the button pressed.
int MostraMessaggio(const char* testo, unsigned flags);
// At start-up the information boxes wait until the whole screen is drawn:
// closed over the finished screen, a box gives back only the rows it
// covered, and a screen reader does not read the whole screen after it.
// The questions never wait.
void RinviaInformazioni();
void MostraInformazioniRinviate();
void StampaMessaggioCentrato(int riga);
// The column just past the text StampaMessaggioCentrato prints for messaggio.
int FineMessaggioCentrato();

// Ends a burst of output (pf_fine_scrittura), the journal brought up to
// date first.
void ConcludiScrittura();
// Announcements: a row heard whole whatever key was pressed. InizioAnnuncio
// blanks the row and ends the burst; the caller writes the row again;
// FineAnnuncio ends that burst with the cursor at colonna, just past the
// text, then puts the cursor back on the focused line.
void InizioAnnuncio(int riga);
void FineAnnuncio(int colonna, int riga);
// The current-move line heard whole, then the cursor back on the focus: after
// the clock is started or stopped, a result is given or a flag falls.
void AnnunciaMossaCorrente();

// Focus.
extern std::int32_t fuoco;
void ImpostaFocus();
void comando_home();
void comando_end();
void comando_FrecciaSu();
void comando_FrecciaGiu();

// Command field.
extern char comando[64];
extern std::int32_t CharatteriInComando;
extern const char CaratteriExtra[];
void comando_digitazione(int carattere);
// Whether the command field takes the character (letters, digits, + - : =).
bool CarattereAmmesso(int c);
void comando_backspace();
void comando_invio();
// Erases the echo and empties the field, as every consumer does.
void CancellaComando();
// Terminates the field's text, reads a decimal integer from its start
// (optional sign, digits), then empties the field. Returns 1 when a number
// was read.
int LeggiNumeroDaComando(std::int32_t* valore);
void StampaChiaroScuro();
const char* StringaBitmap(std::uint64_t bitboard);
const char* str_esadecimale(std::uint64_t valore);

// Position panel.
extern const char* const stringa_diritti_arrocco[4];
extern const char* const StringaStatoOrologio[2];
extern const char* const StringaRipetizioni[3];
void StampaPosizione();
void StampaCadenza();
void StampaMossaCorrente();
void StampaDirittiArrocco();
void StampaSemimosse();
void StampaRipetizioni();
void StampaScacchiera();
