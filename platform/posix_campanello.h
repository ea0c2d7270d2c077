// The terminal's bell in place of tones, where no sound device plays them.
// Many terminals merge or flash repeated bells, so each burst of tones (the
// tones played between two waits for input) rings as one pattern of its
// meaning rather than one bell per tone:
//
//   typing, the focus tones              no bell
//   a completed action (a move, a save)  one bell
//   an alarm, the clock started/stopped  two bells
//   the flag fall                        three bells, spaced
//   one of the last three seconds        one bell
//
// The tones' classes come from frequency and duration: above or below
// hearing a pause; 50 ms or longer the clock's signal; 2500 Hz or higher an
// action; anything else typing or focus.
#pragma once

struct RafficaDiToni {
    int azioni;    // completed actions (3000 Hz, 5 ms)
    int segnali;   // the clock's and the alarms' signal (1000 Hz, 100 ms)
    int pause;     // tones above hearing
};

void posix_accoda_tono(RafficaDiToni* raffica, unsigned frequenza, unsigned durata);

// The bells for a burst. The flag fall is the one signal pair that a
// question follows at once: prima_di_un_box tells that a box comes next.
int posix_squilli(const RafficaDiToni& raffica, bool prima_di_un_box);
