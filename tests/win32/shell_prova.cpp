/*
 * Plays the user's part: each box takes the oldest queued answer and is recorded, and documents
 * are noted by name without being opened. The lists outlive a test, so azzera has to run before a
 * new script.
 */
#include "shell_prova.h"

#include "platform/piattaforma.h"

#include <deque>

namespace {

std::deque<int> risposte;
std::vector<shell_prova::Box> mostrati;
std::vector<std::string> aperti;

}  // namespace

namespace shell_prova {

void rispondi(int risposta) { risposte.push_back(risposta); }
const std::vector<Box>& box() { return mostrati; }
const std::vector<std::string>& documenti_aperti() { return aperti; }

void azzera()
{
    risposte.clear();
    mostrati.clear();
    aperti.clear();
}

}  // namespace shell_prova

int pf_messaggio(const char* testo, const char* titolo, unsigned flags)
{
    int risposta = RISPOSTA_OK;
    if (!risposte.empty()) {
        risposta = risposte.front();
        risposte.pop_front();
    } else if (flags != BOX_OK_INFORMAZIONE) {
        // Recorded before the throw, with 0 for its answer, so that the test finds this question
        // last in box().
        mostrati.push_back({flags, titolo, testo, 0});
        throw shell_prova::FineCopione{};
    }
    mostrati.push_back({flags, titolo, testo, risposta});
    return risposta;
}

bool pf_apri_documento(const char* nome_file)
{
    aperti.emplace_back(nome_file);
    return true;
}
