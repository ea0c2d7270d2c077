// The terminal's key decoder: what terminals send (legacy bytes, kitty's
// protocol, xterm's modifyOtherKeys, the Linux console) and the alternative
// keys, against the records the Windows console gives for the same keys.
#include "platform/posix_tastiera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The decoder's state is compared for equality, so these are the exact bits it must report. The
// bytes do not say which Ctrl or Alt was held, and the left one is expected; C | S is Ctrl+Shift.
constexpr std::uint32_t S = MAIUSCOLO, C = CTRL_SINISTRO, A = ALT_SINISTRO;
// Zero could not be this mark: a character outside ASCII comes as a key record whose code is 0, as
// utf8_e_grave does.
constexpr int NESSUNO = -1;   // no key record expected

// Cases are filled by position, so the order of the fields matters; the last two may be left out,
// and a release has to spell out completo to reach premuto.
struct Caso {
    const char* nome;
    // A std::string and not a C string, because a case can be the single byte NUL.
    std::string byte;
    // Zero means that the bytes are the start of something and the decoder waits for more; a
    // sequence dropped without a key still counts its full length.
    std::size_t usati;
    int codice;   // NESSUNO: the bytes stand for no key
    int carattere;
    std::uint32_t stato;
    // False while more bytes may follow. The lone byte C3 then uses 0 bytes and waits; with true
    // it is given up, 1 byte used and no key.
    bool completo = true;
    bool premuto = true;
};

// GoogleTest finds this by argument lookup and shows the case's name in a failure, not a dump of
// the object's bytes.
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

// The reading of the terminal must be chosen before the call: both fixtures do it in SetUp, and
// the result for the same bytes can depend on it.
void Verifica(const Caso& c)
{
    RecordInput r;
    std::size_t usati = posix_decodifica_tasto(reinterpret_cast<const unsigned char*>(c.byte.data()),
                                               c.byte.size(), c.completo, &r);
    // Checked before the early return, so that dropped sequences have their length tested too. If
    // the paste mark ESC [200~ used fewer than its 6 bytes, the remainder would be read as typed
    // keys.
    EXPECT_EQ(usati, c.usati);
    if (c.codice == NESSUNO) {
        EXPECT_EQ(r.tipo_evento, 0);
        return;
    }
    EXPECT_EQ(r.tipo_evento, EVENTO_TASTO);
    EXPECT_EQ(r.tasto_premuto != 0, c.premuto);
    EXPECT_EQ(r.codice_tasto, c.codice) << std::hex << "0x" << r.codice_tasto;
    // Both sides go through unsigned char because plain char may be signed: E8 would otherwise be
    // -24 on one side and 232 on the other.
    EXPECT_EQ(static_cast<unsigned char>(r.carattere), static_cast<unsigned char>(c.carattere));
    // Equality, not a test of single bits: a lock key that slipped into the state would fail here.
    EXPECT_EQ(r.stato_controllo, c.stato);
}

// The reading of the terminals of xterm's family, the one used where TERM
// names no other.
class Decodifica : public testing::TestWithParam<Caso> {
protected:
    // The chosen reading is state of the whole process, not of a decoder object, so it is set
    // again before each case.
    void SetUp() override { posix_riconosci_terminale("xterm-256color", nullptr); }
};

TEST_P(Decodifica, DaiByteAlRecord) { Verifica(GetParam()); }

// Either name may be null, which stands for a variable that is not set. The program's name can
// overrule term: "linux" with "vscode" is not read as the Linux console.
struct CasoTerminale {
    const char* term;
    const char* term_program;
    Caso caso;
};
void PrintTo(const CasoTerminale& c, std::ostream* os) { *os << c.caso.nome; }

class DecodificaNelTerminale : public testing::TestWithParam<CasoTerminale> {
protected:
    void SetUp() override { posix_riconosci_terminale(GetParam().term, GetParam().term_program); }
    // Tests that choose no terminal themselves, such as DecodificaAPezzi, run in the same process
    // and count on the common reading being back.
    void TearDown() override { posix_riconosci_terminale("xterm-256color", nullptr); }
};

TEST_P(DecodificaNelTerminale, DaiByteAlRecord) { Verifica(GetParam().caso); }

// The name becomes part of the test's name, so it must be unique within one block: two terminals
// in the same block cannot share a case name.
std::string NomeNelTerminale(const testing::TestParamInfo<CasoTerminale>& i)
{
    return i.param.caso.nome;
}

// Unique within a block is enough, because the block's prefix keeps the others apart: ctrl_1
// stands in both Kitty and ModifyOtherKeys.
std::string Nome(const testing::TestParamInfo<Caso>& i) { return i.param.nome; }

// A plain byte names a character, not a key, so key and Shift are worked out as on a US keyboard:
// "!" is key 1 with Shift. A control byte is its letter less 0x40, so 0x10 is Ctrl+P, but Tab,
// Enter and Backspace keep their own keys. UTF-8 becomes a code page 1252 character without a key
// code: E2 82 AC is U+20AC, byte 0x80. U+263A has no such byte and still gives a record, with
// character 0. E0 80 AF would spell "/" in three bytes where one is enough; it is dropped whole.
INSTANTIATE_TEST_SUITE_P(
    Legacy, Decodifica,
    testing::Values(
        Caso{"lettera", "e", 1, 'E', 'e', 0},
        Caso{"maiuscola", "N", 1, 'N', 'N', S},
        Caso{"cifra", "4", 1, '4', '4', 0},
        Caso{"cifra_con_shift", "!", 1, '1', '!', S},
        Caso{"uguale_tasto_us", "=", 1, TASTO_PIU, '=', 0},
        Caso{"piu_tasto_us", "+", 1, TASTO_PIU, '+', S},
        Caso{"meno", "-", 1, TASTO_MENO, '-', 0},
        Caso{"spazio", " ", 1, TASTO_SPAZIO, ' ', 0},
        Caso{"invio", "\r", 1, TASTO_INVIO, '\r', 0},
        Caso{"backspace_del", "\x7f", 1, TASTO_BACKSPACE, '\b', 0},
        Caso{"backspace_bs", "\b", 1, TASTO_BACKSPACE, '\b', 0},
        Caso{"tab", "\t", 1, TASTO_TAB, '\t', 0},
        Caso{"ctrl_a", "\x01", 1, 'A', 0x01, C},
        Caso{"ctrl_p", "\x10", 1, 'P', 0x10, C},
        Caso{"ctrl_c_non_e_cancel", "\x03", 1, 'C', 0x03, C},
        // Ctrl+2 and Ctrl+Shift+2 send it alike where there is no protocol.
        Caso{"nul_nessun_tasto", std::string(1, '\0'), 1, NESSUNO, 0, 0},
        Caso{"ctrl_trattino_basso", "\x1f", 1, TASTO_MENO, 0, C | S},
        Caso{"utf8_e_grave", "\xc3\xa8", 2, 0, 0xE8, 0},
        Caso{"utf8_euro", "\xe2\x82\xac", 3, 0, 0x80, 0},
        Caso{"utf8_fuori_1252", "\xe2\x98\xba", 3, 0, 0, 0},
        Caso{"utf8_a_meta_aspetta", "\xc3", 0, NESSUNO, 0, 0, false},
        Caso{"utf8_a_meta_scaduto", "\xc3", 1, NESSUNO, 0, 0},
        Caso{"byte_non_utf8", "\xff", 1, NESSUNO, 0, 0},
        Caso{"utf8_troppo_lungo", "\xe0\x80\xaf", 3, NESSUNO, 0, 0}),
    Nome);

// ESC is a key and also the start of Alt combinations and sequences; only completo tells them
// apart. Given up, ESC [ is Alt+[, but ESC [1;5 is dropped whole, or its digits would be typed.
// ESC ESC [A is Alt+Up in 4 bytes, while ESC ESC n uses just the first ESC and leaves Alt+N to the
// next call. In alt_1 the literal is split because a hex escape takes every hex digit that
// follows: "\x1b1" would be one number.
INSTANTIATE_TEST_SUITE_P(
    EscEAlt, Decodifica,
    testing::Values(
        Caso{"esc_aspetta_il_seguito", "\x1b", 0, NESSUNO, 0, 0, false},
        Caso{"esc_solo", "\x1b", 1, TASTO_ESC, 0x1B, 0},
        Caso{"alt_n", "\x1bn", 2, 'N', 'n', A},
        Caso{"alt_s", "\x1bs", 2, 'S', 's', A},
        Caso{"alt_1", "\x1b" "1", 2, '1', '1', A},
        Caso{"alt_shift_n", "\x1bN", 2, 'N', 'N', A | S},
        Caso{"alt_invio", "\x1b\r", 2, TASTO_INVIO, '\r', A},
        Caso{"alt_parentesi_scaduto", "\x1b[", 2, 0xDB, '[', A},
        Caso{"csi_a_meta_aspetta", "\x1b[1;5", 0, NESSUNO, 0, 0, false},
        Caso{"csi_a_meta_scaduto_scartato", "\x1b[1;5", 5, NESSUNO, 0, 0},
        Caso{"alt_freccia_esc_esc", "\x1b\x1b[A", 4, TASTO_SU, 0, A},
        Caso{"esc_esc_poi_lettera", "\x1b\x1bn", 1, TASTO_ESC, 0x1B, 0},
        Caso{"una_sequenza_alla_volta", "\x1b[A\x1b[B", 3, TASTO_SU, 0, 0}),
    Nome);

// The modifier parameter is 1 plus Shift 1, Alt 2, Ctrl 4: in ESC [1;5C the 5 gives 4, Ctrl, and
// in ESC [1;3S the 3 gives 2, Alt. One key has several spellings by terminal, as Home has H, 1~
// and 7~, and all must give the same record. The numbers before the tilde have gaps (F5 is 15, F8
// is 19, F9 is 20), so they cannot be computed by one offset. F2, F3, F6 and F7 are missing here
// because they stand for other keys, tested in Alternative.
INSTANTIATE_TEST_SUITE_P(
    TastiCursoreEFunzione, Decodifica,
    testing::Values(
        Caso{"su", "\x1b[A", 3, TASTO_SU, 0, 0},
        Caso{"giu_modo_applicazione", "\x1bOB", 3, TASTO_GIU, 0, 0},
        Caso{"ctrl_destra", "\x1b[1;5C", 6, TASTO_DESTRA, 0, C},
        Caso{"home_xterm", "\x1b[H", 3, TASTO_INIZIO, 0, 0},
        Caso{"home_tmux", "\x1b[1~", 4, TASTO_INIZIO, 0, 0},
        Caso{"home_rxvt", "\x1b[7~", 4, TASTO_INIZIO, 0, 0},
        Caso{"end_xterm", "\x1b[F", 3, TASTO_FINE, 0, 0},
        Caso{"end_tmux", "\x1b[4~", 4, TASTO_FINE, 0, 0},
        Caso{"end_ss3", "\x1bOF", 3, TASTO_FINE, 0, 0},
        Caso{"canc", "\x1b[3~", 4, TASTO_CANC, 0, 0},
        Caso{"ctrl_canc", "\x1b[3;5~", 6, TASTO_CANC, 0, C},
        Caso{"f1_ss3", "\x1bOP", 3, TASTO_F1, 0, 0},
        Caso{"f1_kitty", "\x1b[P", 3, TASTO_F1, 0, 0},
        Caso{"f4", "\x1bOS", 3, TASTO_F4, 0, 0},
        Caso{"alt_f4", "\x1b[1;3S", 6, TASTO_F4, 0, A},
        Caso{"shift_f4", "\x1b[1;2S", 6, TASTO_F4, 0, S},
        Caso{"f4_tilde", "\x1b[14~", 5, TASTO_F4, 0, 0},
        Caso{"f5", "\x1b[15~", 5, TASTO_F5, 0, 0},
        Caso{"f8", "\x1b[19~", 5, TASTO_F8, 0, 0},
        Caso{"f9", "\x1b[20~", 5, TASTO_F9, 0, 0},
        Caso{"f12", "\x1b[24~", 5, TASTO_F12, 0, 0},
        Caso{"shift_tab", "\x1b[Z", 3, TASTO_TAB, '\t', S},
        Caso{"tastierino_1_applicazione", "\x1bOq", 3, TASTO_TASTIERINO_0 + 1, '1', 0},
        Caso{"tastierino_piu_applicazione", "\x1bOk", 3, TASTO_PIU_TASTIERINO, '+', 0},
        Caso{"ss3_con_modificatori", "\x1bO5P", 4, TASTO_F1, 0, C}),
    Nome);

// The console sends F1 to F5 as ESC [[ and a letter, so ESC [[ must wait for one more byte and not
// end at the second bracket. It has no modifier parameter: Shift+F1 arrives as 25~, the number
// other terminals use for F13. The numbers skip here too: 26 is F2 but 28 is F3. Once Shift+Fn is
// recognised, the alternative keys still apply, so 26~ ends as Ctrl+Shift+Enter, as Shift+F2 does
// elsewhere.
INSTANTIATE_TEST_SUITE_P(
    ConsoleLinux, DecodificaNelTerminale,
    testing::Values(
        CasoTerminale{"linux", nullptr, {"f1", "\x1b[[A", 4, TASTO_F1, 0, 0}},
        CasoTerminale{"linux", nullptr, {"f5", "\x1b[[E", 4, TASTO_F5, 0, 0}},
        CasoTerminale{"linux", nullptr, {"shift_f4_e_f16", "\x1b[29~", 5, TASTO_F4, 0, S}},
        CasoTerminale{"linux", nullptr, {"shift_f1_e_f13", "\x1b[25~", 5, TASTO_F1, 0, S}},
        CasoTerminale{"linux", nullptr, {"shift_f8_e_f20", "\x1b[34~", 5, TASTO_F8, 0, S}},
        CasoTerminale{"linux", nullptr, {"shift_f2_ferma_orologio", "\x1b[26~", 5, TASTO_INVIO, '\n', C | S}},
        CasoTerminale{"linux", nullptr, {"shift_f3_ctrl_shift_1", "\x1b[28~", 5, '1', 0, C | S}},
        CasoTerminale{"linux", nullptr, {"shift_f6_ctrl_shift_2", "\x1b[32~", 5, '2', 0, C | S}},
        CasoTerminale{"linux", nullptr, {"f1_a_meta_aspetta", "\x1b[[", 0, NESSUNO, 0, 0, false}},
        // TERM=linux that came along into another terminal's program.
        CasoTerminale{"linux", "vscode", {"term_program_non_console", "\x1b[29~", 5, NESSUNO, 0, 0}}),
    NomeNelTerminale);

// rxvt numbers Shift+Fn as F(n+10): its F11, F12 are also Shift+F1, F2, and
// its Menu key is also Shift+F6.
INSTANTIATE_TEST_SUITE_P(
    Rxvt, DecodificaNelTerminale,
    testing::Values(
        CasoTerminale{"rxvt-unicode-256color", nullptr, {"f12_e_shift_f2", "\x1b[24~", 5, TASTO_F12, 0, 0}},
        CasoTerminale{"rxvt-unicode-256color", nullptr, {"f11_e_shift_f1", "\x1b[23~", 5, 0x7A, 0, 0}},
        CasoTerminale{"rxvt-unicode-256color", nullptr, {"menu_e_shift_f6", "\x1b[29~", 5, NESSUNO, 0, 0}},
        CasoTerminale{"rxvt-unicode-256color", nullptr, {"shift_f3", "\x1b[25~", 5, '1', 0, C | S}},
        CasoTerminale{"rxvt-unicode-256color", nullptr, {"shift_f4_abbandona", "\x1b[26~", 5, TASTO_F4, 0, S}},
        CasoTerminale{"rxvt-unicode-256color", nullptr, {"shift_f8", "\x1b[32~", 5, TASTO_F8, 0, S}},
        CasoTerminale{"rxvt-unicode-256color", nullptr, {"shift_f10", "\x1b[34~", 5, TASTO_F1 + 9, 0, S}},
        CasoTerminale{"rxvt-unicode-256color", nullptr, {"shift_f12", "\x1b[24$", 5, TASTO_F12, 0, S}},
        CasoTerminale{"rxvt-unicode-256color", nullptr, {"ctrl_f2_ferma_orologio", "\x1b[12^", 5, TASTO_INVIO, '\n', C | S}},
        CasoTerminale{"rxvt-unicode-256color", nullptr, {"ctrl_f6_ctrl_shift_2", "\x1b[17^", 5, '2', 0, C | S}},
        CasoTerminale{"rxvt-unicode-256color", nullptr, {"ctrl_canc", "\x1b[3^", 4, TASTO_CANC, 0, C}},
        CasoTerminale{"rxvt-unicode-256color", nullptr, {"ctrl_shift_f5", "\x1b[15@", 5, TASTO_F5, 0, C | S}},
        CasoTerminale{"rxvt-unicode-256color", nullptr, {"alt_f4", "\x1b\x1b[14~", 6, TASTO_F4, 0, A}},
        // Its ISO 14755 input sends them for Ctrl+Shift+1 and Ctrl+Shift+A too.
        CasoTerminale{"rxvt-unicode-256color", nullptr, {"ctrl_a_o_ctrl_shift_1", "\x01", 1, NESSUNO, 0, 0}},
        CasoTerminale{"rxvt-unicode-256color", nullptr, {"ctrl_j_o_ctrl_shift_a", "\n", 1, NESSUNO, 0, 0}},
        CasoTerminale{"rxvt-unicode-256color", nullptr, {"ctrl_p_resta", "\x10", 1, 'P', 0x10, C}},
        // Ctrl+2 alone, or also Ctrl+Shift+2 with ISO 14755 off.
        CasoTerminale{"rxvt-unicode-256color", nullptr, {"nul_nessun_tasto", std::string(1, '\0'), 1, NESSUNO, 0, 0}},
        CasoTerminale{"rxvt-unicode-256color", nullptr, {"dollaro_a_meta_aspetta", "\x1b[24", 0, NESSUNO, 0, 0, false}}),
    NomeNelTerminale);

// Past F12 xterm's family has F13 .. F20 and the Menu key: no key of the map.
INSTANTIATE_TEST_SUITE_P(
    FamigliaXterm, DecodificaNelTerminale,
    testing::Values(
        CasoTerminale{"xterm", nullptr, {"menu_non_e_shift_f4", "\x1b[29~", 5, NESSUNO, 0, 0}},
        CasoTerminale{"xterm", nullptr, {"f13", "\x1b[25~", 5, NESSUNO, 0, 0}},
        CasoTerminale{"xterm", nullptr, {"f14", "\x1b[26~", 5, NESSUNO, 0, 0}},
        CasoTerminale{"xterm", nullptr, {"f20", "\x1b[34~", 5, NESSUNO, 0, 0}},
        CasoTerminale{"tmux-256color", "tmux", {"menu_in_tmux", "\x1b[29~", 5, NESSUNO, 0, 0}},
        CasoTerminale{nullptr, nullptr, {"senza_term", "\x1b[29~", 5, NESSUNO, 0, 0}},
        CasoTerminale{"xterm", nullptr, {"versione_non_e_alt_p", "\x1bP>|XTerm(379)\x1b\\", 16, NESSUNO, 0, 0}},
        CasoTerminale{"xterm", nullptr, {"versione_a_meta_aspetta", "\x1bP>|XTe", 0, NESSUNO, 0, 0, false}},
        CasoTerminale{"xterm", nullptr, {"alt_shift_p", "\x1bP", 2, 'P', 'P', A | S}}),
    NomeNelTerminale);

// The terminal's answer to the version query wins over what TERM says.
TEST(LetturaTasti, LaRispostaDelTerminaleVinceSulTerm)
{
    // The array ends with a NUL that the terminal does not send, hence the sizeof less 1 at each
    // call.
    const unsigned char risposta[] = "\x1bP>|tmux 3.3a\x1b\\";
    for (const char* term : {"linux", "rxvt-unicode"}) {
        posix_riconosci_terminale(term, nullptr);
        // Makes sure the name had its effect first; otherwise the later check for Comune would
        // pass without the answer changing anything.
        EXPECT_NE(posix_lettura_tasti(), LetturaTasti::Comune) << term;
        RecordInput r;
        // completo is false on purpose: the answer carries its own end, ESC \, and must be taken
        // at once without waiting for the input to fall silent.
        EXPECT_EQ(posix_decodifica_tasto(risposta, sizeof risposta - 1, false, &r), sizeof risposta - 1);
        EXPECT_EQ(r.tipo_evento, 0);
        // Decoding has a lasting side effect here: the answer changes the reading used for all the
        // keys that follow.
        EXPECT_EQ(posix_lettura_tasti(), LetturaTasti::Comune) << term;
        // Under the Linux console's reading these bytes are Shift+F4, so no key shows that the new
        // reading is in use. For rxvt they are no key before the answer as well, and the check
        // above is the one that tells.
        const unsigned char menu[] = "\x1b[29~";
        posix_decodifica_tasto(menu, sizeof menu - 1, true, &r);
        EXPECT_EQ(r.tipo_evento, 0) << term;
    }
    posix_riconosci_terminale("xterm-256color", nullptr);
}

// The form is code:shifted:base;modifiers:event. To the modifiers of the older sequences it adds
// Super 8, Caps Lock 64 and Num Lock 128: 69 is 1+64+4 and 133 is 1+128+4, both plain Ctrl once
// the locks are ignored, while 9 is 1+8, Super, and gives no key. Event 3 is a release. When the
// code is already the shifted character, Shift is added back: 33;5 is "!" with Ctrl alone and
// becomes Ctrl+Shift+1. With Ctrl a letter carries its control code, a digit carries 0.
INSTANTIATE_TEST_SUITE_P(
    Kitty, Decodifica,
    testing::Values(
        Caso{"ctrl_invio", "\x1b[13;5u", 7, TASTO_INVIO, '\n', C},
        Caso{"ctrl_shift_invio", "\x1b[13;6u", 7, TASTO_INVIO, '\n', C | S},
        Caso{"ctrl_1", "\x1b[49;5u", 7, '1', 0, C},
        Caso{"ctrl_shift_1_tasto_base", "\x1b[49;6u", 7, '1', 0, C | S},
        Caso{"ctrl_shift_1_carattere_tmux", "\x1b[33;5u", 7, '1', 0, C | S},
        Caso{"ctrl_shift_2", "\x1b[50;6u", 7, '2', 0, C | S},
        Caso{"ctrl_a", "\x1b[97;5u", 7, 'A', 0x01, C},
        Caso{"ctrl_shift_a", "\x1b[97;6u", 7, 'A', 0x01, C | S},
        Caso{"ctrl_m", "\x1b[109;5u", 8, 'M', 0x0D, C},
        Caso{"ctrl_a_bloccamaiuscole_ignorato", "\x1b[97;69u", 8, 'A', 0x01, C},
        Caso{"ctrl_a_blocconumeri_ignorato", "\x1b[97;133u", 9, 'A', 0x01, C},
        Caso{"ctrl_piu_kitty", "\x1b[61;6u", 7, TASTO_PIU, 0, C | S},
        Caso{"ctrl_piu_foot_tmux", "\x1b[43;5u", 7, TASTO_PIU, 0, C | S},
        Caso{"ctrl_meno", "\x1b[45;5u", 7, TASTO_MENO, 0, C},
        Caso{"ctrl_piu_tastierino", "\x1b[57413;5u", 10, TASTO_PIU_TASTIERINO, 0, C},
        Caso{"ctrl_meno_tastierino", "\x1b[57412;5u", 10, TASTO_MENO_TASTIERINO, 0, C},
        Caso{"ctrl_piu_tastierino_tmux", "\x1b[1106354;5u", 12, TASTO_PIU_TASTIERINO, 0, C},
        Caso{"ctrl_tastierino_1", "\x1b[57400;5u", 10, TASTO_TASTIERINO_0 + 1, 0, C},
        Caso{"tastierino_3", "\x1b[57402u", 8, TASTO_TASTIERINO_0 + 3, '3', 0},
        Caso{"alt_n", "\x1b[110;3u", 8, 'N', 'n', A},
        // The base layout's key: a digit wins (French Ctrl+1 is Ctrl+&),
        // a letter stays the layout's (German Ctrl+Z is not Ctrl+Y).
        Caso{"ctrl_1_francese", "\x1b[38::49;5u", 11, '1', 0, C},
        Caso{"ctrl_shift_2_francese", "\x1b[233:50:50;6u", 14, '2', 0, C | S},
        Caso{"ctrl_z_tedesco", "\x1b[122::121;5u", 13, TASTO_CANC, 0, C},
        Caso{"ctrl_piu_italiano", "\x1b[43::93;5u", 11, TASTO_PIU, 0, C | S},
        Caso{"alt_tastierino_3", "\x1b[57402;3u", 10, TASTO_TASTIERINO_0 + 3, '3', A},
        Caso{"esc", "\x1b[27u", 5, TASTO_ESC, 0x1B, 0},
        Caso{"rilascio", "\x1b[97;1:3u", 9, 'A', 'a', 0, true, false},
        Caso{"super_ignorato", "\x1b[97;9u", 7, NESSUNO, 0, 0},
        Caso{"risposta_flag_ignorata", "\x1b[?1u", 5, NESSUNO, 0, 0},
        Caso{"mouse_ignorato", "\x1b[<0;10;5M", 10, NESSUNO, 0, 0},
        Caso{"incolla_ignorato", "\x1b[200~", 6, NESSUNO, 0, 0}),
    Nome);

// The same modifier numbers, but ahead of the character: 27;6;33 is 6 = 1+1+4, Ctrl+Shift, on "!",
// so key 1. The character depends on the layout, so "@" and the double quote both lead to key 2
// under Ctrl+Shift. With Shift alone the quote is text and must stay one: it keeps its US key,
// 0xDE, and its character.
INSTANTIATE_TEST_SUITE_P(
    ModifyOtherKeys, Decodifica,
    testing::Values(
        Caso{"ctrl_invio", "\x1b[27;5;13~", 10, TASTO_INVIO, '\n', C},
        Caso{"ctrl_shift_invio", "\x1b[27;6;13~", 10, TASTO_INVIO, '\n', C | S},
        Caso{"ctrl_1", "\x1b[27;5;49~", 10, '1', 0, C},
        Caso{"ctrl_shift_1_carattere", "\x1b[27;6;33~", 10, '1', 0, C | S},
        Caso{"ctrl_shift_2_chiocciola", "\x1b[27;6;64~", 10, '2', 0, C | S},
        Caso{"ctrl_a", "\x1b[27;5;97~", 10, 'A', 0x01, C},
        Caso{"ctrl_m", "\x1b[27;5;109~", 11, 'M', 0x0D, C},
        Caso{"ctrl_piu", "\x1b[27;6;43~", 10, TASTO_PIU, 0, C | S},
        Caso{"ctrl_meno", "\x1b[27;5;45~", 10, TASTO_MENO, 0, C},
        Caso{"alt_1", "\x1b[27;3;49~", 10, '1', '1', A},
        Caso{"alt_5", "\x1b[27;3;53~", 10, '5', '5', A},
        Caso{"alt_s", "\x1b[27;3;115~", 11, 'S', 's', A},
        Caso{"shift_z", "\x1b[27;2;90~", 10, 'Z', 'Z', S},
        // The Italian layout's Shift+2 and Shift+3 are " and the pound sign.
        Caso{"ctrl_shift_2_italiano", "\x1b[27;6;34~", 10, '2', 0, C | S},
        Caso{"ctrl_shift_2_italiano_tmux", "\x1b[34;6u", 7, '2', 0, C | S},
        Caso{"alt_shift_3_italiano", "\x1b[27;4;163~", 11, '3', 0, A | S},
        Caso{"virgolette_senza_ctrl", "\x1b[27;2;34~", 10, 0xDE, '"', S}),
    Nome);

// Keys that some terminals cannot send, reached through others.
INSTANTIATE_TEST_SUITE_P(
    Alternative, Decodifica,
    testing::Values(
        Caso{"f2_avvia_orologio", "\x1bOQ", 3, TASTO_INVIO, '\n', C},
        Caso{"shift_f2_ferma_orologio", "\x1b[1;2Q", 6, TASTO_INVIO, '\n', C | S},
        Caso{"ctrl_f2_ferma_orologio", "\x1b[1;5Q", 6, TASTO_INVIO, '\n', C | S},
        Caso{"ctrl_j_avvia_orologio", "\n", 1, TASTO_INVIO, '\n', C},
        Caso{"f3_ctrl_1", "\x1bOR", 3, '1', 0, C},
        Caso{"f3_kitty", "\x1b[13~", 5, '1', 0, C},
        Caso{"shift_f3_ctrl_shift_1", "\x1b[1;2R", 6, '1', 0, C | S},
        Caso{"ctrl_f3_ctrl_shift_1", "\x1b[1;5R", 6, '1', 0, C | S},
        Caso{"f6_ctrl_2", "\x1b[17~", 5, '2', 0, C},
        Caso{"shift_f6_ctrl_shift_2", "\x1b[17;2~", 7, '2', 0, C | S},
        Caso{"ctrl_f6_ctrl_shift_2", "\x1b[17;5~", 7, '2', 0, C | S},
        Caso{"f7_ctrl_m", "\x1b[18~", 5, 'M', '\r', C},
        Caso{"pagina_su_ctrl_piu", "\x1b[5~", 4, TASTO_PIU, 0, C},
        Caso{"pagina_giu_ctrl_meno", "\x1b[6~", 4, TASTO_MENO, 0, C},
        Caso{"ctrl_z_ritira", "\x1a", 1, TASTO_CANC, 0, C},
        Caso{"ctrl_z_kitty_ritira", "\x1b[122;5u", 8, TASTO_CANC, 0, C},
        Caso{"ctrl_q_esce", "\x11", 1, TASTO_F4, 0, A},
        // Only the exact combination: others keep their own meaning.
        Caso{"alt_f2_resta", "\x1b[1;3Q", 6, TASTO_F1 + 1, 0, A},
        Caso{"ctrl_f7_resta", "\x1b[18;5~", 7, TASTO_F1 + 6, 0, C},
        Caso{"alt_ctrl_q_resta", "\x1b\x11", 2, 'Q', 0x11, C | A}),
    Nome);

// The keys decoded from a stream of bytes, however the reads split it:
// pieces that end inside a sequence wait for the rest.
std::vector<std::pair<std::size_t, std::uint16_t>> Decodificati(const std::string& byte, std::size_t pezzo)
{
    // Each entry is the bytes used and the key code, 0 for a dropped piece, so comparing two lists
    // compares where the stream was cut as well as the keys.
    std::vector<std::pair<std::size_t, std::uint16_t>> tasti;
    // The bytes from inizio to arrivati have been read but not yet decoded.
    std::size_t inizio = 0, arrivati = 0;
    while (inizio < byte.size()) {
        // Each turn one more piece arrives, up to the end of the stream. With pieces of 7 the
        // decoder is offered 7, 14, 21 bytes of a sequence it has not yet used.
        arrivati = std::min(byte.size(), std::max(arrivati, inizio) + pezzo);
        RecordInput r{};
        // completo is true only once the last byte is in. From then on the decoder must use at
        // least one byte a call, or this loop would not end.
        std::size_t usati = posix_decodifica_tasto(
            reinterpret_cast<const unsigned char*>(byte.data()) + inizio, arrivati - inizio,
            arrivati == byte.size(), &r);
        // Nothing is consumed, so inizio stays and the next turn offers the same bytes with more
        // behind them.
        if (usati == 0)
            continue;
        tasti.emplace_back(usati, r.tipo_evento ? r.codice_tasto : 0);
        inizio += usati;
    }
    return tasti;
}

// A parameter run longer than any key's is dropped in one piece of the same
// length, not in as many bytes as happened to arrive.
TEST(DecodificaAPezzi, SequenzaTroppoLungaTagliataSempreAlloStessoPunto)
{
    // 69 bytes: 4 of introduction, 60 percent signs, "3P", then an Up arrow of 3. The P would end
    // an F1 sequence if the run were accepted at any length.
    const std::string byte = "\x1b[1;" + std::string(60, '%') + "3P\x1b[A";
    // The reference: everything has arrived before the first call.
    const auto intero = Decodificati(byte, byte.size());
    // Stops the test here, since front and back of an empty vector are undefined.
    ASSERT_FALSE(intero.empty());
    // The cut falls at byte 43, leaving 21 of the percent signs and "3P" to be read on their own;
    // how they are read is not fixed here, only that it is the same for every split.
    EXPECT_EQ(intero.front(), (std::pair<std::size_t, std::uint16_t>{43, 0}));
    // After the cut the decoder finds its place again and takes the arrow as one key.
    EXPECT_EQ(intero.back(), (std::pair<std::size_t, std::uint16_t>{3, TASTO_SU}));
    // The sizes fall on both sides of the cut: six pieces of 7 make 42 bytes, one too few, so the
    // decoder must still wait, while 47 passes the cut in the first read with more to come.
    for (std::size_t pezzo : {1, 2, 7, 16, 47})
        EXPECT_EQ(Decodificati(byte, pezzo), intero) << pezzo;
}

TEST(Caratteri1252, InUtf8)
{
    // Control bytes and the unassigned 0x81 become "?": written as they are, 0x1B would start an
    // escape sequence on the terminal and 0x07 would ring its bell.
    struct {
        unsigned char byte;
        const char* utf8;
    } casi[] = {
        {'A', "A"}, {0xE8, "\xc3\xa8"}, {0x80, "\xe2\x82\xac"}, {0x92, "\xe2\x80\x99"},
        {0xFF, "\xc3\xbf"}, {0x81, "?"}, {0x1B, "?"}, {0x07, "?"}, {0x7F, "?"},
    };
    for (const auto& c : casi) {
        // Three bytes are enough, since the characters of the code page all lie below U+10000. No
        // NUL is added, so the returned length is needed to build the string.
        char utf8[3];
        int n = posix_utf8_da_1252(c.byte, utf8);
        EXPECT_EQ(std::string(utf8, static_cast<std::size_t>(n)), c.utf8) << int(c.byte);
    }
}

// The way back, used for typed characters; 0 says that the code page has no such character.
TEST(Caratteri1252, DaUnicode)
{
    // Between 0x80 and 0x9F the code page has characters from elsewhere in Unicode, so these need
    // a table; from 0xA0 up byte and code point are equal.
    EXPECT_EQ(posix_carattere_1252(0x20AC), 0x80);
    EXPECT_EQ(posix_carattere_1252(0x0178), 0x9F);
    EXPECT_EQ(posix_carattere_1252(0x00F2), 0xF2);
    EXPECT_EQ(posix_carattere_1252(0x263A), 0);
    // U+0081 is a control character, and its byte is unassigned in the code page: it must not pass
    // through merely because the number fits in a byte.
    EXPECT_EQ(posix_carattere_1252(0x0081), 0);
    // Every character of the code page comes back to its byte.
    for (int b = 0xA0; b <= 0xFF; ++b)
        EXPECT_EQ(posix_carattere_1252(static_cast<std::uint32_t>(b)), b);
}

}  // namespace
