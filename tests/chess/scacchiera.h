// Helpers of the chess core tests: tables built once per process, positions
// from FEN, squares and moves by name.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "chess/diagnostica.h"
#include "chess/scacchi.h"

inline void PreparaTabelle()
{
    static const bool pronte = [] {
        InizializzaInfoTraiettorie();
        InizializzaDbMobilita();
        return true;
    }();
    (void)pronte;
}

inline bool Carica(const std::string& fen)
{
    PreparaTabelle();
    SvuotaScacchiera();
    return CaricaPosizioneDaStringaFen(fen.c_str()) == 1;
}

constexpr std::uint64_t Casa(const char* nome)
{
    return std::uint64_t(nome[0] - 'a') + 8 * std::uint64_t('8' - nome[1]);
}
constexpr std::uint64_t Bb(const char* nome) { return std::uint64_t{1} << Casa(nome); }

constexpr std::uint64_t Parola(const char* da, const char* a, std::uint64_t tipo)
{
    return Casa(da) | Casa(a) << 6 | tipo << 12;
}

inline std::string Coordinate(std::uint64_t mossa)
{
    char testo[8];
    StringaMossaCoordinate(mossa, testo);
    return testo;
}

// The generator's candidates of the position, in order.
inline std::vector<std::uint64_t> Candidate()
{
    std::uint64_t buffer[BUFFER_MOSSE];
    std::uint64_t* fine = ContatoreMosse & 1 ? genera_TutteLeMosse_del_nero(buffer)
                                             : genera_TutteLeMosse_del_bianco(buffer);
    return std::vector<std::uint64_t>(buffer, fine);
}

inline std::vector<std::uint64_t> Legali()
{
    GeneraMosseLegali();
    return std::vector<std::uint64_t>(BufferMosseGenerate, FineMosseGenerate);
}

// Makes a move word through the table of the side to move; the history
// entry is saved first, as the legal-move filter does.
inline int Fai(std::uint64_t mossa)
{
    backup_ChiaveHash[ContatoreMosse] = ChiaveHash;
    backup_InfoPosizione[ContatoreMosse] = InfoPosizione;
    const RoutineFaiMossa* fai = ContatoreMosse & 1 ? fai_mossa_del_nero : fai_mossa_del_bianco;
    return fai[mossa >> 12](mossa);
}

inline void Ritira()
{
    const std::uint64_t mossa = ElencoMosse[ContatoreMosse];
    const RoutineRitiraMossa* ritira = ContatoreMosse & 1 ? ritira_mossa_del_bianco : ritira_mossa_del_nero;
    ritira[mossa >> 12](mossa);
}

// Plays the legal move written in coordinates ("e2e4", "e7e8q").
inline ::testing::AssertionResult Gioca(const std::string& coordinate)
{
    for (std::uint64_t mossa : Legali())
        if (Coordinate(mossa) == coordinate) {
            if (Fai(mossa))
                return ::testing::AssertionSuccess();
            return ::testing::AssertionFailure() << coordinate << " refused by its make routine";
        }
    return ::testing::AssertionFailure() << coordinate << " is not a legal move";
}

inline std::uint64_t Primo() { return PrimoScacco(InfoPosizione); }
inline std::uint64_t Secondo() { return SecondoScacco(InfoPosizione); }

inline ::testing::AssertionResult PosizioneSana()
{
    if (const char* e = VerificaPosizione())
        return ::testing::AssertionFailure() << e;
    if (const char* e = VerificaChiave())
        return ::testing::AssertionFailure() << e;
    return ::testing::AssertionSuccess();
}
