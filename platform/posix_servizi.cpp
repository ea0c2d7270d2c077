// Services: documents opened in the desktop's viewer, files replaced safely
// and the clocks.
#include "platform/posix_interno.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace posix {

namespace {

int figli_in_corso = 0;

const char* ProgrammaPerAprire()
{
    utsname sistema;
    if (::uname(&sistema) == 0 && std::strcmp(sistema.sysname, "Darwin") == 0)
        return "open";
    return "xdg-open";
}

}  // namespace

std::int64_t Adesso()
{
    timespec t;
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

void RaccogliFigli()
{
    while (figli_in_corso > 0 && ::waitpid(-1, nullptr, WNOHANG) > 0)
        --figli_in_corso;
}

}  // namespace posix

using namespace posix;

namespace {

// How long an opener is given to say that it failed. xdg-open without a
// viewer gives up within some 50 ms; one that found a viewer has usually
// handed the document over and ended by then too (a desktop's opener), or
// runs on with it, which counts as opened.
constexpr int ATTESA_APERTURA_MS = 1000;

// True unless the opener ended within the wait with a failure.
bool AperturaRiuscita(pid_t figlio)
{
    for (std::int64_t limite = Adesso() + ATTESA_APERTURA_MS;;) {
        int stato = 0;
        pid_t finito = ::waitpid(figlio, &stato, WNOHANG);
        if (finito == figlio)
            return WIFEXITED(stato) && WEXITSTATUS(stato) == 0;
        if (finito < 0)
            return true;   // not ours to wait for any more
        if (Adesso() >= limite) {
            ++figli_in_corso;   // reaped by a later call
            return true;
        }
        timespec pausa{0, 5 * 1000 * 1000};
        ::nanosleep(&pausa, nullptr);
    }
}

}  // namespace

bool pf_apri_documento(const char* nome_file)
{
    RaccogliFigli();
    // An absolute path: the viewer may already run in another folder.
    char percorso[4096];
    if (nome_file[0] == '/') {
        std::snprintf(percorso, sizeof percorso, "%s", nome_file);
    } else {
        char cartella[4096 - 256];
        if (!::getcwd(cartella, sizeof cartella))
            return false;
        std::snprintf(percorso, sizeof percorso, "%s/%s", cartella, nome_file);
    }
    static const char* const programma = ProgrammaPerAprire();
    posix_spawn_file_actions_t azioni;
    posix_spawnattr_t attributi;
    if (posix_spawn_file_actions_init(&azioni) != 0)
        return false;
    if (posix_spawnattr_init(&attributi) != 0) {
        posix_spawn_file_actions_destroy(&azioni);
        return false;
    }
    posix_spawn_file_actions_addopen(&azioni, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&azioni, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&azioni, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // A group of its own: the terminal's signals are not the viewer's.
    posix_spawnattr_setflags(&attributi, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributi, 0);
    char* argomenti[] = {const_cast<char*>(programma), percorso, nullptr};
    pid_t figlio;
    // posix_spawnp reports an opener that is missing or cannot be executed.
    bool partito = posix_spawnp(&figlio, programma, &azioni, &attributi, argomenti, environ) == 0;
    posix_spawnattr_destroy(&attributi);
    posix_spawn_file_actions_destroy(&azioni);
    return partito && AperturaRiuscita(figlio);
}

bool pf_sostituisci_file(const char* temporaneo, const char* finale)
{
    int fd = ::open(temporaneo, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool riuscito = ::fsync(fd) == 0;
    riuscito = ::close(fd) == 0 && riuscito;
    if (!riuscito || std::rename(temporaneo, finale) != 0)
        return false;
    // The rename itself reaches the disk with the folder.
    char cartella[4096];
    const char* barra = std::strrchr(finale, '/');
    if (barra) {
        std::snprintf(cartella, sizeof cartella, "%.*s", static_cast<int>(barra - finale + 1), finale);
    } else {
        std::strcpy(cartella, ".");
    }
    int dir = ::open(cartella, O_RDONLY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

std::uint32_t pf_millisecondi() { return static_cast<std::uint32_t>(Adesso()); }

DataOraUTC pf_data_ora_utc()
{
    std::time_t adesso = std::time(nullptr);
    std::tm t{};
    ::gmtime_r(&adesso, &t);
    return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}
