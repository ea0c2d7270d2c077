// Writes the help page leggimi.html into the current folder with the
// program's own writer and backend, so the installed page is the one the
// program writes.
#include "documents/documenti.h"

int main() { return ScriviElencoComandi() == 1 ? 0 : 1; }
