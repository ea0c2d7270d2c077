// The Windows backend on a real console: writing at the cursor, the window,
// the title and the input mode, key records as the console delivers them, the
// wait, files, clocks, process end, and the message box without a desktop.
#include "console_prova.h"
#include "platform/piattaforma.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <string>
#include <vector>
#include <fstream>
#include <sstream>

using namespace prova;

namespace {

class Backend : public ConConsole {
protected:
    void SetUp() override
    {
        ConConsole::SetUp();
        pf_apri_console();
    }
};

TEST_F(Backend, ScriveAlCursoreComeLaConsole)
{
    pf_cursore(10, 5);
    pf_scrivi("abc\nde\bX", 8);
    EXPECT_EQ(Riga(5).substr(8, 7), "  abc  ");
    EXPECT_EQ(Riga(6).substr(0, 3), "dX ");
    EXPECT_EQ(Cursore().X, 2);
    EXPECT_EQ(Cursore().Y, 6);

    // Only the given length is written, even inside a longer text.
    pf_cursore(0, 43);
    pf_scrivi("Comando =>tail", 10);
    EXPECT_EQ(Riga(43).substr(0, 12), "Comando =>  ");
    EXPECT_EQ(Cursore().X, 10);
}

TEST_F(Backend, RigheDellaFinestraIntere)
{
    // A full 80-column row, then a text that runs on to the next row.
    std::string piena(80, '-');
    pf_cursore(0, 42);
    pf_scrivi(piena.data(), piena.size());
    EXPECT_EQ(Riga(42), piena);
    pf_cursore(78, 30);
    pf_scrivi("xyz", 3);
    EXPECT_EQ(Riga(30).substr(78), "xy");
    EXPECT_EQ(Riga(31).substr(0, 2), "z ");
}

TEST_F(Backend, FinestraDi80Per44)
{
    pf_dimensiona_finestra(80, 44);
    SMALL_RECT f = InfoSchermo().srWindow;
    EXPECT_EQ(f.Left, 0);
    EXPECT_EQ(f.Top, 0);
    EXPECT_EQ(f.Right, 79);
    EXPECT_EQ(f.Bottom, 43);

    // A window the buffer cannot hold leaves the window as it was.
    COORD buffer = InfoSchermo().dwSize;
    pf_dimensiona_finestra(buffer.X + 20, buffer.Y + 20);
    f = InfoSchermo().srWindow;
    EXPECT_EQ(f.Right, 79);
    EXPECT_EQ(f.Bottom, 43);
}

TEST_F(Backend, Titolo)
{
    pf_titolo("Pendolux1.0");
    char titolo[64] = {};
    GetConsoleTitleA(titolo, sizeof titolo);
    EXPECT_STREQ(titolo, "Pendolux1.0");
}

TEST_F(Backend, ModoInputSalvatoImpostatoRipristinato)
{
    DWORD originale = 0;
    ASSERT_TRUE(GetConsoleMode(Ingresso(), &originale));
    ASSERT_NE(originale, 0x18u);

    std::uint32_t salvato = pf_leggi_modo_input();
    EXPECT_EQ(salvato, originale);
    pf_imposta_modo_input(0x0018);
    DWORD modo = 0;
    GetConsoleMode(Ingresso(), &modo);
    EXPECT_EQ(modo, 0x18u);
    EXPECT_EQ(pf_leggi_modo_input(), 0x18u);

    pf_imposta_modo_input(salvato);
    GetConsoleMode(Ingresso(), &modo);
    EXPECT_EQ(modo, originale);
}

struct CasoRecord {
    const char* nome;
    INPUT_RECORD grezzo;
    RecordInput atteso;
};

TEST_F(Backend, RecordDaiTastiComeLiDaLaConsole)
{
    const CasoRecord casi[] = {
        {"a", Tasto('A', 'a'), {EVENTO_TASTO, 1, 'A', 'a', 0}},
        {"a rilasciata", Tasto('A', 'a', 0, false), {EVENTO_TASTO, 0, 'A', 'a', 0}},
        {"Shift+N", Tasto('N', 'N', SHIFT_PRESSED), {EVENTO_TASTO, 1, 'N', 'N', MAIUSCOLO}},
        {"Ctrl+Invio", Tasto(VK_RETURN, '\n', LEFT_CTRL_PRESSED), {EVENTO_TASTO, 1, TASTO_INVIO, '\n', CTRL_SINISTRO}},
        {"Ctrl+Shift+Invio", Tasto(VK_RETURN, '\n', RIGHT_CTRL_PRESSED | SHIFT_PRESSED),
         {EVENTO_TASTO, 1, TASTO_INVIO, '\n', CTRL_DESTRO | MAIUSCOLO}},
        {"AltGr+Invio", Tasto(VK_RETURN, '\r', RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED),
         {EVENTO_TASTO, 1, TASTO_INVIO, '\r', ALT_DESTRO | CTRL_SINISTRO}},
        {"Alt+F4", Tasto(VK_F4, 0, LEFT_ALT_PRESSED), {EVENTO_TASTO, 1, TASTO_F4, 0, ALT_SINISTRO}},
        {"Ctrl+C", Tasto('C', 3, LEFT_CTRL_PRESSED), {EVENTO_TASTO, 1, 'C', 3, CTRL_SINISTRO}},
        {"tastierino 7", Tasto(VK_NUMPAD7, '7', NUMLOCK_ON), {EVENTO_TASTO, 1, 0x67, '7', NUMLOCK_ON}},
        {"Canc esteso", Tasto(VK_DELETE, 0, ENHANCED_KEY | LEFT_CTRL_PRESSED),
         {EVENTO_TASTO, 1, TASTO_CANC, 0, ENHANCED_KEY | CTRL_SINISTRO}},
        {"Shift solo", Tasto(VK_SHIFT, 0, SHIFT_PRESSED), {EVENTO_TASTO, 1, TASTO_SHIFT, 0, MAIUSCOLO}},
        {"mouse", Mouse(12, 7, FROM_LEFT_1ST_BUTTON_PRESSED), {EVENTO_MOUSE, 0, 0, 0, 0}},
        {"finestra", Finestra(80, 44), {EVENTO_FINESTRA, 0, 0, 0, 0}},
    };
    // In the program's input mode Ctrl+C is a key like the others.
    std::uint32_t modo = pf_leggi_modo_input();
    pf_imposta_modo_input(0x0018);
    std::vector<INPUT_RECORD> grezzi;
    for (const CasoRecord& caso : casi)
        grezzi.push_back(caso.grezzo);
    Inietta(grezzi);
    ASSERT_EQ(pf_eventi_in_attesa(), std::size(casi));

    RecordInput letti[std::size(casi) + 1];
    ASSERT_EQ(pf_leggi_input(letti, std::size(casi) + 1), std::size(casi));
    for (std::size_t i = 0; i < std::size(casi); ++i) {
        SCOPED_TRACE(casi[i].nome);
        EXPECT_EQ(letti[i].tipo_evento, casi[i].atteso.tipo_evento);
        EXPECT_EQ(letti[i].tasto_premuto != 0, casi[i].atteso.tasto_premuto != 0);
        EXPECT_EQ(letti[i].codice_tasto, casi[i].atteso.codice_tasto);
        EXPECT_EQ(letti[i].carattere, casi[i].atteso.carattere);
        EXPECT_EQ(letti[i].stato_controllo, casi[i].atteso.stato_controllo);
    }
    EXPECT_EQ(pf_eventi_in_attesa(), 0u);
    pf_imposta_modo_input(modo);
}

// Characters of 128 and above come back as the same signed byte.
TEST_F(Backend, CarattereOltreAscii)
{
    UINT pagina = GetConsoleCP();
    SetConsoleCP(1252);
    Inietta({Tasto(0xDE, static_cast<char>(0xF2)), Tasto('E', static_cast<char>(0xE8))});
    RecordInput letti[2];
    ASSERT_EQ(pf_leggi_input(letti, 2), 2u);
    EXPECT_EQ(letti[0].carattere, static_cast<std::int8_t>(0xF2));
    EXPECT_EQ(letti[1].carattere, static_cast<std::int8_t>(0xE8));
    SetConsoleCP(pagina);
}

TEST_F(Backend, DuecentoRecordInDuePassate)
{
    std::vector<INPUT_RECORD> grezzi;
    for (int i = 0; i < 200; ++i)
        grezzi.push_back(Tasto(static_cast<WORD>(0x41 + i % 26), static_cast<char>('a' + i % 26),
                               static_cast<DWORD>(i), i % 2 == 0));
    Inietta(grezzi);
    EXPECT_EQ(pf_eventi_in_attesa(), 200u);

    RecordInput letti[200];
    ASSERT_EQ(pf_leggi_input(letti, 128), 128u);
    EXPECT_EQ(pf_eventi_in_attesa(), 72u);
    ASSERT_EQ(pf_leggi_input(letti + 128, 128), 72u);
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(letti[i].stato_controllo, static_cast<std::uint32_t>(i)) << "record " << i;
        ASSERT_EQ(letti[i].codice_tasto, 0x41 + i % 26);
        ASSERT_EQ(letti[i].tasto_premuto != 0, i % 2 == 0);
    }
    // Nothing left: reading returns at once with none.
    EXPECT_EQ(pf_leggi_input(letti, 128), 0u);
}

TEST_F(Backend, LetturaLimitataAlMassimo)
{
    std::vector<INPUT_RECORD> grezzi;
    for (int i = 0; i < 300; ++i)
        grezzi.push_back(Tasto('X', 'x', static_cast<DWORD>(i)));
    Inietta(grezzi);
    RecordInput letti[300];
    ASSERT_EQ(pf_leggi_input(letti, 5), 5u);
    EXPECT_EQ(letti[4].stato_controllo, 4u);
    // More than the console hands over in one read still comes whole.
    ASSERT_EQ(pf_leggi_input(letti, 300), 295u);
    EXPECT_EQ(letti[0].stato_controllo, 5u);
    EXPECT_EQ(letti[294].stato_controllo, 299u);
}

TEST_F(Backend, AttesaConInputGiaPresente)
{
    Inietta({Mouse(1, 1, 0)});
    std::uint32_t prima = pf_millisecondi();
    EXPECT_TRUE(pf_attendi_input(-1));
    EXPECT_TRUE(pf_attendi_input(5000));
    EXPECT_LT(pf_millisecondi() - prima, 1000u);
    EXPECT_EQ(pf_eventi_in_attesa(), 1u);
}

// The wait blocks for its timeout instead of returning at once, and the
// millisecond counter measures it in milliseconds.
TEST_F(Backend, AttesaFinoAlLimiteSenzaGirareAVuoto)
{
    ULONGLONG sistema = GetTickCount64();
    std::uint32_t prima = pf_millisecondi();
    EXPECT_FALSE(pf_attendi_input(120));
    std::uint32_t misurati = pf_millisecondi() - prima;
    ULONGLONG misurati_sistema = GetTickCount64() - sistema;
    EXPECT_GE(misurati, 100u);
    EXPECT_LT(misurati, 5000u);
    EXPECT_NEAR(static_cast<double>(misurati), static_cast<double>(misurati_sistema), 40.0);
    EXPECT_EQ(pf_attendi_input(0), false);
}

TEST(BackendClock, MillisecondiNonTornanoIndietro)
{
    std::uint32_t precedente = pf_millisecondi();
    for (int i = 0; i < 100000; ++i) {
        std::uint32_t adesso = pf_millisecondi();
        ASSERT_LE(adesso - precedente, 1000u);   // unsigned: a step back would be huge
        precedente = adesso;
    }
}

TEST(BackendClock, DataOraInUTC)
{
    for (int tentativo = 0; tentativo < 3; ++tentativo) {
        std::time_t adesso = std::time(nullptr);
        DataOraUTC letto = pf_data_ora_utc();
        if (std::time(nullptr) != adesso)
            continue;   // a second ticked in between: read again
        std::tm utc = *std::gmtime(&adesso);
        EXPECT_EQ(letto.anno, utc.tm_year + 1900);
        EXPECT_EQ(letto.mese, utc.tm_mon + 1);
        EXPECT_EQ(letto.giorno, utc.tm_mday);
        EXPECT_EQ(letto.ora, utc.tm_hour);
        EXPECT_EQ(letto.minuto, utc.tm_min);
        EXPECT_LE(std::abs(letto.secondo - utc.tm_sec), 1);
        return;
    }
    FAIL() << "the clock ticked on every attempt";
}

std::string Contenuto(const char* nome)
{
    std::ifstream file(nome, std::ios::binary);
    std::ostringstream testo;
    testo << file.rdbuf();
    return testo.str();
}

void Scrivi(const char* nome, const char* testo)
{
    std::ofstream(nome, std::ios::binary) << testo;
}

TEST(BackendFile, SostituisceUnFileEsistente)
{
    Scrivi("partita.pgn", "vecchia");
    Scrivi("partita.pgn.tmp", "nuova");
    EXPECT_TRUE(pf_sostituisci_file("partita.pgn.tmp", "partita.pgn"));
    EXPECT_EQ(Contenuto("partita.pgn"), "nuova");
    EXPECT_EQ(GetFileAttributesA("partita.pgn.tmp"), INVALID_FILE_ATTRIBUTES);

    // Also when there is nothing to replace.
    Scrivi("ListaMosse.txt.tmp", "1. e4");
    EXPECT_TRUE(pf_sostituisci_file("ListaMosse.txt.tmp", "ListaMosse.txt"));
    EXPECT_EQ(Contenuto("ListaMosse.txt"), "1. e4");
}

TEST(BackendFile, FallimentoLasciaIlFileComEra)
{
    Scrivi("partita.pgn", "vecchia");
    EXPECT_FALSE(pf_sostituisci_file("manca.tmp", "partita.pgn"));
    EXPECT_EQ(Contenuto("partita.pgn"), "vecchia");
}

TEST(BackendFile, TipoAperturaEProtezione)
{
    Scrivi("ordinario.txt", "contenuto");
    CreateDirectoryA("cartella", nullptr);
    EXPECT_EQ(pf_tipo_file("ordinario.txt"), FILE_ORDINARIO);
    EXPECT_EQ(pf_tipo_file("cartella"), FILE_CARTELLA);
    EXPECT_EQ(pf_tipo_file("mancante.txt"), FILE_ASSENTE);
    EXPECT_EQ(pf_tipo_file("manca\\sotto.txt"), FILE_ASSENTE);

    ErroreFile errore = ERRORE_NESSUNO;
    std::FILE* file = pf_apri_in_lettura("ordinario.txt", &errore);
    ASSERT_NE(file, nullptr);
    char testo[16] = {};
    EXPECT_EQ(std::fread(testo, 1, sizeof testo, file), 9u);
    EXPECT_STREQ(testo, "contenuto");
    std::fclose(file);
    EXPECT_EQ(pf_apri_in_lettura("mancante.txt", &errore), nullptr);
    EXPECT_EQ(errore, ERRORE_ASSENTE);

    // Held by another program that shares nothing.
    HANDLE esclusivo = CreateFileA("ordinario.txt", GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(esclusivo, INVALID_HANDLE_VALUE);
    EXPECT_EQ(pf_apri_in_lettura("ordinario.txt", &errore), nullptr);
    EXPECT_EQ(errore, ERRORE_IN_USO);
    CloseHandle(esclusivo);

    EXPECT_FALSE(pf_file_protetto("ordinario.txt"));
    SetFileAttributesA("ordinario.txt", FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(pf_file_protetto("ordinario.txt"));
    SetFileAttributesA("ordinario.txt", FILE_ATTRIBUTE_NORMAL);
    EXPECT_FALSE(pf_file_protetto("mancante.txt"));
}

// The folder as the system names it; a document that is not there cannot be
// opened, and ShellExecute says so.
TEST(BackendFile, CartellaEDocumentoNonAperto)
{
    char cartella[MAX_PATH];
    ASSERT_TRUE(pf_cartella_di_lavoro(cartella, sizeof cartella));
    char attesa[MAX_PATH];
    ASSERT_GT(GetCurrentDirectoryA(MAX_PATH, attesa), 0u);
    EXPECT_STREQ(cartella, attesa);
    char piccola[3];
    EXPECT_FALSE(pf_cartella_di_lavoro(piccola, sizeof piccola));
    EXPECT_FALSE(pf_apri_documento("non-ci-sono.pgn"));
}

// The process ends with the given code, and what the C library still holds
// for an open file reaches the disk. The child process the death test starts
// runs in a fresh folder of its own, so it is told the parent's.
TEST(BackendTermina, CodiceDiUscitaEFileSvuotati)
{
    if (!std::getenv("PENDOLUX_CARTELLA_PADRE")) {
        char cartella[MAX_PATH];
        GetCurrentDirectoryA(MAX_PATH, cartella);
        _putenv_s("PENDOLUX_CARTELLA_PADRE", cartella);
    }
    std::string nome = std::string(std::getenv("PENDOLUX_CARTELLA_PADRE")) + "\\aperto.txt";
    EXPECT_EXIT(
        {
            std::FILE* file = std::fopen(nome.c_str(), "w");
            std::fputs("riga\n", file);
            pf_termina(3);
        },
        testing::ExitedWithCode(3), "");
    EXPECT_EQ(Contenuto(nome.c_str()), "riga\r\n");
    EXPECT_EXIT(pf_termina(0), testing::ExitedWithCode(0), "");
}

// Without a console (a process started detached, or under wine with no
// terminal) waiting on standard input would return at once: the wait is a
// pause instead, so the main loop does not spin. Checked in a child process
// started without a console.
TEST(BackendSenzaConsole, AttesaSenzaConsoleNonGiraAVuoto)
{
    if (std::getenv("PENDOLUX_FIGLIO_SENZA_CONSOLE")) {
        pf_apri_console();
        std::uint32_t prima = pf_millisecondi();
        bool arrivato = pf_attendi_input(150);
        std::uint32_t misurati = pf_millisecondi() - prima;
        EXPECT_FALSE(arrivato);
        EXPECT_GE(misurati, 130u);
        EXPECT_EQ(pf_eventi_in_attesa(), 0u);
        RecordInput record[4];
        EXPECT_EQ(pf_leggi_input(record, 4), 0u);
        return;
    }
    char eseguibile[MAX_PATH];
    ASSERT_GT(GetModuleFileNameA(nullptr, eseguibile, MAX_PATH), 0u);
    std::string riga = std::string("\"") + eseguibile + "\" --gtest_filter=BackendSenzaConsole.*";
    // The child runs one test of its own: it must not touch the file by
    // which the parent's runner watches the parent.
    const char* file_sorveglianza = std::getenv("TEST_PREMATURE_EXIT_FILE");
    std::string sorveglianza = file_sorveglianza ? file_sorveglianza : "";
    _putenv_s("TEST_PREMATURE_EXIT_FILE", "");
    _putenv_s("PENDOLUX_FIGLIO_SENZA_CONSOLE", "1");
    STARTUPINFOA avvio{};
    avvio.cb = sizeof avvio;
    PROCESS_INFORMATION figlio{};
    BOOL creato = CreateProcessA(nullptr, riga.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr,
                                 nullptr, &avvio, &figlio);
    _putenv_s("PENDOLUX_FIGLIO_SENZA_CONSOLE", "");
    _putenv_s("TEST_PREMATURE_EXIT_FILE", sorveglianza.c_str());
    ASSERT_TRUE(creato);
    ASSERT_EQ(WaitForSingleObject(figlio.hProcess, 60000), WAIT_OBJECT_0);
    DWORD codice = 1;
    GetExitCodeProcess(figlio.hProcess, &codice);
    CloseHandle(figlio.hThread);
    CloseHandle(figlio.hProcess);
    EXPECT_EQ(codice, 0u) << "the child without a console failed";
}

// Ctrl+Break (and Ctrl+C sent by another program) reach the program as a
// signal, which by default ends the process: with the console opened the
// program lives on. Wine can send only Ctrl+C, which takes the same way. The
// child sends it to its whole console (the test process there lives on too),
// gives it a moment to be handled, and ends with a code of its own.
TEST(BackendSegnali, CtrlCEdCtrlBreakNonTerminanoIlProgramma)
{
    pf_apri_console();
    EXPECT_EXIT(
        {
            GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
            pf_attendi_input(300);
            pf_termina(7);
        },
        testing::ExitedWithCode(7), "");
}

// Under wine without a display MessageBoxA fails at once: the box then gives
// the answer that changes nothing. (Where a desktop exists the box would wait
// for a user, so the test runs only under wine with no display.)
TEST(BackendBox, SenzaDesktopLaRispostaNonCambiaNulla)
{
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    bool wine = ntdll && GetProcAddress(ntdll, "wine_get_version");
    if (!wine || std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"))
        GTEST_SKIP() << "a desktop could show the box";
    EXPECT_EQ(pf_messaggio("Salvare la partita prima di uscire?", "Attenzione!", BOX_SI_NO_ANNULLA),
              RISPOSTA_ANNULLA);
    EXPECT_EQ(pf_messaggio("Aggiudicare la partita?", "Attenzione!", BOX_SI_NO), RISPOSTA_NO);
    EXPECT_EQ(pf_messaggio("Fatto.", "Attenzione!", BOX_OK_INFORMAZIONE), RISPOSTA_OK);
}

}  // namespace
