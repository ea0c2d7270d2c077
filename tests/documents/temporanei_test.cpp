// Temporary files left by a save cut short (the program killed between the
// writing and the rename) go at the next start; nothing else does.
#include "console/avvio.h"
#include "documents/documenti.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

void Scrivi(const std::string& nome, const char* testo) { std::ofstream(nome) << testo; }

TEST(Temporanei, ThoseOfTheProgramsOwnFilesGoAtStartUp)
{
    for (const char* finale : FileDelProgramma) {
        Scrivi(finale, "finale");
        Scrivi(std::string(finale) + ".tmp", "mezzo scritto");
    }
    // Not the program's: another name, another ending, a folder.
    const char* altrui[] = {"altro.pgn.tmp", "partita.pgn.tmp2", "partita.tmp", "PARTITA.PGN.tmp2"};
    for (const char* nome : altrui)
        Scrivi(nome, "altrui");
    fs::create_directory("ListaMosse.txt.tmp.d");

    headless::azzera();
    ASSERT_EQ(EseguiProgramma(), -1);
    headless::dimentica_box();

    for (const char* finale : FileDelProgramma) {
        SCOPED_TRACE(finale);
        EXPECT_FALSE(fs::exists(std::string(finale) + ".tmp"));
    }
    // The finals are untouched (those the start writes anyway aside).
    for (const char* finale : {"partita.pgn", "ListaMosse.txt", "archivio.pgn"}) {
        std::ifstream file(finale);
        std::string testo((std::istreambuf_iterator<char>(file)), {});
        EXPECT_EQ(testo, "finale") << finale;
    }
    for (const char* nome : altrui)
        EXPECT_TRUE(fs::exists(nome)) << nome;
    EXPECT_TRUE(fs::is_directory("ListaMosse.txt.tmp.d"));
}

TEST(Temporanei, AFolderByATemporaryNameIsKept)
{
    fs::create_directory("partita.pgn.tmp");
    Scrivi("partita.pgn.tmp/dentro", "dell'utente");
    prova::Avvia();
    EXPECT_TRUE(fs::exists("partita.pgn.tmp/dentro"));
    fs::remove_all("partita.pgn.tmp");
}

}  // namespace
