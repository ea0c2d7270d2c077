// A window smaller than the screen is reported once each time it shrinks
// below 80 x 44, at start and while the program runs.
#include "avvio.h"

using namespace prova;

namespace {

TEST(Finestra, SaidOnceForEachShrinkBelowTheScreen)
{
    Avvia();
    struct Passo {
        int colonne, righe;
        const char* box;   // nullptr: none
    };
    const Passo passi[] = {
        {80, 44, nullptr},
        {60, 30, "La finestra del terminale e' di 60x30 caratteri: Pendolux ne ha bisogno di almeno 80x44."},
        {50, 20, nullptr},   // still small: said already
        {100, 50, nullptr},
        {80, 43, "La finestra del terminale e' di 80x43 caratteri: Pendolux ne ha bisogno di almeno 80x44."},
        {81, 44, nullptr},
        {79, 60, "La finestra del terminale e' di 79x60 caratteri: Pendolux ne ha bisogno di almeno 80x44."},
    };
    for (const Passo& p : passi) {
        SCOPED_TRACE(std::to_string(p.colonne) + "x" + std::to_string(p.righe));
        headless::dimentica_box();
        pf_dimensiona_finestra(p.colonne, p.righe);   // as the user resizes it
        Premi(TASTO_SU);
        Premi(TASTO_GIU);
        std::vector<std::string> attesi;
        if (p.box)
            attesi.push_back(p.box);
        EXPECT_EQ(TestiBox(), attesi);
        if (p.box) {
            EXPECT_EQ(headless::box()[0].flags, BOX_OK_INFORMAZIONE);
        }
    }
}

}  // namespace
