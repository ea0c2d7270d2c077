// Files: what a name stands for, opening one for reading with the reason of
// a failure, and whether the user has kept a file from being written.
#include "platform/piattaforma.h"

#include <cerrno>
#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>

bool pf_cartella_di_lavoro(char* cartella, std::size_t dimensione)
{
    return ::getcwd(cartella, dimensione) != nullptr;
}

TipoFile pf_tipo_file(const char* nome)
{
    struct stat st;
    if (::stat(nome, &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? FILE_ASSENTE : FILE_ORDINARIO;
    if (S_ISDIR(st.st_mode))
        return FILE_CARTELLA;
    return S_ISREG(st.st_mode) ? FILE_ORDINARIO : FILE_SPECIALE;
}

std::FILE* pf_apri_in_lettura(const char* nome, ErroreFile* errore)
{
    std::FILE* file = std::fopen(nome, "re");
    if (file != nullptr)
        return file;
    switch (errno) {
    case ENOENT:
    case ENOTDIR:
        *errore = ERRORE_ASSENTE;
        break;
    case EACCES:
    case EPERM:
        *errore = ERRORE_PERMESSO;
        break;
    case ETXTBSY:
        *errore = ERRORE_IN_USO;
        break;
    default:
        *errore = ERRORE_LETTURA;
    }
    return nullptr;
}

// No write permission for anyone is the read-only mark of POSIX, which
// holds for root as Windows' attribute holds for an administrator; beyond
// that, whatever the system refuses this user.
bool pf_file_protetto(const char* nome)
{
    struct stat st;
    if (::stat(nome, &st) != 0 || S_ISDIR(st.st_mode))
        return false;
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return true;
    return ::access(nome, W_OK) != 0 && (errno == EACCES || errno == EPERM || errno == EROFS);
}
