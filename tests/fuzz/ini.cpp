// The INI reader. The input is the whole of pendolux.ini. Whatever it holds,
// every value read is within its range, a parameter is reported at most once
// and the boxes stay few; the file is either left exactly as it was or
// rewritten whole; and reading the file as it is afterwards gives the same
// values again, silently when it was rewritten (an accepted file round-trips),
// with the same boxes when it was left (nothing depends on the run before).
#include "fuzz.h"

#include "config/parametri.h"
#include "platform/headless.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Contenuto()
{
    std::ifstream file(NomeFileIni, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), {});
}

struct Lettura {
    std::vector<int> valori;
    std::vector<std::string> box;
};

Lettura Leggi()
{
    headless::azzera();
    LeggiIni();
    Lettura l;
    for (const Parametro& p : ParametroIni) {
        fuzz::Verifica(p.minimo <= p.valore && p.valore <= p.massimo, "a value out of its range:", p.nome);
        l.valori.push_back(p.valore);
    }
    for (const headless::BoxMostrato& b : headless::box())
        l.box.push_back(b.testo);
    // Each parameter once, then one word on the file as a whole.
    fuzz::Verifica(l.box.size() <= NUMERO_PARAMETRI + 1, "too many boxes",
                   std::to_string(l.box.size()));
    return l;
}

// The file ScriviIni writes for the values in the table.
std::string ComeScritto()
{
    std::ostringstream t;
    for (const Parametro& p : ParametroIni)
        t << "\n" << p.descrizione << " (" << p.unita << ") min: " << p.minimo << " max: " << p.massimo
          << " default: " << p.valore_default << "\n$\t" << p.nome << "\t" << p.valore << "\n";
    return t.str();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Prepara();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n)
{
    fuzz::Prepara();
    const std::string file(reinterpret_cast<const char*>(dati), n);
    std::ofstream(NomeFileIni, std::ios::binary) << file;

    Lettura prima = Leggi();
    std::string dopo = Contenuto();
    bool riscritto = dopo != file;
    if (riscritto)
        fuzz::Verifica(dopo == ComeScritto(), "the file was rewritten otherwise than whole");
    if (prima.box.empty())
        fuzz::Verifica(!riscritto, "a file read without a word was rewritten");

    Lettura seconda = Leggi();
    fuzz::Verifica(seconda.valori == prima.valori, "the file read again gives other values");
    if (riscritto)
        fuzz::Verifica(seconda.box.empty(), "the rewritten file is not read silently:",
                       seconda.box.empty() ? "" : seconda.box[0]);
    else
        fuzz::Verifica(seconda.box == prima.box, "the same file read again says something else");
    fuzz::Verifica(Contenuto() == dopo, "a file read silently was changed");
    return 0;
}
