// archivio.pgn byte for byte: every saved game once, each entry the text of
// its partita.pgn; the same game saved again replaces its entry; what a
// failed or foreign write leaves behind.
#include "file_di_prova.h"
#include "game/aiuti_partita.h"

#include "documents/documenti.h"

#include <filesystem>

using namespace prova;

namespace {

const char* const ErroreArchivio =
    "Non e' stato possibile scrivere il file archivio.pgn: la partita non e' stata salvata.";

// Saves the game; returns its partita.pgn.
std::string Salva()
{
    EXPECT_EQ(SalvaPartita(), 1);
    return LeggiFile("partita.pgn");
}

TEST(Archivio, EachGameOnceItsLastSaveReplacingTheEarlierOnes)
{
    Avvia();
    EXPECT_FALSE(PartitaSalvataComeOra());
    GiocaRispondendoNo({"e4", "e5", "Nf3"});
    std::string prima = Salva();
    EXPECT_EQ(LeggiFile("archivio.pgn"), prima);
    EXPECT_TRUE(PartitaSalvataComeOra());
    // Saved again unchanged: no copy.
    EXPECT_EQ(Salva(), prima);
    EXPECT_EQ(LeggiFile("archivio.pgn"), prima);

    // A take-back makes the entry shorter, a move longer: replaced each time.
    Premi(TASTO_CANC, 0, CTRL_SINISTRO);
    EXPECT_FALSE(PartitaSalvataComeOra());
    std::string ritirata = Salva();
    EXPECT_EQ(LeggiFile("archivio.pgn"), ritirata);
    GiocaRispondendoNo({"Nc3", "Nc6"});
    prima = Salva();
    EXPECT_EQ(LeggiFile("archivio.pgn"), prima);

    // Alt+N: the next game is a new entry.
    headless::rispondi(RISPOSTA_NO);
    Premi('N', 0, ALT_SINISTRO);
    EXPECT_FALSE(PartitaSalvataComeOra());
    std::string vuota = Salva();
    EXPECT_EQ(LeggiFile("archivio.pgn"), prima + vuota);
    GiocaRispondendoNo({"d4"});
    std::string seconda = Salva();
    EXPECT_EQ(LeggiFile("archivio.pgn"), prima + seconda);
    // partita.pgn holds only the current game, as always.
    EXPECT_EQ(LeggiFile("partita.pgn"), seconda);
    EXPECT_NE(seconda.find(Testo(" 1. d4\n")), std::string::npos);
}

TEST(Archivio, FailedWriteKeepsTheOldArchiveByteForByte)
{
    // The first save of the game fails, or a later one that would replace
    // its entry.
    for (bool gia_in_archivio : {false, true}) {
        Avvia();
        GiocaRispondendoNo({"e4", "e5", "Qh5", "Nc6", "Bc4", "Nf6", "Qxf7"});
        std::string prima = Salva();
        headless::rispondi(RISPOSTA_NO);
        Premi('N', 0, ALT_SINISTRO);
        GiocaRispondendoNo({"d4", "d5"});
        std::string seconda = gia_in_archivio ? Salva() : prima;
        std::string archivio = LeggiFile("archivio.pgn");
        GiocaRispondendoNo({"c4"});
        headless::dimentica_box();

        headless::rifiuta_scritture_di("archivio.pgn");
        EXPECT_EQ(SalvaPartita(), 0);
        headless::rifiuta_scritture_di("");
        EXPECT_EQ(TestiBox(), std::vector<std::string>{ErroreArchivio});
        EXPECT_EQ(LeggiFile("archivio.pgn"), archivio) << gia_in_archivio;
        // Nothing else changed: partita.pgn is the last one saved, the game
        // stands, it counts as not saved.
        EXPECT_EQ(LeggiFile("partita.pgn"), seconda);
        EXPECT_FALSE(std::filesystem::exists("archivio.pgn.tmp"));
        EXPECT_EQ(ContatoreMosse, 3u);
        EXPECT_FALSE(PartitaSalvataComeOra());

        // Writable again: the game is there once.
        headless::dimentica_box();
        std::string terza = Salva();
        EXPECT_EQ(LeggiFile("archivio.pgn"), prima + terza) << gia_in_archivio;
        EXPECT_TRUE(headless::box().empty());
    }
}

// The entry with its Event tag filled in, as a user would.
std::string ConEvento(std::string voce)
{
    return voce.replace(voce.find("[Event \"?\"]"), 11, "[Event \"Torneo sociale\"]");
}

TEST(Archivio, WhatOthersWroteInTheArchiveIsNeverCut)
{
    // After the game's first save the archive is changed by someone else; the
    // next save cannot know its entry any more and appends a new one.
    const std::string altra = Testo("\n[Event \"altra\"]\n[Result \"*\"]\n\n 1. e4\n*\n");
    const struct {
        const char* caso;
        std::string (*archivio)(const std::string& voce, const std::string& altra);
        std::string (*atteso)(const std::string& voce, const std::string& altra, const std::string& nuova);
    } Casi[] = {
        {"a game appended",
         [](const std::string& v, const std::string& a) { return v + a; },
         [](const std::string& v, const std::string& a, const std::string& n) { return v + a + n; }},
        {"the entry edited by hand",
         [](const std::string& v, const std::string&) { return ConEvento(v); },
         [](const std::string& v, const std::string&, const std::string& n) { return ConEvento(v) + n; }},
        {"replaced by a file whose last line has no line end",
         [](const std::string&, const std::string& a) { return a.substr(0, a.find_last_not_of("\r\n") + 1); },
         [](const std::string&, const std::string& a, const std::string& n) {
             return a.substr(0, a.find_last_not_of("\r\n") + 1) + Testo("\n") + n; }},
        {"removed",
         [](const std::string&, const std::string&) { return std::string(); },
         [](const std::string&, const std::string&, const std::string& n) { return n; }},
    };
    for (const auto& c : Casi) {
        Avvia();
        GiocaRispondendoNo({"e4", "e5"});
        std::string voce = Salva();
        std::string cambiato = c.archivio(voce, altra);
        if (cambiato.empty())
            std::filesystem::remove("archivio.pgn");
        else
            Scrivi("archivio.pgn", cambiato);
        GiocaRispondendoNo({"Nf3"});
        std::string nuova = Salva();
        EXPECT_EQ(LeggiFile("archivio.pgn"), c.atteso(voce, altra, nuova)) << c.caso;
        // From now on the new entry is the game's own.
        GiocaRispondendoNo({"Nc6"});
        std::string ultima = Salva();
        EXPECT_EQ(LeggiFile("archivio.pgn"), c.atteso(voce, altra, ultima)) << c.caso;
    }
}

TEST(Archivio, AnArchiveThatCannotBeReadIsLeftAlone)
{
    // A folder where the archive should be, an archive the user may not
    // read, one whose reads fail: it is not replaced, and nothing else is
    // written.
    const struct {
        const char* caso;
        ErroreFile errore;   // ERRORE_NESSUNO: the folder
    } Casi[] = {
        {"a folder", ERRORE_NESSUNO},
        {"not readable", ERRORE_PERMESSO},
        {"reads fail", ERRORE_LETTURA},
    };
    for (const auto& c : Casi) {
        Avvia();
        if (c.errore == ERRORE_NESSUNO) {
            std::filesystem::create_directory("archivio.pgn");
            Scrivi("archivio.pgn/dentro", "x");
        } else {
            Scrivi("archivio.pgn", Testo("\n[Event \"altra\"]\n"));
            headless::rendi_illeggibile("archivio.pgn", c.errore);
        }
        GiocaRispondendoNo({"e4"});
        EXPECT_EQ(SalvaPartita(), 0) << c.caso;
        headless::rendi_illeggibile("archivio.pgn", ERRORE_NESSUNO);
        EXPECT_EQ(TestiBox(), std::vector<std::string>{ErroreArchivio}) << c.caso;
        if (c.errore == ERRORE_NESSUNO)
            EXPECT_EQ(LeggiFile("archivio.pgn/dentro"), "x");
        else
            EXPECT_EQ(LeggiFile("archivio.pgn"), Testo("\n[Event \"altra\"]\n")) << c.caso;
        EXPECT_FALSE(std::filesystem::exists("partita.pgn")) << c.caso;
        EXPECT_FALSE(std::filesystem::exists("archivio.pgn.tmp")) << c.caso;
        EXPECT_FALSE(PartitaSalvataComeOra()) << c.caso;
        std::filesystem::remove_all("archivio.pgn");
        headless::dimentica_box();
    }
}

}  // namespace
