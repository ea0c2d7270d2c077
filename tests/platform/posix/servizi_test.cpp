// The terminal backend's services beside the screen: tones, opening a
// document, replacing a file.
#include "platform/piattaforma.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string Leggi(const fs::path& file)
{
    std::ifstream f(file);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// Runs azione with stdout and stderr going to files; returns what each got.
template <class Azione>
std::pair<std::string, std::string> Catturando(Azione azione)
{
    std::fflush(stdout);
    std::fflush(stderr);
    int vecchio_1 = ::dup(1), vecchio_2 = ::dup(2);
    int uno = ::open("uscita.txt", O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int due = ::open("errori.txt", O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(uno, 1);
    ::dup2(due, 2);
    azione();
    ::dup2(vecchio_1, 1);
    ::dup2(vecchio_2, 2);
    for (int fd : {uno, due, vecchio_1, vecchio_2})
        ::close(fd);
    return {Leggi("uscita.txt"), Leggi("errori.txt")};
}

TEST(Suono, DuraQuantoChiestoESenzaDispositivoTace)
{
    auto inizio = std::chrono::steady_clock::now();
    auto [uscita, errori] = Catturando([] {
        pf_suono(1000, 30);
        pf_suono(50000, 3);   // above hearing: a pause, never a bell
    });
    auto durata = std::chrono::steady_clock::now() - inizio;
    EXPECT_GE(durata, std::chrono::milliseconds(33)) << "a tone returns when it ends";
    // Through the sound device, or the terminal's bell when there is none;
    // either way nothing on stderr.
    EXPECT_TRUE(uscita.empty() || uscita == "\a") << uscita.size();
    EXPECT_EQ(errori, "");
}

class ApriDocumento : public testing::Test {
protected:
    void SetUp() override
    {
        percorso_ = std::getenv("PATH") ? std::getenv("PATH") : "";
        fs::create_directories("bin");
        rapporto_ = fs::absolute("aperto.txt");
        // A stand-in for xdg-open that tells what it was given.
        std::ofstream("bin/xdg-open")
            << "#!/bin/sh\n"
               "i=$(readlink /proc/$$/fd/0); o=$(readlink /proc/$$/fd/1); e=$(readlink /proc/$$/fd/2)\n"
               "printf '%s\\n' $$ \"$#\" \"$1\" \"$i\" \"$o\" \"$e\" \"$(cut -d' ' -f5 /proc/$$/stat)\" > '"
            << rapporto_.string() << ".tmp'\n"
            << "mv '" << rapporto_.string() << ".tmp' '" << rapporto_.string() << "'\n"
            // How it goes on, as the test says: running a while, its status.
            << "sleep \"${APERTURA_DURATA:-0}\"\nexit \"${APERTURA_ESITO:-0}\"\n";
        fs::permissions("bin/xdg-open", fs::perms::owner_all);
        ::setenv("PATH", (fs::absolute("bin").string() + ":" + percorso_).c_str(), 1);
    }
    void TearDown() override
    {
        ::setenv("PATH", percorso_.c_str(), 1);
        ::unsetenv("APERTURA_DURATA");
        ::unsetenv("APERTURA_ESITO");
    }

    static bool Aspetta(const std::function<bool()>& condizione)
    {
        auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condizione()) {
            if (std::chrono::steady_clock::now() > limite)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    std::string percorso_;
    fs::path rapporto_;
};

TEST_F(ApriDocumento, SenzaShellSulNomeAssolutoConUsciteNulle)
{
    EXPECT_TRUE(pf_apri_documento("leggimi.html"));
    ASSERT_TRUE(Aspetta([&] { return fs::exists(rapporto_); })) << "the opener did not run";
    std::istringstream righe(Leggi(rapporto_));
    std::string pid, argomenti, documento, in, out, err, gruppo;
    std::getline(righe, pid);
    std::getline(righe, argomenti);
    std::getline(righe, documento);
    std::getline(righe, in);
    std::getline(righe, out);
    std::getline(righe, err);
    std::getline(righe, gruppo);
    EXPECT_EQ(argomenti, "1");
    EXPECT_EQ(documento, (fs::current_path() / "leggimi.html").string());
    EXPECT_EQ(in, "/dev/null");
    EXPECT_EQ(out, "/dev/null");
    EXPECT_EQ(err, "/dev/null");
    EXPECT_EQ(gruppo, pid) << "the opener runs in a process group of its own";
    // It ended at once, and the call has reaped it.
    EXPECT_EQ(::waitpid(std::stoi(pid), nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

// No opener, or one that says at once that it failed (xdg-open without a
// viewer exits with 3): the document was not opened.
TEST_F(ApriDocumento, FallimentoDellApritoreRiferito)
{
    EXPECT_TRUE(pf_apri_documento("partita.pgn"));
    for (const char* esito : {"3", "4", "1"}) {
        ::setenv("APERTURA_ESITO", esito, 1);
        EXPECT_FALSE(pf_apri_documento("partita.pgn")) << "exit status " << esito;
    }
    ::unsetenv("APERTURA_ESITO");
    ::setenv("PATH", "/nessuna/cartella", 1);
    EXPECT_FALSE(pf_apri_documento("partita.pgn")) << "no opener on the path";
}

// An opener that runs on with the document counts as opened after a wait of
// about a second; once it has ended, the next call reaps it.
TEST_F(ApriDocumento, ApritoreCheRestaInVitaRaccoltoDopo)
{
    ::setenv("APERTURA_DURATA", "3", 1);
    auto inizio = std::chrono::steady_clock::now();
    EXPECT_TRUE(pf_apri_documento("leggimi.html"));
    auto attesa = std::chrono::steady_clock::now() - inizio;
    EXPECT_GE(attesa, std::chrono::milliseconds(900));
    EXPECT_LT(attesa, std::chrono::milliseconds(2500)) << "it waited for the opener's end";
    ASSERT_TRUE(Aspetta([&] { return fs::exists(rapporto_); })) << "the opener did not run";
    std::string pid = Leggi(rapporto_).substr(0, Leggi(rapporto_).find('\n'));
    fs::path stato = "/proc/" + pid + "/stat";
    ASSERT_TRUE(Aspetta([&] { return Leggi(stato).find(") Z ") != std::string::npos; }));
    ::setenv("PATH", "/nessuna/cartella", 1);
    EXPECT_FALSE(pf_apri_documento("partita.pgn"));
    EXPECT_EQ(::waitpid(std::stoi(pid), nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

void Scrivi(const char* nome, const char* testo) { std::ofstream(nome) << testo; }

TEST(SostituisciFile, SostituisceOFallisce)
{
    Scrivi("partita.pgn", "vecchia");
    Scrivi("partita.pgn.tmp", "nuova");
    EXPECT_TRUE(pf_sostituisci_file("partita.pgn.tmp", "partita.pgn"));
    EXPECT_EQ(Leggi("partita.pgn"), "nuova");
    EXPECT_FALSE(fs::exists("partita.pgn.tmp"));

    EXPECT_FALSE(pf_sostituisci_file("mancante.tmp", "partita.pgn"));
    Scrivi("x.tmp", "x");
    EXPECT_FALSE(pf_sostituisci_file("x.tmp", "nessuna/cartella/x"));
    EXPECT_EQ(Leggi("partita.pgn"), "nuova");
}

// What a name stands for, and opening it for reading.
TEST(FileDelSistema, TipoEApertura)
{
    Scrivi("ordinario", "contenuto");
    fs::create_directory("cartella");
    ASSERT_EQ(::mkfifo("tubo", 0600), 0);
    struct Caso {
        const char* nome;
        TipoFile tipo;
    };
    const Caso casi[] = {
        {"ordinario", FILE_ORDINARIO}, {"cartella", FILE_CARTELLA}, {"tubo", FILE_SPECIALE},
        {"/dev/null", FILE_SPECIALE},  {"mancante", FILE_ASSENTE},
        {"ordinario/sotto", FILE_ASSENTE},   // a file where a folder should be
    };
    for (const Caso& c : casi)
        EXPECT_EQ(pf_tipo_file(c.nome), c.tipo) << c.nome;

    ErroreFile errore = ERRORE_NESSUNO;
    std::FILE* file = pf_apri_in_lettura("ordinario", &errore);
    ASSERT_NE(file, nullptr);
    char testo[16] = {};
    EXPECT_EQ(std::fread(testo, 1, sizeof testo, file), 9u);
    EXPECT_STREQ(testo, "contenuto");
    std::fclose(file);
    EXPECT_EQ(pf_apri_in_lettura("mancante", &errore), nullptr);
    EXPECT_EQ(errore, ERRORE_ASSENTE);
    // Only a user the system holds to the permissions can be refused.
    if (::geteuid() != 0) {
        ::chmod("ordinario", 0);
        EXPECT_EQ(pf_apri_in_lettura("ordinario", &errore), nullptr);
        EXPECT_EQ(errore, ERRORE_PERMESSO);
    }
}

// Without any write bit a file is read-only for every user, root included,
// as Windows' read-only attribute is for an administrator.
TEST(FileDelSistema, FileProtetto)
{
    Scrivi("partita.pgn", "vecchia");
    EXPECT_FALSE(pf_file_protetto("partita.pgn"));
    ::chmod("partita.pgn", 0444);
    EXPECT_TRUE(pf_file_protetto("partita.pgn"));
    ::chmod("partita.pgn", 0200);
    EXPECT_FALSE(pf_file_protetto("partita.pgn"));
    EXPECT_FALSE(pf_file_protetto("mancante"));
    fs::create_directory("cartella_sola_lettura");
    ::chmod("cartella_sola_lettura", 0555);
    EXPECT_FALSE(pf_file_protetto("cartella_sola_lettura"));
}

}  // namespace
