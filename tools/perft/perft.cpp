// pendolux-perft [--divide] [--audit | --fast] DEPTH [FEN]: counts the move
// paths of the given depth with the program's own generator, legal-move
// filter and make and unmake routines. --divide prints the count under each
// root move; --audit checks every position and key after every make and
// unmake and stops at the first violation; --fast judges the candidates from
// the pins and checks of each position instead of the legal-move filter and
// counts the last ply without making it.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "chess/diagnostica.h"
#include "chess/scacchi.h"

static int Uso()
{
    std::fprintf(stderr, "uso: pendolux-perft [--divide] [--audit | --fast] PROFONDITA [FEN]\n");
    return 2;
}

int main(int argc, char** argv)
{
    bool dividi = false, verifica = false, rapido = false;
    int i = 1;
    for (; i < argc && argv[i][0] == '-' && argv[i][1] == '-'; ++i) {
        if (std::strcmp(argv[i], "--divide") == 0)
            dividi = true;
        else if (std::strcmp(argv[i], "--audit") == 0)
            verifica = true;
        else if (std::strcmp(argv[i], "--fast") == 0)
            rapido = true;
        else
            return Uso();
    }
    if (verifica && rapido)
        return Uso();
    if (i >= argc)
        return Uso();
    char* fine = nullptr;
    const long profondita = std::strtol(argv[i], &fine, 10);
    if (fine == argv[i] || *fine || profondita < 0 || profondita > PROFONDITA_MASSIMA)
        return Uso();
    std::string fen = FenIniziale;
    if (++i < argc) {
        fen = argv[i];
        while (++i < argc)
            fen += std::string(" ") + argv[i];
    }

    const auto prima_delle_tabelle = std::chrono::steady_clock::now();
    InizializzaInfoTraiettorie();
    InizializzaDbMobilita();
    const double ms_tabelle =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - prima_delle_tabelle).count();
    SvuotaScacchiera();
    if (!CaricaPosizioneDaStringaFen(fen.c_str())) {
        std::fprintf(stderr, "posizione FEN rifiutata: %s\n", fen.c_str());
        return 2;
    }
    if (ContatoreMosse + std::uint64_t(profondita) >= STORIA_MASSIMA) {
        std::fprintf(stderr, "profondita' oltre la storia delle mosse\n");
        return 2;
    }

    const auto inizio = std::chrono::steady_clock::now();
    const char* errore = nullptr;
    auto conta = [&](int d) {
        return verifica ? ContaPercorsiVerificati(d, &errore) : rapido ? ContaPercorsiRapido(d) : ContaPercorsi(d);
    };
    std::uint64_t nodi = 0;
    if (dividi && profondita > 0) {
        GeneraMosseLegali();
        std::uint64_t radice[BUFFER_MOSSE];
        const long n = FineMosseGenerate - BufferMosseGenerate;
        std::copy(BufferMosseGenerate, FineMosseGenerate, radice);
        const bool nero = ContatoreMosse & 1;
        const RoutineFaiMossa* fai = nero ? fai_mossa_del_nero : fai_mossa_del_bianco;
        const RoutineRitiraMossa* ritira = nero ? ritira_mossa_del_nero : ritira_mossa_del_bianco;
        for (long k = 0; k < n && !errore; ++k) {
            const std::uint64_t mossa = radice[k];
            fai[mossa >> 12](mossa);
            const std::uint64_t parziale = conta(int(profondita) - 1);
            ritira[mossa >> 12](mossa);
            char testo[8];
            StringaMossaCoordinate(mossa, testo);
            if (errore) {
                std::fprintf(stderr, "dopo %s: %s\n", testo, errore);
                return 1;
            }
            std::printf("%s: %llu\n", testo, static_cast<unsigned long long>(parziale));
            nodi += parziale;
        }
    } else {
        nodi = conta(int(profondita));
        if (errore) {
            std::fprintf(stderr, "%s\n", errore);
            return 1;
        }
    }
    const double secondi =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio).count();
    std::printf("Nodes searched: %llu\n", static_cast<unsigned long long>(nodi));
    std::fprintf(stderr, "tabelle %.2f ms, tempo %.3f s, %.0f nodi al secondo\n", ms_tabelle, secondi,
                 secondi > 0 ? nodi / secondi : 0.0);
    return 0;
}
