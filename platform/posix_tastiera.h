// The terminal's key decoder, on its own so it can be tested without a
// terminal: the bytes a terminal sends for a key become the key record the
// Windows console would give (virtual-key code, character, modifier flags).
//
// It reads the legacy sequences (control bytes, ESC-prefixed Alt, CSI and SS3
// cursor and function keys, the Linux console's F-keys), the kitty keyboard
// protocol (CSI code;modifiers u) and xterm's modifyOtherKeys (CSI 27;
// modifiers;code ~). Keys that some terminals cannot send are also reached
// through alternatives, translated here into the same records:
//
//   F2                         Ctrl+Enter (start the clock)
//   Shift+F2 or Ctrl+F2        Ctrl+Shift+Enter (stop the clock)
//   Ctrl+J                     Ctrl+Enter (the byte many terminals send for it)
//   F3 / Shift+F3 or Ctrl+F3   Ctrl+1 / Ctrl+Shift+1
//   F6 / Shift+F6 or Ctrl+F6   Ctrl+2 / Ctrl+Shift+2
//   F7                         Ctrl+M
//   Page Up / Page Down        Ctrl+plus / Ctrl+minus
//   Ctrl+Z                     Ctrl+Delete (take back the last half-move)
//   Ctrl+Q                     Alt+F4 (leave)
//
// Bytes that two keys with different commands share are read as neither.
#pragma once

#include "platform/piattaforma.h"

#include <cstddef>
#include <cstdint>

// Whose table the F-keys follow. The F-keys past F12 mean Shift with F1 ..
// F8 on the Linux console and Shift with F3 .. F10 in rxvt; elsewhere
// (the safe reading) they and the Menu key are no key of the key map.
enum class LetturaTasti { Comune, ConsoleLinux, Rxvt };
// From TERM and TERM_PROGRAM (null where not set). A terminal that answers
// the version query (ESC [ > q, sent at start) is read as Comune from then on.
void posix_riconosci_terminale(const char* term, const char* term_program);
LetturaTasti posix_lettura_tasti();

// Decodes the key at the start of byte[0..n). Returns how many bytes it
// takes (at least 1), or 0 when the bytes are the start of a sequence that
// may still go on (a lone Escape, half a UTF-8 character) and completo is
// false; with completo true (no more bytes came in time) it always decides.
// The record's tipo_evento is 0 for bytes that stand for no key.
std::size_t posix_decodifica_tasto(const unsigned char* byte, std::size_t n, bool completo,
                                   RecordInput* record);

// The Windows-1252 byte of a Unicode character, 0 where there is none.
unsigned char posix_carattere_1252(std::uint32_t codice);
// UTF-8 for a Windows-1252 byte: writes 1 to 3 bytes to utf8 and returns
// their count; bytes with no character become "?".
int posix_utf8_da_1252(unsigned char byte, char* utf8);
