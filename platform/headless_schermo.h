// The 80 x 44 console screen held in memory, with the console's cursor rules.
// The headless backend is this screen; the terminal backend keeps one as the
// shadow of what it drew, since a terminal cannot be read back.
#pragma once

#include <cstddef>
#include <cstring>

struct SchermoConsole {
    static constexpr int COLONNE = 80;
    static constexpr int RIGHE = 44;

    char celle[RIGHE][COLONNE];
    int colonna;
    int riga;   // RIGHE once the text ran past the last row: later text is clipped

    void pulisci()
    {
        std::memset(celle, ' ', sizeof celle);
        colonna = 0;
        riga = 0;
    }

    // SetConsoleCursorPosition refuses a position outside the buffer.
    bool sposta(int nuova_colonna, int nuova_riga)
    {
        if (nuova_colonna < 0 || nuova_colonna >= COLONNE || nuova_riga < 0 || nuova_riga >= RIGHE)
            return false;
        colonna = nuova_colonna;
        riga = nuova_riga;
        return true;
    }

    // Text at the cursor as the console writes it: each character advances
    // the cursor, past the last column to the start of the next row; "\n"
    // goes to column 0 of the next row, "\r" to column 0, "\b" one column
    // left (not past column 0), "\t" to the next multiple of 8; "\a" is the
    // console's bell and writes nothing. The console would scroll past the
    // last row; the program never asks for that, so such text is dropped.
    // cella(colonna, riga, byte) hears of every cell written.
    template <class Cella>
    void scrivi(const char* testo, std::size_t lunghezza, Cella&& cella)
    {
        for (std::size_t i = 0; i < lunghezza; ++i) {
            char c = testo[i];
            switch (c) {
            case '\n':
                colonna = 0;
                if (riga < RIGHE)
                    ++riga;
                break;
            case '\r':
                colonna = 0;
                break;
            case '\b':
                if (colonna > 0)
                    --colonna;
                break;
            case '\a':
                break;
            case '\t':
                do
                    metti(' ', cella);
                while (colonna % 8 != 0 && riga < RIGHE);
                break;
            default:
                metti(c, cella);
            }
        }
    }

private:
    template <class Cella>
    void metti(char c, Cella& cella)
    {
        if (riga >= RIGHE)
            return;
        celle[riga][colonna] = c;
        cella(colonna, riga, c);
        if (++colonna == COLONNE) {
            colonna = 0;
            ++riga;
        }
    }
};
