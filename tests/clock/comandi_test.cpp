// The clock keys, resignation and draw by agreement, the revocation
// questions, and a game played through the command field.
#include "aiuti.h"

namespace {

using Comandi = ProgrammaAvviato;

// Redundant presses are answered with a notice and change nothing. The clock runs from the first
// start to the last stop, 2000 ms, so a second start that reset the time would show up in white's
// total.
TEST_F(Comandi, StartTwiceAndStopTwice)
{
    Avvia();
    headless::accoda(FermaOrologioTasto);
    headless::accoda(AvviaOrologio, 1000);
    headless::accoda(AvviaOrologio, 1000);
    headless::accoda(FermaOrologioTasto, 1000);
    Continua();
    EXPECT_EQ(TestiBox(), (std::vector<std::string>{"L'orologio e' gia fermo.",
                                                    "L'orologio e' gia in moto."}));
    for (const auto& b : headless::box())
        EXPECT_EQ(b.flags, BOX_OK_INFORMAZIONE);
    EXPECT_EQ(InMoto, 0);
    EXPECT_EQ(TempoRimasto[BIANCO], 7200000 - 2000);
    EXPECT_NE(headless::riga(y_mossa_corrente).find("orologio fermo"), std::string::npos);
}

// Minutes typed, the focus moved up a number of lines, then Ctrl with plus
// or minus.
struct Modifica {
    const char* digitato;
    // Counted from the command line, where the focus begins: one line up is black's time and two
    // is white's. The table shows that 0 and 3 to 8 select no colour.
    int righe_su;
    RecordInput tasto;
    int risposta;            // 0: no question expected
    std::vector<std::string> box;
    std::int32_t bianco, nero;   // milliseconds afterwards
};

TEST_F(Comandi, AddAndSubtractMinutes)
{
    // The limits are tried from both sides: 30 is accepted, 31 and 0 are refused, and text that is
    // no number gets the same message. An empty field has its own.
    const std::string valore_errato =
        "Il valore specificato per i minuti non e' valido.\nI valori ammessi sono compresi da 1 a 30.";
    const std::string colore_mancante =
        "Per modificare il tempo e' necessario selezionare prima il colore a cui intendi aplicare "
        "la modifica.";
    // Expected times start from two hours, 7200000 ms: five minutes more is 7500000, ten less is
    // 6600000. A refused or declined change leaves both colours alone. No row combines a bad value
    // with a missing colour, so the table does not settle which is checked first.
    const Modifica casi[] = {
        {"5", 2, Ctrl(TASTO_PIU), RISPOSTA_SI, {"Aggiungere al bianco 5 minuti?"}, 7500000, 7200000},
        {"30", 2, Ctrl(TASTO_PIU_TASTIERINO), RISPOSTA_SI, {"Aggiungere al bianco 30 minuti?"},
         9000000, 7200000},
        {"10", 1, Ctrl(TASTO_MENO), RISPOSTA_SI, {"Sottrarre al nero 10 minuti?"}, 7200000, 6600000},
        {"1", 1, Ctrl(TASTO_MENO_TASTIERINO), RISPOSTA_SI, {"Sottrarre al nero 1 minuti?"},
         7200000, 7140000},
        {"5", 2, Ctrl(TASTO_PIU), RISPOSTA_NO, {"Aggiungere al bianco 5 minuti?"}, 7200000, 7200000},
        {"", 2, Ctrl(TASTO_PIU), 0,
         {"Nessun valore specificato per i minuti.\nI valori ammessi sono compresi da 1 a 30."},
         7200000, 7200000},
        {"31", 2, Ctrl(TASTO_PIU), 0, {valore_errato}, 7200000, 7200000},
        {"0", 1, Ctrl(TASTO_MENO), 0, {valore_errato}, 7200000, 7200000},
        {"abc", 1, Ctrl(TASTO_MENO), 0, {valore_errato}, 7200000, 7200000},
        {"5", 0, Ctrl(TASTO_MENO), 0, {colore_mancante}, 7200000, 7200000},
        {"5", 3, Ctrl(TASTO_PIU), 0, {colore_mancante}, 7200000, 7200000},
        {"5", 4, Ctrl(TASTO_MENO), 0, {colore_mancante}, 7200000, 7200000},
        {"5", 5, Ctrl(TASTO_PIU), 0, {colore_mancante}, 7200000, 7200000},
        {"5", 6, Ctrl(TASTO_MENO), 0, {colore_mancante}, 7200000, 7200000},
        {"5", 7, Ctrl(TASTO_PIU), 0, {colore_mancante}, 7200000, 7200000},
        {"5", 8, Ctrl(TASTO_PIU), 0, {colore_mancante}, 7200000, 7200000},
    };
    for (const Modifica& c : casi) {
        SCOPED_TRACE(std::string(c.digitato) + " up " + std::to_string(c.righe_su));
        // The framework runs SetUp once per test, not per row. Calling it again restores the
        // default parameters and virtual time, so a row does not inherit the minutes changed by
        // the one before.
        SetUp();
        Avvia();
        headless::digita(c.digitato);
        for (int i = 0; i < c.righe_su; ++i)
            headless::accoda(Tasto(TASTO_SU));
        headless::accoda(c.tasto);
        // An answer is scripted only for rows that expect a question; the other rows expect a
        // plain notice.
        if (c.risposta)
            headless::rispondi(c.risposta);
        Continua();
        EXPECT_EQ(TestiBox(), c.box);
        EXPECT_EQ(headless::box()[0].flags, c.risposta ? BOX_SI_NO : BOX_OK_INFORMAZIONE);
        EXPECT_EQ(TempoRimasto[BIANCO], c.bianco);
        EXPECT_EQ(TempoRimasto[NERO], c.nero);
        EXPECT_EQ(SecondiInMillisecondi(c.bianco), TempoVisualizzato[BIANCO]);   // shown at once
        EXPECT_EQ(SecondiInMillisecondi(c.nero), TempoVisualizzato[NERO]);
        // The field is emptied whatever the outcome: applied, declined or refused.
        EXPECT_EQ(CharatteriInComando, 0);
    }
}

// With Ctrl and minus, an accepted -5 would add five minutes instead of taking them off, so the
// sign has to be refused before any arithmetic.
TEST_F(Comandi, MinusFiveIsRefused)
{
    Avvia();
    // The key map cannot type a minus sign; put it in the field as if it could.
    comando[0] = '-';
    comando[1] = '5';
    // The length and the focus have to be set along with the characters, because no key event does
    // it here. This happens between Avvia, which stops at the first wait for input, and Continua,
    // which handles the key.
    CharatteriInComando = 2;
    fuoco = 2;
    headless::accoda(Ctrl(TASTO_MENO));
    Continua();
    EXPECT_EQ(TestiBox(), std::vector<std::string>{
                              "Il valore specificato per i minuti non e' valido.\n"
                              "I valori ammessi sono compresi da 1 a 30."});
    EXPECT_EQ(TempoRimasto[BIANCO], 7200000);
    EXPECT_EQ(CharatteriInComando, 0);
}

TEST_F(Comandi, MinutesRefusedWhileTheClockRuns)
{
    Avvia();
    headless::digita("5");
    headless::accoda(Tasto(TASTO_SU));
    headless::accoda(Tasto(TASTO_SU));
    // The minutes and the focus are ready before the start, so the running clock is the one reason
    // left to refuse the change.
    headless::accoda(AvviaOrologio);
    headless::accoda(Ctrl(TASTO_PIU));
    Continua();
    EXPECT_EQ(TestiBox(), std::vector<std::string>{
                              "Per modificare i parametri relativi al tempo si deve prima fermare "
                              "l'orologio."});
    // Unlike the other refusals, this one keeps the typed digit, so the change can be repeated
    // once the clock is stopped.
    EXPECT_EQ(CharatteriInComando, 1);
    EXPECT_EQ(TempoRimasto[BIANCO], 7200000);
}

// F12, F8 and F4, each answered yes and no, while the clock runs.
TEST_F(Comandi, DrawAndResignation)
{
    struct Caso {
        std::uint16_t tasto;
        const char* domanda;
        const char* termination;
        const char* commento;
        const char* risultato;
    };
    const Caso casi[] = {
        {TASTO_F12, "Patta d'accordo, aggiudicare la partita (1/2-1/2)?", "By agreement",
         "Patta d'accordo", "1/2-1/2"},
        {TASTO_F8, "Il bianco abbandona, aggiudicare la partita (0-1)?", "Abandoned",
         "Il bianco abbandona", "0-1"},
        {TASTO_F4, "Il nero abbandona, aggiudicare la partita (1-0)?", "Abandoned",
         "Il nero abbandona", "1-0"},
    };
    for (const Caso& c : casi) {
        // A fresh start for each answer keeps a result accepted in one round out of the next.
        for (int risposta : {RISPOSTA_SI, RISPOSTA_NO}) {
            SCOPED_TRACE(std::string(c.domanda) + (risposta == RISPOSTA_SI ? " yes" : " no"));
            SetUp();
            Avvia();
            headless::accoda(AvviaOrologio);
            headless::accoda(Tasto(c.tasto), 3000);
            headless::rispondi(risposta);
            // Five more seconds pass after the answer. If a yes failed to stop the clock, white
            // would have lost 8 seconds instead of 3.
            headless::accoda(Pausa(), 5000);
            Continua();
            EXPECT_EQ(TestiBox(), std::vector<std::string>{c.domanda});
            EXPECT_EQ(headless::box()[0].flags, BOX_SI_NO);
            if (risposta == RISPOSTA_SI) {
                EXPECT_STREQ(Result, c.risultato);
                EXPECT_STREQ(Termination, c.termination);
                EXPECT_STREQ(CommentoRisultato, c.commento);
                EXPECT_EQ(InMoto, 0);
                EXPECT_EQ(TempoRimasto[BIANCO], 7200000 - 3000);   // stopped at the answer
                // The status line is built from the same comment and result that were stored, so
                // both must be set before it is drawn.
                EXPECT_NE(headless::riga(y_mossa_corrente)
                              .find(std::string(c.commento) + ": partita aggiudicata ( " +
                                    c.risultato + " )"),
                          std::string::npos);
            } else {
                // "*" is the PGN mark for a game without a result, and "?" stands for an unknown
                // value; declining leaves both in place and the clock running.
                EXPECT_STREQ(Result, "*");
                EXPECT_STREQ(Termination, "?");
                EXPECT_STREQ(CommentoRisultato, "");
                EXPECT_EQ(InMoto, 1);
            }
        }
    }
}

// One answer is queued for each key: a second result overwrites the first without the revocation
// question that starting the clock or taking back a move brings up.
TEST_F(Comandi, ALaterResultReplacesAnEarlierOne)
{
    Avvia();
    headless::accoda(Tasto(TASTO_F12));
    headless::rispondi(RISPOSTA_SI);
    headless::accoda(Tasto(TASTO_F4));
    headless::rispondi(RISPOSTA_SI);
    Continua();
    EXPECT_STREQ(Result, "1-0");
    EXPECT_STREQ(CommentoRisultato, "Il nero abbandona");
    EXPECT_EQ(InMoto, 0);   // a result with the clock stopped leaves it stopped
}

TEST_F(Comandi, StartingTheClockAfterAResultAsksFirst)
{
    for (int risposta : {RISPOSTA_NO, RISPOSTA_SI}) {
        SCOPED_TRACE(risposta);
        SetUp();
        Avvia();
        headless::accoda(Tasto(TASTO_F12));
        headless::rispondi(RISPOSTA_SI);
        headless::accoda(AvviaOrologio);
        headless::rispondi(risposta);
        // Two seconds for the clock to run in, if it was started: after a no, white's full two
        // hours show that it was not.
        headless::accoda(Pausa(), 2000);
        Continua();
        ASSERT_EQ(TestiBox().size(), 2u);
        // The stored comment and result are quoted first, then the question, which names the
        // action that was requested.
        EXPECT_EQ(TestiBox()[1], "Patta d'accordo, partita aggiudicata ( 1/2-1/2 ).\n"
                                 "Revocare l'aggiudicazione ed impostare comunque l'orologio in moto?");
        EXPECT_EQ(headless::box()[1].flags, BOX_SI_NO);
        if (risposta == RISPOSTA_NO) {
            EXPECT_STREQ(Result, "1/2-1/2");
            EXPECT_EQ(InMoto, 0);
            EXPECT_EQ(TempoRimasto[BIANCO], 7200000);
        } else {
            // Revoking resets the result, its reason and its comment together before play goes on;
            // leaving one behind would describe a game that is no longer decided.
            EXPECT_STREQ(Result, "*");
            EXPECT_STREQ(Termination, "?");
            EXPECT_STREQ(CommentoRisultato, "");
            EXPECT_EQ(InMoto, 1);
            EXPECT_NE(headless::riga(y_mossa_corrente).find("Mossa 1, tratto al bianco, orologio in moto"),
                      std::string::npos);
        }
    }
}

TEST_F(Comandi, CheckmateIsAnnouncedAndStopsTheClock)
{
    Avvia();
    headless::accoda(AvviaOrologio);
    // The shortest possible mate: each side moves twice at one second a move, so each loses 2000
    // ms.
    for (const char* mossa : {"f3", "e5", "g4", "Qh4"})
        Gioca(mossa, 1000);
    headless::rispondi(RISPOSTA_OK);   // the announcement
    // A mate is announced with a plain notice, not asked about, yet it can still be revoked like
    // an agreed result. The no keeps it, and the second before this key is charged to nobody
    // because the mate stopped the clock.
    headless::accoda(AvviaOrologio, 1000);
    headless::rispondi(RISPOSTA_NO);
    Continua();
    EXPECT_EQ(TestiBox(), (std::vector<std::string>{
                              "scaccomatto, partita aggiudicata ( 0-1 ).",
                              "scaccomatto, partita aggiudicata ( 0-1 ).\n"
                              "Revocare l'aggiudicazione ed impostare comunque l'orologio in moto?"}));
    EXPECT_EQ(headless::box()[0].flags, BOX_OK_INFORMAZIONE);
    EXPECT_STREQ(Result, "0-1");
    EXPECT_STREQ(Termination, "Checkmate");
    EXPECT_EQ(InMoto, 0);
    EXPECT_EQ(TempoRimasto[BIANCO], 7200000 - 2000);
    EXPECT_EQ(TempoRimasto[NERO], 7200000 - 2000);
}

// The answer decides both things at once: yes clears the result and removes the move, no keeps the
// two as they were.
TEST_F(Comandi, TakingBackAfterAResignationAsksFirst)
{
    for (int risposta : {RISPOSTA_NO, RISPOSTA_SI}) {
        SCOPED_TRACE(risposta);
        SetUp();
        Avvia();
        // The move is accepted with the clock stopped. It is then black's turn, but F8 still
        // resigns for white: the key names the colour, not the side to move.
        Gioca("e4");
        headless::accoda(Tasto(TASTO_F8));
        headless::rispondi(RISPOSTA_SI);
        headless::accoda(Ctrl(TASTO_CANC));
        headless::rispondi(risposta);
        Continua();
        ASSERT_EQ(TestiBox().size(), 2u);
        EXPECT_EQ(TestiBox()[1], "Il bianco abbandona, partita aggiudicata ( 0-1 ).\n"
                                 "Revocare l'aggiudicazione e modificare la partita comunque?");
        EXPECT_STREQ(Result, risposta == RISPOSTA_SI ? "*" : "0-1");
        EXPECT_EQ(ContatoreMosse, risposta == RISPOSTA_SI ? 0u : 1u);
    }
}

// Eleven moves each typed into the command field, with two periods of ten
// moves: the tenth move of each colour brings the second period's time with
// its three beeps, the eleventh the second increment.
TEST_F(Comandi, AGamePlayedThroughTheCommandField)
{
    // Set before Avvia, which writes them to the INI file that the program starts from.
    Imposta(periodi, 2);
    Imposta(mosse_primo_periodo, 10);
    Imposta(incremento_primo_periodo, 5);
    Imposta(tempo_secondo_periodo, 30);
    Imposta(incremento_secondo_periodo, 15);
    Avvia();
    // Each period reads as time in seconds plus increment, with a colon between periods; the first
    // also has its number of moves in front, 10/.
    EXPECT_STREQ(Cadenza, "10/7200+5:1800+15");
    headless::accoda(AvviaOrologio);
    const char* mosse[] = {"e4",  "e5",  "Nf3", "Nc6", "Bc4", "Bc5",  "c3", "Nf6",
                           "d3",  "d6",  "h3",  "h6",  "a4",  "a5",   "Nbd2", "Be6",
                           "Qe2", "Qd7", "Nf1", "Ne7", "Ng3", "Ng6"};
    // Each move is confirmed one second after the one before, so every one of the 22 costs its
    // player exactly 1000 ms.
    for (const char* mossa : mosse)
        Gioca(mossa, 1000);
    Continua();
    EXPECT_TRUE(headless::box().empty()) << TestiBox().front();
    ASSERT_EQ(ContatoreMosse, 22u);
    // For each colour: eleven seconds used, ten increments of 5 s, then 30 minutes, then one
    // increment of 15 s. The tenth move still earns the first increment, and the total is 9054000
    // ms, or 2:30:54.
    std::int32_t atteso = 7200000 - 11 * 1000 + 10 * 5000 + 1800000 + 15000;
    EXPECT_EQ(TempoRimasto[BIANCO], atteso);
    EXPECT_EQ(TempoRimasto[NERO], atteso);
    int secondo_periodo = 0;
    const auto& s = headless::suoni();
    // Adding 2 to i, rather than taking 2 from the unsigned size, keeps the bound right with fewer
    // than three tones. The middle tone alone would also match the clock's ordinary signal, so the
    // 3000 Hz tones on both sides are needed to recognise a new period.
    for (std::size_t i = 0; i + 2 < s.size(); ++i)
        if (s[i].frequenza == 3000 && s[i + 1].frequenza == 1000 && s[i + 1].durata == 100 &&
            s[i + 2].frequenza == 3000)
            ++secondo_periodo;
    // One group of beeps for each colour, as each finishes its own ten moves.
    EXPECT_EQ(secondo_periodo, 2);
    // A blank sign column, the digits and two trailing spaces make up the eleven characters of the
    // field.
    EXPECT_EQ(CampoTempo(BIANCO), " 02:30:54  ");
}

}  // namespace
