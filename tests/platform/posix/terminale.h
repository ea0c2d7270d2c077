// The real program in a real terminal: tmux runs it in an 80 x 44 pane from a
// small shell script that records the terminal's settings before and after,
// so the tests see the screen, the cursor a screen reader follows, the keys
// as a terminal sends them, and the terminal given back as it was found.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace prova_terminale {

namespace fs = std::filesystem;

inline std::string Esegui(const std::string& comando)
{
    std::string uscita;
    if (std::FILE* p = ::popen(comando.c_str(), "r")) {
        char blocco[4096];
        std::size_t n;
        while ((n = std::fread(blocco, 1, sizeof blocco, p)) > 0)
            uscita.append(blocco, n);
        ::pclose(p);
    }
    while (!uscita.empty() && uscita.back() == '\n')
        uscita.pop_back();
    return uscita;
}

inline std::string Leggi(const fs::path& file)
{
    std::ifstream f(file);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

inline bool TmuxPresente() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

struct Cursore {
    int colonna, riga;
    bool operator==(const Cursore&) const = default;
};
inline void PrintTo(const Cursore& c, std::ostream* os) { *os << "(" << c.colonna << "," << c.riga << ")"; }

// One tmux server of its own, in the test's folder, running the program.
class Terminale {
public:
    // comando: the program and its arguments, quoted for the shell.
    // cartella: the folder of an earlier run to start in again, with its
    // files; empty for a new one.
    explicit Terminale(const std::string& comando = "'" PENDOLUX_PROGRAMMA "'",
                       const fs::path& cartella = {})
    {
        cartella_ = cartella;
        if (cartella_.empty()) {
            cartella_ = fs::current_path() / "t";
            cartella_ += std::to_string(++contatore_);
        }
        fs::create_directories(cartella_);
        fs::remove(cartella_ / "esito");
        // A socket of its own: the server of an earlier run in the folder
        // may still be going away.
        presa_ = "sock" + std::to_string(++server_);
        std::ofstream(cartella_ / "tmux.conf") << "set -g extended-keys on\n"
                                                  "set -s escape-time 0\n"
                                                  "set -g status off\n";
        std::ofstream(cartella_ / "avvia.sh")
            << "stty -a > prima.txt\n"
               "ulimit -c 0\n"
               "sh -c 'echo $$ > programma.pid; exec \"$0\" \"$@\"' "
            << comando << "\n"
            << "esito=$?\n"
               "stty -a > dopo.txt\n"
               "echo $esito > esito.tmp && mv esito.tmp esito\n"
               "exec sleep 600\n";
        tmux("-f '" + (cartella_ / "tmux.conf").string() + "' new-session -d -s p -x 80 -y 44 -c '" +
             cartella_.string() + "' 'sh avvia.sh'");
    }
    // The socket goes with the server: a terminal started next in the same
    // folder must not reach a server still on its way out, which would take
    // the new session down with it.
    ~Terminale()
    {
        tmux("kill-server");
        std::error_code errore;
        fs::remove(cartella_ / "sock", errore);
    }

    std::string tmux(const std::string& argomenti)
    {
        return Esegui("tmux -S '" + (cartella_ / presa_).string() + "' " + argomenti + " 2>/dev/null");
    }

    std::vector<std::string> schermo(bool con_attributi = false)
    {
        std::istringstream testo(tmux(std::string("capture-pane -p ") + (con_attributi ? "-e " : "") + "-t p"));
        std::vector<std::string> righe;
        for (std::string riga; std::getline(testo, riga);)
            righe.push_back(riga);
        righe.resize(44);
        return righe;
    }
    std::string riga(int r) { return schermo()[static_cast<std::size_t>(r)]; }

    Cursore cursore()
    {
        Cursore c{-1, -1};
        std::sscanf(tmux("display -p -t p '#{cursor_x} #{cursor_y}'").c_str(), "%d %d", &c.colonna, &c.riga);
        return c;
    }
    std::string formato(const std::string& nome) { return tmux("display -p -t p '#{" + nome + "}'"); }

    void tasti(const std::string& nomi) { tmux("send-keys -t p " + nomi); }

    // Waits for the program (a real process) to get there; false after 10 s.
    static bool aspetta(const std::function<bool()>& condizione)
    {
        auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condizione()) {
            if (std::chrono::steady_clock::now() > limite)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }
    bool aspetta_testo(const std::string& testo)
    {
        return aspetta([&] {
            for (const std::string& r : schermo())
                if (r.find(testo) != std::string::npos)
                    return true;
            return false;
        });
    }
    bool aspetta_riga(int r, const std::string& testo)
    {
        return aspetta([&] { return riga(r).find(testo) != std::string::npos; });
    }
    bool aspetta_cursore(Cursore c)
    {
        return aspetta([&] { return cursore() == c; });
    }

    // Where a text stands on the screen.
    Cursore dove(const std::string& testo)
    {
        std::vector<std::string> righe = schermo();
        for (std::size_t r = 0; r < righe.size(); ++r) {
            std::size_t byte = righe[r].find(testo);
            if (byte == std::string::npos)
                continue;
            return {Colonne(righe[r].substr(0, byte)), static_cast<int>(r)};
        }
        return {-1, -1};
    }

    // The box's focused button, the one out of the box's reverse video (tmux
    // writes the return to normal video as a reset of the colours).
    bool evidenziato(const std::string& bottone)
    {
        for (const std::string& r : schermo(true))
            if (r.find("\x1b[49m" + bottone + "\x1b[7m") != std::string::npos)
                return true;
        return false;
    }

    // Just past a text on the screen.
    Cursore dopo(const std::string& testo)
    {
        Cursore c = dove(testo);
        return {c.colonna + Colonne(testo), c.riga};
    }

    // Columns of a row as the terminal shows it (the frame is UTF-8).
    static int Colonne(const std::string& riga)
    {
        int n = 0;
        for (unsigned char c : riga)
            n += (c & 0xC0) != 0x80;
        return n;
    }

    // A file in the folder the program runs in.
    fs::path file(const std::string& nome) const { return cartella_ / nome; }
    const fs::path& cartella() const { return cartella_; }

    bool terminato() { return fs::exists(cartella_ / "esito"); }
    int esito() { return std::stoi(Leggi(cartella_ / "esito")); }
    std::string stty_prima() { return Leggi(cartella_ / "prima.txt"); }
    std::string stty_dopo() { return Leggi(cartella_ / "dopo.txt"); }
    int pid() { return std::stoi(Leggi(cartella_ / "programma.pid")); }

    // Past the box of the first start (no pendolux.ini yet), on the board.
    void avvia()
    {
        ASSERT_TRUE(aspetta_testo("Attenzione!")) << "no box at the first start";
        tasti("Enter");
        ASSERT_TRUE(aspetta_riga(40, "Comando =>"));
        ASSERT_TRUE(aspetta_cursore({44, 40}));
    }

    // The terminal as it was before the program ran.
    void controlla_ripristino()
    {
        ASSERT_TRUE(aspetta([&] { return terminato(); })) << "the program did not end";
        EXPECT_EQ(stty_dopo(), stty_prima());
        EXPECT_NE(stty_dopo().find(" icanon"), std::string::npos);
        EXPECT_NE(stty_dopo().find(" echo "), std::string::npos);
        EXPECT_EQ(formato("alternate_on"), "0");
        EXPECT_EQ(formato("wrap_flag"), "1");
    }

private:
    fs::path cartella_;
    std::string presa_;
    static inline int contatore_ = 0;
    static inline int server_ = 0;
};

class TerminaleReale : public testing::Test {
protected:
    void SetUp() override
    {
        if (!TmuxPresente())
            GTEST_SKIP() << "tmux is not installed";
    }
};

}  // namespace prova_terminale
