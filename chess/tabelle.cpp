// The geometry tables built once at start-up: line tables and the
// sliding-attack database.
#include "chess/tabelle.h"

// Fills the tables that attack lookups and line tests read afterwards. InizializzaInfoTraiettorie
// visits every ordered pair of squares and derives distance, the squares between and the
// open-board lines. InizializzaDbMobilita runs RiempiBlocchi once for rooks and once for bishops,
// storing each attack set at the index AttacchiTorre and AttacchiAlfiere compute later, so those
// lookups read zeros until it has run.
std::uint64_t DbMobilita[DIMENSIONE_DB_MOBILITA];
std::uint8_t Distanza[64 * 64];
std::uint64_t btm_InMezzo[64 * 64];
std::uint64_t BitmapTraiettorieDritteDa[64];
std::uint64_t BitmapTraiettorieDiagonaliDa[64];
std::uint64_t BitmapTraiettorieDa[64];

static int Assoluto(int x) { return x < 0 ? -x : x; }

void InizializzaInfoTraiettorie()
{
    for (int a = 0; a < 64; ++a) {
        BitmapTraiettorieDritteDa[a] = BitmapTraiettorieDiagonaliDa[a] = BitmapTraiettorieDa[a] = 0;
        for (int b = 0; b < 64; ++b) {
            const int dr = Riga(b) - Riga(a), dc = Colonna(b) - Colonna(a);
            Distanza[a * 64 + b] = std::uint8_t(Assoluto(dr) > Assoluto(dc) ? Assoluto(dr) : Assoluto(dc));
            btm_InMezzo[a * 64 + b] = 0;
            const bool dritta = dr == 0 || dc == 0;
            // Unaligned pairs keep an empty between-set. The walk below needs alignment to end at
            // b: from 0 towards 17 the step would be 9, going 9, 18 and past it.
            if (a == b || (!dritta && Assoluto(dr) != Assoluto(dc)))
                continue;
            std::uint64_t* linee = dritta ? BitmapTraiettorieDritteDa : BitmapTraiettorieDiagonaliDa;
            linee[a] |= Bit(b);
            BitmapTraiettorieDa[a] |= Bit(b);
            const int passo = (dr > 0) - (dr < 0), passo_c = (dc > 0) - (dc < 0);
            for (int s = a + 8 * passo + passo_c; s != b; s += 8 * passo + passo_c)
                btm_InMezzo[a * 64 + b] |= Bit(s);
        }
    }
}

// For each direction the occupancies of its relevant squares and the attacks
// they leave; a square's occupancies are every combination of the four.
static void RiempiBlocchi(const Direzione (&direzioni)[4], const Tabella64& fattori,
                          const std::array<std::int32_t, 64>& shift,
                          const std::array<std::uint64_t*, 64>& blocchi)
{
    // 64 entries suffice: a ray has at most seven squares and its edge square is not counted,
    // leaving 2^6 combinations.
    std::uint64_t occupazione[4][64], attacchi[4][64];
    int combinazioni[4];
    for (int s = 0; s < 64; ++s) {
        for (int d = 0; d < 4; ++d) {
            const Direzione dir = direzioni[d];
            std::uint64_t caselle[7];
            int n = 0, tutte = 0;
            for (int r = Riga(s) + dir.dr, c = Colonna(s) + dir.dc; SullaScacchiera(r, c);
                 r += dir.dr, c += dir.dc) {
                caselle[tutte++] = std::uint64_t(r * 8 + c);
                // Counts only squares with another beyond them, since a blocker on the edge square
                // cannot shorten the ray. An empty ray keeps n = 0 and one combination.
                if (SullaScacchiera(r + dir.dr, c + dir.dc))
                    ++n;
            }
            combinazioni[d] = 1 << n;
            for (int v = 0; v < combinazioni[d]; ++v) {
                occupazione[d][v] = attacchi[d][v] = 0;
                for (int k = 0; k < tutte; ++k) {
                    attacchi[d][v] |= Bit(caselle[k]);
                    // Bit k of v blocks the k-th square outwards, and the first blocker is still
                    // attacked. From square 0 going east, v = 6 attacks 1 and 2 but records
                    // occupancy 2 and 3.
                    if (v >> k & 1)
                        break;
                }
                for (int k = 0; k < n; ++k)
                    if (v >> k & 1)
                        occupazione[d][v] |= Bit(caselle[k]);
            }
        }
        const std::uint64_t fattore = fattori[s];
        const int sh = shift[s];
        std::uint64_t* blocco = blocchi[s];
        for (int a = 0; a < combinazioni[0]; ++a)
            for (int b = 0; b < combinazioni[1]; ++b) {
                const std::uint64_t occ_ab = occupazione[0][a] | occupazione[1][b];
                const std::uint64_t att_ab = attacchi[0][a] | attacchi[1][b];
                for (int c = 0; c < combinazioni[2]; ++c)
                    for (int d = 0; d < combinazioni[3]; ++d) {
                        const std::uint64_t occ = occ_ab | occupazione[2][c] | occupazione[3][d];
                        // The product wraps at 64 bits and must match the lookup's index.
                        // Occupancies may share a slot only if their attacks are equal, as the
                        // last write wins: square 56 has 4096 rook occupancies but 2048 entries.
                        blocco[(occ * fattore) >> sh] = att_ab | attacchi[2][c] | attacchi[3][d];
                    }
            }
    }
}

void InizializzaDbMobilita()
{
    RiempiBlocchi(DIREZIONI_TORRE, FattoreMagicoMobilita_torre_in, ShiftIndiceMobilita_torre_in,
                  mobilita_torre_da);
    RiempiBlocchi(DIREZIONI_ALFIERE, FattoreMagicoMobilita_alfiere_in, ShiftIndiceMobilita_alfiere_in,
                  mobilita_alfiere_da);
}
