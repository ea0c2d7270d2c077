// What the fuzz targets share: a broken invariant ends the run at once
// (libFuzzer keeps the input as a crash, the replay fails), the start-up
// tables built once, a folder of their own for the files the program
// writes, and the whole position as a value to compare.
#pragma once

#include "chess/diagnostica.h"
#include "chess/scacchi.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace fuzz {

[[noreturn]] inline void Rotto(const char* cosa, const std::string& dettagli = "")
{
    std::fprintf(stderr, "invariant broken: %s %s\n", cosa, dettagli.c_str());
    std::abort();
}

inline void Verifica(bool vero, const char* cosa, const std::string& dettagli = "")
{
    if (!vero)
        Rotto(cosa, dettagli);
}

// The geometry and attack tables, and a fresh working folder: once per process.
inline void Prepara()
{
    static bool fatto = false;
    if (fatto)
        return;
    fatto = true;
    InizializzaInfoTraiettorie();
    InizializzaDbMobilita();
    namespace fs = std::filesystem;
    fs::path cartella = fs::temp_directory_path() /
        ("pendolux-fuzz-" + std::to_string(std::random_device{}()) + "-" +
         std::to_string(std::random_device{}()));
    fs::create_directories(cartella);
    fs::current_path(cartella);
    // Gone with the process, unless a crash ends it: then it shows what was written.
    static fs::path da_togliere = cartella;
    std::atexit([] {
        std::error_code ignorato;
        fs::current_path(fs::temp_directory_path(), ignorato);
        fs::remove_all(da_togliere, ignorato);
    });
}

// Position and key audits.
inline void VerificaTutto(const char* dove)
{
    if (const char* e = VerificaPosizione())
        Rotto(dove, e);
    if (const char* e = VerificaChiave())
        Rotto(dove, e);
}

// Everything a refused move must leave as it was and a take-back restore.
struct Fotografia {
    char fen[128];
    std::uint64_t chiave, info, contatore;
    std::vector<std::uint64_t> legali;

    static Fotografia Scatta()
    {
        Fotografia f{};
        ScriviFen(f.fen);
        f.chiave = ChiaveHash;
        f.info = InfoPosizione;
        f.contatore = ContatoreMosse;
        f.legali.assign(BufferMosseGenerate, FineMosseGenerate);
        return f;
    }
    // Exactly as it was: nothing at all happened.
    bool operator==(const Fotografia& o) const { return StessaPosizione(o) && legali == o.legali; }
    // The same position and moves, the moves perhaps in another order: a
    // capture taken back puts the piece back at the end of its list.
    bool StessaPosizione(const Fotografia& o) const
    {
        return std::strcmp(fen, o.fen) == 0 && chiave == o.chiave && info == o.info &&
               contatore == o.contatore;
    }
    bool Ripristinata(const Fotografia& o) const
    {
        std::vector<std::uint64_t> a = legali, b = o.legali;
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        return StessaPosizione(o) && a == b;
    }
    std::string Differenza(const Fotografia& o) const
    {
        return std::string(fen) + " / " + o.fen + (chiave != o.chiave ? " key" : "") +
               (info != o.info ? " state" : "") + (contatore != o.contatore ? " count" : "") +
               (legali.size() != o.legali.size() ? " number of moves" : "");
    }
};

inline void Fai(std::uint64_t mossa)
{
    const RoutineFaiMossa* fai = ContatoreMosse & 1 ? fai_mossa_del_nero : fai_mossa_del_bianco;
    if (!fai[mossa >> 12](mossa)) {
        char testo[8];
        StringaMossaCoordinate(mossa, testo);
        Rotto("a legal move was refused:", testo);
    }
}

// Takes back the last move made (the mover is the side not to move now).
inline void Ritira()
{
    std::uint64_t mossa = ElencoMosse[ContatoreMosse];
    const RoutineRitiraMossa* ritira =
        ContatoreMosse & 1 ? ritira_mossa_del_bianco : ritira_mossa_del_nero;
    ritira[mossa >> 12](mossa);
}

}  // namespace fuzz
