// A small program on the terminal backend alone, for the tests that check
// its output rules in a real terminal: "schermo" writes text at the edges of
// the screen, "box" and "box-alto" show a box over a full screen. Each ends
// on the key q.
#include "platform/piattaforma.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

void Scrivi(int colonna, int riga, const std::string& testo)
{
    pf_cursore(colonna, riga);
    pf_scrivi(testo.data(), testo.size());
}

void AspettaQ()
{
    for (;;) {
        pf_attendi_input(-1);
        RecordInput r[16];
        std::uint32_t n = pf_leggi_input(r, 16);
        for (std::uint32_t i = 0; i < n; ++i)
            if (r[i].tasto_premuto && r[i].codice_tasto == 'Q')
                return;
    }
}

void Schermo()
{
    Scrivi(0, 0, "riga zero");
    Scrivi(77, 5, "abcde");                        // past the last column
    Scrivi(0, 8, "\xe8\x80\x92 \x1b[2J\x07");      // Windows-1252, then control bytes
    Scrivi(0, 10, "uno\ndue");
    Scrivi(0, 12, "xyz\b\bW");
    Scrivi(78, 43, "pqrs");                        // past the last cell: no scrolling
    pf_cursore(10, 20);
}

void Box(bool alto)
{
    for (int r = 0; r < 44; ++r)
        Scrivi(0, r, std::string(80, static_cast<char>('a' + r % 26)));
    pf_cursore(5, 5);
    std::string testo;
    if (alto) {
        for (int i = 1; i <= 50; ++i)
            testo += "riga " + std::to_string(i) + (i < 50 ? "\n" : "");
    } else {
        for (int i = 0; i < 15; ++i)
            testo += "parola" + std::to_string(i) + " ";
        testo += "\n" + std::string(90, 'Z') + "\nfine";
    }
    int risposta = pf_messaggio(testo.c_str(), "Attenzione!", BOX_SI_NO);
    char esito[16];
    std::snprintf(esito, sizeof esito, "r=%d", risposta);
    Scrivi(0, 0, esito);
}

}  // namespace

int main(int argc, char** argv)
{
    const char* scena = argc > 1 ? argv[1] : "schermo";
    pf_titolo("Pendolux demo");
    std::uint32_t modo = pf_leggi_modo_input();
    pf_imposta_modo_input(0x0018);
    if (std::strcmp(scena, "schermo") == 0)
        Schermo();
    else
        Box(std::strcmp(scena, "box-alto") == 0);
    AspettaQ();
    pf_imposta_modo_input(modo);
    pf_termina(0);
}
