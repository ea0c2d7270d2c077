// The real program on a pseudo-terminal of its own (80 x 44), as a terminal
// runs it: keys written to it, everything it writes read back byte for byte,
// standard error apart, its exit status, and the terminal's modes before and
// after.
#pragma once

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace prova_pty {

// How many times pezzo stands in testo.
inline std::size_t Volte(const std::string& testo, const std::string& pezzo)
{
    std::size_t n = 0;
    for (std::size_t i = testo.find(pezzo); i != std::string::npos; i = testo.find(pezzo, i + 1))
        ++n;
    return n;
}

class ProgrammaSuPty {
public:
    // ambiente: "NAME=value" entries added to the program's environment.
    explicit ProgrammaSuPty(const std::vector<std::string>& argomenti,
                            const std::vector<std::string>& ambiente = {})
    {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0)
            return;
        std::string nome = ::ptsname(master_);
        slave_ = ::open(nome.c_str(), O_RDWR | O_NOCTTY);
        int errori[2];
        if (slave_ < 0 || ::pipe(errori) != 0)
            return;
        winsize dimensione{};
        dimensione.ws_col = 80;
        dimensione.ws_row = 44;
        ::ioctl(slave_, TIOCSWINSZ, &dimensione);
        ::tcgetattr(slave_, &prima_);
        figlio_ = ::fork();
        if (figlio_ == 0) {
            ::setsid();
            int terminale = ::open(nome.c_str(), O_RDWR);   // the controlling terminal
            ::dup2(terminale, 0);
            ::dup2(terminale, 1);
            ::dup2(errori[1], 2);
            for (const std::string& voce : ambiente)
                ::putenv(const_cast<char*>(voce.c_str()));
            std::vector<char*> argv{const_cast<char*>(PENDOLUX_PROGRAMMA)};
            for (const std::string& a : argomenti)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(errori[1]);
        errori_ = errori[0];
    }
    ~ProgrammaSuPty()
    {
        if (figlio_ > 0 && stato_ < 0) {
            ::kill(figlio_, SIGKILL);
            ::waitpid(figlio_, nullptr, 0);
        }
        for (int fd : {master_, slave_, errori_})
            if (fd >= 0)
                ::close(fd);
    }

    void scrivi(const std::string& byte) { (void)!::write(master_, byte.data(), byte.size()); }

    // Reads what the program writes until testo has come; false after 10 s.
    bool aspetta(const std::string& testo)
    {
        auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (uscita_.find(testo, letti_da_) == std::string::npos) {
            if (std::chrono::steady_clock::now() > limite)
                return false;
            leggi(master_, uscita_, 20);
        }
        letti_da_ = uscita_.find(testo, letti_da_) + testo.size();
        return true;
    }

    // Waits for the end (10 s at most) and reads the rest; the exit status,
    // 128 + the signal for a program a signal ended, -1 when it did not end.
    int fine()
    {
        auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        int stato = 0;
        while (::waitpid(figlio_, &stato, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > limite)
                return -1;
            leggi(master_, uscita_, 20);
        }
        stato_ = WIFEXITED(stato) ? WEXITSTATUS(stato) : 128 + WTERMSIG(stato);
        while (leggi(master_, uscita_, 50)) {
        }
        while (leggi(errori_, errori_letti_, 50)) {
        }
        return stato_;
    }

    pid_t pid() const { return figlio_; }
    const std::string& uscita() const { return uscita_; }
    const std::string& errori() const { return errori_letti_; }

    bool modi_uguali() const
    {
        termios dopo{};
        ::tcgetattr(slave_, &dopo);
        return prima_.c_iflag == dopo.c_iflag && prima_.c_oflag == dopo.c_oflag &&
               prima_.c_cflag == dopo.c_cflag && prima_.c_lflag == dopo.c_lflag &&
               std::memcmp(prima_.c_cc, dopo.c_cc, sizeof dopo.c_cc) == 0;
    }

private:
    static bool leggi(int fd, std::string& dove, int attesa_ms)
    {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, attesa_ms) <= 0 || !(p.revents & POLLIN))
            return false;
        char blocco[4096];
        ssize_t n = ::read(fd, blocco, sizeof blocco);
        if (n <= 0)
            return false;
        dove.append(blocco, static_cast<std::size_t>(n));
        return true;
    }

    int master_ = -1, slave_ = -1, errori_ = -1;
    pid_t figlio_ = -1;
    int stato_ = -1;
    termios prima_{};
    std::string uscita_, errori_letti_;
    std::size_t letti_da_ = 0;
};

}  // namespace prova_pty
