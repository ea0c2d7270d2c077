/*
 * Gives the attack test template an ordinary function for each colour.
 */
#include "chess/attacchi.h"

int attaccano_pezzi_del_bianco(std::uint64_t casa) { return Attaccano<BIANCO>(casa); }
int attaccano_pezzi_del_nero(std::uint64_t casa) { return Attaccano<NERO>(casa); }
