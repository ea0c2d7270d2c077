// Stopped with SIGSTOP (the program never gives the terminal back) or sent a
// stray SIGCONT, the program takes raw mode and its screen again but does
// not enter its terminal modes a second time: the exit undoes each of them
// once, so the user's terminal is left as it was found.
#include "pty.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using prova_pty::ProgrammaSuPty;
using prova_pty::Volte;

TEST(RipresaSuPty, ContinuedWithoutAStopOfItsOwnEntersTheModesOnce)
{
    ProgrammaSuPty p({}, {"ALSA_CONFIG_PATH=" PENDOLUX_ALSA_NULLA});
    ASSERT_TRUE(p.aspetta("Non ho trovato pendolux.ini")) << p.uscita();
    p.scrivi("\r");
    ASSERT_TRUE(p.aspetta("Comando =>"));
    ASSERT_EQ(::kill(p.pid(), SIGSTOP), 0);
    ASSERT_EQ(::kill(p.pid(), SIGCONT), 0);
    ASSERT_TRUE(p.aspetta("Comando =>")) << "no redraw after the continue";
    ASSERT_EQ(::kill(p.pid(), SIGCONT), 0);
    ASSERT_TRUE(p.aspetta("Comando =>")) << "no redraw after a stray continue";
    p.scrivi("\x1b[1;3S");   // Alt+F4
    ASSERT_TRUE(p.aspetta("Salvare la partita prima di uscire?"));
    p.scrivi("n");
    ASSERT_EQ(p.fine(), 0);
    const std::string& uscita = p.uscita();
    struct Coppia {
        const char* entrata;
        const char* uscita;
    };
    for (Coppia c : {Coppia{"\x1b[?1049h", "\x1b[?1049l"}, Coppia{"\x1b[>5u", "\x1b[<u"},
                     Coppia{"\x1b[?1036s", "\x1b[?1036r"}, Coppia{"\x1b[?1004h", "\x1b[?1004l"}}) {
        EXPECT_EQ(Volte(uscita, c.entrata), 1u) << c.entrata + 1;
        EXPECT_EQ(Volte(uscita, c.uscita), 1u) << c.uscita + 1;
    }
    EXPECT_TRUE(p.modi_uguali());
}

}  // namespace
