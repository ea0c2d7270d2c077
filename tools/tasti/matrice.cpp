// Writes the key matrix, made from the captures of tests/tasti, into the
// README between its two marks:
//
//     pendolux-matrice-tasti tests/tasti README.md
#include "tools/tasti/tabella_tasti.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

// The README is read whole and both marks are checked before the captures are read, so a missing
// mark ends the run with status 2 and the file as it was.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: pendolux-matrice-tasti FOLDER-OF-CAPTURES README\n");
        return 2;
    }
    std::string readme;
    {
        std::ifstream f(argv[2], std::ios::binary);
        if (!f) {
            std::fprintf(stderr, "%s cannot be read\n", argv[2]);
            return 2;
        }
        readme.assign(std::istreambuf_iterator<char>(f), {});
    }
    std::size_t inizio = readme.find(INIZIO_MATRICE);
    std::size_t fine = readme.find(FINE_MATRICE);
    if (inizio == std::string::npos || fine == std::string::npos || fine < inizio) {
        std::fprintf(stderr, "%s has not the marks of the key matrix\n", argv[2]);
        return 2;
    }
    // The minus one drops the terminating null that sizeof counts in the mark. Both marks stay in
    // place, so the next run finds them again.
    inizio += sizeof INIZIO_MATRICE - 1;
    std::string matrice = "\n";
    matrice += MatriceTasti(argv[1]);
    readme.replace(inizio, fine - inizio, matrice);
    // Truncating comes last because MatriceTasti may end the process on a bad capture.
    std::ofstream f(argv[2], std::ios::binary | std::ios::trunc);
    f << readme;
    return f ? 0 : 1;
}
