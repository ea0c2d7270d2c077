// The running time while a box is open: the loop is blocked, the time goes
// on, and what it passed meanwhile (the zero, an alarm's mark) is handled
// when the box closes. Also alarms that must stay silent in a period.
#include "aiuti.h"

namespace {

using BoxAperti = ProgrammaAvviato;

const std::string DomandaBandierinaBianco =
    "al bianco e' finito il tempo: Aggiudicare la partita ( 0-1 )?";

// A box that opens about 5 s before white's time runs out (one minute,
// started at INIZIO) and is answered 6 s later.
struct CasoBandierina {
    const char* nome;
    const char* fen;
    void (*copione)();
    std::string box;   // the box that hid the zero
};

void ComandoErrato()
{
    Gioca("zz", 55000);
    headless::rispondi(RISPOSTA_OK, 6000);
}

void MossaRifiutata()
{
    Gioca("e5", 55000);
    headless::rispondi(RISPOSTA_OK, 6000);
}

void NonoCarattere()
{
    headless::digita("abcdefgh", 55000);
    headless::digita("a");
    headless::rispondi(RISPOSTA_OK, 6000);
}

void PattaRifiutata()
{
    headless::accoda(Tasto(TASTO_F12), 55000);
    headless::rispondi(RISPOSTA_NO, 6000);
}

void AbbandonoRifiutato()
{
    headless::accoda(Tasto(TASTO_F8), 55000);
    headless::rispondi(RISPOSTA_NO, 6000);
}

// Black's eighth move brings the start position back a third time; the
// question comes while white's time runs, with 5 s of it left.
void RipetizioneRifiutata()
{
    Gioca("Nf3", 55000);
    for (const char* mossa : {"Nf6", "Ng1", "Ng8", "Nf3", "Nf6", "Ng1", "Ng8"})
        Gioca(mossa);
    headless::rispondi(RISPOSTA_NO, 6000);
}

TEST_F(BoxAperti, FlagFallPassedWhileABoxIsOpen)
{
    const CasoBandierina casi[] = {
        {"command", FenIniziale, ComandoErrato, "'zz' - non e' un comando valido"},
        {"illegal move", FenIniziale, MossaRifiutata, "'e5' - non e' una mossa legale"},
        {"ninth character", FenIniziale, NonoCarattere,
         "Il comando non puo' contenere piu' di 8 caratteri"},
        {"F12", FenIniziale, PattaRifiutata, "Patta d'accordo, aggiudicare la partita (1/2-1/2)?"},
        {"F8", FenIniziale, AbbandonoRifiutato,
         "Il bianco abbandona, aggiudicare la partita (0-1)?"},
        {"repetition", FenIniziale, RipetizioneRifiutata,
         "Triplice ripetizione: aggiudicare la patta?"},
    };
    for (const CasoBandierina& c : casi) {
        SCOPED_TRACE(c.nome);
        SetUp();
        Imposta(tempo_primo_periodo, 1);
        Avvia();
        headless::accoda(AvviaOrologio);
        c.copione();
        headless::rispondi(RISPOSTA_NO);   // the flag question
        headless::accoda(Pausa(), 70000);
        Continua();

        ASSERT_EQ(TestiBox(), (std::vector<std::string>{c.box, DomandaBandierinaBianco}));
        const headless::BoxMostrato& nascosto = headless::box()[0];
        std::uint32_t chiuso = nascosto.aperto_da + 6000;
        ASSERT_GT(chiuso, INIZIO + 60000);   // the zero went by inside the box
        EXPECT_LT(nascosto.aperto_da, INIZIO + 57000);
        // The start's signal, then the two of the flag as soon as the box
        // closed: the last seconds' beeps it hid are not replayed.
        std::vector<std::uint32_t> segnali = IstantiSegnali();
        ASSERT_EQ(segnali.size(), 3u);
        EXPECT_EQ(segnali[0], INIZIO + 3);
        EXPECT_GE(segnali[1], chiuso);
        EXPECT_LT(segnali[1], chiuso + 20);
        EXPECT_EQ(segnali[2], segnali[1] + 100);
        EXPECT_EQ(headless::box()[1].aperto_da, segnali[2] + 100);
        EXPECT_EQ(InMoto, 1);   // declined: the time runs on, the question is not asked again
    }
}

// The flag of a colour whose time is already gone (minutes taken off beyond
// what was left) has fallen as soon as its time runs: white's when the
// clock starts, black's when white has moved.
TEST_F(BoxAperti, TimeGoneBeforeItRuns)
{
    struct Caso {
        int colore;
        int righe_su;       // from the command line to the colour's time line
        const char* mossa;  // played before black's time runs
        const char* domanda_modifica;
    };
    for (Caso c : {Caso{BIANCO, 2, nullptr, "Sottrarre al bianco 2 minuti?"},
                   Caso{NERO, 1, "e4", "Sottrarre al nero 2 minuti?"}}) {
        SCOPED_TRACE(c.colore);
        SetUp();
        Imposta(tempo_primo_periodo, 1);
        Avvia();
        headless::digita("2");
        for (int i = 0; i < c.righe_su; ++i)
            headless::accoda(Tasto(TASTO_SU));
        headless::accoda(Ctrl(TASTO_MENO));
        headless::rispondi(RISPOSTA_SI);
        headless::accoda(AvviaOrologio, 1000);
        if (c.mossa)
            Gioca(c.mossa, 2000);
        headless::rispondi(RISPOSTA_SI);
        Continua();
        std::string domanda = std::string("al ") + StringaColore[c.colore] +
                              " e' finito il tempo: Aggiudicare la partita ( " +
                              StringaSconfitta[c.colore] + " )?";
        EXPECT_EQ(TestiBox(), (std::vector<std::string>{c.domanda_modifica, domanda}));
        EXPECT_STREQ(Result, StringaSconfitta[c.colore]);
        EXPECT_STREQ(Termination, "time forfeit");
        EXPECT_EQ(InMoto, 0);
        EXPECT_EQ(CampoTempo(c.colore), "-00:01:00  ");
    }
}

// Alarm marks passed with or without a box over them: 16 minutes, the
// first alarm at 15 (white's display reaches 00:15:00 at INIZIO + 60000).
struct CasoAllarme {
    const char* nome;
    std::uint32_t apri;      // when the box opens, after INIZIO; 0: no box
    std::uint32_t aperto;    // how long it stays open
    bool alla_chiusura;      // the alarm sounds as the box closes, else on its second
};

TEST_F(BoxAperti, AlarmMarkPassedWhileABoxIsOpen)
{
    const CasoAllarme casi[] = {
        {"no box", 0, 0, false},
        {"15:00.5 to 14:58", 59500, 2500, true},
        {"15:30 to 14:30", 30000, 60000, true},
        {"15:10 to 15:01, before the mark", 50000, 9000, false},
        {"opened on the mark's second", 60500, 2000, false},
    };
    for (const CasoAllarme& c : casi) {
        SCOPED_TRACE(c.nome);
        SetUp();
        Imposta(tempo_primo_periodo, 16);
        Avvia();
        headless::accoda(AvviaOrologio);
        if (c.apri) {
            Gioca("zz", c.apri);
            headless::rispondi(RISPOSTA_OK, c.aperto);
        }
        headless::accoda(Pausa(), 90000 - c.apri);
        Continua();

        std::uint32_t atteso = INIZIO + 60000;
        if (c.apri) {
            ASSERT_EQ(headless::box().size(), 1u);
            EXPECT_LE(headless::box()[0].aperto_da, INIZIO + c.apri + 10);
            if (c.alla_chiusura)
                atteso = headless::box()[0].aperto_da + c.aperto;
        }
        EXPECT_EQ(IstantiSegnali(), (std::vector<std::uint32_t>{INIZIO + 3, atteso, atteso + 100}));
        EXPECT_EQ(AlarmeSuonato[BIANCO], 16 * 60 - 90);
    }
}

// With an increment the time climbs back over the starting time: an alarm
// whose mark is not below the time the period began with stays silent.
TEST_F(BoxAperti, AlarmAtOrAboveTheStartingTimeIsSilent)
{
    struct Caso {
        int allarme;
        std::size_t segnali;   // 1000 Hz signals besides the start's
    };
    for (Caso c : {Caso{120, 0}, Caso{121, 0}, Caso{119, 2}}) {
        SCOPED_TRACE(c.allarme);
        SetUp();
        Imposta(incremento_primo_periodo, 30);
        Imposta(allarme5, c.allarme);
        Avvia();
        headless::accoda(AvviaOrologio);
        Gioca("e4", 3000);     // 02:00:27 left
        Gioca("e5", 3000);
        Gioca("Nf3", 40000);   // white passes 02:00:00 after 27 s
        Gioca("Nc6", 40000);
        Gioca("Bc4", 80000);   // and 01:59:00 after 77 s
        Continua();
        EXPECT_EQ(IstantiSegnali().size(), 1 + c.segnali);
    }
}

}  // namespace
