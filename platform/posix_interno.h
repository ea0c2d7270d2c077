// The POSIX terminal backend: the console of the program on a terminal.
// This header is what its files share. The session (raw mode,
// signals) is in posix_sessione.cpp, the output buffer and the shadow
// screen in posix_schermo.cpp, reading keys in posix_input.cpp, the message
// boxes in posix_box.cpp, the tones in posix_suono.cpp, documents, files
// and clocks in posix_servizi.cpp; the key decoder and the character
// conversion stand apart in posix_tastiera.cpp and posix_caratteri.cpp.
#pragma once

#include "platform/headless_schermo.h"
#include "platform/piattaforma.h"

#include <csignal>
#include <cstddef>
#include <cstdint>

namespace posix {

// Output: a buffer in front of the terminal, the shadow of the screen drawn
// and where the terminal's cursor is (-1 when not known).
void ScriviTutto(int fd, const char* testo, std::size_t n);   // async-signal-safe
void Svuota();
void Emetti(const char* testo, std::size_t n);
void Emetti(const char* testo);
extern SchermoConsole ombra;
extern int colonna_terminale, riga_terminale;
void VaiA(int colonna, int riga);
void EmettiCarattere(unsigned char byte);
void EmettiCelle(int colonna, int riga, int quante);
void CursoreDellOmbra();
void Ridisegna();
// Sends what is buffered and pauses, so the terminal reports it to a screen
// reader as a change of its own, with the cursor where it stands now.
constexpr int PAUSA_TRA_SCRITTURE_MS = 100;
void FineScrittura();

// What the session sends the terminal when it starts: its modes, the
// keyboard protocols, the version query.
const char* SequenzaDiEntrata();

// The session: raw mode and the terminal's modes, ended on exit and signals.
// A resize writes a byte to pipe_ridisegno.
extern volatile std::sig_atomic_t sessione_attiva;
extern int pipe_ridisegno[2];
void Attiva();
void Disattiva();
// The system ends the program (segnale, or 0 when the terminal is gone): the
// program's routine runs, the terminal is given back, and the process ends
// by the signal's own action (status 1 without one).
[[noreturn]] void ChiudiPerIlSistema(int segnale);
// Called where the backend waits or reads: a hang-up or SIGTERM received
// since ends the program here.
void ControllaChiusura();

// Input: keys decoded into a queue.
bool ProssimoTasto(RecordInput* r);
void RiempiCoda();
bool Attendi(int attesa_ms);   // true after a resize

// The message box open over the screen, if any.
extern bool box_aperto;
void DisegnaBox();
void CursoreDelBox();
void AnnunciaBox();

// Tones without a sound device: the burst since the last wait for input
// rung as bells, and the box that says so once at start-up.
void SuonaRaffica(bool prima_di_un_box);
void AvvisaSeSenzaAudio();

// Services: the monotonic clock in milliseconds, and the document viewers
// started and not yet waited for.
std::int64_t Adesso();
void RaccogliFigli();

}  // namespace posix
