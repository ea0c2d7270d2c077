// Starting the real program on the headless backend with chosen parameters,
// and the keys the clock tests press.
#pragma once

#include "clock/orologio.h"
#include "comune/programma.h"
#include "config/parametri.h"
#include "console/console.h"
#include "game/partita.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

inline RecordInput Ctrl(std::uint16_t codice, bool maiuscolo = false)
{
    return headless::tasto(codice, 0, CTRL_SINISTRO | (maiuscolo ? MAIUSCOLO : 0));
}
inline RecordInput Alt(std::uint16_t codice)
{
    return headless::tasto(codice, 0, ALT_SINISTRO);
}
inline RecordInput Tasto(std::uint16_t codice, char carattere = 0)
{
    return headless::tasto(codice, carattere);
}
// A key release: the key map skips it, so it only moves virtual time on.
inline RecordInput Pausa()
{
    return headless::tasto('Z', 0, 0, false);
}
inline const RecordInput AvviaOrologio = Ctrl(TASTO_INVIO);
inline const RecordInput FermaOrologioTasto = Ctrl(TASTO_INVIO, true);
inline const RecordInput Invio = Tasto(TASTO_INVIO, '\r');

// Types a move into the command field at once and confirms it dopo_ms
// after the previous record: the clock is pressed at exactly that moment.
inline void Gioca(const std::string& mossa, std::uint32_t dopo_ms = 0)
{
    headless::digita(mossa);
    headless::accoda(Invio, dopo_ms);
}

// The time field of a colour: the sign column and the digits.
inline std::string CampoTempo(int colore)
{
    return headless::riga(y_tempo[colore]).substr(x_tempo - 1, 11);
}

inline std::vector<std::string> TestiBox()
{
    std::vector<std::string> testi;
    for (const auto& b : headless::box())
        testi.push_back(b.testo);
    return testi;
}

// Tones of 1000 Hz for 100 ms: the clock's and the alarms' signal.
inline std::vector<std::uint32_t> IstantiSegnali()
{
    std::vector<std::uint32_t> istanti;
    for (const auto& s : headless::suoni())
        if (s.frequenza == 1000 && s.durata == 100)
            istanti.push_back(s.istante);
    return istanti;
}

class ProgrammaAvviato : public ::testing::Test {
protected:
    static constexpr std::uint32_t INIZIO = 1000000;

    void SetUp() override
    {
        headless::azzera(INIZIO);
        headless::rifiuta_scritture(false);
        DefaultIni();
    }

    // Writes the INI file with the values set so far and starts the program
    // up to its first wait for input, forgetting the start-up's boxes and tones.
    void Avvia()
    {
        ScriviIni();
        ASSERT_EQ(EseguiProgramma(), -1);
        ASSERT_TRUE(headless::box().empty()) << headless::box().front().testo;
        headless::dimentica_suoni();
    }

    static void Imposta(IndiceParametro p, int valore) { ParametroIni[p].valore = valore; }

    // Runs the loop over what has been queued since, to the end of the script.
    static void Continua() { ASSERT_EQ(ContinuaProgramma(), -1); }
};
