// The decoder against what real terminals sent for every key of the README
// (captured by tools/cattura-tasti.py): each key does what the key map says,
// or nothing, and never another command.
#include "tools/tasti/tabella_tasti.h"

#include "platform/posix_interno.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>

namespace {

const std::string Cartella = PENDOLUX_CARTELLA_TASTI;

// Keys that cannot do their command, because what the terminal sends does
// not say which key it was: they do nothing, or what the named key does.
struct Eccezione {
    const char* terminali;   // the captures, separated by blanks ("" every one)
    const char* id;
    const char* come;        // the key whose command it does; null: nothing
    const char* perche;
};
constexpr const char* MetaOttoBit = "xterm sends 8-bit meta characters (\"\xc2\xb1\" for Alt+1), "
                                    "which tmux passes on";
constexpr const char* Iso14755 = "urxvt's ISO 14755 input sends U+0002, Ctrl+B";
constexpr const char* Nul = "urxvt sends NUL for Ctrl+2 alone while its ISO 14755 input is on, "
                            "for Ctrl+Shift+2 too when it is off, which cannot be asked";
constexpr Eccezione Eccezioni[] = {
    {"tmux-xterm tmux-xterm-extended", "alt+1", nullptr, MetaOttoBit},
    {"tmux-xterm tmux-xterm-extended", "alt+2", nullptr, MetaOttoBit},
    {"tmux-xterm tmux-xterm-extended", "alt+3", nullptr, MetaOttoBit},
    {"tmux-xterm tmux-xterm-extended", "alt+4", nullptr, MetaOttoBit},
    {"tmux-xterm tmux-xterm-extended", "alt+5", nullptr, MetaOttoBit},
    {"tmux-xterm tmux-xterm-extended", "alt+n", nullptr, MetaOttoBit},
    {"tmux-xterm tmux-xterm-extended", "alt+s", nullptr, MetaOttoBit},
    {"tmux-xterm tmux-xterm-extended", "it:alt+1", nullptr, MetaOttoBit},
    {"tmux-xterm tmux-xterm-extended", "it:alt+2", nullptr, MetaOttoBit},
    {"tmux-xterm tmux-xterm-extended", "it:alt+3", nullptr, MetaOttoBit},
    {"urxvt urxvt-pendolux", "ctrl+shift+2", nullptr, Iso14755},
    {"urxvt urxvt-pendolux", "it:ctrl+shift+2", nullptr, Iso14755},
    {"urxvt urxvt-pendolux", "ctrl+2", nullptr, Nul},
    {"urxvt urxvt-pendolux", "it:ctrl+2", nullptr, Nul},
    {"kitty kitty-pendolux", "ctrl+Pause", nullptr, "kitty reports Pause with Ctrl, which is no key of the map"},
    {"", "it:altgr+Return", "Return", "AltGr is no modifier under X: AltGr+Enter is Enter"},
};

bool Riguarda(const Eccezione& e, const std::string& terminale)
{
    std::string elenco = std::string(" ") + e.terminali + " ";
    return !*e.terminali || elenco.find(" " + terminale + " ") != std::string::npos;
}

const Eccezione* CercaEccezione(const std::string& terminale, const std::string& id)
{
    for (const Eccezione& e : Eccezioni)
        if (Riguarda(e, terminale) && id == e.id)
            return &e;
    return nullptr;
}

// What the key map must do with a row's bytes. Where several keys send the
// same bytes, a key without Ctrl and Alt owns them (the one with fewest
// modifiers: F12 over rxvt's Shift+F2, the Menu key over its Shift+F6, Enter
// over Ctrl+M); combinations alone that share bytes and mean different
// commands get neither (Ctrl+2 and Ctrl+Shift+2 in NUL).
std::vector<AzioneTasto> Atteso(const std::vector<TastoDellaTabella>& tasti, const Cattura& c,
                                const std::string& id, const std::string& byte)
{
    if (const Eccezione* e = CercaEccezione(c.nome, id)) {
        if (!e->come)
            return {};
        return {AzioneDelTasto(CercaTasto(tasti, e->come)->voluto)};
    }
    std::vector<const TastoDellaTabella*> gruppo;
    for (const auto& [altro, suoi] : c.byte)
        if (suoi && *suoi == byte)
            gruppo.push_back(CercaTasto(tasti, altro));
    std::vector<const TastoDellaTabella*> padroni;
    int meno = 99;
    for (const TastoDellaTabella* t : gruppo)
        if (!t->ctrl_o_alt)
            meno = std::min(meno, t->modificatori);
    for (const TastoDellaTabella* t : gruppo)
        if (meno == 99 || (!t->ctrl_o_alt && t->modificatori == meno))
            padroni.push_back(t);
    AzioneTasto azione = AzioneDelTasto(padroni[0]->voluto);
    for (const TastoDellaTabella* t : padroni)
        if (!(AzioneDelTasto(t->voluto) == azione))
            return {};
    if (!azione.azione)
        return {};
    return {azione};
}

std::string Descrivi(const std::vector<TastoDellaTabella>& tasti, const std::vector<AzioneTasto>& azioni)
{
    if (azioni.empty())
        return "nothing";
    std::string testo;
    for (const AzioneTasto& a : azioni) {
        std::string chi = "?";
        for (const TastoDellaTabella& t : tasti)
            if (AzioneDelTasto(t.voluto) == a) {
                chi = t.significato;
                break;
            }
        if (!testo.empty())
            testo += ", then ";
        testo += chi;
    }
    return testo;
}

class TastiNelTerminale : public testing::TestWithParam<std::string> {};

TEST_P(TastiNelTerminale, OgniTastoFaIlSuoComandoONiente)
{
    std::vector<TastoDellaTabella> tasti = LeggiTasti(Cartella);
    Cattura c = LeggiCattura(Cartella, GetParam());
    for (const auto& [id, byte] : c.byte) {
        ASSERT_NE(CercaTasto(tasti, id), nullptr) << id << " is not in tasti.txt";
        if (!byte)
            continue;   // the terminal kept the key
        std::vector<AzioneTasto> atteso = Atteso(tasti, c, id, *byte);
        std::vector<AzioneTasto> fatto = AzioniDeiByte(c, *byte);
        EXPECT_EQ(fatto, atteso) << id << " in " << c.nome << ": does \"" << Descrivi(tasti, fatto)
                                 << "\", should do \"" << Descrivi(tasti, atteso) << "\"";
    }
}

// Captured with the modes the program asks for now: after a change of its
// start sequence, tools/cattura-tasti.py must run again.
TEST_P(TastiNelTerminale, CatturataConLaSequenzaDelProgramma)
{
    Cattura c = LeggiCattura(Cartella, GetParam());
    EXPECT_EQ(c.richiesta, posix::SequenzaDiEntrata()) << "run tools/cattura-tasti.py " << c.nome;
}

TEST_P(TastiNelTerminale, LaCatturaHaOgniTastoDellElenco)
{
    std::vector<TastoDellaTabella> tasti = LeggiTasti(Cartella);
    Cattura c = LeggiCattura(Cartella, GetParam());
    ASSERT_EQ(c.byte.size(), tasti.size());
    for (std::size_t i = 0; i < tasti.size(); ++i)
        EXPECT_EQ(c.byte[i].first, tasti[i].id);
    EXPECT_FALSE(c.term.empty());
}

TEST_P(TastiNelTerminale, OgniEccezioneHaLaSuaRiga)
{
    // A listed key that now does its command (or that the terminal keeps)
    // must leave the list.
    std::vector<TastoDellaTabella> tasti = LeggiTasti(Cartella);
    Cattura c = LeggiCattura(Cartella, GetParam());
    for (const Eccezione& e : Eccezioni) {
        if (!Riguarda(e, c.nome))
            continue;
        auto riga = std::find_if(c.byte.begin(), c.byte.end(), [&](const auto& r) { return r.first == e.id; });
        ASSERT_NE(riga, c.byte.end()) << e.id;
        EXPECT_TRUE(riga->second.has_value()) << e.id << " in " << c.nome << " sends nothing";
        if (e.come) {
            EXPECT_NE(CercaTasto(tasti, e.come), nullptr) << e.come;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Catture, TastiNelTerminale, testing::ValuesIn(NomiDelleCatture(Cartella)),
                         [](const testing::TestParamInfo<std::string>& i) {
                             std::string nome = i.param;
                             for (char& ch : nome)
                                 if (ch == '-')
                                     ch = '_';
                             return nome;
                         });

TEST(TastiNelTerminale, CatturePresenti)
{
    std::vector<std::string> nomi = NomiDelleCatture(Cartella);
    for (const char* atteso : {"xterm", "urxvt", "gnome-terminal", "kitty", "tmux-xterm", "tmux-xterm-extended",
                              "kitty-pendolux", "gnome-terminal-pendolux", "tmux-xterm-pendolux", "urxvt-pendolux"})
        EXPECT_NE(std::find(nomi.begin(), nomi.end(), atteso), nomi.end()) << atteso;
}

// The README's matrix is the one the captures give with this decoder.
TEST(MatriceTasti, IlReadmeEAggiornato)
{
    std::ifstream f(PENDOLUX_README);
    std::string readme(std::istreambuf_iterator<char>(f), {});
    std::size_t inizio = readme.find(INIZIO_MATRICE);
    std::size_t fine = readme.find(FINE_MATRICE);
    ASSERT_NE(inizio, std::string::npos);
    ASSERT_NE(fine, std::string::npos);
    inizio += sizeof INIZIO_MATRICE - 1;
    std::string matrice = "\n";
    matrice += MatriceTasti(Cartella);
    EXPECT_EQ(readme.substr(inizio, fine - inizio), matrice)
        << "run: build/pendolux-matrice-tasti tests/tasti README.md";
}

}  // namespace
