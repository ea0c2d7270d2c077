// Cost of bringing the game journal up to date after a move, on the real
// platform's files (temporary file, flush, fsync, rename, fsync of the
// folder), in the current folder: games of random legal moves from a fixed
// seed, the journal written after every ply as the main loop writes it.
// Prints the median, the 99th percentile and the maximum per ply, and the
// same for plies past 200 (the longest journals).
#include "chess/scacchi.h"
#include "clock/orologio.h"
#include "documents/documenti.h"
#include "game/partita.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

const RoutineFaiMossa* const fai_mossa[2] = {fai_mossa_del_bianco, fai_mossa_del_nero};

void Riassumi(const char* nome, std::vector<double> ms)
{
    if (ms.empty())
        return;
    std::sort(ms.begin(), ms.end());
    std::printf("%-22s %6zu writes  median %.3f ms  p99 %.3f ms  max %.3f ms\n", nome, ms.size(),
                ms[ms.size() / 2], ms[ms.size() * 99 / 100], ms.back());
}

}  // namespace

int main(int argc, char** argv)
{
    int partite = argc > 1 ? std::atoi(argv[1]) : 20;
    InizializzaInfoTraiettorie();
    InizializzaDbMobilita();
    std::mt19937 caso(2026);
    std::vector<double> tutte, lunghe;
    for (int p = 0; p < partite; ++p) {
        SvuotaScacchiera();
        CaricaPosizioneDaStringaFen(FenIniziale);
        RevocaAggiudicazione();
        TempoRimasto[0] = TempoRimasto[1] = 7200000;
        GeneraMosseLegali();
        AttivaDiario();
        while (ContatoreMosse < SEMIMOSSE_MASSIME && FineMosseGenerate != BufferMosseGenerate) {
            auto n = static_cast<std::size_t>(FineMosseGenerate - BufferMosseGenerate);
            std::uint64_t mossa = BufferMosseGenerate[caso() % n];
            fai_mossa[ContatoreMosse & 1][mossa >> 12](mossa);
            RegistraMossa(mossa);
            TempoRimasto[(ContatoreMosse & 1) ^ 1] -= 1000;   // a change of the clock, too
            auto inizio = std::chrono::steady_clock::now();
            AggiornaDiario();
            std::chrono::duration<double, std::milli> durata = std::chrono::steady_clock::now() - inizio;
            tutte.push_back(durata.count());
            if (ContatoreMosse > 200)
                lunghe.push_back(durata.count());
        }
        ChiudiDiario();
    }
    Riassumi("every ply", tutte);
    Riassumi("plies past 200", lunghe);
}
