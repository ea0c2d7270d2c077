// The twelve parameters, the INI file that keeps them, and the keys that set
// one of them from the number typed into the command field.
#include "config/parametri.h"

#include "clock/orologio.h"
#include "console/console.h"
#include "documents/documenti.h"
#include "platform/piattaforma.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <limits>

Parametro ParametroIni[NUMERO_PARAMETRI] = {
    {"periodi", "periodi", "periodi", 1, 1, 1, 2},
    {"mosse_primo_periodo", "mosse primo periodo", "mosse", 40, 40, 10, 100},
    {"tempo_primo_periodo", "tempo primo periodo", "minuti", 120, 120, 1, 720},
    {"incremento_primo_periodo", "incremento primo periodo", "secondi", 0, 0, 0, 600},
    {"tempo_secondo_periodo", "tempo secondo periodo", "minuti", 30, 30, 1, 720},
    {"incremento_secondo_periodo", "incremento secondo periodo", "secondi", 0, 0, 0, 600},
    {"aggiornamento_automatico_a_schermo",
     "Aggiornamento automatico a schermo del tempo in moto", "valore booleano", 1, 1, 0, 1},
    {"allarme1", "primo allarme", "minuti", 15, 15, 0, 720},
    {"allarme2", "secondo allarme", "minuti", 30, 30, 0, 720},
    {"allarme3", "terzo allarme", "minuti", 60, 60, 0, 720},
    {"allarme4", "quarto allarme", "minuti", 90, 90, 0, 720},
    {"allarme5", "quinto allarme", "minuti", 120, 120, 0, 720},
};

const char NomeFileIni[] = "pendolux.ini";

namespace {

constexpr unsigned TUTTI_TROVATI = (1u << NUMERO_PARAMETRI) - 1;   // 4095

const char IntervalloAmmesso[] = "i valori ammessi sono compresi nell'intervallo";

// Set when pendolux.ini exists but could not be read: the user's settings
// may all be in it, so it is not written over for the rest of the run.
bool IniIntoccabile = false;

void MostraInformazione(const char* testo)
{
    MostraMessaggio(testo, BOX_OK_INFORMAZIONE);
}

// " '<descrizione>'\n" and the allowed range, after the opening words.
void ComponiIntervallo(const char* apertura, const Parametro& p)
{
    ComponiMessaggio("%s", apertura);
    AccodaMessaggio(" '%s'\n", p.descrizione);
    AccodaMessaggio("%s ", IntervalloAmmesso);
    AccodaMessaggio("( %d ", p.minimo);
    AccodaMessaggio("- %d).\n", p.massimo);
}

// The next white-space-delimited word. A longer word keeps its first 63
// characters, and then names no parameter: no name is that long.
struct Parola {
    char testo[64];
};

int SaltaSpazi(std::FILE* file)
{
    int c;
    do
        c = std::fgetc(file);
    while (c != EOF && std::isspace(c));
    return c;
}

Parola LeggiParola(std::FILE* file)
{
    Parola parola{};
    int lunghezza = 0;
    for (int c = SaltaSpazi(file); c != EOF && !std::isspace(c); c = std::fgetc(file))
        if (lunghezza < static_cast<int>(sizeof parola.testo) - 1)
            parola.testo[lunghezza++] = static_cast<char>(c);
    return parola;
}

// A decimal integer after any white space: optional sign, then digits. The
// character that ends it is left in the file, so a "$" right after a key
// with no value still starts the next record. Returns false when there are
// no digits or the number does not fit in 32 bits (all its digits are read
// either way).
bool LeggiIntero(std::FILE* file, std::int32_t* valore)
{
    int c = SaltaSpazi(file);
    bool negativo = false;
    if (c == '+' || c == '-') {
        negativo = c == '-';
        c = std::fgetc(file);
    }
    std::int64_t numero = 0;
    bool cifre = false, troppo_grande = false;
    for (; c != EOF && std::isdigit(c); c = std::fgetc(file)) {
        cifre = true;
        numero = numero * 10 + (c - '0');
        if (numero > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) {
            troppo_grande = true;
            numero = 0;
        }
    }
    if (c != EOF)
        std::ungetc(c, file);
    if (negativo)
        numero = -numero;
    if (!cifre || troppo_grande || numero > std::numeric_limits<std::int32_t>::max())
        return false;
    *valore = static_cast<std::int32_t>(numero);
    return true;
}

int TrovaParametro(const Parola& parola)
{
    for (int i = 0; i < NUMERO_PARAMETRI; ++i)
        if (std::strcmp(parola.testo, ParametroIni[i].nome) == 0)
            return i;
    return -1;
}

}  // namespace

void DefaultIni()
{
    for (Parametro& p : ParametroIni)
        p.valore = p.valore_default;
}

int ScriviIni()
{
    if (IniIntoccabile) {
        MostraInformazione("Non riscrivo pendolux.ini, che non ho potuto leggere.\n"
                           "I valori impostati resteranno validi fino alla chiusura del programma.");
        return 0;
    }
    std::FILE* file = ApriFileTemporaneo(NomeFileIni);
    bool scritto = file != nullptr;
    if (scritto) {
        for (const Parametro& p : ParametroIni) {
            std::fprintf(file, "\n%s ", p.descrizione);
            std::fprintf(file, "(%s) ", p.unita);
            std::fprintf(file, "min: %d ", p.minimo);
            std::fprintf(file, "max: %d ", p.massimo);
            std::fprintf(file, "default: %d\n", p.valore_default);
            std::fprintf(file, "$\t%s\t", p.nome);
            std::fprintf(file, "%d\n", p.valore);
        }
        scritto = ConfermaFile(file, NomeFileIni);
    }
    if (!scritto)
        MostraInformazione("Non ho potuto scrivere pendolux.ini.\n"
                           "I valori impostati resteranno validi fino alla chiusura del programma.");
    return scritto ? 1 : 0;
}

namespace {

// The file exists, but this run does without it.
void NonLeggibile(const char* motivo)
{
    DefaultIni();
    IniIntoccabile = true;
    ComponiMessaggio("Non ho potuto leggere pendolux.ini: %s.\n", motivo);
    AccodaMessaggio("%s", "Per questa volta verranno usati i valori default; "
                          "il file non verra' modificato.");
    MostraInformazione(messaggio);
}

const char* MotivoErrore(ErroreFile errore)
{
    switch (errore) {
    case ERRORE_PERMESSO:
        return "non ho il permesso di leggerlo";
    case ERRORE_IN_USO:
        return "e' bloccato da un altro programma";
    default:
        return "il sistema ha dato un errore di lettura";
    }
}

}  // namespace

void LeggiIni()
{
    DefaultIni();
    IniIntoccabile = false;
    std::FILE* file = nullptr;
    ErroreFile errore = ERRORE_ASSENTE;
    switch (pf_tipo_file(NomeFileIni)) {
    case FILE_CARTELLA:
        NonLeggibile("e' una cartella, non un file");
        return;
    case FILE_SPECIALE:
        NonLeggibile("non e' un file ordinario");
        return;
    case FILE_ORDINARIO:
        file = pf_apri_in_lettura(NomeFileIni, &errore);
        break;
    case FILE_ASSENTE:
        break;
    }
    if (file == nullptr && errore != ERRORE_ASSENTE) {
        NonLeggibile(MotivoErrore(errore));
        return;
    }
    if (file == nullptr) {
        MostraInformazione("Non ho trovato pendolux.ini.\nVerranno ripristinati i valori default.");
        ScriviIni();
        return;
    }
    unsigned trovati = 0;
    // Each parameter's value is reported once, however many records refuse it.
    unsigned avvisati = 0;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
        if (c != '$')
            continue;
        Parola chiave = LeggiParola(file);
        int indice = TrovaParametro(chiave);
        // A read that failed inside the record is no unknown key.
        if (indice < 0 && std::ferror(file))
            break;
        if (indice < 0) {
            std::fclose(file);
            MostraInformazione("'pendolux.ini' non leggibile.\nVerranno ripristinati i valori default.");
            DefaultIni();
            ScriviIni();
            return;
        }
        unsigned bit = 1u << indice;
        trovati |= bit;
        Parametro& p = ParametroIni[indice];
        std::int32_t valore = 0;
        if (LeggiIntero(file, &valore) && p.minimo <= valore && valore <= p.massimo) {
            p.valore = valore;
        } else if (!(avvisati & bit)) {
            avvisati |= bit;
            AvisaValoreIniErrato(indice);
        }
    }
    bool letto = !std::ferror(file);
    std::fclose(file);
    if (!letto) {
        NonLeggibile(MotivoErrore(ERRORE_LETTURA));
        return;
    }
    if (trovati == TUTTI_TROVATI)
        return;
    MostraInformazione("non ho trovato tutti i parametri in pendolux.ini.\n"
                       "Verranno ripristinati i loro valori default.");
    ScriviIni();
}

void AvisaValoreIniErrato(int indice)
{
    const Parametro& p = ParametroIni[indice];
    ComponiMessaggio("%s ", "Errore in pendolux.ini: - valore non valido per");
    AccodaMessaggio("\"%s\".\n", p.descrizione);
    AccodaMessaggio("%s ", IntervalloAmmesso);
    AccodaMessaggio("( %d ", p.minimo);
    AccodaMessaggio("- %d).\n", p.massimo);
    AccodaMessaggio("%s ", "Verra' ripristinato il suo valore default");
    AccodaMessaggio("( %d ", p.valore_default);
    AccodaMessaggio("%s ).", p.unita);
    MostraInformazione(messaggio);
}

void comando_ImpostaParametro(int indice)
{
    Parametro& p = ParametroIni[indice];
    if (InMoto) {
        MostraInformazione("Per modificare i parametri relativi al tempo si deve prima fermare l'orologio.");
        return;
    }
    if (CharatteriInComando == 0) {
        ComponiIntervallo("Nessun valore specificato per", p);
        MostraInformazione(messaggio);
        return;
    }
    std::int32_t valore = 0;
    // Text that does not begin with a number is refused like a value out of range.
    if (!LeggiNumeroDaComando(&valore) || valore < p.minimo || valore > p.massimo) {
        ComponiIntervallo("Valore non valido per", p);
        MostraInformazione(messaggio);
        return;
    }
    ComponiMessaggio("%s", "Impostare");
    AccodaMessaggio(" '%s' ", p.descrizione);
    AccodaMessaggio("%d ", valore);
    AccodaMessaggio("%s?", p.unita);
    if (MostraMessaggio(messaggio, BOX_SI_NO) == RISPOSTA_NO)
        return;
    p.valore = valore;
    if (ScriviIni())
        pf_suono(3000, 5);
}
