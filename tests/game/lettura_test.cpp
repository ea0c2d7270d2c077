// The tolerant move grammar: every text read into the six fields, or refused.
#include "game/partita.h"

#include "console/console.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The fields in chess terms: piece and promotion letters, files a-h, ranks
// 1-8; "" is not specified.
struct Caso {
    const char* testo;
    const char* pezzo;
    const char* promozione;
    const char* colonna_da;
    const char* traversa_da;
    const char* colonna_a;
    const char* traversa_a;
};

std::int8_t Pezzo(const char* lettera)
{
    static const char Lettere[] = "PNBRQK";
    return *lettera ? static_cast<std::int8_t>(std::strchr(Lettere, *lettera) - Lettere)
                    : NON_SPECIFICATO;
}
std::int8_t Colonna(const char* c) { return *c ? static_cast<std::int8_t>(*c - 'a') : NON_SPECIFICATO; }
std::int8_t Riga(const char* c) { return *c ? static_cast<std::int8_t>('8' - *c) : NON_SPECIFICATO; }

std::string Campi(const Dettagli& d)
{
    return std::to_string(d.TipoPezzo) + " " + std::to_string(d.TipoPromozione) + " " +
           std::to_string(d.ColonnaPartenza) + " " + std::to_string(d.RigaPartenza) + " " +
           std::to_string(d.ColonnaDestinazione) + " " + std::to_string(d.RigaDestinazione);
}

int Leggi(const char* testo)
{
    std::strcpy(comando, testo);
    return LeggiDettagliMossaDaComando();
}

TEST(LetturaMossa, EveryFormAcceptedOrRefused)
{
    const Caso Accettati[] = {
        {"e4", "P", "", "", "", "e", "4"},
        {"E4", "P", "", "", "", "e", "4"},
        {"Nf3", "N", "", "", "", "f", "3"},
        {"nf3", "N", "", "", "", "f", "3"},
        {"Kxe2+", "K", "", "", "", "e", "2"},
        {"Bc4", "B", "", "", "", "c", "4"},
        // a lower-case b is the file; the bishop readings come with the match
        {"bc4", "P", "", "b", "", "c", "4"},
        {"bd5", "P", "", "b", "", "d", "5"},
        {"ed", "P", "", "e", "", "d", ""},
        {"ba", "P", "", "b", "", "a", ""},
        {"exd5", "P", "", "e", "", "d", "5"},
        {"ed5", "P", "", "e", "", "d", "5"},
        {"e:d5", "P", "", "e", "", "d", "5"},
        {"Nbd7", "N", "", "b", "", "d", "7"},
        {"R1e2", "R", "", "", "1", "e", "2"},
        {"1e2", "P", "", "", "1", "e", "2"},
        {"e2e4", "", "", "e", "2", "e", "4"},
        {"e2-e4", "", "", "e", "2", "e", "4"},
        {"Ng1f3", "N", "", "g", "1", "f", "3"},
        {"Qh4xe1+", "Q", "", "h", "4", "e", "1"},
        {"h4xe1", "", "", "h", "4", "e", "1"},
        {"e8", "P", "", "", "", "e", "8"},
        {"e8Q", "P", "Q", "", "", "e", "8"},
        {"e8=Q", "P", "Q", "", "", "e", "8"},
        {"e8q", "P", "Q", "", "", "e", "8"},
        {"e8N", "P", "N", "", "", "e", "8"},
        {"e8n", "P", "N", "", "", "e", "8"},
        {"e8=N", "P", "N", "", "", "e", "8"},
        {"e8B", "P", "B", "", "", "e", "8"},
        {"e8K", "P", "K", "", "", "e", "8"},   // read, but no move promotes to a king
        {"exd8=N", "P", "N", "e", "", "d", "8"},
        {"exd8=Q+", "P", "Q", "e", "", "d", "8"},
        {"edQ", "P", "Q", "e", "", "d", ""},
        {"e7e8Q", "", "Q", "e", "7", "e", "8"},
        {"e7e8n", "", "N", "e", "7", "e", "8"},
        {"e7e8=Qx", "", "Q", "e", "7", "e", "8"},   // five significant characters
        {"O-O", "K", "", "e", "", "g", ""},
        {"0-0", "K", "", "e", "", "g", ""},
        {"oo", "K", "", "e", "", "g", ""},
        {"oO", "K", "", "e", "", "g", ""},
        {"O-O+", "K", "", "e", "", "g", ""},
        {"0-0x", "K", "", "e", "", "g", ""},
        {"O-O-O", "K", "", "e", "", "c", ""},
        {"0-0-0", "K", "", "e", "", "c", ""},
        {"ooo", "K", "", "e", "", "c", ""},
    };
    for (const Caso& c : Accettati) {
        ASSERT_EQ(Leggi(c.testo), 1) << c.testo;
        Dettagli atteso = {Pezzo(c.pezzo), Pezzo(c.promozione), Colonna(c.colonna_da),
                           Riga(c.traversa_da), Colonna(c.colonna_a), Riga(c.traversa_a)};
        EXPECT_EQ(Campi(DettagliMossa), Campi(atteso)) << c.testo;
    }

    const char* const Rifiutati[] = {
        "",         // nothing
        "e",        // one significant character
        "x+",       // none
        "Pe4",      // P is no piece letter here
        "pe4",
        "e9",       // no ninth rank
        "i4",       // nor a file i
        "e4t",      // t is not a move character
        "e8b",      // lower-case b is a file, so a letter too many
        "eg",       // two files that are not neighbours
        "ee",
        "Ned",      // file to file only for pawns
        "e44",      // letter, digit, digit
        "4e",
        "e4e",
        "e2e4e",    // five letters and digits
        "Qe4Q",     // a capital in the middle
        "NB",
        "Kk",
        "0-0-0-0",  // four zeros
        "e0",       // a zero among other characters
        "00e",
        "Ng1xf3Q",  // a sixth significant character
        "e2e4e5",
    };
    for (const char* testo : Rifiutati)
        EXPECT_EQ(Leggi(testo), 0) << testo;
}

}  // namespace
