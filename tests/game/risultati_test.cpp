// A result once set: what resignation, agreement and a mistyped move do to
// it, for every origin of a result.
#include "aiuti_partita.h"

#include "documents/documenti.h"

#include <string>
#include <vector>

using namespace prova;

namespace {

void Matto()
{
    Avvia();
    GiocaRispondendo({"e4", "e5", "Qh5", "Nc6", "Bc4", "Nf6", "Qxf7"}, RISPOSTA_OK);
}
void Stallo()
{
    AvviaDa("7k/8/6K1/8/8/8/8/5Q2 w - - 0 1");
    GiocaRispondendo({"Qf7"}, RISPOSTA_OK);
}
void MaterialeInsufficiente()
{
    AvviaDa("4k3/8/8/8/8/8/3p4/4K3 w - - 0 1");
    GiocaRispondendo({"Kxd2"}, RISPOSTA_OK);
}
void QuintuplaRipetizione()
{
    Avvia();
    for (int giro = 0; giro < 4; ++giro)
        GiocaRispondendo({"Nf3", "Nf6", "Ng1", "Ng8"}, RISPOSTA_NO);
    headless::dimentica_box();
}
void SettantacinqueMosse()
{
    AvviaDa(FenGiroDellaTorre);
    GiocaRispondendo(GiroDellaTorre(), RISPOSTA_NO);
    GiocaRispondendo({"Rd2"}, RISPOSTA_OK);
}
void Bandierina()
{
    Avvia();
    Aggiudica("time forfeit", "al bianco e' finito il tempo", "0-1");
}
void Abbandono()
{
    Avvia();
    headless::rispondi(RISPOSTA_SI);
    Premi(TASTO_F4);
    headless::dimentica_box();
}
void Accordo()
{
    Avvia();
    headless::rispondi(RISPOSTA_SI);
    Premi(TASTO_F12);
    headless::dimentica_box();
}
void CinquantaMosse()
{
    AvviaDa("4k3/8/8/8/8/8/R7/4K3 w - - 99 80");
    GiocaRispondendo({"Ra3"}, RISPOSTA_SI);
}
void TriplaRipetizione()
{
    Avvia();
    GiocaRispondendo({"Nf3", "Nf6", "Ng1", "Ng8", "Nf3", "Nf6", "Ng1"}, RISPOSTA_NO);
    GiocaRispondendo({"Ng8"}, RISPOSTA_SI);
}

struct CasoRisultato {
    void (*partita)();
    const char* termination;
    const char* commento;
    const char* risultato;
    bool dalla_scacchiera;   // decided by the board: not replaced
};

const CasoRisultato Casi[] = {
    {Matto, "Checkmate", "scaccomatto", "1-0", true},
    {Stallo, "stalemate", "stallo", "1/2-1/2", true},
    {MaterialeInsufficiente, "insufficient material", "materiale insufficente", "1/2-1/2", true},
    {QuintuplaRipetizione, "fivefold repetition", "quintupla ripetizione della posizione", "1/2-1/2",
     true},
    {SettantacinqueMosse, "Seventy-five-move rule", "regola delle 75 mosse", "1/2-1/2", true},
    {Bandierina, "time forfeit", "al bianco e' finito il tempo", "0-1", false},
    {Abbandono, "Abandoned", "Il nero abbandona", "1-0", false},
    {Accordo, "By agreement", "Patta d'accordo", "1/2-1/2", false},
    {CinquantaMosse, "Fifty-move rule", "regola delle 50 mosse", "1/2-1/2", false},
    {TriplaRipetizione, "threefold repetition", "triplice ripetizione", "1/2-1/2", false},
};

struct Tasto {
    std::uint16_t codice;
    const char* domanda;
    const char* termination;
    const char* risultato;
};

// F4, F8 and F12 over each result: a result of the board is kept with a
// box that says so; one the arbiter set is replaced after the question.
TEST(Risultati, ResignationAndAgreementOverAResult)
{
    const Tasto tasti[] = {
        {TASTO_F4, "Il nero abbandona, aggiudicare la partita (1-0)?", "Abandoned", "1-0"},
        {TASTO_F8, "Il bianco abbandona, aggiudicare la partita (0-1)?", "Abandoned", "0-1"},
        {TASTO_F12, "Patta d'accordo, aggiudicare la partita (1/2-1/2)?", "By agreement",
         "1/2-1/2"},
    };
    for (const CasoRisultato& c : Casi) {
        for (const Tasto& t : tasti) {
            SCOPED_TRACE(std::string(c.termination) + " " + t.domanda);
            c.partita();
            ASSERT_STREQ(Termination, c.termination);
            ASSERT_STREQ(CommentoRisultato, c.commento);
            ASSERT_STREQ(Result, c.risultato);
            ASSERT_TRUE(headless::box().empty()) << headless::box()[0].testo;

            headless::rispondi(RISPOSTA_SI);
            Premi(t.codice);
            if (c.dalla_scacchiera) {
                EXPECT_EQ(TestiBox(), std::vector<std::string>{
                                          std::string("La partita e' gia' conclusa: ") + c.commento +
                                          ", partita aggiudicata ( " + c.risultato + " )."});
                EXPECT_EQ(headless::box()[0].flags, BOX_OK_INFORMAZIONE);
                EXPECT_STREQ(Termination, c.termination);
                EXPECT_STREQ(Result, c.risultato);
            } else {
                EXPECT_EQ(TestiBox(), std::vector<std::string>{t.domanda});
                EXPECT_STREQ(Termination, t.termination);
                EXPECT_STREQ(Result, t.risultato);
            }
            headless::dimentica_box();
        }
    }
}

// A text that matches no legal move is refused as it always is, and asks
// nothing: the result stays. A legal one asks, and Yes revokes it.
TEST(Risultati, OnlyALegalMoveOffersToRevoke)
{
    for (const CasoRisultato& c : Casi) {
        SCOPED_TRACE(c.termination);
        c.partita();
        std::uint64_t ply = ContatoreMosse;
        Comanda("Ka5");   // a question here would find no answer
        EXPECT_EQ(TestiBox(), std::vector<std::string>{"'Ka5' - non e' una mossa legale"});
        EXPECT_STREQ(Termination, c.termination);
        EXPECT_STREQ(Result, c.risultato);
        EXPECT_EQ(ContatoreMosse, ply);
        headless::dimentica_box();

        if (FineMosseGenerate == BufferMosseGenerate)
            continue;   // mate and stalemate: no move to play
        // The first legal move, in coordinates: Yes to its question, No to
        // whatever the new position asks (the next game starts with no
        // answers left).
        headless::rispondi(RISPOSTA_SI);
        headless::rispondi(RISPOSTA_NO);
        headless::rispondi(RISPOSTA_NO);
        Comanda(Coordinate(BufferMosseGenerate[0]));
        EXPECT_EQ(ContatoreMosse, ply + 1);
        ASSERT_FALSE(headless::box().empty());
        EXPECT_EQ(headless::box()[0].testo,
                  std::string(c.commento) + ", partita aggiudicata ( " + c.risultato + " ).\n" +
                      "Revocare l'aggiudicazione e modificare la partita comunque?");
        headless::dimentica_box();
    }
}

// The game: after 4.Qxf7# the king cannot take back on f7.
TEST(Risultati, MistypedMoveAfterMateKeepsTheResultInThePgn)
{
    Matto();
    headless::rispondi(RISPOSTA_SI);
    Comanda("Kxf7");
    EXPECT_EQ(TestiBox(), std::vector<std::string>{"'Kxf7' - non e' una mossa legale"});
    ASSERT_TRUE(SalvaPartita());
    std::string pgn = LeggiFile("partita.pgn");
    EXPECT_NE(pgn.find("[Result \"1-0\"]"), std::string::npos) << pgn;
    EXPECT_NE(pgn.find("{scaccomatto} 1-0"), std::string::npos) << pgn;
}

}  // namespace
