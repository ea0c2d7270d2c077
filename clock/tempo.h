// What the clock's own files share beyond the interface.
#pragma once

#include <cstdint>

// A millisecond count brought into the range of TempoRimasto: adding minutes
// or increments without end stops at the limit instead of wrapping.
std::int32_t LimitaTempo(std::int64_t millisecondi);
// Remaining time of the running colour, now.
std::int32_t TempoInMoto(int colore);

// Seconds value the last refresh computed for each colour: the main loop's
// wait is measured from it, so a change it has not seen yet is due at once.
extern int SecondoControllato[2];
// 1 once a colour's flag fall has been handled, until time is added to it:
// the fall is handled once, whether or not the display is automatic.
extern int BandierinaGestita[2];
