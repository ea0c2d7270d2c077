/*
 * Turns a folder of terminal captures into a Markdown table that tells, for each key and terminal,
 * whether the recorded bytes lead to the wanted action. LeggiTasti builds the input record a key
 * should give, and LeggiCattura loads the bytes a terminal sent for it. Both sides end in
 * AzioneDelTasto, so actions are compared, not bytes. The decoder is told about the terminal and
 * fed its replies before the key's bytes, and that order matters. Malformed lines end the process
 * through Errore.
 */
#include "tools/tasti/tabella_tasti.h"

#include "console/console.h"
#include "platform/posix_tastiera.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Trims blanks and tabs at both ends and also a carriage return at the end, so lines ending in
// CRLF give the same fields. Text of blanks and tabs alone gives an empty string.
std::string Pulito(const std::string& testo)
{
    std::size_t inizio = testo.find_first_not_of(" \t");
    std::size_t fine = testo.find_last_not_of(" \t\r");
    return inizio == std::string::npos ? "" : testo.substr(inizio, fine - inizio + 1);
}

// "a | b" gives "a" and "b". Nothing after a final bar means no further field: "a |" counts as
// one, which matters to the callers that check the count.
std::vector<std::string> Campi(const std::string& riga)
{
    std::vector<std::string> campi;
    std::stringstream flusso(riga);
    std::string campo;
    while (std::getline(flusso, campo, '|'))
        campi.push_back(Pulito(campo));
    return campi;
}

// Does not return, so callers go on after it without a check of their own.
[[noreturn]] void Errore(const std::string& file, const std::string& perche)
{
    std::fprintf(stderr, "%s: %s\n", file.c_str(), perche.c_str());
    std::exit(2);
}

std::ifstream Apri(const std::string& file)
{
    std::ifstream f(file);
    if (!f)
        Errore(file, "cannot be read");
    return f;
}

// Takes pairs parted by white space: "1b 5b 41" becomes three bytes. Empty text gives an empty
// string.
std::string DaEsadecimale(const std::string& testo, const std::string& file)
{
    std::string byte;
    std::stringstream flusso(testo);
    std::string coppia;
    while (flusso >> coppia) {
        char* fine = nullptr;
        long valore = std::strtol(coppia.c_str(), &fine, 16);
        // The end pointer rejects "1g", where strtol stops at the g. The sign test is needed for
        // "-5", which has two characters and is read to its end.
        if (coppia.size() != 2 || *fine != '\0' || valore < 0)
            Errore(file, "not a hex byte: " + coppia);
        byte.push_back(static_cast<char>(valore));
    }
    return byte;
}

}  // namespace

// The list keeps the order of tasti.txt, which becomes the order of the matrix's rows. The second
// field must be there for the count but is not read.
std::vector<TastoDellaTabella> LeggiTasti(const std::string& cartella)
{
    std::string file = cartella + "/tasti.txt";
    std::ifstream f = Apri(file);
    std::vector<TastoDellaTabella> tasti;
    std::string riga;
    while (std::getline(f, riga)) {
        if (riga.empty() || riga[0] == '#')
            continue;
        std::vector<std::string> c = Campi(riga);
        if (c.size() != 6)
            Errore(file, "a line without its 6 fields: " + riga);
        TastoDellaTabella t{};
        t.id = c[0];
        t.significato = c[5];
        t.voluto.tipo_evento = EVENTO_TASTO;
        t.voluto.tasto_premuto = 1;
        t.voluto.codice_tasto = static_cast<std::uint16_t>(std::strtol(c[2].c_str(), nullptr, 16));
        // "CS" sets two bits and makes modificatori 2. Other characters add nothing, so a dash
        // stands for no modifiers.
        for (char m : c[3]) {
            std::uint32_t bit = m == 'C' ? CTRL_SINISTRO : m == 'A' ? ALT_SINISTRO : m == 'S' ? MAIUSCOLO : 0;
            if (bit) {
                t.voluto.stato_controllo |= bit;
                ++t.modificatori;
            }
        }
        t.ctrl_o_alt = (t.voluto.stato_controllo & (CTRL_SINISTRO | ALT_SINISTRO)) != 0;
        // A lone dash means that the key has no character. Otherwise only the first character of
        // the field counts.
        if (c[4] != "-")
            t.voluto.carattere = static_cast<std::int8_t>(c[4][0]);
        tasti.push_back(t);
    }
    return tasti;
}

// A capture mixes "name: value" headings with "key | bytes" rows, in any order, and must hold at
// least one row.
Cattura LeggiCattura(const std::string& cartella, const std::string& nome)
{
    std::string file = cartella + "/" + nome + ".txt";
    std::ifstream f = Apri(file);
    Cattura c;
    c.nome = nome;
    std::string riga;
    while (std::getline(f, riga)) {
        if (riga.empty() || riga[0] == '#')
            continue;
        std::size_t barra = riga.find('|');
        std::size_t due_punti = riga.find(": ");
        // A bar anywhere makes the line a key's row, so a heading's value cannot contain one.
        // Headings with unknown names are passed over without an error.
        if (barra == std::string::npos && due_punti != std::string::npos) {
            std::string chiave = riga.substr(0, due_punti), valore = Pulito(riga.substr(due_punti + 2));
            if (chiave == "terminal")
                c.terminale = valore;
            else if (chiave == "TERM")
                c.term = valore;
            else if (chiave == "TERM_PROGRAM")
                c.term_program = valore;
            else if (chiave == "XTVERSION")
                c.versione = valore;
            else if (chiave == "replies" && valore != "-")
                c.risposte = DaEsadecimale(valore, file);
            else if (chiave == "asked")
                c.richiesta = DaEsadecimale(valore, file);
            continue;
        }
        std::vector<std::string> campi = Campi(riga);
        if (campi.size() != 2)
            Errore(file, "a line that is not \"key | bytes\": " + riga);
        // A dash is stored as nullopt, apart from a key with no row at all: the matrix shows "no
        // bytes" for the first and "?" for the second.
        if (campi[1] == "-")
            c.byte.emplace_back(campi[0], std::nullopt);
        else
            c.byte.emplace_back(campi[0], DaEsadecimale(campi[1], file));
    }
    if (c.byte.empty())
        Errore(file, "no keys");
    return c;
}

std::vector<std::string> NomiDelleCatture(const std::string& cartella)
{
    // The order of the README's matrix; tasti.txt is the list of keys.
    std::vector<std::string> nomi;
    for (const char* nome : {"xterm", "urxvt", "gnome-terminal", "kitty", "tmux-xterm",
                             "tmux-xterm-extended", "foot", "kitty-pendolux",
                             "gnome-terminal-pendolux", "tmux-xterm-pendolux", "urxvt-pendolux"}) {
        // A capture that does not open is left out, so the folder may hold just some of them. A
        // file whose name is not in this list is not picked up.
        if (std::ifstream(cartella + "/" + nome + ".txt"))
            nomi.push_back(nome);
    }
    return nomi;
}

namespace {

// Every key the bytes hold, decoded as the backend does: a sequence cut
// short counts as ended (no more bytes come).
std::vector<RecordInput> Decodifica(const std::string& byte)
{
    std::vector<RecordInput> record;
    const auto* b = reinterpret_cast<const unsigned char*>(byte.data());
    std::size_t n = byte.size(), usati = 0;
    while (usati < n) {
        RecordInput r;
        std::size_t quanti = posix_decodifica_tasto(b + usati, n - usati, true, &r);
        // Zero bytes used would leave usati where it is and the loop would not end, so the rest is
        // dropped.
        if (quanti == 0)
            break;
        usati += quanti;
        // Bytes that decode to another type of event are used up but give no key.
        if (r.tipo_evento == EVENTO_TASTO)
            record.push_back(r);
    }
    return record;
}

}  // namespace

// Sets up the terminal again on each call, so captures of different terminals can be decoded in
// turn within one process.
std::vector<AzioneTasto> AzioniDeiByte(const Cattura& cattura, const std::string& byte)
{
    // An empty TERM_PROGRAM becomes a null pointer, as getenv gives for a variable that is not
    // set.
    posix_riconosci_terminale(cattura.term.c_str(),
                              cattura.term_program.empty() ? nullptr : cattura.term_program.c_str());
    Decodifica(cattura.risposte);   // the version answer comes before any key
    std::vector<AzioneTasto> azioni;
    for (const RecordInput& r : Decodifica(byte)) {
        AzioneTasto a = AzioneDelTasto(r);
        // Keys without an action are dropped, so an empty result means that the bytes do nothing.
        if (a.azione)
            azioni.push_back(a);
    }
    return azioni;
}

// The pointer leads into the caller's vector and is valid only while that is not changed. It is
// null for an unknown id; of duplicates the first is found.
const TastoDellaTabella* CercaTasto(const std::vector<TastoDellaTabella>& tasti,
                                    const std::string& id)
{
    auto i = std::find_if(tasti.begin(), tasti.end(), [&](const TastoDellaTabella& t) { return t.id == id; });
    return i == tasti.end() ? nullptr : &*i;
}

namespace {

// "ctrl+shift+Return" as the README writes it: "Ctrl+Shift+Enter".
std::string NomeDelTasto(const std::string& id)
{
    static const std::pair<const char*, const char*> Nomi[] = {
        {"ctrl", "Ctrl"},          {"shift", "Shift"},         {"alt", "Alt"},
        {"altgr", "AltGr"},        {"Return", "Enter"},        {"KP_Add", "keypad plus"},
        {"KP_Subtract", "keypad minus"}, {"Prior", "Page Up"}, {"Next", "Page Down"},
        {"Pause", "Break"},        {"BackSpace", "Backspace"}, {"space", "Space"},
    };
    // The search is held to position 0, which makes it a test of the prefix: "it:altgr+a" gives
    // "AltGr+A (Italian layout)".
    bool italiano = id.rfind("it:", 0) == 0;
    std::stringstream flusso(italiano ? id.substr(3) : id);
    std::string pezzo, nome;
    while (std::getline(flusso, pezzo, '+')) {
        std::string scritto = pezzo;
        for (const auto& [x, readme] : Nomi)
            if (pezzo == x)
                scritto = readme;
        // The length of four limits this to single characters: "KP_5" becomes "keypad 5", while
        // "KP_Add" keeps its name from the table above.
        if (pezzo.rfind("KP_", 0) == 0 && pezzo.size() == 4)
            scritto = "keypad " + pezzo.substr(3);
        else if (pezzo.size() == 1 && pezzo[0] >= 'a' && pezzo[0] <= 'z')
            scritto = std::string(1, static_cast<char>(pezzo[0] - 'a' + 'A'));
        nome += (nome.empty() ? "" : "+") + scritto;
    }
    return italiano ? nome + " (Italian layout)" : nome;
}

// Borrows the words of the first listed key whose wanted record gives an equal action, so the
// order of tasti.txt decides between keys that share one.
std::string Descrizione(const std::vector<TastoDellaTabella>& tasti, const AzioneTasto& a)
{
    if (a.azione == comando_digitazione)
        return std::string("types ") + static_cast<char>(a.argomento);
    for (const TastoDellaTabella& t : tasti)
        if (AzioneDelTasto(t.voluto) == a)
            return t.significato;
    return "another command";
}

const char* Intestazione(const std::string& nome)
{
    static const std::pair<const char*, const char*> Intestazioni[] = {
        {"xterm", "xterm"},
        {"urxvt", "urxvt"},
        {"gnome-terminal", "GNOME Terminal"},
        {"kitty", "kitty"},
        {"tmux-xterm", "tmux in xterm"},
        {"tmux-xterm-extended", "tmux, extended-keys"},
        {"foot", "foot"},
        {"kitty-pendolux", "kitty, set up"},
        {"gnome-terminal-pendolux", "GNOME Terminal, set up"},
        {"tmux-xterm-pendolux", "tmux, set up"},
        {"urxvt-pendolux", "urxvt, set up"},
    };
    for (const auto& [file, testo] : Intestazioni)
        if (nome == file)
            return testo;
    // This pointer belongs to nome and lasts no longer than that string. MatriceTasti passes names
    // held in catture and copies the text at once.
    return nome.c_str();
}

}  // namespace

std::string MatriceTasti(const std::string& cartella)
{
    std::vector<TastoDellaTabella> tasti = LeggiTasti(cartella);
    std::vector<Cattura> catture;
    for (const std::string& nome : NomiDelleCatture(cartella))
        catture.push_back(LeggiCattura(cartella, nome));
    std::string testo = "| key |";
    // The header and the separator row grow together, since a Markdown table needs the same number
    // of columns in both.
    std::string linea = "|---|";
    for (const Cattura& c : catture) {
        testo += std::string(" ") + Intestazione(c.nome) + " |";
        linea += "---|";
    }
    testo += "\n" + linea + "\n";
    for (const TastoDellaTabella& t : tasti) {
        AzioneTasto voluta = AzioneDelTasto(t.voluto);
        // The key with this code keeps its row even if it has no command or only types a
        // character.
        bool menu = t.voluto.codice_tasto == 0x5D;
        if (!menu && (!voluta.azione || voluta.azione == comando_digitazione))
            continue;   // keys kept in the list to tell apart what terminals send
        testo += "| " + NomeDelTasto(t.id) + " |";
        for (const Cattura& c : catture) {
            auto riga = std::find_if(c.byte.begin(), c.byte.end(),
                                     [&](const auto& r) { return r.first == t.id; });
            std::string cella;
            if (riga == c.byte.end())
                cella = "?";
            else if (!riga->second)
                cella = "no bytes";
            else {
                std::vector<AzioneTasto> azioni = AzioniDeiByte(c, *riga->second);
                // Only a single action equal to the wanted one counts as working. If the bytes
                // give two, both are written out, joined by ", then ", even when one of them is
                // right.
                if (azioni.empty())
                    cella = "nothing";
                else if (azioni.size() == 1 && azioni[0] == voluta)
                    cella = "works";
                else
                    for (const AzioneTasto& a : azioni)
                        cella += (cella.empty() ? "" : ", then ") + Descrizione(tasti, a);
            }
            testo += " " + cella + " |";
        }
        testo += "\n";
    }
    testo += "\nMeasured with:";
    for (std::size_t i = 0; i < catture.size(); ++i)
        testo += std::string(i ? "," : "") + " " + Intestazione(catture[i].nome) + " = " + catture[i].terminale;
    testo += ".\n";
    return testo;
}
