// Move text. The input picks a position (one of a few with castling, en
// passant, promotions and pieces that need their square named), plays up
// to four legal moves chosen by the next bytes, and the rest is a text
// typed into the command field. In that position every legal move written
// in coordinates and as the score sheet writes it must be read back as that
// very move; the typed text either plays one legal move, which the take-back
// then removes, or changes nothing at all.
#include "fuzz.h"

#include "clock/orologio.h"
#include "console/console.h"
#include "game/partita.h"
#include "platform/headless.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

const char* const Posizioni[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "n1n5/PPPk4/8/8/8/8/4Kppp/5N1N b - - 0 1",
    "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3",
    "4k3/8/8/1N3N2/8/1N3N2/8/R3K2R w KQ - 0 1",
    "Q6Q/8/3k4/8/8/8/8/Q3K2Q w - - 0 1",
    "4k3/8/8/2p5/1P6/8/8/4K1B1 w - - 0 1",
    "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1",
};
constexpr std::size_t NUMERO_POSIZIONI = sizeof Posizioni / sizeof Posizioni[0];

int RispondiNo(unsigned flags) { return (flags & 0x0F) == 0 ? RISPOSTA_OK : RISPOSTA_NO; }

// The text through the reading and the match, as Enter hands it over.
std::uint64_t Gioca(const char* testo)
{
    std::snprintf(comando, sizeof comando, "%s", testo);
    if (!LeggiDettagliMossaDaComando())
        return 0;
    return FaiMossaInComando();
}

void RiportaIndietro()
{
    fuzz::Ritira();
    RevocaAggiudicazione();
    GeneraMosseLegali();
}

// The text must play exactly this move, and the take-back undo it.
void DeveDare(const char* testo, std::uint64_t mossa, const fuzz::Fotografia& prima,
              const char* forma)
{
    std::uint64_t fatta = Gioca(testo);
    fuzz::Verifica(fatta == mossa, forma,
                   std::string(testo) + " in " + prima.fen + (fatta ? " plays another move" : " is refused"));
    fuzz::VerificaTutto("after a move typed");
    RiportaIndietro();
    fuzz::Fotografia dopo = fuzz::Fotografia::Scatta();
    fuzz::Verifica(dopo.Ripristinata(prima), "the take-back does not restore the position:",
                   std::string(testo) + ": " + dopo.Differenza(prima));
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
    if (n < 2)
        return 0;
    headless::azzera();
    headless::imposta_risponditore(RispondiNo);
    InMoto = 0;
    SvuotaScacchiera();
    fuzz::Verifica(CaricaPosizioneDaStringaFen(Posizioni[dati[0] % NUMERO_POSIZIONI]),
                   "a fixed position is refused");
    RevocaAggiudicazione();
    GeneraMosseLegali();
    std::size_t i = 2;
    for (int ply = dati[1] % 5; ply > 0 && i < n && FineMosseGenerate > BufferMosseGenerate; --ply, ++i) {
        fuzz::Fai(BufferMosseGenerate[dati[i] % (FineMosseGenerate - BufferMosseGenerate)]);
        GeneraMosseLegali();
    }
    const fuzz::Fotografia prima = fuzz::Fotografia::Scatta();

    for (std::uint64_t mossa : prima.legali) {
        // From-square and to-square, the promotion letter in capitals as
        // the move grammar has it; in small letters too, but for b, which
        // stays a file.
        char coordinate[8];
        StringaMossaCoordinate(mossa, coordinate);
        if (coordinate[4] != 0 && coordinate[4] != 'b')
            DeveDare(coordinate, mossa, prima, "coordinates not read back:");
        coordinate[4] = static_cast<char>(std::toupper(static_cast<unsigned char>(coordinate[4])));
        DeveDare(coordinate, mossa, prima, "coordinates not read back:");

        // The score sheet's text, check or mate mark included.
        fuzz::Fai(mossa);
        AnnotaMossa(mossa);
        char scritta[8];
        std::memcpy(scritta, ElencoStringaMossa[ContatoreMosse], sizeof scritta);
        scritta[7] = 0;
        RiportaIndietro();
        DeveDare(scritta, mossa, prima, "the score sheet's text not read back:");
    }

    // The typed text: at most what the command field holds, to its first NUL.
    std::string testo(reinterpret_cast<const char*>(dati + i), std::min<std::size_t>(n - i, 63));
    testo.resize(std::strlen(testo.c_str()));
    const fuzz::Fotografia ora = fuzz::Fotografia::Scatta();
    std::uint64_t fatta = Gioca(testo.c_str());
    if (fatta == 0) {
        fuzz::Fotografia dopo = fuzz::Fotografia::Scatta();
        fuzz::Verifica(dopo == ora, "a refused text changed the position:", testo + ": " + dopo.Differenza(ora));
        return 0;
    }
    fuzz::Verifica(std::find(prima.legali.begin(), prima.legali.end(), fatta) != prima.legali.end(),
                   "the text played a move that is not legal:", testo);
    fuzz::Verifica(ContatoreMosse == prima.contatore + 1 && ElencoMosse[ContatoreMosse] == fatta,
                   "the move played is not the one recorded:", testo);
    fuzz::VerificaTutto("after the typed move");
    RiportaIndietro();
    fuzz::Fotografia dopo = fuzz::Fotografia::Scatta();
    fuzz::Verifica(dopo.Ripristinata(prima), "the take-back does not restore the position:",
                   testo + ": " + dopo.Differenza(prima));
    return 0;
}
