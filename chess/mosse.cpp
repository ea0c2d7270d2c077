// The make and unmake routines under their own names, and the four dispatch
// tables indexed by move type that hold them.
#include "chess/fai_mossa.h"
#include "chess/scacchi.h"

// Binds each numbered move type to the code that plays it and the code that takes it back,
// separately for White and Black. Every constant holds the address of one template instantiation
// with the colour, the pieces and the castling side fixed at compile time, so a routine need not
// work them out from the move. The constants stand in move-type order, 1 to 60, in each of four
// blocks, and the tables at the end repeat that order. A caller takes the word built by the
// generator, shifts it right by 12 and uses the result as index. The same index in the make and
// unmake tables of one colour must name the same move.
constexpr RoutineFaiMossa fai_o_o_del_bianco = &FaiArrocco<BIANCO, 0>;
// The second template argument picks the side: 0 castles short, 1 castles long. The move word
// carries only the king's squares, here 11964 = 60 + 58 * 64 + 2 * 4096, so the king goes from 60
// to 58 with type 2. The rook's squares are not in the word and have to follow from the colour and
// this argument.
constexpr RoutineFaiMossa fai_o_o_o_del_bianco = &FaiArrocco<BIANCO, 1>;
// The double step has a type of its own, 3, apart from the single step's 4, although both move one
// pawn to an empty square. The generator reads the previous move's from-square to find the en
// passant target, so a double step matters to the reply. From 52 to 36 the word is 52 + 36 * 64 +
// 3 * 4096 = 14644.
constexpr RoutineFaiMossa fai_sposta2pedone_bianco = &FaiSposta2Pedone<BIANCO>;
// NESSUN_PEZZO as the last argument marks a move that takes nothing. A pawn step onto the last
// rank never arrives here, since the generator splits those squares off and sends them as
// promotions; for White they are squares 0 to 7.
constexpr RoutineFaiMossa fai_sposta_pedone_bianco = &FaiMossa<BIANCO, PEDONE, NESSUN_PEZZO>;
// From here to the king the type is TIPO_SPOSTA plus the piece code, so these must stay in the
// order knight, bishop, rook, queen, king. A knight going from 62 to 45 gives 62 + 45 * 64 + 5 *
// 4096 = 23422, and 23422 >> 12 is 5.
constexpr RoutineFaiMossa fai_sposta_cavallo_bianco = &FaiMossa<BIANCO, CAVALLO, NESSUN_PEZZO>;
constexpr RoutineFaiMossa fai_sposta_alfiere_bianco = &FaiMossa<BIANCO, ALFIERE, NESSUN_PEZZO>;
constexpr RoutineFaiMossa fai_sposta_torre_bianco = &FaiMossa<BIANCO, TORRE, NESSUN_PEZZO>;
constexpr RoutineFaiMossa fai_sposta_donna_bianco = &FaiMossa<BIANCO, DONNA, NESSUN_PEZZO>;
// King moves, type 9 here and the king captures 35 to 39, are the only types the generator emits
// in double check. It does not test whether the target square is attacked, so a candidate of this
// type may still be refused when it is tried.
constexpr RoutineFaiMossa fai_sposta_re_bianco = &FaiMossa<BIANCO, RE, NESSUN_PEZZO>;
// Captures fill types 10 to 39 in groups of five, one group for each moving piece, ordered inside
// by the captured piece. The type is 10 + 5 * mover + captured, and going back, (type - 10) / 5 is
// the mover and (type - 10) % 5 the captured piece. Type 28 gives 3 and 3, rook takes rook.
constexpr RoutineFaiMossa fai_pedone_bianco_cattura_pedone = &FaiMossa<BIANCO, PEDONE, PEDONE>;
constexpr RoutineFaiMossa fai_pedone_bianco_cattura_cavallo = &FaiMossa<BIANCO, PEDONE, CAVALLO>;
constexpr RoutineFaiMossa fai_pedone_bianco_cattura_alfiere = &FaiMossa<BIANCO, PEDONE, ALFIERE>;
constexpr RoutineFaiMossa fai_pedone_bianco_cattura_torre = &FaiMossa<BIANCO, PEDONE, TORRE>;
constexpr RoutineFaiMossa fai_pedone_bianco_cattura_donna = &FaiMossa<BIANCO, PEDONE, DONNA>;
// The generator builds the word for the pawn capture once and adds the captured code, shifted by
// 12, for each target. This works only while the five captures of a piece are consecutive and
// start with the pawn: knight takes bishop is 15 + 2 = 17.
constexpr RoutineFaiMossa fai_cavallo_bianco_cattura_pedone = &FaiMossa<BIANCO, CAVALLO, PEDONE>;
constexpr RoutineFaiMossa fai_cavallo_bianco_cattura_cavallo = &FaiMossa<BIANCO, CAVALLO, CAVALLO>;
constexpr RoutineFaiMossa fai_cavallo_bianco_cattura_alfiere = &FaiMossa<BIANCO, CAVALLO, ALFIERE>;
constexpr RoutineFaiMossa fai_cavallo_bianco_cattura_torre = &FaiMossa<BIANCO, CAVALLO, TORRE>;
constexpr RoutineFaiMossa fai_cavallo_bianco_cattura_donna = &FaiMossa<BIANCO, CAVALLO, DONNA>;
// The arguments are the colour, the moving piece and the captured piece, in that order. Swapping
// the last two still compiles and gives the opposite capture: bishop takes knight is type 10 + 5 *
// 2 + 1 = 21, knight takes bishop is 17.
constexpr RoutineFaiMossa fai_alfiere_bianco_cattura_pedone = &FaiMossa<BIANCO, ALFIERE, PEDONE>;
constexpr RoutineFaiMossa fai_alfiere_bianco_cattura_cavallo = &FaiMossa<BIANCO, ALFIERE, CAVALLO>;
constexpr RoutineFaiMossa fai_alfiere_bianco_cattura_alfiere = &FaiMossa<BIANCO, ALFIERE, ALFIERE>;
constexpr RoutineFaiMossa fai_alfiere_bianco_cattura_torre = &FaiMossa<BIANCO, ALFIERE, TORRE>;
constexpr RoutineFaiMossa fai_alfiere_bianco_cattura_donna = &FaiMossa<BIANCO, ALFIERE, DONNA>;
// There is no routine for taking a king, and no number is left for one. A captured code of 5 would
// run into the next group: for the rook, 25 + 5 = 30, which is queen takes pawn.
constexpr RoutineFaiMossa fai_torre_bianco_cattura_pedone = &FaiMossa<BIANCO, TORRE, PEDONE>;
constexpr RoutineFaiMossa fai_torre_bianco_cattura_cavallo = &FaiMossa<BIANCO, TORRE, CAVALLO>;
constexpr RoutineFaiMossa fai_torre_bianco_cattura_alfiere = &FaiMossa<BIANCO, TORRE, ALFIERE>;
constexpr RoutineFaiMossa fai_torre_bianco_cattura_torre = &FaiMossa<BIANCO, TORRE, TORRE>;
constexpr RoutineFaiMossa fai_torre_bianco_cattura_donna = &FaiMossa<BIANCO, TORRE, DONNA>;
// The queen has one group of her own, 30 to 34, whether she moves along a line or a diagonal,
// because the generator joins both attack sets before it builds the words. Queen takes rook is 10
// + 5 * 4 + 3 = 33.
constexpr RoutineFaiMossa fai_donna_bianco_cattura_pedone = &FaiMossa<BIANCO, DONNA, PEDONE>;
constexpr RoutineFaiMossa fai_donna_bianco_cattura_cavallo = &FaiMossa<BIANCO, DONNA, CAVALLO>;
constexpr RoutineFaiMossa fai_donna_bianco_cattura_alfiere = &FaiMossa<BIANCO, DONNA, ALFIERE>;
constexpr RoutineFaiMossa fai_donna_bianco_cattura_torre = &FaiMossa<BIANCO, DONNA, TORRE>;
constexpr RoutineFaiMossa fai_donna_bianco_cattura_donna = &FaiMossa<BIANCO, DONNA, DONNA>;
// The last group of captures ends at 10 + 5 * 5 + 4 = 39, just below en passant at 40. A sixth
// captured type or another moving piece would therefore need every later type renumbered.
constexpr RoutineFaiMossa fai_re_bianco_cattura_pedone = &FaiMossa<BIANCO, RE, PEDONE>;
constexpr RoutineFaiMossa fai_re_bianco_cattura_cavallo = &FaiMossa<BIANCO, RE, CAVALLO>;
constexpr RoutineFaiMossa fai_re_bianco_cattura_alfiere = &FaiMossa<BIANCO, RE, ALFIERE>;
constexpr RoutineFaiMossa fai_re_bianco_cattura_torre = &FaiMossa<BIANCO, RE, TORRE>;
constexpr RoutineFaiMossa fai_re_bianco_cattura_donna = &FaiMossa<BIANCO, RE, DONNA>;
// En passant needs no captured type in its arguments, since the victim can only be a pawn. The
// victim does not stand on the to-square, which is empty, so a lookup there would not find it. A
// pawn on 28 taking towards 19 gives 28 + 19 * 64 + 40 * 4096 = 165084, while the captured pawn
// stands on 27.
constexpr RoutineFaiMossa fai_enpassant_del_bianco = &FaiEnpassant<BIANCO>;
// For promotions the second argument is the new piece, not the moving one, which is always a pawn.
// The types run from 41 in groups of five, with the plain promotion first and the four captures
// after it.
constexpr RoutineFaiMossa fai_bianco_promuove_cavallo = &FaiPromozione<BIANCO, CAVALLO, NESSUN_PEZZO>;
// The captured code is added to the base of the group, so 41 + 1 = 42 takes a knight. Code 0,
// which means a pawn in ordinary captures, is free to mean no capture here, because a pawn never
// stands on the last rank. That is why no promotion takes a PEDONE.
constexpr RoutineFaiMossa fai_bianco_promuove_cavallo_cattura_cavallo = &FaiPromozione<BIANCO, CAVALLO, CAVALLO>;
constexpr RoutineFaiMossa fai_bianco_promuove_cavallo_cattura_alfiere = &FaiPromozione<BIANCO, CAVALLO, ALFIERE>;
constexpr RoutineFaiMossa fai_bianco_promuove_cavallo_cattura_torre = &FaiPromozione<BIANCO, CAVALLO, TORRE>;
constexpr RoutineFaiMossa fai_bianco_promuove_cavallo_cattura_donna = &FaiPromozione<BIANCO, CAVALLO, DONNA>;
// The bishop group is 46 to 50. To read a promotion type back, (type - 41) / 5 counts from the
// knight and (type - 41) % 5 is the captured code, with 0 for none: 48 gives 1 and 2, a bishop
// promotion that takes a bishop.
constexpr RoutineFaiMossa fai_bianco_promuove_alfiere = &FaiPromozione<BIANCO, ALFIERE, NESSUN_PEZZO>;
constexpr RoutineFaiMossa fai_bianco_promuove_alfiere_cattura_cavallo = &FaiPromozione<BIANCO, ALFIERE, CAVALLO>;
constexpr RoutineFaiMossa fai_bianco_promuove_alfiere_cattura_alfiere = &FaiPromozione<BIANCO, ALFIERE, ALFIERE>;
constexpr RoutineFaiMossa fai_bianco_promuove_alfiere_cattura_torre = &FaiPromozione<BIANCO, ALFIERE, TORRE>;
constexpr RoutineFaiMossa fai_bianco_promuove_alfiere_cattura_donna = &FaiPromozione<BIANCO, ALFIERE, DONNA>;
// The rook group is 51 to 55, so promoting to a rook while taking a bishop is 51 + 2 = 53.
constexpr RoutineFaiMossa fai_bianco_promuove_torre = &FaiPromozione<BIANCO, TORRE, NESSUN_PEZZO>;
constexpr RoutineFaiMossa fai_bianco_promuove_torre_cattura_cavallo = &FaiPromozione<BIANCO, TORRE, CAVALLO>;
constexpr RoutineFaiMossa fai_bianco_promuove_torre_cattura_alfiere = &FaiPromozione<BIANCO, TORRE, ALFIERE>;
constexpr RoutineFaiMossa fai_bianco_promuove_torre_cattura_torre = &FaiPromozione<BIANCO, TORRE, TORRE>;
constexpr RoutineFaiMossa fai_bianco_promuove_torre_cattura_donna = &FaiPromozione<BIANCO, TORRE, DONNA>;
// The queen group comes last, 56 to 60, although the generator writes the queen promotion first.
// The order of the numbers and the order in the move list are independent. A pawn going from 12 to
// 4 gives 12 + 4 * 64 + 56 * 4096 = 229644.
constexpr RoutineFaiMossa fai_bianco_promuove_donna = &FaiPromozione<BIANCO, DONNA, NESSUN_PEZZO>;
constexpr RoutineFaiMossa fai_bianco_promuove_donna_cattura_cavallo = &FaiPromozione<BIANCO, DONNA, CAVALLO>;
constexpr RoutineFaiMossa fai_bianco_promuove_donna_cattura_alfiere = &FaiPromozione<BIANCO, DONNA, ALFIERE>;
constexpr RoutineFaiMossa fai_bianco_promuove_donna_cattura_torre = &FaiPromozione<BIANCO, DONNA, TORRE>;
constexpr RoutineFaiMossa fai_bianco_promuove_donna_cattura_donna = &FaiPromozione<BIANCO, DONNA, DONNA>;

// Black's block uses the same type numbers as White's, so a move word does not tell whose move it
// is and the caller must choose the table by colour. Short castling is 4484 = 4 + 6 * 64 + 1 *
// 4096, the king going from 4 to 6.
constexpr RoutineFaiMossa fai_o_o_del_nero = &FaiArrocco<NERO, 0>;
// Black's long castling is 8324 = 4 + 2 * 64 + 2 * 4096, the king going from 4 to 2. The generator
// emits castling only when the king is not in check and the matching flag is set in InfoPosizione.
constexpr RoutineFaiMossa fai_o_o_o_del_nero = &FaiArrocco<NERO, 1>;
// Black pawns move towards higher squares, so a double step adds 16: from 12 to 28 the word is 12
// + 28 * 64 + 3 * 4096 = 14092.
constexpr RoutineFaiMossa fai_sposta2pedone_nero = &FaiSposta2Pedone<NERO>;
// Black's last rank is squares 56 to 63, and steps onto it go to the promotion routines. This one
// receives the other single steps, each from a square 8 below its target.
constexpr RoutineFaiMossa fai_sposta_pedone_nero = &FaiMossa<NERO, PEDONE, NESSUN_PEZZO>;
constexpr RoutineFaiMossa fai_sposta_cavallo_nero = &FaiMossa<NERO, CAVALLO, NESSUN_PEZZO>;
constexpr RoutineFaiMossa fai_sposta_alfiere_nero = &FaiMossa<NERO, ALFIERE, NESSUN_PEZZO>;
constexpr RoutineFaiMossa fai_sposta_torre_nero = &FaiMossa<NERO, TORRE, NESSUN_PEZZO>;
constexpr RoutineFaiMossa fai_sposta_donna_nero = &FaiMossa<NERO, DONNA, NESSUN_PEZZO>;
constexpr RoutineFaiMossa fai_sposta_re_nero = &FaiMossa<NERO, RE, NESSUN_PEZZO>;
// A black pawn captures by adding 7 towards file a or 9 towards file h. From 27 to 36, taking a
// pawn, the word is 27 + 36 * 64 + 10 * 4096 = 43291; White's capture in the other direction, 36
// to 27, has the same type and only the squares exchanged.
constexpr RoutineFaiMossa fai_pedone_nero_cattura_pedone = &FaiMossa<NERO, PEDONE, PEDONE>;
constexpr RoutineFaiMossa fai_pedone_nero_cattura_cavallo = &FaiMossa<NERO, PEDONE, CAVALLO>;
constexpr RoutineFaiMossa fai_pedone_nero_cattura_alfiere = &FaiMossa<NERO, PEDONE, ALFIERE>;
constexpr RoutineFaiMossa fai_pedone_nero_cattura_torre = &FaiMossa<NERO, PEDONE, TORRE>;
constexpr RoutineFaiMossa fai_pedone_nero_cattura_donna = &FaiMossa<NERO, PEDONE, DONNA>;
// A black knight on 21 taking a pawn on 36 gives 21 + 36 * 64 + 15 * 4096 = 63765. Used with
// White's table, the same word would select White's knight routine without any error from the
// compiler, so the colour has to be settled before the lookup.
constexpr RoutineFaiMossa fai_cavallo_nero_cattura_pedone = &FaiMossa<NERO, CAVALLO, PEDONE>;
constexpr RoutineFaiMossa fai_cavallo_nero_cattura_cavallo = &FaiMossa<NERO, CAVALLO, CAVALLO>;
constexpr RoutineFaiMossa fai_cavallo_nero_cattura_alfiere = &FaiMossa<NERO, CAVALLO, ALFIERE>;
constexpr RoutineFaiMossa fai_cavallo_nero_cattura_torre = &FaiMossa<NERO, CAVALLO, TORRE>;
constexpr RoutineFaiMossa fai_cavallo_nero_cattura_donna = &FaiMossa<NERO, CAVALLO, DONNA>;
constexpr RoutineFaiMossa fai_alfiere_nero_cattura_pedone = &FaiMossa<NERO, ALFIERE, PEDONE>;
constexpr RoutineFaiMossa fai_alfiere_nero_cattura_cavallo = &FaiMossa<NERO, ALFIERE, CAVALLO>;
constexpr RoutineFaiMossa fai_alfiere_nero_cattura_alfiere = &FaiMossa<NERO, ALFIERE, ALFIERE>;
constexpr RoutineFaiMossa fai_alfiere_nero_cattura_torre = &FaiMossa<NERO, ALFIERE, TORRE>;
constexpr RoutineFaiMossa fai_alfiere_nero_cattura_donna = &FaiMossa<NERO, ALFIERE, DONNA>;
// Rook takes queen is 10 + 5 * 3 + 4 = 29, the end of the rook group; the next number already
// belongs to the queen.
constexpr RoutineFaiMossa fai_torre_nero_cattura_pedone = &FaiMossa<NERO, TORRE, PEDONE>;
constexpr RoutineFaiMossa fai_torre_nero_cattura_cavallo = &FaiMossa<NERO, TORRE, CAVALLO>;
constexpr RoutineFaiMossa fai_torre_nero_cattura_alfiere = &FaiMossa<NERO, TORRE, ALFIERE>;
constexpr RoutineFaiMossa fai_torre_nero_cattura_torre = &FaiMossa<NERO, TORRE, TORRE>;
constexpr RoutineFaiMossa fai_torre_nero_cattura_donna = &FaiMossa<NERO, TORRE, DONNA>;
constexpr RoutineFaiMossa fai_donna_nero_cattura_pedone = &FaiMossa<NERO, DONNA, PEDONE>;
constexpr RoutineFaiMossa fai_donna_nero_cattura_cavallo = &FaiMossa<NERO, DONNA, CAVALLO>;
constexpr RoutineFaiMossa fai_donna_nero_cattura_alfiere = &FaiMossa<NERO, DONNA, ALFIERE>;
constexpr RoutineFaiMossa fai_donna_nero_cattura_torre = &FaiMossa<NERO, DONNA, TORRE>;
constexpr RoutineFaiMossa fai_donna_nero_cattura_donna = &FaiMossa<NERO, DONNA, DONNA>;
constexpr RoutineFaiMossa fai_re_nero_cattura_pedone = &FaiMossa<NERO, RE, PEDONE>;
constexpr RoutineFaiMossa fai_re_nero_cattura_cavallo = &FaiMossa<NERO, RE, CAVALLO>;
constexpr RoutineFaiMossa fai_re_nero_cattura_alfiere = &FaiMossa<NERO, RE, ALFIERE>;
constexpr RoutineFaiMossa fai_re_nero_cattura_torre = &FaiMossa<NERO, RE, TORRE>;
constexpr RoutineFaiMossa fai_re_nero_cattura_donna = &FaiMossa<NERO, RE, DONNA>;
// Black's en passant target lies 8 above the captured pawn: from 36 to 43, with the white pawn on
// 35, the word is 36 + 43 * 64 + 40 * 4096 = 166628.
constexpr RoutineFaiMossa fai_enpassant_del_nero = &FaiEnpassant<NERO>;
// A black pawn that promotes to a knight on 59 from 52 while taking a rook has type 41 + 3 = 44,
// and the word is 52 + 59 * 64 + 44 * 4096 = 184052. Without the capture the type would be 41,
// this routine.
constexpr RoutineFaiMossa fai_nero_promuove_cavallo = &FaiPromozione<NERO, CAVALLO, NESSUN_PEZZO>;
constexpr RoutineFaiMossa fai_nero_promuove_cavallo_cattura_cavallo = &FaiPromozione<NERO, CAVALLO, CAVALLO>;
constexpr RoutineFaiMossa fai_nero_promuove_cavallo_cattura_alfiere = &FaiPromozione<NERO, CAVALLO, ALFIERE>;
constexpr RoutineFaiMossa fai_nero_promuove_cavallo_cattura_torre = &FaiPromozione<NERO, CAVALLO, TORRE>;
constexpr RoutineFaiMossa fai_nero_promuove_cavallo_cattura_donna = &FaiPromozione<NERO, CAVALLO, DONNA>;
constexpr RoutineFaiMossa fai_nero_promuove_alfiere = &FaiPromozione<NERO, ALFIERE, NESSUN_PEZZO>;
constexpr RoutineFaiMossa fai_nero_promuove_alfiere_cattura_cavallo = &FaiPromozione<NERO, ALFIERE, CAVALLO>;
constexpr RoutineFaiMossa fai_nero_promuove_alfiere_cattura_alfiere = &FaiPromozione<NERO, ALFIERE, ALFIERE>;
constexpr RoutineFaiMossa fai_nero_promuove_alfiere_cattura_torre = &FaiPromozione<NERO, ALFIERE, TORRE>;
constexpr RoutineFaiMossa fai_nero_promuove_alfiere_cattura_donna = &FaiPromozione<NERO, ALFIERE, DONNA>;
constexpr RoutineFaiMossa fai_nero_promuove_torre = &FaiPromozione<NERO, TORRE, NESSUN_PEZZO>;
constexpr RoutineFaiMossa fai_nero_promuove_torre_cattura_cavallo = &FaiPromozione<NERO, TORRE, CAVALLO>;
constexpr RoutineFaiMossa fai_nero_promuove_torre_cattura_alfiere = &FaiPromozione<NERO, TORRE, ALFIERE>;
constexpr RoutineFaiMossa fai_nero_promuove_torre_cattura_torre = &FaiPromozione<NERO, TORRE, TORRE>;
constexpr RoutineFaiMossa fai_nero_promuove_torre_cattura_donna = &FaiPromozione<NERO, TORRE, DONNA>;
// The highest type in use is 60, a queen promotion that takes a queen, 56 + 4. It still fits in
// the six bits that a table of 64 entries covers.
constexpr RoutineFaiMossa fai_nero_promuove_donna = &FaiPromozione<NERO, DONNA, NESSUN_PEZZO>;
constexpr RoutineFaiMossa fai_nero_promuove_donna_cattura_cavallo = &FaiPromozione<NERO, DONNA, CAVALLO>;
constexpr RoutineFaiMossa fai_nero_promuove_donna_cattura_alfiere = &FaiPromozione<NERO, DONNA, ALFIERE>;
constexpr RoutineFaiMossa fai_nero_promuove_donna_cattura_torre = &FaiPromozione<NERO, DONNA, TORRE>;
constexpr RoutineFaiMossa fai_nero_promuove_donna_cattura_donna = &FaiPromozione<NERO, DONNA, DONNA>;

// The unmake blocks repeat the make blocks type by type, with the same template arguments apart
// from the double step. The colour is that of the side that played the move being taken back, not
// of the side to reply.
constexpr RoutineRitiraMossa ritira_o_o_del_bianco = &RitiraArrocco<BIANCO, 0>;
constexpr RoutineRitiraMossa ritira_o_o_o_del_bianco = &RitiraArrocco<BIANCO, 1>;
// The double step is taken back by the very instantiation that undoes a single step, so entries 3
// and 4 hold the same address. The from-square in the move word already tells how far back the
// pawn goes. A change to RitiraMossa for pawns thus affects both types.
constexpr RoutineRitiraMossa ritira_sposta2pedone_bianco = &RitiraMossa<BIANCO, PEDONE, NESSUN_PEZZO>;
constexpr RoutineRitiraMossa ritira_sposta_pedone_bianco = &RitiraMossa<BIANCO, PEDONE, NESSUN_PEZZO>;
constexpr RoutineRitiraMossa ritira_sposta_cavallo_bianco = &RitiraMossa<BIANCO, CAVALLO, NESSUN_PEZZO>;
constexpr RoutineRitiraMossa ritira_sposta_alfiere_bianco = &RitiraMossa<BIANCO, ALFIERE, NESSUN_PEZZO>;
constexpr RoutineRitiraMossa ritira_sposta_torre_bianco = &RitiraMossa<BIANCO, TORRE, NESSUN_PEZZO>;
constexpr RoutineRitiraMossa ritira_sposta_donna_bianco = &RitiraMossa<BIANCO, DONNA, NESSUN_PEZZO>;
constexpr RoutineRitiraMossa ritira_sposta_re_bianco = &RitiraMossa<BIANCO, RE, NESSUN_PEZZO>;
// After a capture the to-square holds the piece that moved, so the captured type can no longer be
// read from the board there. It has to come from the move type, which is why the unmake routines
// carry the captured piece as an argument too.
constexpr RoutineRitiraMossa ritira_pedone_bianco_cattura_pedone = &RitiraMossa<BIANCO, PEDONE, PEDONE>;
constexpr RoutineRitiraMossa ritira_pedone_bianco_cattura_cavallo = &RitiraMossa<BIANCO, PEDONE, CAVALLO>;
constexpr RoutineRitiraMossa ritira_pedone_bianco_cattura_alfiere = &RitiraMossa<BIANCO, PEDONE, ALFIERE>;
constexpr RoutineRitiraMossa ritira_pedone_bianco_cattura_torre = &RitiraMossa<BIANCO, PEDONE, TORRE>;
constexpr RoutineRitiraMossa ritira_pedone_bianco_cattura_donna = &RitiraMossa<BIANCO, PEDONE, DONNA>;
constexpr RoutineRitiraMossa ritira_cavallo_bianco_cattura_pedone = &RitiraMossa<BIANCO, CAVALLO, PEDONE>;
constexpr RoutineRitiraMossa ritira_cavallo_bianco_cattura_cavallo = &RitiraMossa<BIANCO, CAVALLO, CAVALLO>;
constexpr RoutineRitiraMossa ritira_cavallo_bianco_cattura_alfiere = &RitiraMossa<BIANCO, CAVALLO, ALFIERE>;
constexpr RoutineRitiraMossa ritira_cavallo_bianco_cattura_torre = &RitiraMossa<BIANCO, CAVALLO, TORRE>;
constexpr RoutineRitiraMossa ritira_cavallo_bianco_cattura_donna = &RitiraMossa<BIANCO, CAVALLO, DONNA>;
constexpr RoutineRitiraMossa ritira_alfiere_bianco_cattura_pedone = &RitiraMossa<BIANCO, ALFIERE, PEDONE>;
constexpr RoutineRitiraMossa ritira_alfiere_bianco_cattura_cavallo = &RitiraMossa<BIANCO, ALFIERE, CAVALLO>;
constexpr RoutineRitiraMossa ritira_alfiere_bianco_cattura_alfiere = &RitiraMossa<BIANCO, ALFIERE, ALFIERE>;
constexpr RoutineRitiraMossa ritira_alfiere_bianco_cattura_torre = &RitiraMossa<BIANCO, ALFIERE, TORRE>;
constexpr RoutineRitiraMossa ritira_alfiere_bianco_cattura_donna = &RitiraMossa<BIANCO, ALFIERE, DONNA>;
constexpr RoutineRitiraMossa ritira_torre_bianco_cattura_pedone = &RitiraMossa<BIANCO, TORRE, PEDONE>;
constexpr RoutineRitiraMossa ritira_torre_bianco_cattura_cavallo = &RitiraMossa<BIANCO, TORRE, CAVALLO>;
constexpr RoutineRitiraMossa ritira_torre_bianco_cattura_alfiere = &RitiraMossa<BIANCO, TORRE, ALFIERE>;
constexpr RoutineRitiraMossa ritira_torre_bianco_cattura_torre = &RitiraMossa<BIANCO, TORRE, TORRE>;
constexpr RoutineRitiraMossa ritira_torre_bianco_cattura_donna = &RitiraMossa<BIANCO, TORRE, DONNA>;
constexpr RoutineRitiraMossa ritira_donna_bianco_cattura_pedone = &RitiraMossa<BIANCO, DONNA, PEDONE>;
constexpr RoutineRitiraMossa ritira_donna_bianco_cattura_cavallo = &RitiraMossa<BIANCO, DONNA, CAVALLO>;
constexpr RoutineRitiraMossa ritira_donna_bianco_cattura_alfiere = &RitiraMossa<BIANCO, DONNA, ALFIERE>;
constexpr RoutineRitiraMossa ritira_donna_bianco_cattura_torre = &RitiraMossa<BIANCO, DONNA, TORRE>;
constexpr RoutineRitiraMossa ritira_donna_bianco_cattura_donna = &RitiraMossa<BIANCO, DONNA, DONNA>;
constexpr RoutineRitiraMossa ritira_re_bianco_cattura_pedone = &RitiraMossa<BIANCO, RE, PEDONE>;
constexpr RoutineRitiraMossa ritira_re_bianco_cattura_cavallo = &RitiraMossa<BIANCO, RE, CAVALLO>;
constexpr RoutineRitiraMossa ritira_re_bianco_cattura_alfiere = &RitiraMossa<BIANCO, RE, ALFIERE>;
constexpr RoutineRitiraMossa ritira_re_bianco_cattura_torre = &RitiraMossa<BIANCO, RE, TORRE>;
constexpr RoutineRitiraMossa ritira_re_bianco_cattura_donna = &RitiraMossa<BIANCO, RE, DONNA>;
// Taking back en passant has to fill a square other than the to-square, which was empty before the
// move. An ordinary pawn-takes-pawn unmake, type 10, would not fit for this reason.
constexpr RoutineRitiraMossa ritira_enpassant_del_bianco = &RitiraEnpassant<BIANCO>;
// The argument names the piece that stands on the last rank after the move, while what returns to
// the from-square is a pawn. RitiraMossa with the promoted piece would put the wrong piece back,
// so promotions need their own template.
constexpr RoutineRitiraMossa ritira_bianco_promuove_cavallo = &RitiraPromozione<BIANCO, CAVALLO, NESSUN_PEZZO>;
constexpr RoutineRitiraMossa ritira_bianco_promuove_cavallo_cattura_cavallo = &RitiraPromozione<BIANCO, CAVALLO, CAVALLO>;
constexpr RoutineRitiraMossa ritira_bianco_promuove_cavallo_cattura_alfiere = &RitiraPromozione<BIANCO, CAVALLO, ALFIERE>;
constexpr RoutineRitiraMossa ritira_bianco_promuove_cavallo_cattura_torre = &RitiraPromozione<BIANCO, CAVALLO, TORRE>;
constexpr RoutineRitiraMossa ritira_bianco_promuove_cavallo_cattura_donna = &RitiraPromozione<BIANCO, CAVALLO, DONNA>;
constexpr RoutineRitiraMossa ritira_bianco_promuove_alfiere = &RitiraPromozione<BIANCO, ALFIERE, NESSUN_PEZZO>;
constexpr RoutineRitiraMossa ritira_bianco_promuove_alfiere_cattura_cavallo = &RitiraPromozione<BIANCO, ALFIERE, CAVALLO>;
constexpr RoutineRitiraMossa ritira_bianco_promuove_alfiere_cattura_alfiere = &RitiraPromozione<BIANCO, ALFIERE, ALFIERE>;
constexpr RoutineRitiraMossa ritira_bianco_promuove_alfiere_cattura_torre = &RitiraPromozione<BIANCO, ALFIERE, TORRE>;
constexpr RoutineRitiraMossa ritira_bianco_promuove_alfiere_cattura_donna = &RitiraPromozione<BIANCO, ALFIERE, DONNA>;
constexpr RoutineRitiraMossa ritira_bianco_promuove_torre = &RitiraPromozione<BIANCO, TORRE, NESSUN_PEZZO>;
constexpr RoutineRitiraMossa ritira_bianco_promuove_torre_cattura_cavallo = &RitiraPromozione<BIANCO, TORRE, CAVALLO>;
constexpr RoutineRitiraMossa ritira_bianco_promuove_torre_cattura_alfiere = &RitiraPromozione<BIANCO, TORRE, ALFIERE>;
constexpr RoutineRitiraMossa ritira_bianco_promuove_torre_cattura_torre = &RitiraPromozione<BIANCO, TORRE, TORRE>;
constexpr RoutineRitiraMossa ritira_bianco_promuove_torre_cattura_donna = &RitiraPromozione<BIANCO, TORRE, DONNA>;
constexpr RoutineRitiraMossa ritira_bianco_promuove_donna = &RitiraPromozione<BIANCO, DONNA, NESSUN_PEZZO>;
constexpr RoutineRitiraMossa ritira_bianco_promuove_donna_cattura_cavallo = &RitiraPromozione<BIANCO, DONNA, CAVALLO>;
constexpr RoutineRitiraMossa ritira_bianco_promuove_donna_cattura_alfiere = &RitiraPromozione<BIANCO, DONNA, ALFIERE>;
constexpr RoutineRitiraMossa ritira_bianco_promuove_donna_cattura_torre = &RitiraPromozione<BIANCO, DONNA, TORRE>;
constexpr RoutineRitiraMossa ritira_bianco_promuove_donna_cattura_donna = &RitiraPromozione<BIANCO, DONNA, DONNA>;

// The rook's return, like its move, must follow from the colour and the 0 or 1 given here, since
// the word names only the king's two squares.
constexpr RoutineRitiraMossa ritira_o_o_del_nero = &RitiraArrocco<NERO, 0>;
constexpr RoutineRitiraMossa ritira_o_o_o_del_nero = &RitiraArrocco<NERO, 1>;
// As for White, this is the same instantiation as the single step below, so the two constants
// compare equal. The make side keeps them apart, through FaiSposta2Pedone.
constexpr RoutineRitiraMossa ritira_sposta2pedone_nero = &RitiraMossa<NERO, PEDONE, NESSUN_PEZZO>;
constexpr RoutineRitiraMossa ritira_sposta_pedone_nero = &RitiraMossa<NERO, PEDONE, NESSUN_PEZZO>;
constexpr RoutineRitiraMossa ritira_sposta_cavallo_nero = &RitiraMossa<NERO, CAVALLO, NESSUN_PEZZO>;
constexpr RoutineRitiraMossa ritira_sposta_alfiere_nero = &RitiraMossa<NERO, ALFIERE, NESSUN_PEZZO>;
constexpr RoutineRitiraMossa ritira_sposta_torre_nero = &RitiraMossa<NERO, TORRE, NESSUN_PEZZO>;
constexpr RoutineRitiraMossa ritira_sposta_donna_nero = &RitiraMossa<NERO, DONNA, NESSUN_PEZZO>;
constexpr RoutineRitiraMossa ritira_sposta_re_nero = &RitiraMossa<NERO, RE, NESSUN_PEZZO>;
constexpr RoutineRitiraMossa ritira_pedone_nero_cattura_pedone = &RitiraMossa<NERO, PEDONE, PEDONE>;
constexpr RoutineRitiraMossa ritira_pedone_nero_cattura_cavallo = &RitiraMossa<NERO, PEDONE, CAVALLO>;
constexpr RoutineRitiraMossa ritira_pedone_nero_cattura_alfiere = &RitiraMossa<NERO, PEDONE, ALFIERE>;
constexpr RoutineRitiraMossa ritira_pedone_nero_cattura_torre = &RitiraMossa<NERO, PEDONE, TORRE>;
constexpr RoutineRitiraMossa ritira_pedone_nero_cattura_donna = &RitiraMossa<NERO, PEDONE, DONNA>;
constexpr RoutineRitiraMossa ritira_cavallo_nero_cattura_pedone = &RitiraMossa<NERO, CAVALLO, PEDONE>;
constexpr RoutineRitiraMossa ritira_cavallo_nero_cattura_cavallo = &RitiraMossa<NERO, CAVALLO, CAVALLO>;
constexpr RoutineRitiraMossa ritira_cavallo_nero_cattura_alfiere = &RitiraMossa<NERO, CAVALLO, ALFIERE>;
constexpr RoutineRitiraMossa ritira_cavallo_nero_cattura_torre = &RitiraMossa<NERO, CAVALLO, TORRE>;
constexpr RoutineRitiraMossa ritira_cavallo_nero_cattura_donna = &RitiraMossa<NERO, CAVALLO, DONNA>;
constexpr RoutineRitiraMossa ritira_alfiere_nero_cattura_pedone = &RitiraMossa<NERO, ALFIERE, PEDONE>;
constexpr RoutineRitiraMossa ritira_alfiere_nero_cattura_cavallo = &RitiraMossa<NERO, ALFIERE, CAVALLO>;
constexpr RoutineRitiraMossa ritira_alfiere_nero_cattura_alfiere = &RitiraMossa<NERO, ALFIERE, ALFIERE>;
constexpr RoutineRitiraMossa ritira_alfiere_nero_cattura_torre = &RitiraMossa<NERO, ALFIERE, TORRE>;
constexpr RoutineRitiraMossa ritira_alfiere_nero_cattura_donna = &RitiraMossa<NERO, ALFIERE, DONNA>;
constexpr RoutineRitiraMossa ritira_torre_nero_cattura_pedone = &RitiraMossa<NERO, TORRE, PEDONE>;
constexpr RoutineRitiraMossa ritira_torre_nero_cattura_cavallo = &RitiraMossa<NERO, TORRE, CAVALLO>;
constexpr RoutineRitiraMossa ritira_torre_nero_cattura_alfiere = &RitiraMossa<NERO, TORRE, ALFIERE>;
constexpr RoutineRitiraMossa ritira_torre_nero_cattura_torre = &RitiraMossa<NERO, TORRE, TORRE>;
constexpr RoutineRitiraMossa ritira_torre_nero_cattura_donna = &RitiraMossa<NERO, TORRE, DONNA>;
constexpr RoutineRitiraMossa ritira_donna_nero_cattura_pedone = &RitiraMossa<NERO, DONNA, PEDONE>;
constexpr RoutineRitiraMossa ritira_donna_nero_cattura_cavallo = &RitiraMossa<NERO, DONNA, CAVALLO>;
constexpr RoutineRitiraMossa ritira_donna_nero_cattura_alfiere = &RitiraMossa<NERO, DONNA, ALFIERE>;
constexpr RoutineRitiraMossa ritira_donna_nero_cattura_torre = &RitiraMossa<NERO, DONNA, TORRE>;
constexpr RoutineRitiraMossa ritira_donna_nero_cattura_donna = &RitiraMossa<NERO, DONNA, DONNA>;
constexpr RoutineRitiraMossa ritira_re_nero_cattura_pedone = &RitiraMossa<NERO, RE, PEDONE>;
constexpr RoutineRitiraMossa ritira_re_nero_cattura_cavallo = &RitiraMossa<NERO, RE, CAVALLO>;
constexpr RoutineRitiraMossa ritira_re_nero_cattura_alfiere = &RitiraMossa<NERO, RE, ALFIERE>;
constexpr RoutineRitiraMossa ritira_re_nero_cattura_torre = &RitiraMossa<NERO, RE, TORRE>;
constexpr RoutineRitiraMossa ritira_re_nero_cattura_donna = &RitiraMossa<NERO, RE, DONNA>;
// Must stay in step with fai_enpassant_del_nero at index 40: pairing the make of one type with the
// unmake of another would leave the board changed after a trial.
constexpr RoutineRitiraMossa ritira_enpassant_del_nero = &RitiraEnpassant<NERO>;
// The group begins with the promotion that takes nothing, so its unmake has only the pawn to bring
// back; the next four also restore the captured piece on the to-square.
constexpr RoutineRitiraMossa ritira_nero_promuove_cavallo = &RitiraPromozione<NERO, CAVALLO, NESSUN_PEZZO>;
constexpr RoutineRitiraMossa ritira_nero_promuove_cavallo_cattura_cavallo = &RitiraPromozione<NERO, CAVALLO, CAVALLO>;
constexpr RoutineRitiraMossa ritira_nero_promuove_cavallo_cattura_alfiere = &RitiraPromozione<NERO, CAVALLO, ALFIERE>;
constexpr RoutineRitiraMossa ritira_nero_promuove_cavallo_cattura_torre = &RitiraPromozione<NERO, CAVALLO, TORRE>;
constexpr RoutineRitiraMossa ritira_nero_promuove_cavallo_cattura_donna = &RitiraPromozione<NERO, CAVALLO, DONNA>;
constexpr RoutineRitiraMossa ritira_nero_promuove_alfiere = &RitiraPromozione<NERO, ALFIERE, NESSUN_PEZZO>;
constexpr RoutineRitiraMossa ritira_nero_promuove_alfiere_cattura_cavallo = &RitiraPromozione<NERO, ALFIERE, CAVALLO>;
constexpr RoutineRitiraMossa ritira_nero_promuove_alfiere_cattura_alfiere = &RitiraPromozione<NERO, ALFIERE, ALFIERE>;
constexpr RoutineRitiraMossa ritira_nero_promuove_alfiere_cattura_torre = &RitiraPromozione<NERO, ALFIERE, TORRE>;
constexpr RoutineRitiraMossa ritira_nero_promuove_alfiere_cattura_donna = &RitiraPromozione<NERO, ALFIERE, DONNA>;
constexpr RoutineRitiraMossa ritira_nero_promuove_torre = &RitiraPromozione<NERO, TORRE, NESSUN_PEZZO>;
constexpr RoutineRitiraMossa ritira_nero_promuove_torre_cattura_cavallo = &RitiraPromozione<NERO, TORRE, CAVALLO>;
constexpr RoutineRitiraMossa ritira_nero_promuove_torre_cattura_alfiere = &RitiraPromozione<NERO, TORRE, ALFIERE>;
constexpr RoutineRitiraMossa ritira_nero_promuove_torre_cattura_torre = &RitiraPromozione<NERO, TORRE, TORRE>;
constexpr RoutineRitiraMossa ritira_nero_promuove_torre_cattura_donna = &RitiraPromozione<NERO, TORRE, DONNA>;
constexpr RoutineRitiraMossa ritira_nero_promuove_donna = &RitiraPromozione<NERO, DONNA, NESSUN_PEZZO>;
constexpr RoutineRitiraMossa ritira_nero_promuove_donna_cattura_cavallo = &RitiraPromozione<NERO, DONNA, CAVALLO>;
constexpr RoutineRitiraMossa ritira_nero_promuove_donna_cattura_alfiere = &RitiraPromozione<NERO, DONNA, ALFIERE>;
constexpr RoutineRitiraMossa ritira_nero_promuove_donna_cattura_torre = &RitiraPromozione<NERO, DONNA, TORRE>;
constexpr RoutineRitiraMossa ritira_nero_promuove_donna_cattura_donna = &RitiraPromozione<NERO, DONNA, DONNA>;

// Entry n must be the routine for type n. The size is fixed at 64, so a forgotten line would shift
// all later entries and leave one more nullptr at the end without a compile error. Index 0 and 61
// to 63 are null and must not be called; the generator emits 1 to 60 only. Renumbering a type
// means changing all four tables, the constants and literal words in generatore.cpp, and the
// switch that legali.cpp goes through.
const RoutineFaiMossa fai_mossa_del_bianco[64] = {
    nullptr,
    fai_o_o_del_bianco,
    fai_o_o_o_del_bianco,
    fai_sposta2pedone_bianco,
    fai_sposta_pedone_bianco,
    fai_sposta_cavallo_bianco,
    fai_sposta_alfiere_bianco,
    fai_sposta_torre_bianco,
    fai_sposta_donna_bianco,
    fai_sposta_re_bianco,
    fai_pedone_bianco_cattura_pedone,
    fai_pedone_bianco_cattura_cavallo,
    fai_pedone_bianco_cattura_alfiere,
    fai_pedone_bianco_cattura_torre,
    fai_pedone_bianco_cattura_donna,
    fai_cavallo_bianco_cattura_pedone,
    fai_cavallo_bianco_cattura_cavallo,
    fai_cavallo_bianco_cattura_alfiere,
    fai_cavallo_bianco_cattura_torre,
    fai_cavallo_bianco_cattura_donna,
    fai_alfiere_bianco_cattura_pedone,
    fai_alfiere_bianco_cattura_cavallo,
    fai_alfiere_bianco_cattura_alfiere,
    fai_alfiere_bianco_cattura_torre,
    fai_alfiere_bianco_cattura_donna,
    fai_torre_bianco_cattura_pedone,
    fai_torre_bianco_cattura_cavallo,
    fai_torre_bianco_cattura_alfiere,
    fai_torre_bianco_cattura_torre,
    fai_torre_bianco_cattura_donna,
    fai_donna_bianco_cattura_pedone,
    fai_donna_bianco_cattura_cavallo,
    fai_donna_bianco_cattura_alfiere,
    fai_donna_bianco_cattura_torre,
    fai_donna_bianco_cattura_donna,
    fai_re_bianco_cattura_pedone,
    fai_re_bianco_cattura_cavallo,
    fai_re_bianco_cattura_alfiere,
    fai_re_bianco_cattura_torre,
    fai_re_bianco_cattura_donna,
    fai_enpassant_del_bianco,
    fai_bianco_promuove_cavallo,
    fai_bianco_promuove_cavallo_cattura_cavallo,
    fai_bianco_promuove_cavallo_cattura_alfiere,
    fai_bianco_promuove_cavallo_cattura_torre,
    fai_bianco_promuove_cavallo_cattura_donna,
    fai_bianco_promuove_alfiere,
    fai_bianco_promuove_alfiere_cattura_cavallo,
    fai_bianco_promuove_alfiere_cattura_alfiere,
    fai_bianco_promuove_alfiere_cattura_torre,
    fai_bianco_promuove_alfiere_cattura_donna,
    fai_bianco_promuove_torre,
    fai_bianco_promuove_torre_cattura_cavallo,
    fai_bianco_promuove_torre_cattura_alfiere,
    fai_bianco_promuove_torre_cattura_torre,
    fai_bianco_promuove_torre_cattura_donna,
    fai_bianco_promuove_donna,
    fai_bianco_promuove_donna_cattura_cavallo,
    fai_bianco_promuove_donna_cattura_alfiere,
    fai_bianco_promuove_donna_cattura_torre,
    fai_bianco_promuove_donna_cattura_donna,
    nullptr,
    nullptr,
    nullptr,
};

// Used when Black is to move, which legali.cpp recognises by an odd ContatoreMosse. The
// initialisers are constant expressions, so the table is filled before any run-time initialisation
// and may be used from there. Entry 17, for example, is knight takes bishop, as in White's table.
const RoutineFaiMossa fai_mossa_del_nero[64] = {
    nullptr,
    fai_o_o_del_nero,
    fai_o_o_o_del_nero,
    fai_sposta2pedone_nero,
    fai_sposta_pedone_nero,
    fai_sposta_cavallo_nero,
    fai_sposta_alfiere_nero,
    fai_sposta_torre_nero,
    fai_sposta_donna_nero,
    fai_sposta_re_nero,
    fai_pedone_nero_cattura_pedone,
    fai_pedone_nero_cattura_cavallo,
    fai_pedone_nero_cattura_alfiere,
    fai_pedone_nero_cattura_torre,
    fai_pedone_nero_cattura_donna,
    fai_cavallo_nero_cattura_pedone,
    fai_cavallo_nero_cattura_cavallo,
    fai_cavallo_nero_cattura_alfiere,
    fai_cavallo_nero_cattura_torre,
    fai_cavallo_nero_cattura_donna,
    fai_alfiere_nero_cattura_pedone,
    fai_alfiere_nero_cattura_cavallo,
    fai_alfiere_nero_cattura_alfiere,
    fai_alfiere_nero_cattura_torre,
    fai_alfiere_nero_cattura_donna,
    fai_torre_nero_cattura_pedone,
    fai_torre_nero_cattura_cavallo,
    fai_torre_nero_cattura_alfiere,
    fai_torre_nero_cattura_torre,
    fai_torre_nero_cattura_donna,
    fai_donna_nero_cattura_pedone,
    fai_donna_nero_cattura_cavallo,
    fai_donna_nero_cattura_alfiere,
    fai_donna_nero_cattura_torre,
    fai_donna_nero_cattura_donna,
    fai_re_nero_cattura_pedone,
    fai_re_nero_cattura_cavallo,
    fai_re_nero_cattura_alfiere,
    fai_re_nero_cattura_torre,
    fai_re_nero_cattura_donna,
    fai_enpassant_del_nero,
    fai_nero_promuove_cavallo,
    fai_nero_promuove_cavallo_cattura_cavallo,
    fai_nero_promuove_cavallo_cattura_alfiere,
    fai_nero_promuove_cavallo_cattura_torre,
    fai_nero_promuove_cavallo_cattura_donna,
    fai_nero_promuove_alfiere,
    fai_nero_promuove_alfiere_cattura_cavallo,
    fai_nero_promuove_alfiere_cattura_alfiere,
    fai_nero_promuove_alfiere_cattura_torre,
    fai_nero_promuove_alfiere_cattura_donna,
    fai_nero_promuove_torre,
    fai_nero_promuove_torre_cattura_cavallo,
    fai_nero_promuove_torre_cattura_alfiere,
    fai_nero_promuove_torre_cattura_torre,
    fai_nero_promuove_torre_cattura_donna,
    fai_nero_promuove_donna,
    fai_nero_promuove_donna_cattura_cavallo,
    fai_nero_promuove_donna_cattura_alfiere,
    fai_nero_promuove_donna_cattura_torre,
    fai_nero_promuove_donna_cattura_donna,
    nullptr,
    nullptr,
    nullptr,
};

// To take a move back, use the same word as for the make and the same index, word >> 12. For 14644
// the index is 3, where the make table has the double step and this one the shared pawn unmake.
// All entries have one pointer type, so two exchanged lines compile and show only as a damaged
// position.
const RoutineRitiraMossa ritira_mossa_del_bianco[64] = {
    nullptr,
    ritira_o_o_del_bianco,
    ritira_o_o_o_del_bianco,
    ritira_sposta2pedone_bianco,
    ritira_sposta_pedone_bianco,
    ritira_sposta_cavallo_bianco,
    ritira_sposta_alfiere_bianco,
    ritira_sposta_torre_bianco,
    ritira_sposta_donna_bianco,
    ritira_sposta_re_bianco,
    ritira_pedone_bianco_cattura_pedone,
    ritira_pedone_bianco_cattura_cavallo,
    ritira_pedone_bianco_cattura_alfiere,
    ritira_pedone_bianco_cattura_torre,
    ritira_pedone_bianco_cattura_donna,
    ritira_cavallo_bianco_cattura_pedone,
    ritira_cavallo_bianco_cattura_cavallo,
    ritira_cavallo_bianco_cattura_alfiere,
    ritira_cavallo_bianco_cattura_torre,
    ritira_cavallo_bianco_cattura_donna,
    ritira_alfiere_bianco_cattura_pedone,
    ritira_alfiere_bianco_cattura_cavallo,
    ritira_alfiere_bianco_cattura_alfiere,
    ritira_alfiere_bianco_cattura_torre,
    ritira_alfiere_bianco_cattura_donna,
    ritira_torre_bianco_cattura_pedone,
    ritira_torre_bianco_cattura_cavallo,
    ritira_torre_bianco_cattura_alfiere,
    ritira_torre_bianco_cattura_torre,
    ritira_torre_bianco_cattura_donna,
    ritira_donna_bianco_cattura_pedone,
    ritira_donna_bianco_cattura_cavallo,
    ritira_donna_bianco_cattura_alfiere,
    ritira_donna_bianco_cattura_torre,
    ritira_donna_bianco_cattura_donna,
    ritira_re_bianco_cattura_pedone,
    ritira_re_bianco_cattura_cavallo,
    ritira_re_bianco_cattura_alfiere,
    ritira_re_bianco_cattura_torre,
    ritira_re_bianco_cattura_donna,
    ritira_enpassant_del_bianco,
    ritira_bianco_promuove_cavallo,
    ritira_bianco_promuove_cavallo_cattura_cavallo,
    ritira_bianco_promuove_cavallo_cattura_alfiere,
    ritira_bianco_promuove_cavallo_cattura_torre,
    ritira_bianco_promuove_cavallo_cattura_donna,
    ritira_bianco_promuove_alfiere,
    ritira_bianco_promuove_alfiere_cattura_cavallo,
    ritira_bianco_promuove_alfiere_cattura_alfiere,
    ritira_bianco_promuove_alfiere_cattura_torre,
    ritira_bianco_promuove_alfiere_cattura_donna,
    ritira_bianco_promuove_torre,
    ritira_bianco_promuove_torre_cattura_cavallo,
    ritira_bianco_promuove_torre_cattura_alfiere,
    ritira_bianco_promuove_torre_cattura_torre,
    ritira_bianco_promuove_torre_cattura_donna,
    ritira_bianco_promuove_donna,
    ritira_bianco_promuove_donna_cattura_cavallo,
    ritira_bianco_promuove_donna_cattura_alfiere,
    ritira_bianco_promuove_donna_cattura_torre,
    ritira_bianco_promuove_donna_cattura_donna,
    nullptr,
    nullptr,
    nullptr,
};

// The null entries match those of the make tables, so a type that can be played can also be taken
// back. A new move type needs an entry here, in Black's make table and in both of White's, at the
// same index; 61 to 63 are the free numbers after the promotions.
const RoutineRitiraMossa ritira_mossa_del_nero[64] = {
    nullptr,
    ritira_o_o_del_nero,
    ritira_o_o_o_del_nero,
    ritira_sposta2pedone_nero,
    ritira_sposta_pedone_nero,
    ritira_sposta_cavallo_nero,
    ritira_sposta_alfiere_nero,
    ritira_sposta_torre_nero,
    ritira_sposta_donna_nero,
    ritira_sposta_re_nero,
    ritira_pedone_nero_cattura_pedone,
    ritira_pedone_nero_cattura_cavallo,
    ritira_pedone_nero_cattura_alfiere,
    ritira_pedone_nero_cattura_torre,
    ritira_pedone_nero_cattura_donna,
    ritira_cavallo_nero_cattura_pedone,
    ritira_cavallo_nero_cattura_cavallo,
    ritira_cavallo_nero_cattura_alfiere,
    ritira_cavallo_nero_cattura_torre,
    ritira_cavallo_nero_cattura_donna,
    ritira_alfiere_nero_cattura_pedone,
    ritira_alfiere_nero_cattura_cavallo,
    ritira_alfiere_nero_cattura_alfiere,
    ritira_alfiere_nero_cattura_torre,
    ritira_alfiere_nero_cattura_donna,
    ritira_torre_nero_cattura_pedone,
    ritira_torre_nero_cattura_cavallo,
    ritira_torre_nero_cattura_alfiere,
    ritira_torre_nero_cattura_torre,
    ritira_torre_nero_cattura_donna,
    ritira_donna_nero_cattura_pedone,
    ritira_donna_nero_cattura_cavallo,
    ritira_donna_nero_cattura_alfiere,
    ritira_donna_nero_cattura_torre,
    ritira_donna_nero_cattura_donna,
    ritira_re_nero_cattura_pedone,
    ritira_re_nero_cattura_cavallo,
    ritira_re_nero_cattura_alfiere,
    ritira_re_nero_cattura_torre,
    ritira_re_nero_cattura_donna,
    ritira_enpassant_del_nero,
    ritira_nero_promuove_cavallo,
    ritira_nero_promuove_cavallo_cattura_cavallo,
    ritira_nero_promuove_cavallo_cattura_alfiere,
    ritira_nero_promuove_cavallo_cattura_torre,
    ritira_nero_promuove_cavallo_cattura_donna,
    ritira_nero_promuove_alfiere,
    ritira_nero_promuove_alfiere_cattura_cavallo,
    ritira_nero_promuove_alfiere_cattura_alfiere,
    ritira_nero_promuove_alfiere_cattura_torre,
    ritira_nero_promuove_alfiere_cattura_donna,
    ritira_nero_promuove_torre,
    ritira_nero_promuove_torre_cattura_cavallo,
    ritira_nero_promuove_torre_cattura_alfiere,
    ritira_nero_promuove_torre_cattura_torre,
    ritira_nero_promuove_torre_cattura_donna,
    ritira_nero_promuove_donna,
    ritira_nero_promuove_donna_cattura_cavallo,
    ritira_nero_promuove_donna_cattura_alfiere,
    ritira_nero_promuove_donna_cattura_torre,
    ritira_nero_promuove_donna_cattura_donna,
    nullptr,
    nullptr,
    nullptr,
};
