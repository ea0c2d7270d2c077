// partita.pgn and ListaMosse.txt, byte for byte, and what a failed write
// leaves behind.
#include "file_di_prova.h"
#include "game/aiuti_partita.h"

#include "clock/orologio.h"
#include "documents/documenti.h"

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace prova;

namespace {

// The tags as the program writes them, with the values that change.
std::string Intestazione(const char* termination, const char* result, int semimosse,
                         const char* ora = "?", const char* data = "?")
{
    // The text opens with a line break and ends just after the last tag, so callers add another
    // break to get the blank line before the moves. The time control and mode are fixed because no
    // test here changes them; semimosse counts half-moves, not move numbers.
    std::ostringstream t;
    t << "\n[Event \"?\"]\n[White \"?\"]\n[Black \"?\"]\n[WhiteElo \"?\"]\n[BlackElo \"?\"]\n"
      << "[Termination \"" << termination << "\"]\n[Result \"" << result << "\"]\n"
      << "[UTCTime \"" << ora << "\"]\n[UTCDate \"" << data << "\"]\n"
      << "[TimeControl \"7200\"]\n[Mode \"TC\"]\n[PlyCount \"" << semimosse << "\"]\n"
      << "[Annotator \"Pendolux1.0\"]\n";
    return t.str();
}

// 17 half-moves, so the last number, 9, has only White's move. The type deduced is an
// initializer_list, whose array lives as long as this constant.
const auto Spagnola = {"e4", "e5", "Nf3", "Nc6", "Bb5", "a6", "Ba4", "Nf6", "O-O", "Be7",
                       "Re1", "b5", "Bb3", "d6", "c3", "O-O", "h3"};
// 39 half-moves: White has played twenty times, Black nineteen, and it is Black's turn.
const auto SpagnolaFinoAlVentesimo = {
    "e4",  "e5",  "Nf3", "Nc6",  "Bb5", "a6",  "Ba4", "Nf6", "O-O", "Be7", "Re1", "b5", "Bb3",
    "d6",  "c3",  "O-O", "h3",   "Nb8", "d4",  "Nbd7", "Nbd2", "Bb7", "Bc2", "Re8", "Nf1", "Bf8",
    "Ng3", "g6",  "a4",  "c5",   "d5",  "c4",  "Bg5", "h6",  "Be3", "Nc5", "Qd2", "h5", "Bg5"};

// The last move is typed without a mark, and the file must still show Qxf7#. The result appears
// twice, in its tag and after the closing comment, and both must say 1-0.
TEST(Pgn, CheckmateGameAsWritten)
{
    Avvia();
    for (const char* mossa : {"e4", "e5", "Qh5", "Nc6", "Bc4", "Nf6", "Qxf7"})
        Comanda(mossa);
    ASSERT_EQ(SalvaPartita(), 1);
    EXPECT_EQ(LeggiFile("partita.pgn"),
              Testo(Intestazione("Checkmate", "1-0", 7) +
                    "\n 1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6 4. Qxf7#\n{scaccomatto} 1-0\n"));
}

// With no moves the movetext shrinks to the result mark alone, and saving such a game is a success
// that shows no box.
TEST(Pgn, NoMovePlayed)
{
    Avvia();
    ASSERT_EQ(SalvaPartita(), 1);
    EXPECT_EQ(LeggiFile("partita.pgn"), Testo(Intestazione("?", "*", 0) + "\n*\n"));
    EXPECT_TRUE(headless::box().empty());
}

// The line breaks after number 8, so 9 opens the second line, with the same leading space as the
// first. An unfinished game ends with * on a line of its own.
TEST(Pgn, EightMoveNumbersALineAndCastlingWithLetters)
{
    Avvia();
    for (const char* mossa : Spagnola)
        Comanda(mossa);
    ASSERT_EQ(SalvaPartita(), 1);
    EXPECT_EQ(LeggiFile("partita.pgn"),
              Testo(Intestazione("?", "*", 17) +
                    "\n 1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4 Nf6 5. O-O Be7 6. Re1 b5 7. Bb3 d6"
                    " 8. c3 O-O\n 9. h3\n*\n"));
    // The record on the screen keeps its zeros.
    EXPECT_EQ(prova::Testo(9), "0-0");
}

TEST(Pgn, ResignationAfterWhitesTwentiethMove)
{
    Avvia();
    for (const char* mossa : SpagnolaFinoAlVentesimo)
        Comanda(mossa);
    // The odd count is what makes the resignation below Black's, hence 1-0. A refused move would
    // shift the turn, so the test stops here if the count differs.
    ASSERT_EQ(ContatoreMosse, 39u);
    // The yes must be ready before the key is pressed, because F4 asks its question while the key
    // is being handled.
    headless::rispondi(RISPOSTA_SI);
    Premi(TASTO_F4);   // black resigns
    ASSERT_EQ(SalvaPartita(), 1);
    // Twenty numbers fill two full lines of eight and one of four, so the breaks fall after 8 and
    // 16.
    EXPECT_EQ(LeggiFile("partita.pgn"),
              Testo(Intestazione("Abandoned", "1-0", 39) +
                    "\n 1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4 Nf6 5. O-O Be7 6. Re1 b5 7. Bb3 d6"
                    " 8. c3 O-O\n 9. h3 Nb8 10. d4 Nbd7 11. Nbd2 Bb7 12. Bc2 Re8 13. Nf1 Bf8"
                    " 14. Ng3 g6 15. a4 c5 16. d5 c4\n 17. Bg5 h6 18. Be3 Nc5 19. Qd2 h5 20. Bg5\n"
                    "{Il nero abbandona} 1-0\n"));
}

// The PGN writer turns the record's forms into standard SAN; the record and
// the move list keep them.
TEST(Pgn, StandardSanInTheFileTheRecordUnchanged)
{
    struct Caso {
        const char* fen;
        const char* mossa;
        const char* registro;   // on the screen and in ListaMosse.txt
        const char* san;        // in partita.pgn
    };
    // In the first knight case d2 shares its file with d4 and its rank with h2, so the whole
    // square is needed: the record drops the piece letter, the file must have it. From h2 the file
    // letter is enough, and both forms agree.
    const Caso Casi[] = {
        {"3k4/8/8/8/8/8/8/R3K3 w Q - 0 1", "0-0-0", "0-0-0+", "O-O-O+"},
        {"5k2/8/8/8/8/8/8/4K2R w K - 0 1", "0-0", "0-0+", "O-O+"},
        // Three queens to e1: neither file nor rank alone tells them apart.
        {"8/8/8/k7/4Q2Q/8/8/K6Q w - - 0 1", "h4e1", "h4e1+", "Qh4e1+"},
        {"7k/8/8/8/3N4/8/3N3N/K7 w - - 0 1", "d2f3", "d2f3", "Nd2f3"},
        {"7k/8/8/8/3N4/8/3N3N/K7 w - - 0 1", "h2f3", "Nhf3", "Nhf3"},
        {"k7/2P5/1K6/8/8/8/8/8 w - - 0 1", "c8=Q", "c8=Q#", "c8=Q#"},
    };
    for (const Caso& c : Casi) {
        // Each case starts its own game, so its move is number 1 in the record and in both files.
        AvviaDa(c.fen);
        Comanda(c.mossa);
        ASSERT_EQ(ContatoreMosse, 1u) << c.mossa;
        EXPECT_EQ(prova::Testo(1), c.registro);
        ASSERT_EQ(SalvaPartita(), 1);
        // Written after the PGN from the same game, so a conversion to SAN that altered the record
        // itself would show up here.
        ASSERT_EQ(ScriviElencoMosse(), 1);
        std::string pgn = LeggiFile("partita.pgn");
        // The line breaks on both sides make the match cover the whole move line: a missing + or
        // an extra character fails. The tags are not compared in this test.
        EXPECT_NE(pgn.find(Testo(std::string("\n 1. ") + c.san + "\n")), std::string::npos) << pgn;
        EXPECT_EQ(LeggiFile("ListaMosse.txt"), Testo(std::string("\n 1. ") + c.registro + "\n"));
    }
}

TEST(Pgn, FirstStartOfTheClockStampsTheGame)
{
    Avvia();
    // Set before the first start, because that is the moment the tags must carry: 9, 5, 7 becomes
    // 09:05:07, padded with zeros.
    headless::imposta_data_ora_utc({2026, 12, 18, 9, 5, 7});
    Premi(TASTO_INVIO, '\r', CTRL_SINISTRO);
    Comanda("e4");
    Premi(TASTO_INVIO, '\r', CTRL_SINISTRO | MAIUSCOLO);
    // The second start happens at 10:00:00. If it stamped the game again, the expected 09:05:07
    // would be lost.
    headless::imposta_data_ora_utc({2026, 12, 18, 10, 0, 0});
    Premi(TASTO_INVIO, '\r', CTRL_SINISTRO);
    ASSERT_EQ(SalvaPartita(), 1);
    EXPECT_EQ(LeggiFile("partita.pgn"),
              Testo(Intestazione("?", "*", 1, "09:05:07", "2026.12.18") + "\n 1. e4\n*\n"));
}

TEST(ListaMosse, OneMoveNumberALine)
{
    Avvia();
    // Before any move the list is a single line break. The exact comparison after the second write
    // also proves that the file is replaced, not added to.
    ASSERT_EQ(ScriviElencoMosse(), 1);
    EXPECT_EQ(LeggiFile("ListaMosse.txt"), Testo("\n"));
    for (const char* mossa : Spagnola)
        Comanda(mossa);
    ASSERT_EQ(ScriviElencoMosse(), 1);
    EXPECT_EQ(LeggiFile("ListaMosse.txt"),
              Testo("\n 1. e4 e5\n 2. Nf3 Nc6\n 3. Bb5 a6\n 4. Ba4 Nf6\n 5. 0-0 Be7\n 6. Re1 b5\n"
                    " 7. Bb3 d6\n 8. c3 0-0\n 9. h3\n"));
    EXPECT_TRUE(headless::box().empty());
}

// A writer with the file it produces and the box it must show on failure. The writers return 1
// when the file was written and 0 when it was not.
struct CasoErrore {
    const char* nome;
    int (*scrivi)();
    const char* messaggio;
};

TEST(FileNonScrivibile, OldFileStaysAndTheBoxSaysSo)
{
    const CasoErrore Casi[] = {
        {"partita.pgn", SalvaPartita,
         "Non e' stato possibile scrivere il file partita.pgn: la partita non e' stata salvata."},
        {"ListaMosse.txt", ScriviElencoMosse,
         "Non e' stato possibile scrivere il file ListaMosse.txt: "
         "l'elenco delle mosse non e' stato scritto."},
    };
    for (const CasoErrore& c : Casi) {
        Avvia();
        Comanda("e4");
        // The old content goes in before writes are refused, so there is something a failed save
        // could damage.
        Scrivi(c.nome, "vecchio contenuto\n");
        headless::rifiuta_scritture_di(c.nome);
        EXPECT_EQ(c.scrivi(), 0) << c.nome;
        headless::rifiuta_scritture_di("");
        // Exactly one box is required, and the test stops otherwise, which also keeps the index 0
        // below valid.
        ASSERT_EQ(TestiBox(), std::vector<std::string>{c.messaggio});
        EXPECT_EQ(headless::box()[0].flags, BOX_OK_INFORMAZIONE);
        EXPECT_EQ(LeggiFile(c.nome), "vecchio contenuto\n");
        EXPECT_FALSE(std::filesystem::exists(std::string(c.nome) + ".tmp")) << c.nome;
        // A failed save must not cost the user the game in progress.
        EXPECT_EQ(ContatoreMosse, 1u);

        // Writable again: the file is replaced whole.
        headless::dimentica_box();
        EXPECT_EQ(c.scrivi(), 1);
        EXPECT_EQ(LeggiFile(c.nome).find("vecchio"), std::string::npos);
        EXPECT_NE(LeggiFile(c.nome).find(" 1. e4"), std::string::npos);
        EXPECT_TRUE(headless::box().empty());
    }
}

// A file the user made read-only is not replaced, on POSIX (where the
// rename needs only the folder) as on Windows: the same box, the same file.
TEST(FileNonScrivibile, ReadOnlyFileIsNotReplaced)
{
    namespace fs = std::filesystem;
    const CasoErrore Casi[] = {
        {"partita.pgn", SalvaPartita,
         "Non e' stato possibile scrivere il file partita.pgn: la partita non e' stata salvata."},
        {"ListaMosse.txt", ScriviElencoMosse,
         "Non e' stato possibile scrivere il file ListaMosse.txt: "
         "l'elenco delle mosse non e' stato scritto."},
        {"archivio.pgn", ScriviInArchivio,
         "Non e' stato possibile scrivere il file archivio.pgn: la partita non e' stata salvata."},
    };
    for (const CasoErrore& c : Casi) {
        // The same refusal is reached in two ways: first through the headless platform's own mark,
        // then through the real permission bits of the file.
        for (bool simulato : {true, false}) {
            SCOPED_TRACE(std::string(c.nome) + (simulato ? ", marked by the test" : ", no write bit"));
            Avvia();
            Comanda("e4");
            Scrivi(c.nome, "vecchio contenuto\n");
            const fs::perms scrittura =
                fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
            if (simulato)
                headless::proteggi(c.nome, true);
            else
                fs::permissions(c.nome, scrittura, fs::perm_options::remove);
            // These checks do not stop the test when they fail, so the protection is still lifted
            // below and the next round can write its old content again.
            EXPECT_EQ(c.scrivi(), 0);
            EXPECT_EQ(TestiBox(), std::vector<std::string>{c.messaggio});
            EXPECT_EQ(LeggiFile(c.nome), "vecchio contenuto\n");
            EXPECT_FALSE(fs::exists(std::string(c.nome) + ".tmp"));

            // Both protections are undone whichever was used, as lifting the one not set does no
            // harm.
            headless::proteggi(c.nome, false);
            fs::permissions(c.nome, fs::perms::owner_write, fs::perm_options::add);
            headless::dimentica_box();
            EXPECT_EQ(c.scrivi(), 1);
            // Only the new moves are looked for, not the absence of the old text, because the
            // archive gathers games where the other two files are replaced.
            EXPECT_NE(LeggiFile(c.nome).find(" 1. e4"), std::string::npos);
        }
    }
}

TEST(FileNonScrivibile, FolderWithoutRoomForTheTemporaryFile)
{
    // A folder in the way of the temporary file: it cannot even be created.
    Avvia();
    // A file cannot be opened for writing under a name that a folder holds, so the save fails at
    // its first step, before partita.pgn is touched.
    std::filesystem::create_directory("partita.pgn.tmp");
    EXPECT_EQ(SalvaPartita(), 0);
    EXPECT_EQ(TestiBox().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists("partita.pgn"));
    // Left in place, the folder would make later saves in the same working folder fail too.
    std::filesystem::remove("partita.pgn.tmp");
    // Where the whole executable runs in one process (the Windows tests),
    // the tests that follow find no box of ours.
    headless::dimentica_box();
}

}  // namespace
