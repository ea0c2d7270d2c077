// Without a sound device the real program, on a terminal of its own, rings
// the terminal's bell in the pattern of each burst's meaning when it next
// waits for a key: none for typing, one for a move, two for the clock
// started and two for it stopped.
#include "pty.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using prova_pty::ProgrammaSuPty;
using prova_pty::Volte;

// The BEL bytes written as bells: the one that ends an OSC sequence (the
// window's title) is not a bell.
int Campanelli(const std::string& uscita)
{
    int n = 0;
    bool osc = false;
    for (std::size_t i = 0; i < uscita.size(); ++i) {
        bool esc = uscita[i] == '\x1b' && i + 1 < uscita.size();
        if (!osc && esc && uscita[i + 1] == ']') {
            osc = true;
            ++i;
        } else if (osc && esc && uscita[i + 1] == '\\') {
            osc = false;
            ++i;
        } else if (uscita[i] == '\a') {
            n += osc ? 0 : 1;
            osc = false;
        }
    }
    return n;
}

TEST(CampanelloNelTerminale, EachBurstRingsThePatternOfItsMeaning)
{
    ProgrammaSuPty p({}, {"ALSA_CONFIG_PATH=" PENDOLUX_ALSA_NESSUNA});
    ASSERT_TRUE(p.aspetta("Nessun dispositivo audio")) << p.uscita();
    p.scrivi("\r");
    ASSERT_TRUE(p.aspetta("Non ho trovato pendolux.ini"));
    p.scrivi("\r");
    ASSERT_TRUE(p.aspetta("Comando =>"));

    p.scrivi("e4\r");   // two characters typed, then the move
    ASSERT_TRUE(p.aspetta("tratto al nero"));
    ASSERT_TRUE(p.aspetta("\a"));
    p.scrivi("\n");   // Ctrl+J: the clock started
    ASSERT_TRUE(p.aspetta("orologio in moto"));
    ASSERT_TRUE(p.aspetta("\a"));
    ASSERT_TRUE(p.aspetta("\a"));
    p.scrivi("\x1b[1;2Q");   // Shift+F2: the clock stopped
    ASSERT_TRUE(p.aspetta("orologio fermo"));
    ASSERT_TRUE(p.aspetta("\a"));
    ASSERT_TRUE(p.aspetta("\a"));
    p.scrivi("\x11");   // Ctrl+Q: leave, without saving
    ASSERT_TRUE(p.aspetta("Salvare la partita prima di uscire?"));
    p.scrivi("n");
    EXPECT_EQ(p.fine(), 0);
    // The bells between what the screen showed: each burst rings after the
    // text its handler wrote, before the next key's.
    const std::string& u = p.uscita();
    std::size_t mossa = u.find("tratto al nero");
    std::size_t in_moto = u.find("orologio in moto", mossa);
    std::size_t fermo = u.find("orologio fermo", in_moto);
    std::size_t uscita = u.find("Salvare la partita", fermo);
    ASSERT_NE(uscita, std::string::npos);
    EXPECT_EQ(Campanelli(u.substr(0, mossa)), 0) << "typing rings no bell";
    EXPECT_EQ(Campanelli(u.substr(mossa, in_moto - mossa)), 1) << "a move: one";
    EXPECT_EQ(Campanelli(u.substr(in_moto, fermo - in_moto)), 2) << "the clock started: two";
    EXPECT_EQ(Campanelli(u.substr(fermo, uscita - fermo)), 2) << "the clock stopped: two";
    EXPECT_EQ(Campanelli(u.substr(uscita)), 0);
    EXPECT_EQ(Volte(u, "Nessun dispositivo audio"), 1u) << "said once";
}

// With a device the tones go there: no bell at all.
TEST(CampanelloNelTerminale, WithASoundDeviceNoBell)
{
    ProgrammaSuPty p({}, {"ALSA_CONFIG_PATH=" PENDOLUX_ALSA_NULLA});
    ASSERT_TRUE(p.aspetta("Non ho trovato pendolux.ini"));
    p.scrivi("\r");
    ASSERT_TRUE(p.aspetta("Comando =>"));
    p.scrivi("e4\r");
    ASSERT_TRUE(p.aspetta("tratto al nero"));
    p.scrivi("\x11");
    ASSERT_TRUE(p.aspetta("Salvare la partita prima di uscire?"));
    p.scrivi("n");
    EXPECT_EQ(p.fine(), 0);
    EXPECT_EQ(Campanelli(p.uscita()), 0);
    EXPECT_EQ(Volte(p.uscita(), "Nessun dispositivo audio"), 0u);
}

}  // namespace
