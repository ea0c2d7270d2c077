// The help page leggimi.html, generated from the command and note tables so
// it always matches the program. One line, in the single-byte character set.
#include "console/console.h"
#include "documents/documenti.h"
#include "platform/piattaforma.h"

#include <cstddef>
#include <cstdio>

// The order is part of the program, not only of the page: ChiediComando turns a row's function
// text into a yes/no question by index. PattaDaccordo asks row 20, and Abbandona asks row (colore
// ^ 1) + 18, so colour 0 gets row 19 (white resigns) and colour 1 row 18. A row inserted before
// these would make the box ask the wrong thing. Rows 18 to 20 have no full stop because a question
// mark is added to them.
const RigaComandi Comandi[21] = {
    {"invio", "Esegue la mossa specificata e preme l'orologio se in moto."},
    {"ctrl + invio", "Orologio in moto."},
    {"ctrl + shift + invio", "Ferma l'orologio."},
    {"ctrl + tasto piu' o meno", "Aggiunge / sottrae al colore selezionato i minuti specificati."},
    {"ctrl + canc", "Ritira l'ultima semimossa."},
    {"ctrl + A", "Imposta l'aggiornamento automatico a schermo del tempo in moto al valore "
                 "booleano specificato (0 disattivo, 1 attivo)."},
    {"ctrl + p", "Imposta il numero dei periodi al valore specificato (1 o 2)."},
    {"ctrl + m", "Imposta il numero delle mosse per il primo periodo al valore specificato."},
    {"ctrl + 1 o 2", "Imposta il tempo del relativo periodo al valore specificato in minuti."},
    {"ctrl + shift + 1 o 2",
     "Imposta l'incremento del relativo periodo al valore specificato in secondi."},
    {"alt + numero da 1 a 5", "Imposta il relativo allarme al valore specificato in minuti"},
    {"alt + n", "Nuova partita."},
    {"alt + s", "Salva la partita."},
    {"alt + f4", "Esce da Pendolux"},
    {"tasto T", "Aggiorna manualmente a schermo il tempo del colore in moto se "
                "l'aggiornamento automatico e' disattivo"},
    {"f1", "Visualizza questa guida."},
    {"f5", "Visualizza l'elenco delle mosse."},
    {"f9", "Visualizza il file  partita.pgn."},
    {"f4", "Il nero abbandona, aggiudicare la partita (1-0)"},
    {"f8", "Il bianco abbandona, aggiudicare la partita (0-1)"},
    {"f12", "Patta d'accordo, aggiudicare la partita (1/2-1/2)"},
};

// The texts go into the page as they are, with no escaping: that is why the line breaks inside a
// note work, and why a bare ampersand or angle bracket would be read as HTML. Only the first ten
// of the sixteen places are filled; the others are null pointers and must not be printed.
const char* Nota[16] = {
    "Pendolux si utilizza esclusivamente da tastiera.",
    "Per spostarvi tra le righe del programma utilizzate le frecce su e giu'.",
    // 0xF2 is the o with grave accent in the single-byte character set.
    "Per specificare un valore od una mossa si pu\xF2 digitare, ovunque si trovi, il focus si "
    "spostera' automaticamente nel campo comando.",
    "Per aggiungere o sottrarre tempo ad uno dei giocatori, specificare il valore in minuti, "
    "posizionarsi con le frecce sul tempo del colore desiderato e poi premere il comando "
    "corrispondente.",
    "Per impostare la cadenza di gioco, l'aggiornamento automatico e gli allarmi, specificare "
    "il valore desiderato e poi premere il relativo comando, oppure editare il file "
    "pendolux.ini.",
    "Per disattivare un allarme, impostare il suo valore a 0 o ad un valore superiore al tempo "
    "totale.",
    "Le modifiche apportate alla cadenza di gioco e al file pendolux.ini saranno effettive solo "
    "dopo il comando 'Nuova partita' o dopo il riavvio del programma.",
    "Le modifiche all'aggiornamento automatico e agli allarmi, effettuate tramite i comandi del "
    "programma, avranno effetto immediato.",
    "Per gli utilizzatori di lettori di schermo, visto che Pendolux aggiorna il tempo del "
    "orologio in moto ogni secondo,<br />con Jaws potete impostare il riscontro a schermo su "
    "nessuno premendo insert + s, <br /> con NVDA potete disattivare l'aggiornamento "
    "automatico a schermo del tempo in moto premendo il relativo comando oppure editando il "
    "file pendolux.ini",
    // The link to IndirizzoContatto follows; without an address the note is left out.
    "Per qualsiasi osservazione, suggerimento o domanda scrivere allo sviluppatore "
    "all'indirizzo e-mail ",
};

// The files the program writes, all in the folder it was started in.
const RigaComandi FileScritti[7] = {
    {"partita.pgn", "La partita in corso, scritta da alt + s, da f9 e dal si' alle domande di "
                    "salvataggio."},
    {"archivio.pgn", "Tutte le partite salvate, una dopo l'altra: salvare di nuovo la stessa "
                     "partita ne sostituisce la copia, una nuova partita (alt + n) si aggiunge in "
                     "fondo."},
    {"ListaMosse.txt", "L'elenco delle mosse, scritto da f5."},
    {"pendolux.ini", "Le impostazioni."},
    {"leggimi.html", "Questa guida, scritta ad ogni avvio."},
    {"partita-in-corso.pgn", "La partita non ancora conclusa, per riprenderla se il programma si "
                             "interrompe."},
    {"partita-interrotta.pgn", "Una partita interrotta che non e' stata ripresa."},
};

// With a screen reader: how the program sounds.
const char* const NoteLettore[] = {
    "Ogni valore sta su una riga: le frecce su e giu' leggono le righe una per una, home "
    "porta in cima, fine al campo comando. Qualsiasi tasto interrompe la lettura.",
    "Dopo una mossa si sentono le righe del pannello che sono cambiate: la mossa registrata, "
    "il tratto e lo stato dell'orologio. La scacchiera non viene letta.",
    "Un messaggio si sente intero: il titolo, il testo e i bottoni con il tasto che li preme, "
    "per esempio [ S\xEC: S ]  [ No: N ]  [ Annulla: Esc ]. Tab e le frecce destra e sinistra "
    "dicono il bottone evidenziato.",
    "Il tempo che scorre non viene letto da solo: premere T per sentire la riga intera del "
    "tempo del colore in moto, oppure andare con le frecce sulle righe dei tempi.",
    "L'aggiornamento automatico a schermo, come ogni parametro del tempo, si puo' disattivare "
    "solo a orologio fermo.",
};

namespace {

// How many entries of Nota are filled. It goes up together with a new note: set higher than that,
// the loop would hand a null pointer to fprintf.
constexpr int NOTE_SCRITTE = 10;
// Index in Nota of the one note that ends in a link. It has to follow that note if the order
// changes, or the address would be attached to another text.
constexpr int NOTA_CONTATTO = 9;
// Given both to ApriFileTemporaneo and to ConfermaFile, which must agree on the name to find the
// same temporary file. FileDelProgramma spells the name out separately, so a change here needs one
// there too, or a leftover temporary file would stay in the folder.
constexpr char NomeGuida[] = "leggimi.html";

// A two-column table: its headings, then a row per entry.
template <std::size_t N>
void ScriviTabella(std::FILE* file, const char* prima, const char* seconda,
                   const RigaComandi (&righe)[N])
{
    // Writes rows only: the caller opens and closes the table around the call. N is deduced from
    // the array, so a table that grows is printed whole without a count to keep in step.
    std::fprintf(file, "<tr><th scope='col'>%s</th>", prima);
    std::fprintf(file, "<th scope='col'>%s</th></tr>", seconda);
    for (const RigaComandi& riga : righe) {
        std::fprintf(file, "<tr><td scope='row'>%s</td>", riga.tasti);
        std::fprintf(file, "<td>%s</td></tr>", riga.funzione);
    }
}

}  // namespace

// Writes the page piece by piece straight into the temporary file, without TestoDocumento, so a
// document composed there is left untouched. The single fprintf results are not looked at: a
// failed write leaves the stream's error flag set, and ConfermaFile checks it at the end before
// replacing the old page.
int ScriviElencoComandi()
{
    std::FILE* file = ApriFileTemporaneo(NomeGuida);
    if (!file)
        return 0;
    // Declared, so that browsers which assume UTF-8 show the accented letters.
    std::fprintf(file, "<html><head><meta charset=\"windows-1252\">");
    std::fprintf(file, "<title>%s</title>", "Guida di Pendolux1.0");
    std::fprintf(file, "<style type='text/css'> td, th { padding-left: 50px; text-align: left; } "
                       "</style></head><body>");
    std::fprintf(file, "<h1>%s", "Pendolux1.0");
    std::fprintf(file, " - %s</h1>", "Orologio per gli scacchi");
    std::fprintf(file, "<h2>%s</h2>", RigaCrediti);
    // The table is opened on the heading's line and closed after ScriviTabella. The notes, in
    // contrast, live in a paragraph that stays open until the next section's heading closes it.
    std::fprintf(file, "<h3>%s</h3><table>", "Comandi");
    ScriviTabella(file, "comando", "funzione", Comandi);
    std::fprintf(file, "</table><br /><br />");
    std::fprintf(file, "<hr><h3>%s</h3><p>", "Note");
    // Stops at NOTE_SCRITTE, not at the size of Nota. The contact note takes the address twice, as
    // the link's target and as its visible text, and adds the full stop itself, since the note's
    // text ends just before the address.
    for (int i = 0; i < NOTE_SCRITTE; ++i) {
        if (i != NOTA_CONTATTO)
            std::fprintf(file, "%s<br />", Nota[i]);
        else if (IndirizzoContatto[0] != '\0')
            std::fprintf(file, "%s<a href=mailto:%s>%s</a>.<br />", Nota[i], IndirizzoContatto,
                         IndirizzoContatto);
    }
    // Asked for note 0 first, so that no heading appears over an empty section when the platform
    // has no keyboard notes. The loop then asks for 0, 1, 2 and so on until the first null
    // pointer; a null in the middle would hide the notes after it.
    if (pf_nota_tastiera(0)) {
        std::fprintf(file, "</p><hr><h3>%s</h3><p>", "Tastiera");
        for (int i = 0; const char* nota = pf_nota_tastiera(i); ++i)
            std::fprintf(file, "%s<br />", nota);
    }
    // Closes whichever paragraph is still open, that of the keyboard notes or, when that section
    // was left out, that of the general notes. This is why both sections end without closing their
    // own.
    std::fprintf(file, "</p><hr><h3>%s</h3><p>", "Con un lettore di schermo");
    for (const char* nota : NoteLettore)
        std::fprintf(file, "%s<br />", nota);
    std::fprintf(file, "</p><hr><h3>%s</h3><p>%s</p><table>", "File",
                 "Pendolux scrive i suoi file nella cartella in cui viene avviato.");
    // The same two-column writer serves here: the fields tasti and funzione hold a file's name and
    // its content instead of a key and its action.
    ScriviTabella(file, "file", "contenuto", FileScritti);
    std::fprintf(file, "</table><hr></body></html>");
    // Nothing has replaced the old page up to this point. When the flush, the close or the
    // replacement fails, the result is 0 and no box is shown from here, so telling the user is
    // left to the caller.
    return ConfermaFile(file, NomeGuida) ? 1 : 0;
}
