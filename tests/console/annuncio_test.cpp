// What a screen reader is given to say: the order of writing, and where the
// cursor stands at the end of each burst (a terminal's reader speaks from
// the first row changed down to the cursor's row).
#include "avvio.h"

#include "config/parametri.h"

using namespace prova;

namespace {

constexpr std::uint32_t CTRL = CTRL_SINISTRO;
const std::string RigaVuota(80, ' ');

bool Contiene(const std::string& riga, const std::string& testo)
{
    return riga.find(testo) != std::string::npos;
}

std::vector<std::string> Schermo()
{
    std::vector<std::string> righe;
    for (int r = 0; r < headless::RIGHE; ++r)
        righe.push_back(headless::riga(r));
    return righe;
}

// The column just past the last character of a row that is not a blank.
int FineTesto(const std::string& riga)
{
    return static_cast<int>(riga.find_last_not_of(' ')) + 1;
}

TEST(Annuncio, AMoveEndsItsBurstOnTheCurrentMoveLineWithEverythingWritten)
{
    Avvia();
    headless::dimentica_scritture();
    Digita("e4\n");
    const auto& scritture = headless::scritture();
    ASSERT_FALSE(scritture.empty());
    const headless::FineScrittura& fine = scritture.back();
    // Below the changed information lines, above the board: the board is
    // not read.
    EXPECT_EQ(fine.riga, 21);
    EXPECT_TRUE(Contiene(fine.righe[21], "tratto al nero"));
    EXPECT_TRUE(Contiene(fine.righe[20], "ultima e4"));
    // Nothing is written after it: the screen was complete, only the cursor
    // moves back to the focus.
    EXPECT_EQ(fine.righe, Schermo());
    EXPECT_EQ(headless::cursore_riga(), 40);
    EXPECT_EQ(headless::cursore_colonna(), 44);
}

struct CasoRiga {
    const char* nome;
    void (*prepara)();
    void (*tasto)();
    int riga;
    const char* testo;      // the row as it must be heard
    int fuoco;              // where the cursor goes back
};

void Nulla() {}
void OrologioInMotoSenzaVisualizzazione()
{
    ParametroIni[aggiornamento_automatico_a_schermo].valore = 0;
    Premi(TASTO_INVIO, '\n', CTRL);
    headless::avanza(3500);
    ContinuaProgramma();
}
void AvviaOrologio() { Premi(TASTO_INVIO, '\n', CTRL); }
void FermaOrologio() { Premi(TASTO_INVIO, '\n', CTRL | MAIUSCOLO); }
void PremiT() { Premi('T', 't'); }

// Each announcement: the row blanked in one burst, then written again in a
// burst that ends with the cursor just past its text, then the focus.
const CasoRiga CasiRiga[] = {
    {"clock started", Nulla, AvviaOrologio, 21, "Mossa 1, tratto al bianco, orologio in moto", 0},
    {"clock stopped", AvviaOrologio, FermaOrologio, 21, "Mossa 1, tratto al bianco, orologio fermo", 0},
    {"T", OrologioInMotoSenzaVisualizzazione, PremiT, 37, "01:59:57", 2},
};

class AnnuncioDiUnaRiga : public testing::TestWithParam<CasoRiga> {};

TEST_P(AnnuncioDiUnaRiga, BlankThenWholeWithTheCursorPastItThenTheFocus)
{
    const CasoRiga& caso = GetParam();
    Avvia();
    caso.prepara();
    headless::dimentica_scritture();
    caso.tasto();
    const auto& scritture = headless::scritture();
    ASSERT_GE(scritture.size(), 2u);
    const headless::FineScrittura& vuota = scritture[scritture.size() - 2];
    const headless::FineScrittura& piena = scritture.back();
    EXPECT_EQ(vuota.righe[static_cast<std::size_t>(caso.riga)], RigaVuota);
    const std::string& riga = piena.righe[static_cast<std::size_t>(caso.riga)];
    EXPECT_TRUE(Contiene(riga, caso.testo)) << riga;
    EXPECT_EQ(piena.riga, caso.riga);
    EXPECT_EQ(piena.colonna, FineTesto(riga));
    EXPECT_EQ(piena.righe, Schermo()) << "nothing is written after the announcement";
    EXPECT_EQ(fuoco, caso.fuoco);
    EXPECT_EQ(headless::cursore_riga(), caso.fuoco == 0 ? 40 : 37);
}

INSTANTIATE_TEST_SUITE_P(Righe, AnnuncioDiUnaRiga, testing::ValuesIn(CasiRiga),
                         [](const testing::TestParamInfo<CasoRiga>& i) {
                             std::string nome;
                             for (const char* c = i.param.nome; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     nome += *c;
                             return nome;
                         });

TEST(Annuncio, TWritesTheLabelAgainSoTheWholeTimeLineIsHeard)
{
    Avvia();
    OrologioInMotoSenzaVisualizzazione();
    headless::dimentica_scritture();
    PremiT();
    const std::string riga = headless::scritture().back().righe[37];
    EXPECT_EQ(riga.substr(27, 7), "Bianco:");
    EXPECT_EQ(riga.substr(43, 9), " 01:59:57");
    // A second press with no digit changed says it all again.
    headless::dimentica_scritture();
    PremiT();
    ASSERT_GE(headless::scritture().size(), 2u);
    EXPECT_EQ(headless::scritture()[0].righe[37], RigaVuota);
    EXPECT_EQ(headless::scritture()[1].righe[37], riga);
}

// The time keys empty the field while the focus is on a time line: the
// cursor goes back there, whatever the answer.
struct CasoTempo {
    const char* nome;
    int risposta;       // 0: refused before the question
    const char* valore;
};
const CasoTempo CasiTempo[] = {
    {"Yes", RISPOSTA_SI, "5"},
    {"No", RISPOSTA_NO, "5"},
    {"Refused", 0, "99"},
};

class FuocoDopoIlTempo : public testing::TestWithParam<CasoTempo> {};

TEST_P(FuocoDopoIlTempo, CursorAndFocusAgreeAfterCtrlPlus)
{
    const CasoTempo& caso = GetParam();
    Avvia();
    Digita(caso.valore);
    Premi(TASTO_SU);
    Premi(TASTO_SU);
    ASSERT_EQ(fuoco, 2);
    if (caso.risposta)
        headless::rispondi(caso.risposta);
    Premi(TASTO_PIU, 0, CTRL);
    ASSERT_EQ(headless::box().size(), 1u);
    EXPECT_EQ(Campo(), "");
    EXPECT_EQ(fuoco, 2);
    EXPECT_EQ(headless::cursore_riga(), 37);
    EXPECT_EQ(headless::cursore_colonna(), 0);
    // The next Up goes to the line above white's time.
    Premi(TASTO_SU);
    EXPECT_EQ(headless::cursore_riga(), 21);
}

INSTANTIATE_TEST_SUITE_P(Risposte, FuocoDopoIlTempo, testing::ValuesIn(CasiTempo),
                         [](const testing::TestParamInfo<CasoTempo>& i) { return std::string(i.param.nome); });

TEST(Annuncio, TheFirstStartBoxWaitsForTheWholeScreen)
{
    headless::azzera();
    CancellaFileDelProgramma();
    ASSERT_EQ(EseguiProgramma(), -1);
    ASSERT_EQ(headless::box().size(), 1u);
    const headless::BoxMostrato& b = headless::box()[0];
    EXPECT_TRUE(Contiene(b.testo, "Non ho trovato pendolux.ini."));
    // Closed over the finished screen, it gives back only the rows it hid.
    EXPECT_TRUE(Contiene(b.schermo[11], "Orologio per gli scacchi"));
    EXPECT_TRUE(Contiene(b.schermo[21], "Mossa 1, tratto al bianco, orologio fermo"));
    EXPECT_TRUE(Contiene(b.schermo[37], "Bianco:          02:00:00"));
    EXPECT_TRUE(Contiene(b.schermo[40], "Comando =>"));
}

TEST(Annuncio, AQuestionAtStartUpIsNeverPutOff)
{
    // Only information boxes wait: a question's answer is needed at once.
    headless::azzera();
    CancellaFileDelProgramma();
    RinviaInformazioni();
    headless::rispondi(RISPOSTA_NO);
    EXPECT_EQ(MostraMessaggio("Domanda?", BOX_SI_NO), RISPOSTA_NO);
    EXPECT_EQ(MostraMessaggio("Informazione.", BOX_OK_INFORMAZIONE), RISPOSTA_OK);
    ASSERT_EQ(TestiBox(), std::vector<std::string>{"Domanda?"});
    MostraInformazioniRinviate();
    EXPECT_EQ(TestiBox(), (std::vector<std::string>{"Domanda?", "Informazione."}));
}

}  // namespace
