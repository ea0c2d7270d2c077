// FEN loader with make and unmake. The input is a FEN text up to its first
// line end, then one byte per ply choosing which legal move to play. Every
// accepted text must load a sound position that the writer gives back; at
// every ply all candidates are made and taken back under audit; the walk is
// then taken back ply by ply to exactly the positions it went through.
#include "fuzz.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int PLY_MASSIMI = 48;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Prepara();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n)
{
    fuzz::Prepara();
    const std::uint8_t* fine_fen = static_cast<const std::uint8_t*>(std::memchr(dati, '\n', n));
    std::size_t lunghezza = fine_fen ? static_cast<std::size_t>(fine_fen - dati) : n;
    if (lunghezza > 200)
        return 0;
    std::string fen(reinterpret_cast<const char*>(dati), lunghezza);
    SvuotaScacchiera();
    if (!CaricaPosizioneDaStringaFen(fen.c_str()))
        return 0;
    fuzz::VerificaTutto("after loading");

    // What the writer makes of it loads again as the same position.
    char scritto[128];
    ScriviFen(scritto);
    std::uint64_t chiave = ChiaveHash, info = InfoPosizione, contatore = ContatoreMosse;
    SvuotaScacchiera();
    fuzz::Verifica(CaricaPosizioneDaStringaFen(scritto), "the written FEN is refused:", scritto);
    char riscritto[128];
    ScriviFen(riscritto);
    fuzz::Verifica(std::strcmp(scritto, riscritto) == 0 && chiave == ChiaveHash &&
                       info == InfoPosizione && contatore == ContatoreMosse,
                   "the written FEN loads another position:", fen + " -> " + scritto + " -> " + riscritto);

    std::vector<fuzz::Fotografia> percorso;
    const std::uint8_t* scelta = fine_fen ? fine_fen + 1 : dati + n;
    for (; scelta < dati + n && percorso.size() < PLY_MASSIMI; ++scelta) {
        if (ContatoreMosse + 1 >= STORIA_MASSIMA)
            break;
        GeneraMosseLegali();
        if (const char* e = VerificaMosseDellaPosizione())
            fuzz::Rotto("make and unmake of the candidates:", e);
        std::size_t legali = static_cast<std::size_t>(FineMosseGenerate - BufferMosseGenerate);
        if (legali == 0)
            break;
        percorso.push_back(fuzz::Fotografia::Scatta());
        fuzz::Fai(BufferMosseGenerate[*scelta % legali]);
        fuzz::VerificaTutto("after a make");
    }
    while (!percorso.empty()) {
        fuzz::Ritira();
        fuzz::VerificaTutto("after an unmake");
        GeneraMosseLegali();
        fuzz::Fotografia adesso = fuzz::Fotografia::Scatta();
        fuzz::Verifica(adesso.Ripristinata(percorso.back()),
                       "the unmake does not give back the position:", adesso.Differenza(percorso.back()));
        percorso.pop_back();
    }
    return 0;
}
