// The help page, byte for byte.
#include "console/console.h"
#include "documents/documenti.h"
#include "platform/headless.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// Checks the help page that ScriviElencoComandi writes to leggimi.html. The tests share that one
// file in the working directory and the global IndirizzoContatto. Those that need a page delete
// the old one, call the writer, require it to return 1 and read the result back through
// LeggiGuida, which opens the file as binary so that line ends and single-byte accents arrive
// unchanged. A missing file reads as an empty string. ConIndirizzo changes the address for one
// test, and the text constants hold the parts of the page that the tests with and without an
// address have in common.
std::string LeggiGuida()
{
    std::ifstream file("leggimi.html", std::ios::binary);
    std::ostringstream testo;
    testo << file.rdbuf();
    return testo.str();
}

// The address is a build setting; the tests set it themselves and put the
// build's back.
class ConIndirizzo {
public:
    // The initialiser saves the old pointer before the body overwrites the global. Only the
    // pointer is stored, so the string passed in must outlive this object; the literals used below
    // do.
    explicit ConIndirizzo(const char* indirizzo) : prima_(IndirizzoContatto) { IndirizzoContatto = indirizzo; }
    // Runs also when a failed ASSERT returns early from a test, so the next test finds the build's
    // address again.
    ~ConIndirizzo() { IndirizzoContatto = prima_; }

private:
    const char* prima_;
};

// The last note before the optional contact note. With an address the contact note comes between
// this and SezioneLettore; without one the two must touch, which is why they are separate
// constants. The paragraph is left open here and closed by the first tag of SezioneLettore.
const std::string FineNote =
    "Per gli utilizzatori di lettori di schermo, visto che Pendolux aggiorna il tempo del orologio in moto ogni secondo,<br />con Jaws potete impostare il riscontro a schermo su nessuno premendo insert + s, <br /> con NVDA potete disattivare l'aggiornamento automatico a schermo del tempo in moto premendo il relativo comando oppure editando il file pendolux.ini<br />";

// The notes for screen-reader users, after the others and the keyboard's.
const std::string SezioneLettore =
    "</p><hr><h3>Con un lettore di schermo</h3><p>"
    "Ogni valore sta su una riga: le frecce su e giu' leggono le righe una per una, home porta in cima, fine al campo comando. Qualsiasi tasto interrompe la lettura.<br />"
    "Dopo una mossa si sentono le righe del pannello che sono cambiate: la mossa registrata, il tratto e lo stato dell'orologio. La scacchiera non viene letta.<br />"
    "Un messaggio si sente intero: il titolo, il testo e i bottoni con il tasto che li preme, per esempio [ S\xEC: S ]  [ No: N ]  [ Annulla: Esc ]. Tab e le frecce destra e sinistra dicono il bottone evidenziato.<br />"
    "Il tempo che scorre non viene letto da solo: premere T per sentire la riga intera del tempo del colore in moto, oppure andare con le frecce sulle righe dei tempi.<br />"
    "L'aggiornamento automatico a schermo, come ogni parametro del tempo, si puo' disattivare solo a orologio fermo.<br />";

// After the notes, the files and where they are.
const std::string SezioneFile =
    "</p><hr><h3>File</h3><p>Pendolux scrive i suoi file nella cartella in cui viene avviato.</p><table>"
    "<tr><th scope='col'>file</th><th scope='col'>contenuto</th></tr>"
    "<tr><td scope='row'>partita.pgn</td><td>La partita in corso, scritta da alt + s, da f9 e dal si' alle domande di salvataggio.</td></tr>"
    "<tr><td scope='row'>archivio.pgn</td><td>Tutte le partite salvate, una dopo l'altra: salvare di nuovo la stessa partita ne sostituisce la copia, una nuova partita (alt + n) si aggiunge in fondo.</td></tr>"
    "<tr><td scope='row'>ListaMosse.txt</td><td>L'elenco delle mosse, scritto da f5.</td></tr>"
    "<tr><td scope='row'>pendolux.ini</td><td>Le impostazioni.</td></tr>"
    "<tr><td scope='row'>leggimi.html</td><td>Questa guida, scritta ad ogni avvio.</td></tr>"
    "<tr><td scope='row'>partita-in-corso.pgn</td><td>La partita non ancora conclusa, per riprenderla se il programma si interrompe.</td></tr>"
    "<tr><td scope='row'>partita-interrotta.pgn</td><td>Una partita interrotta che non e' stata ripresa.</td></tr>"
    "</table><hr></body></html>";

TEST(Guida, PageIsWrittenByteForByte)
{
    // Must come before the page is written and needs a name: an unnamed temporary would be
    // destroyed at the end of this statement and put the old address back too early.
    ConIndirizzo indirizzo("arbitri@scacchi-villanova.it");
    // The return value is ignored because the file may not exist yet. Removing it ensures that the
    // page compared below comes from this run's call.
    std::remove("leggimi.html");
    ASSERT_EQ(ScriviElencoComandi(), 1);
    // Adjacent literals are joined by the compiler before any + is applied. RigaCrediti is taken
    // from the program, so this test fixes its place in the page but not its wording. The escape
    // \xF2 is one windows-1252 byte, matching the charset declared in the head; it ends at the
    // following space, whereas a hex digit directly after it would be read as part of the escape.
    const std::string Atteso =
        "<html><head><meta charset=\"windows-1252\"><title>Guida di Pendolux1.0</title>"
        "<style type='text/css'> td, th { padding-left: 50px; text-align: left; } </style></head><body>"
        "<h1>Pendolux1.0 - Orologio per gli scacchi</h1>"
        "<h2>" + std::string(RigaCrediti) + "</h2>"
        "<h3>Comandi</h3><table>"
        "<tr><th scope='col'>comando</th><th scope='col'>funzione</th></tr>"
        "<tr><td scope='row'>invio</td><td>Esegue la mossa specificata e preme l'orologio se in moto.</td></tr>"
        "<tr><td scope='row'>ctrl + invio</td><td>Orologio in moto.</td></tr>"
        "<tr><td scope='row'>ctrl + shift + invio</td><td>Ferma l'orologio.</td></tr>"
        "<tr><td scope='row'>ctrl + tasto piu' o meno</td><td>Aggiunge / sottrae al colore selezionato i minuti specificati.</td></tr>"
        "<tr><td scope='row'>ctrl + canc</td><td>Ritira l'ultima semimossa.</td></tr>"
        "<tr><td scope='row'>ctrl + A</td><td>Imposta l'aggiornamento automatico a schermo del tempo in moto al valore booleano specificato (0 disattivo, 1 attivo).</td></tr>"
        "<tr><td scope='row'>ctrl + p</td><td>Imposta il numero dei periodi al valore specificato (1 o 2).</td></tr>"
        "<tr><td scope='row'>ctrl + m</td><td>Imposta il numero delle mosse per il primo periodo al valore specificato.</td></tr>"
        "<tr><td scope='row'>ctrl + 1 o 2</td><td>Imposta il tempo del relativo periodo al valore specificato in minuti.</td></tr>"
        "<tr><td scope='row'>ctrl + shift + 1 o 2</td><td>Imposta l'incremento del relativo periodo al valore specificato in secondi.</td></tr>"
        "<tr><td scope='row'>alt + numero da 1 a 5</td><td>Imposta il relativo allarme al valore specificato in minuti</td></tr>"
        "<tr><td scope='row'>alt + n</td><td>Nuova partita.</td></tr>"
        "<tr><td scope='row'>alt + s</td><td>Salva la partita.</td></tr>"
        "<tr><td scope='row'>alt + f4</td><td>Esce da Pendolux</td></tr>"
        "<tr><td scope='row'>tasto T</td><td>Aggiorna manualmente a schermo il tempo del colore in moto se l'aggiornamento automatico e' disattivo</td></tr>"
        "<tr><td scope='row'>f1</td><td>Visualizza questa guida.</td></tr>"
        "<tr><td scope='row'>f5</td><td>Visualizza l'elenco delle mosse.</td></tr>"
        "<tr><td scope='row'>f9</td><td>Visualizza il file  partita.pgn.</td></tr>"
        "<tr><td scope='row'>f4</td><td>Il nero abbandona, aggiudicare la partita (1-0)</td></tr>"
        "<tr><td scope='row'>f8</td><td>Il bianco abbandona, aggiudicare la partita (0-1)</td></tr>"
        "<tr><td scope='row'>f12</td><td>Patta d'accordo, aggiudicare la partita (1/2-1/2)</td></tr>"
        "</table><br /><br /><hr><h3>Note</h3><p>"
        "Pendolux si utilizza esclusivamente da tastiera.<br />"
        "Per spostarvi tra le righe del programma utilizzate le frecce su e giu'.<br />"
        "Per specificare un valore od una mossa si pu\xF2 digitare, ovunque si trovi, il focus si spostera' automaticamente nel campo comando.<br />"
        "Per aggiungere o sottrarre tempo ad uno dei giocatori, specificare il valore in minuti, posizionarsi con le frecce sul tempo del colore desiderato e poi premere il comando corrispondente.<br />"
        "Per impostare la cadenza di gioco, l'aggiornamento automatico e gli allarmi, specificare il valore desiderato e poi premere il relativo comando, oppure editare il file pendolux.ini.<br />"
        "Per disattivare un allarme, impostare il suo valore a 0 o ad un valore superiore al tempo totale.<br />"
        "Le modifiche apportate alla cadenza di gioco e al file pendolux.ini saranno effettive solo dopo il comando 'Nuova partita' o dopo il riavvio del programma.<br />"
        "Le modifiche all'aggiornamento automatico e agli allarmi, effettuate tramite i comandi del programma, avranno effetto immediato.<br />"
        + FineNote +
        "Per qualsiasi osservazione, suggerimento o domanda scrivere allo sviluppatore all'indirizzo e-mail "
        "<a href=mailto:arbitri@scacchi-villanova.it>arbitri@scacchi-villanova.it</a>.<br />"
        + SezioneLettore + SezioneFile;
    EXPECT_EQ(LeggiGuida(), Atteso);
}

// Compares only the end of the page, since the test above already covers the rest. FineNote
// directly followed by SezioneLettore shows that nothing was left between them.
TEST(Guida, WithoutAnAddressTheContactNoteIsLeftOut)
{
    ConIndirizzo indirizzo("");
    std::remove("leggimi.html");
    ASSERT_EQ(ScriviElencoComandi(), 1);
    std::string pagina = LeggiGuida();
    const std::string Fine = FineNote + SezioneLettore + SezioneFile;
    // Guards the unsigned subtraction below: with a page of 10 bytes and an ending of 100 the
    // difference would wrap to a huge position and substr would throw. ASSERT leaves the test
    // first.
    ASSERT_GE(pagina.size(), Fine.size());
    EXPECT_EQ(pagina.substr(pagina.size() - Fine.size()), Fine);
    // The tail comparison says nothing about the text before it, so these two searches cover the
    // whole page for a link or wording left behind.
    EXPECT_EQ(pagina.find("mailto"), std::string::npos);
    EXPECT_EQ(pagina.find("e-mail"), std::string::npos);
}

// What the build gives: no address, or one that can be written to.
TEST(Guida, BuildAddressIsNoneOrARealOne)
{
    // Uses no ConIndirizzo, so it sees the build's own value whatever the order of the tests.
    std::string indirizzo = IndirizzoContatto;
    if (indirizzo.empty())
        return;
    EXPECT_NE(indirizzo.find('@'), std::string::npos);
    // The page puts the address in an href without quotes, where a space or > would end the
    // attribute early.
    EXPECT_EQ(indirizzo.find_first_of(" <>\"'"), std::string::npos);
    // The first pattern finds an example domain right after the at sign, the second finds one
    // behind a subdomain.
    for (const char* segnaposto : {"@example.", ".example.", "@localhost"})
        EXPECT_EQ(indirizzo.find(segnaposto), std::string::npos) << indirizzo << " is a placeholder";
}

TEST(Guida, FailedWriteLeavesThePreviousPageAndSaysZero)
{
    std::remove("leggimi.html");
    ASSERT_EQ(ScriviElencoComandi(), 1);
    // Kept for the comparison after the refused write. A writer that emptied the file before
    // failing would read back as an empty string and differ from this.
    std::string prima = LeggiGuida();
    headless::rifiuta_scritture(true);
    // EXPECT rather than ASSERT, so that a wrong result still reaches the next line and writes are
    // not left refused for later tests.
    EXPECT_EQ(ScriviElencoComandi(), 0);
    headless::rifiuta_scritture(false);
    EXPECT_EQ(LeggiGuida(), prima);
    // The return value must be the only report of the failure. Nothing here clears box()
    // beforehand, so it has to be empty on entry as well.
    EXPECT_TRUE(headless::box().empty());
}

}  // namespace
