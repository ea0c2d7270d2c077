// The terminal session. The first input mode without line input and echo
// starts it: raw mode, the alternate screen, autowrap off, the kitty keyboard
// protocol, xterm's modifyOtherKeys and "meta sends escape", and the query of
// the terminal's version, which tells the decoder whose F-keys it reads. Setting the saved mode back,
// pf_termina, exit and the fatal signals end it, so the user's terminal is
// never left raw.
#include "platform/posix_interno.h"
#include "platform/posix_tastiera.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace posix {

namespace {

constexpr char SEQUENZA_ENTRATA[] =
    "\x1b[?1049h"    // alternate screen
    "\x1b[?7l"       // no autowrap: the backend wraps as the console does
    "\x1b[>5u"       // kitty keyboard protocol: disambiguate, with the base-layout key
    "\x1b[>4;2m"     // xterm modifyOtherKeys, level 2
    "\x1b[?1036s"    // xterm: keep "meta sends escape" as it was ...
    "\x1b[?1036h"    // ... and turn it on, so Alt+key is ESC and the key
    "\x1b[?1004h"    // focus reports: an open box is announced again on focus
    "\x1b[>q";       // the terminal's name and version (XTVERSION), where it answers
// CAN first, to break off any sequence a signal may have cut short. The
// keyboard modes are left while still in the alternate screen, since kitty
// keeps one stack of them per screen.
constexpr char SEQUENZA_USCITA[] =
    "\x18\x1b[0m"
    "\x1b[<u"
    "\x1b[>4m"
    "\x1b[?1036r"
    "\x1b[?1004l"
    "\x1b[?7h"
    "\x1b[?1049l";
constexpr char SALVA_TITOLO[] = "\x1b[22;0t";
constexpr char RIPRISTINA_TITOLO[] = "\x1b[23;0t";

volatile std::sig_atomic_t titolo_salvato = 0;
termios termios_originale;
termios termios_crudo;
volatile std::sig_atomic_t termios_letto = 0;
volatile std::sig_atomic_t stderr_salvato = -1;
bool preparato = false;

// Everything here is async-signal-safe: write, tcsetattr, dup2.
void RipristinaTerminale(int azioni_tcsetattr)
{
    ScriviTutto(STDOUT_FILENO, SEQUENZA_USCITA, sizeof SEQUENZA_USCITA - 1);
    if (titolo_salvato)
        ScriviTutto(STDOUT_FILENO, RIPRISTINA_TITOLO, sizeof RIPRISTINA_TITOLO - 1);
    if (termios_letto)
        ::tcsetattr(STDIN_FILENO, azioni_tcsetattr, &termios_originale);
    if (stderr_salvato >= 0)
        ::dup2(stderr_salvato, STDERR_FILENO);
}

extern "C" void SuSegnaleFatale(int segnale)
{
    if (sessione_attiva)
        RipristinaTerminale(TCSANOW);
    // SA_RESETHAND has put back the default action, and SA_NODEFER lets it
    // act at once.
    ::raise(segnale);
}

extern "C" void SuCambioFinestra(int)
{
    int errno_salvato = errno;
    char x = 0;
    if (::write(pipe_ridisegno[1], &x, 1) < 0) {
        // The pipe is full: a redraw is pending anyway.
    }
    errno = errno_salvato;
}

constexpr int SegnaliFatali[] = {SIGINT, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// A hang-up or SIGTERM: the program's routine runs first, outside the
// handler, when the backend next waits or reads (ControllaChiusura); the
// pipe wakes the wait.
constexpr int SegnaliDiChiusura[] = {SIGTERM, SIGHUP};
volatile std::sig_atomic_t segnale_di_chiusura = 0;
void (*routine_chiusura)() = nullptr;

extern "C" void SuRichiestaDiChiusura(int segnale)
{
    if (pipe_ridisegno[1] < 0) {
        ::signal(segnale, SIG_DFL);
        SuSegnaleFatale(segnale);
        return;
    }
    int errno_salvato = errno;
    segnale_di_chiusura = segnale;
    char x = 0;
    if (::write(pipe_ridisegno[1], &x, 1) < 0) {
        // Full: the wait wakes anyway.
    }
    errno = errno_salvato;
}

// Standard error on /dev/null while the screen is ours: messages libraries
// print there would land on it. Async-signal-safe (open, dup2, close).
void ZittisciStderr()
{
    int nulla = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nulla >= 0) {
        ::dup2(nulla, STDERR_FILENO);
        ::close(nulla);
    }
}

}  // namespace

const char* SequenzaDiEntrata() { return SEQUENZA_ENTRATA; }

namespace {

// Raw mode again and, when the terminal was given back, the alternate
// screen and the keyboard protocols as Attiva set them; the whole screen
// follows through the redraw pipe.
void RientraNelTerminale(bool con_i_modi)
{
    if (termios_letto)
        ::tcsetattr(STDIN_FILENO, TCSANOW, &termios_crudo);
    // Modes never left (SIGSTOP, a stray SIGCONT) are not entered again:
    // the exit would undo the stacked ones only once.
    if (con_i_modi) {
        if (stderr_salvato >= 0)
            ZittisciStderr();
        ScriviTutto(STDOUT_FILENO, SEQUENZA_ENTRATA, sizeof SEQUENZA_ENTRATA - 1);
    }
    char x = 0;
    if (::write(pipe_ridisegno[1], &x, 1) < 0) {
        // Full: a redraw is pending anyway.
    }
}

void Installa(int segnale, void (*gestore)(int), int flags);

// Set when a stop gave the terminal back; the next continue in the
// foreground takes it again, once.
volatile std::sig_atomic_t terminale_restituito = 0;

// A stop request (kill -TSTP, a shell's job control): the terminal is given
// back as it was found, then the program stops; it goes on in SuRipresa.
extern "C" void SuSospensione(int segnale)
{
    int errno_salvato = errno;
    if (sessione_attiva) {
        RipristinaTerminale(TCSADRAIN);
        terminale_restituito = 1;
    }
    ::signal(segnale, SIG_DFL);
    sigset_t insieme;
    sigemptyset(&insieme);
    sigaddset(&insieme, segnale);
    ::sigprocmask(SIG_UNBLOCK, &insieme, nullptr);
    ::raise(segnale);
    // Continued: ready for the next stop.
    Installa(segnale, SuSospensione, SA_RESTART);
    errno = errno_salvato;
}

// Going on after any stop (SIGSTOP too, where the shell may have put the
// terminal back in line mode): the session comes back, once the program is
// in the foreground again (a background process touching the terminal would
// only be stopped again).
extern "C" void SuRipresa(int)
{
    int errno_salvato = errno;
    if (sessione_attiva && ::tcgetpgrp(STDIN_FILENO) == ::getpgrp()) {
        RientraNelTerminale(terminale_restituito);
        terminale_restituito = 0;
    }
    errno = errno_salvato;
}

void Installa(int segnale, void (*gestore)(int), int flags)
{
    struct sigaction prima{};
    // A signal ignored by whoever started us (nohup) stays ignored.
    if (::sigaction(segnale, nullptr, &prima) == 0 && prima.sa_handler == SIG_IGN)
        return;
    struct sigaction azione{};
    sigemptyset(&azione.sa_mask);
    azione.sa_handler = gestore;
    azione.sa_flags = flags;
    ::sigaction(segnale, &azione, nullptr);
}

void Prepara()
{
    if (preparato)
        return;
    preparato = true;
    for (int segnale : SegnaliFatali)
        Installa(segnale, SuSegnaleFatale, SA_RESETHAND | SA_NODEFER);
    if (::pipe(pipe_ridisegno) == 0) {
        for (int fd : pipe_ridisegno) {
            ::fcntl(fd, F_SETFD, FD_CLOEXEC);
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        }
        struct sigaction finestra{};
        sigemptyset(&finestra.sa_mask);
        finestra.sa_handler = SuCambioFinestra;
        finestra.sa_flags = SA_RESTART;
        ::sigaction(SIGWINCH, &finestra, nullptr);
    }
    for (int segnale : SegnaliDiChiusura)
        Installa(segnale, SuRichiestaDiChiusura, SA_RESTART);
    Installa(SIGTSTP, SuSospensione, SA_RESTART);
    Installa(SIGCONT, SuRipresa, SA_RESTART);
    std::atexit(Disattiva);
}

// Descriptors 0 to 2 that came closed are opened on /dev/null before
// anything else: the pipe or file opened next would take the number and be
// read as the keyboard or written as the screen.
struct DescrittoriStandard {
    DescrittoriStandard()
    {
        for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd)
            if (::fcntl(fd, F_GETFD) < 0 && errno == EBADF)
                ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    }
} descrittori_standard;

// The program reads keys from its input and draws on its output: both must
// be the terminal. Said on standard error before the screen is touched.
void VerificaTerminale()
{
    static bool verificato = false;
    if (verificato)
        return;
    verificato = true;
    if (::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO))
        return;
    constexpr char testo[] =
        "Pendolux va avviato in un terminale: l'ingresso o l'uscita non e' un terminale.\n";
    ScriviTutto(STDERR_FILENO, testo, sizeof testo - 1);
    ::_exit(2);
}

// The mode the terminal had when the program asked first.
std::uint32_t modo_input = 0xFFFFFFFF;

constexpr std::uint32_t MODO_ELABORATO = 0x0001, MODO_RIGA = 0x0002, MODO_ECO = 0x0004;

std::uint32_t ModoDelTerminale()
{
    termios t;
    if (::tcgetattr(STDIN_FILENO, &t) != 0)
        return MODO_ELABORATO | MODO_RIGA | MODO_ECO;
    return ((t.c_lflag & ISIG) ? MODO_ELABORATO : 0) | ((t.c_lflag & ICANON) ? MODO_RIGA : 0) |
           ((t.c_lflag & ECHO) ? MODO_ECO : 0);
}

}  // namespace

volatile std::sig_atomic_t sessione_attiva = 0;
int pipe_ridisegno[2] = {-1, -1};

void ChiudiPerIlSistema(int segnale)
{
    if (void (*routine)() = routine_chiusura) {
        routine_chiusura = nullptr;
        routine();
    }
    Disattiva();
    if (segnale != 0) {
        // Ended by the signal's own action, as without the routine.
        ::signal(segnale, SIG_DFL);
        ::raise(segnale);
    }
    std::exit(1);
}

void ControllaChiusura()
{
    if (segnale_di_chiusura)
        ChiudiPerIlSistema(segnale_di_chiusura);
}

void Attiva()
{
    if (sessione_attiva)
        return;
    VerificaTerminale();
    Prepara();
    termios_letto = ::tcgetattr(STDIN_FILENO, &termios_originale) == 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    sessione_attiva = 1;
    if (termios_letto) {
        termios_crudo = termios_originale;
        ::cfmakeraw(&termios_crudo);
        termios_crudo.c_cc[VMIN] = 1;
        termios_crudo.c_cc[VTIME] = 0;
        ::tcsetattr(STDIN_FILENO, TCSANOW, &termios_crudo);
    }
    // Messages libraries print on stderr would land on the screen.
    if (::isatty(STDERR_FILENO)) {
        int copia = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
        if (copia >= 0) {
            stderr_salvato = copia;
            ZittisciStderr();
        }
    }
    posix_riconosci_terminale(std::getenv("TERM"), std::getenv("TERM_PROGRAM"));
    Emetti(SEQUENZA_ENTRATA);
    Ridisegna();
    Svuota();
    AvvisaSeSenzaAudio();
}

void Disattiva()
{
    if (!sessione_attiva)
        return;
    Svuota();
    SuonaRaffica(false);
    RipristinaTerminale(TCSADRAIN);
    titolo_salvato = 0;
    if (stderr_salvato >= 0) {
        ::close(stderr_salvato);
        stderr_salvato = -1;
    }
    sessione_attiva = 0;
    colonna_terminale = riga_terminale = -1;
}

}  // namespace posix

using namespace posix;

void pf_apri_console() { VerificaTerminale(); }

std::uint32_t pf_leggi_modo_input()
{
    if (modo_input == 0xFFFFFFFF)
        modo_input = ModoDelTerminale();
    return modo_input;
}

void pf_imposta_modo_input(std::uint32_t modo)
{
    modo_input = modo;
    if ((modo & (MODO_RIGA | MODO_ECO)) == 0)
        Attiva();
    else
        Disattiva();
}

void pf_titolo(const char* titolo)
{
    if (!titolo_salvato) {
        Emetti(SALVA_TITOLO);
        titolo_salvato = 1;
    }
    Emetti("\x1b]2;");
    colonna_terminale = -1;
    for (const char* c = titolo; *c; ++c)
        EmettiCarattere(static_cast<unsigned char>(*c));
    Emetti("\x07");
}

void pf_alla_chiusura(void (*routine)()) { routine_chiusura = routine; }

void pf_termina(int codice)
{
    Disattiva();
    std::exit(codice);
}
