// Audits of the position against its invariants, recomputed from scratch
// without the incremental structures they check (attacks by walking rays,
// not by the magic tables), and the perft enumeration.
#include "chess/diagnostica.h"

#include <algorithm>
#include <bit>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "chess/posizione.h"
#include "chess/scacchi.h"
#include "chess/tabelle.h"
#include "chess/zobrist.h"

// The one buffer behind the messages built by Errore: a returned text lasts until the next call,
// so a caller that wants to keep it must copy it.
static char errore_verifica[256];

// Variadic in the C way, so the compilers check every format against its values.
[[gnu::format(printf, 1, 2)]] static const char* Errore(const char* formato, ...)
{
    std::va_list argomenti;
    va_start(argomenti, formato);
    // A message longer than 255 characters is cut, still terminated.
    std::vsnprintf(errore_verifica, sizeof errore_verifica, formato, argomenti);
    va_end(argomenti);
    return errore_verifica;
}

// Takes any value, because it also names squares read from a damaged position; 64, the mark for no
// square, gives "--" too.
static const char* NomeCasa(std::uint64_t casa) { return casa < 64 ? StringaCasa[casa] : "--"; }

// The pieces of colour A attacking square s, found by walking the board.
static std::uint64_t AttaccantiCalcolati(int A, std::uint64_t s)
{
    // Starts from s and looks outward, as attack lines run both ways. Row 0 is the eighth rank:
    // for e4 (36) and White, the pawns looked for stand on d3 (43) and f3 (45).
    std::uint64_t pezzi = 0;
    const int r = Riga(int(s)), c = Colonna(int(s));
    const int avanti = A == BIANCO ? 1 : -1;  // an A pawn attacking s stands one row behind it
    for (int dc : {-1, 1})
        if (SullaScacchiera(r + avanti, c + dc))
            pezzi |= Bit(std::uint64_t((r + avanti) * 8 + c + dc)) & *BtmPezzo[A][PEDONE];
    // The board test must come before the index is formed: a step off the side of the board would
    // otherwise give a square of a neighbouring row.
    for (const Direzione& d : SALTI_CAVALLO)
        if (SullaScacchiera(r + d.dr, c + d.dc))
            pezzi |= Bit(std::uint64_t((r + d.dr) * 8 + c + d.dc)) & *BtmPezzo[A][CAVALLO];
    // The king has no bitboard in BtmPezzo, so its recorded square is compared with the neighbours
    // of s.
    for (const Direzione& d : PASSI_RE)
        if (SullaScacchiera(r + d.dr, c + d.dc) && std::uint64_t((r + d.dr) * 8 + c + d.dc) == *CasaRe[A])
            pezzi |= Bit(*CasaRe[A]);
    pezzi |= Raggi(int(s), DIREZIONI_ALFIERE, btm_occupazione, false) &
             (*BtmPezzo[A][ALFIERE] | *BtmPezzo[A][DONNA]);
    pezzi |= Raggi(int(s), DIREZIONI_TORRE, btm_occupazione, false) &
             (*BtmPezzo[A][TORRE] | *BtmPezzo[A][DONNA]);
    return pezzi;
}

static const char* VerificaPezzi()
{
    // PezzoIn has 65 entries; the last belongs to no square and must stay empty.
    if (PezzoIn[64] != CASA_VUOTA)
        return Errore("invariante 1: PezzoIn[64] = %llu", (unsigned long long)PezzoIn[64]);
    // The two sides must agree: a square has the empty code exactly when its occupancy bit is
    // clear.
    for (std::uint64_t s = 0; s < 64; ++s)
        if ((PezzoIn[s] == CASA_VUOTA) != !(btm_occupazione & Bit(s)))
            return Errore("invariante 1: %s: codice %llu, occupazione %d", StringaCasa[s],
                          (unsigned long long)PezzoIn[s], int(btm_occupazione >> s & 1));
    if (btm_occupazione != (btm_bianco | btm_nero) || (btm_bianco & btm_nero))
        return Errore("invariante 2: occupazione e bitboard dei colori discordi");
    for (int colore = 0; colore < 2; ++colore) {
        const std::uint64_t re = *CasaRe[colore];
        // The range is tested first, since a king square beyond 63 must not be used as an index or
        // as a shift.
        if (re > 63 || PezzoIn[re] != CODICE_RE[colore])
            return Errore("invariante 5: re %s su %s, codice %llu", StringaColore[colore], NomeCasa(re),
                          re < 64 ? (unsigned long long)PezzoIn[re] : 0ull);
        // Gathers the squares of this colour piece by piece, starting from the king, to be
        // compared at the end with the bitboard of the colour.
        std::uint64_t unione = Bit(re);
        for (int tipo = PEDONE; tipo <= DONNA; ++tipo) {
            const std::uint64_t n = Conteggio(*Materiale[colore], tipo);
            // The count comes from the material word and bounds the walk below, so it is checked
            // against the list's capacity before the list is read.
            if (n > std::uint64_t(CapienzaLista[tipo]))
                return Errore("invariante 4: %llu pezzi %s %s oltre la lista", (unsigned long long)n,
                              StringaPezzo[tipo], StringaColore[colore]);
            std::uint64_t dalla_lista = 0;
            for (std::uint64_t i = 0; i < n; ++i) {
                const std::uint64_t s = ListaPezzo[colore][tipo][i];
                // A code holds the piece's index in its list in the low four bits, the colour in
                // bit 4 and the type above. List and board must therefore point at each other:
                // entry i names a square whose code ends in i.
                if (s > 63 || PezzoIn[s] != (Codice(colore, tipo) | i))
                    return Errore("invariante 4: %s %s indice %llu su %s, codice %llu", StringaPezzo[tipo],
                                  StringaColore[colore], (unsigned long long)i, NomeCasa(s),
                                  s < 64 ? (unsigned long long)PezzoIn[s] : 0ull);
                dalla_lista |= Bit(s);
            }
            // The squares of the list must be those of the bitboard and as many as the material
            // word counts.
            if (dalla_lista != *BtmPezzo[colore][tipo] || std::uint64_t(std::popcount(dalla_lista)) != n)
                return Errore("invariante 4: bitboard e lista %s %s discordi", StringaPezzo[tipo],
                              StringaColore[colore]);
            // Catches two types of the same colour claiming one square, which the comparison of
            // the union alone would not show.
            if (unione & dalla_lista)
                return Errore("invariante 5: %s %s su una casa gia' occupata", StringaPezzo[tipo],
                              StringaColore[colore]);
            unione |= dalla_lista;
        }
        if (unione != *BtmColore[colore])
            return Errore("invariante 3: bitboard del %s diversa dai suoi pezzi", StringaColore[colore]);
    }
    return nullptr;
}

static const char* VerificaMateriale()
{
    for (int colore = 0; colore < 2; ++colore) {
        const std::uint64_t m = *Materiale[colore];
        const std::uint64_t n = m >> 8 & 0xFF, b = m >> 16 & 0xFF, r = m >> 24 & 0xFF, q = m >> 32 & 0xFF;
        // Three upper bytes are sums of the counts below them: minor pieces, rooks plus twice the
        // queens, and the value at 3, 3, 5 and 9. In the start position n = 2, b = 2, r = 2, q = 1
        // give 4, 4 and 12 + 10 + 9 = 31. Pawns enter none of them.
        if ((m >> 40 & 0xFF) != n + b || (m >> 48 & 0xFF) != r + 2 * q || (m >> 56) != 3 * (n + b) + 5 * r + 9 * q)
            return Errore("invariante 6: materiale del %s 0x%016llx incoerente", StringaColore[colore],
                          (unsigned long long)m);
    }
    return nullptr;
}

static const char* VerificaArrocchi()
{
    for (int colore = 0; colore < 2; ++colore)
        for (int lato = 0; lato < 2; ++lato) {
            const Arrocco& a = ARROCCHI[colore][lato];
            // The rights lie in the order white short, white long, black short, black long: black
            // long is the first bit shifted by 3.
            const std::uint64_t diritto = ARROCCO_CORTO_BIANCO << (2 * colore + lato);
            // The mask drops the list index, as it does not matter which rook of the colour stands
            // there. A missing right is no error even with king and rook at home, since they may
            // have moved and come back.
            if ((InfoPosizione & diritto) &&
                (PezzoIn[a.re_da] != CODICE_RE[colore] || (PezzoIn[a.torre_da] & 0xF0) != Codice(colore, TORRE)))
                return Errore("invariante 8: diritto 0x%llx senza re e torre al loro posto",
                              (unsigned long long)diritto);
        }
    return nullptr;
}

// A pawn of the side to move takes en passant on s, the pawn on t going,
// and leaves its king unattacked: tried on the board by walking rays.
static bool EnpassantLegaleCalcolato(int tratto, std::uint64_t s, std::uint64_t t)
{
    const int ultimo = tratto ^ 1;
    // The squares a pawn of the other colour would attack from s are those from which a pawn of
    // the side to move can capture on s.
    for (std::uint64_t q = *BtmPezzo[tratto][PEDONE] & (*MscBersagliPedone_da[ultimo])[s]; q; q &= q - 1) {
        const std::uint64_t cambiate = Bit(PrimaCasa(q)) | Bit(s) | Bit(t);
        // The capturer leaves its square, s is filled and t is emptied. The taken pawn must also
        // leave its bitboard, or it would still count as giving check; the capturer's bitboard can
        // stay, because only the opponent's pieces are looked up.
        btm_occupazione ^= cambiate;
        *BtmPezzo[ultimo][PEDONE] ^= Bit(t);
        const bool sicuro = !AttaccantiCalcolati(ultimo, *CasaRe[tratto]);
        // The same XOR applied twice restores the position, and it is done before any return so
        // that the audit leaves no trace.
        btm_occupazione ^= cambiate;
        *BtmPezzo[ultimo][PEDONE] ^= Bit(t);
        if (sicuro)
            return true;
    }
    return false;
}

static const char* VerificaEnpassant()
{
    const int tratto = int(ContatoreMosse & 1), ultimo = tratto ^ 1;
    // The last move played: from-square in bits 0 to 5, to-square in bits 6 to 11, type above.
    const std::uint64_t mossa = ElencoMosse[ContatoreMosse];
    const std::uint64_t da = mossa & 63, a = mossa >> 6 & 63;
    // Sixteen is two rows. For e2e4, da = 52 and a = 36, so 36 + 16 matches and the square passed
    // over is (52 + 36) / 2 = 44, e3. For Black with a below 16 the unsigned subtraction wraps to
    // a value no square has, so the test fails as it should.
    const bool doppio_passo = (mossa >> 12) == 3 && (PezzoIn[a] & 0xF0) == Codice(ultimo, PEDONE) &&
                              da == (ultimo == BIANCO ? a + 16 : a - 16) && PezzoIn[da] == CASA_VUOTA &&
                              PezzoIn[(da + a) / 2] == CASA_VUOTA;
    const bool presa_possibile = doppio_passo && EnpassantLegaleCalcolato(tratto, (da + a) / 2, a);
    // Both directions are errors. The permission enters the hash key, so a needless one would
    // separate equal positions, and a lacking one would merge different ones.
    if ((InfoPosizione & PERMESSO_ENPASSANT) && !presa_possibile)
        return Errore("invariante 9: en passant permesso senza un doppio passo che lo consenta");
    if (!(InfoPosizione & PERMESSO_ENPASSANT) && presa_possibile)
        return Errore("invariante 9: il doppio passo %s%s consente l'en passant ma il permesso manca",
                      StringaCasa[da], StringaCasa[a]);
    return nullptr;
}

static const char* VerificaScacchi()
{
    const int tratto = int(ContatoreMosse & 1);
    // The side that has just moved may not leave its king attacked.
    if (AttaccantiCalcolati(tratto, *CasaRe[tratto ^ 1]))
        return Errore("invariante 10: il re %s, che non ha il tratto, e' sotto scacco", StringaColore[tratto ^ 1]);
    const std::uint64_t primo = PrimoScacco(InfoPosizione), secondo = SecondoScacco(InfoPosizione);
    // A field is 64 when it names no checker. The same square in both fields is refused here,
    // because the set built below would hide the repetition.
    if (primo > 64 || secondo > 64 || (primo < 64 && primo == secondo))
        return Errore("invariante 10: campi dello scacco %llu e %llu", (unsigned long long)primo,
                      (unsigned long long)secondo);
    const std::uint64_t nei_campi = (primo < 64 ? Bit(primo) : 0) | (secondo < 64 ? Bit(secondo) : 0);
    const std::uint64_t veri = AttaccantiCalcolati(tratto ^ 1, *CasaRe[tratto]);
    // Compared as sets, so the order of the two fields is not judged. Three real attackers could
    // never match, as the fields hold two at most.
    if (nei_campi != veri)
        return Errore("invariante 10: i campi dello scacco dicono %s e %s, danno scacco %d pezzi (primo %s)",
                      NomeCasa(primo), NomeCasa(secondo), std::popcount(veri), veri ? NomeCasa(PrimaCasa(veri)) : "--");
    return nullptr;
}

const char* VerificaPosizione()
{
    // The second check field is seven bits wide, enough for the value 64, and is the highest in
    // the word; anything above it is stray.
    if (InfoPosizione >> (BIT_SECONDO_SCACCO + 7))
        return Errore("stato: bit oltre il %d in InfoPosizione 0x%llx", BIT_SECONDO_SCACCO + 6,
                      (unsigned long long)InfoPosizione);
    // Must precede the en passant check, which reads ElencoMosse at this index.
    if (ContatoreMosse >= STORIA_MASSIMA)
        return Errore("storia: ContatoreMosse %llu oltre la storia", (unsigned long long)ContatoreMosse);
    // The pieces come first because the later checks use the king squares and bitboards as sound.
    // The result is the first message found, or null when the position holds.
    if (const char* e = VerificaPezzi())
        return e;
    if (const char* e = VerificaMateriale())
        return e;
    if (const char* e = VerificaArrocchi())
        return e;
    if (const char* e = VerificaEnpassant())
        return e;
    return VerificaScacchi();
}

std::uint64_t ChiaveCalcolata()
{
    std::uint64_t chiave = 0;
    // Type and colour choose the table and the square its entry. The list index in the low bits is
    // left out, so the order of the lists does not affect the key.
    for (std::uint64_t s = 0; s < 64; ++s)
        if (PezzoIn[s] != CASA_VUOTA)
            chiave ^= (*HashPezzo[PezzoIn[s] >> 4 & 1][PezzoIn[s] >> 5])[s];
    chiave ^= HashDirittiArrocco[(InfoPosizione & DIRITTI_ARROCCO) >> BIT_ARROCCO];
    // The en passant term is indexed by the arrival square of the double step, not by the square
    // passed over.
    if (InfoPosizione & PERMESSO_ENPASSANT)
        chiave ^= HashPermessoEnpassantIn[ElencoMosse[ContatoreMosse] >> 6 & 63];
    return chiave;
}

const char* VerificaChiave()
{
    const std::uint64_t calcolata = ChiaveCalcolata();
    if (calcolata != ChiaveHash)
        return Errore("chiave: ChiaveHash 0x%016llx, calcolata 0x%016llx", (unsigned long long)ChiaveHash,
                      (unsigned long long)calcolata);
    return nullptr;
}

static const char* Verifica()
{
    // The position goes first: the key is computed from the board and the state, so a mismatch
    // means something only when those are sound.
    if (const char* e = VerificaPosizione())
        return e;
    return VerificaChiave();
}

// Everything a make followed by its unmake must give back. The lists are
// compared as sets: a taken-back capture appends the restored piece.
struct Istantanea {
    std::uint64_t pezzi[64];  // type and colour of each square's code
    std::uint64_t bitboard[2][5], colore[2], occupazione, re[2], materiale[2];
    std::uint64_t info, chiave, contatore;
    // The raw codes, list indexes included, and the lists themselves serve only the strict
    // comparison for a refused move.
    std::uint64_t codici[65];
    std::uint64_t liste[2][5][10];
};

static void Fotografa(Istantanea& f)
{
    // Entries past the end of a list stay zero, so the byte comparison in Identica depends on the
    // live entries alone.
    std::memset(&f, 0, sizeof f);
    // Without its index a code is the same before and after a capture is taken back, even if the
    // piece returns at another place in its list.
    for (int s = 0; s < 64; ++s)
        f.pezzi[s] = PezzoIn[s] == CASA_VUOTA ? CASA_VUOTA : PezzoIn[s] & 0xF0;
    for (int c = 0; c < 2; ++c) {
        for (int t = 0; t < 5; ++t) {
            f.bitboard[c][t] = *BtmPezzo[c][t];
            for (std::uint64_t i = 0; i < Conteggio(*Materiale[c], t) && i < 10; ++i)
                f.liste[c][t][i] = ListaPezzo[c][t][i];
        }
        f.colore[c] = *BtmColore[c];
        f.re[c] = *CasaRe[c];
        f.materiale[c] = *Materiale[c];
    }
    f.occupazione = btm_occupazione;
    f.info = InfoPosizione;
    f.chiave = ChiaveHash;
    f.contatore = ContatoreMosse;
    std::memcpy(f.codici, PezzoIn, sizeof f.codici);
}

static bool StessaPosizione(const Istantanea& a, const Istantanea& b)
{
    return std::memcmp(a.pezzi, b.pezzi, sizeof a.pezzi) == 0 &&
           std::memcmp(a.bitboard, b.bitboard, sizeof a.bitboard) == 0 &&
           std::memcmp(a.colore, b.colore, sizeof a.colore) == 0 && a.occupazione == b.occupazione &&
           std::memcmp(a.re, b.re, sizeof a.re) == 0 && std::memcmp(a.materiale, b.materiale, sizeof a.materiale) == 0 &&
           a.info == b.info && a.chiave == b.chiave && a.contatore == b.contatore;
}

static bool Identica(const Istantanea& a, const Istantanea& b)
{
    // A refused move must give back even the order of the lists, which a move made and taken back
    // may change.
    return StessaPosizione(a, b) && std::memcmp(a.codici, b.codici, sizeof a.codici) == 0 &&
           std::memcmp(a.liste, b.liste, sizeof a.liste) == 0;
}

void StringaMossaCoordinate(std::uint64_t mossa, char* testo)
{
    // Writes at most five characters and the terminator, such as "e7e8q", so testo needs six
    // bytes.
    const std::uint64_t da = mossa & 63, a = mossa >> 6 & 63, tipo = mossa >> 12;
    std::memcpy(testo, StringaCasa[da], 2);
    std::memcpy(testo + 2, StringaCasa[a], 2);
    int n = 4;
    // The bound protects the table, since this also names moves whose type was found out of range.
    // The value 255 marks a type that does not promote.
    if (tipo < 61 && TipoPromozioneMossa[tipo] != 255)
        testo[n++] = CaratterePezzo[TipoPromozioneMossa[tipo]];
    testo[n] = 0;
}

static const char* ErroreMossa(std::uint64_t mossa, const char* cosa, const char* dettaglio)
{
    char m[8];
    StringaMossaCoordinate(mossa, m);
    char copia[sizeof errore_verifica];  // the detail may itself live in errore_verifica
    std::snprintf(copia, sizeof copia, "%s", dettaglio ? dettaglio : "");
    // The detail is limited to 180 characters, which leaves room in the buffer for the move and
    // the description before it.
    return Errore("%s (%s, tipo %llu)%s%.180s", cosa, m, (unsigned long long)(mossa >> 12), dettaglio ? ": " : "",
                  copia);
}

const char* VerificaMosseDellaPosizione()
{
    // Starting from a sound position makes any later failure attributable to the move just tried.
    if (const char* e = Verifica())
        return e;
    const bool nero = ContatoreMosse & 1;
    const RoutineFaiMossa* fai = nero ? fai_mossa_del_nero : fai_mossa_del_bianco;
    const RoutineRitiraMossa* ritira = nero ? ritira_mossa_del_nero : ritira_mossa_del_bianco;
    static std::uint64_t candidate[BUFFER_MOSSE];
    std::uint64_t* fine = nero ? genera_TutteLeMosse_del_nero(candidate) : genera_TutteLeMosse_del_bianco(candidate);
    // Saved once for all the candidates: they share this ply, and each is taken back before the
    // next is tried.
    backup_ChiaveHash[ContatoreMosse] = ChiaveHash;
    backup_InfoPosizione[ContatoreMosse] = InfoPosizione;
    Istantanea prima, dopo;
    std::uint64_t legali = 0, fatte[BUFFER_MOSSE];
    for (std::uint64_t* p = candidate; p < fine; ++p) {
        const std::uint64_t mossa = *p;
        Fotografa(prima);  // each time: a capture taken back reorders its list
        const std::uint64_t tipo = mossa >> 12;
        // The type indexes the tables of routines, so it is checked before the call.
        if (tipo < 1 || tipo > 60)
            return ErroreMossa(mossa, "generatore: tipo di mossa fuori tabella", nullptr);
        // A nonzero result means the move was made and must be taken back; zero means it was
        // refused and there is nothing to undo.
        if (fai[tipo](mossa)) {
            if (const char* e = Verifica())
                return ErroreMossa(mossa, "dopo la mossa", e);
            // A move made advances the counter by one and is recorded at the new index.
            if (ElencoMosse[ContatoreMosse] != mossa || ContatoreMosse != prima.contatore + 1)
                return ErroreMossa(mossa, "dopo la mossa", "ElencoMosse o ContatoreMosse errati");
            ritira[tipo](mossa);
            if (const char* e = Verifica())
                return ErroreMossa(mossa, "dopo il ritiro", e);
            Fotografa(dopo);
            if (!StessaPosizione(prima, dopo))
                return ErroreMossa(mossa, "dopo il ritiro", "la posizione non e' quella di prima");
            fatte[legali++] = mossa;
        } else {
            Fotografa(dopo);
            if (!Identica(prima, dopo))
                return ErroreMossa(mossa, "mossa rifiutata", "ha cambiato la posizione");
        }
    }
    // Besides the comparison, this leaves the legal moves in BufferMosseGenerate, where the
    // verified count picks them up after the call.
    GeneraMosseLegali();
    if (std::uint64_t(FineMosseGenerate - BufferMosseGenerate) != legali)
        return Errore("lista delle mosse legali: %lld mosse, %llu fatte",
                      (long long)(FineMosseGenerate - BufferMosseGenerate), (unsigned long long)legali);
    // With the lengths equal and no move repeated, finding each made move in the list shows that
    // the two hold the same moves.
    for (std::uint64_t i = 0; i < legali; ++i)
        if (std::find(BufferMosseGenerate, FineMosseGenerate, fatte[i]) == FineMosseGenerate)
            return ErroreMossa(fatte[i], "lista delle mosse legali", "manca una mossa fatta");
    return nullptr;
}

// One row for each ply that makes moves: the generator's buffer is shared, and the deeper calls
// overwrite it while a list is still being walked.
static std::uint64_t MossePerProfondita[PROFONDITA_MASSIMA][BUFFER_MOSSE];

// The two counts share this walk and differ in how the legal list is obtained. The unverified one
// passes a null errore and never touches it.
template <bool Verificato>
static std::uint64_t Conta(int profondita, int ply, const char** errore)
{
    if constexpr (Verificato) {
        if ((*errore = VerificaMosseDellaPosizione()))
            return 0;
    } else {
        GeneraMosseLegali();
    }
    const std::uint64_t n = std::uint64_t(FineMosseGenerate - BufferMosseGenerate);
    // The last ply is counted by the length of its list. At depth 2 from the start position, 20
    // first moves each find 20 replies: 400.
    if (profondita <= 1)
        return n;
    std::uint64_t* mosse = MossePerProfondita[ply];
    std::copy(BufferMosseGenerate, FineMosseGenerate, mosse);
    const bool nero = ContatoreMosse & 1;
    const RoutineFaiMossa* fai = nero ? fai_mossa_del_nero : fai_mossa_del_bianco;
    const RoutineRitiraMossa* ritira = nero ? ritira_mossa_del_nero : ritira_mossa_del_bianco;
    std::uint64_t totale = 0;
    for (std::uint64_t i = 0; i < n; ++i) {
        const std::uint64_t mossa = mosse[i];
        // The result is ignored because the list holds legal moves only.
        fai[mossa >> 12](mossa);
        totale += Conta<Verificato>(profondita - 1, ply + 1, errore);
        ritira[mossa >> 12](mossa);
        if constexpr (Verificato) {
            // Tested after the move is taken back; the error ends the loop at every level above,
            // and the count returned is then 0.
            if (*errore)
                return 0;
        }
    }
    return totale;
}

std::uint64_t ContaPercorsi(int profondita)
{
    // At depth 0 there is one path, the empty one.
    if (profondita <= 0)
        return 1;
    return Conta<false>(profondita, 0, nullptr);
}

std::uint64_t ContaPercorsiVerificati(int profondita, const char** errore)
{
    *errore = nullptr;
    if (profondita <= 0) {
        *errore = Verifica();
        // The count is 1 even when the audit has failed, so the caller must look at errore and not
        // at the result.
        return 1;
    }
    return Conta<true>(profondita, 0, errore);
}

void ScriviFen(char* testo)
{
    // The fields before the counters take at most 81 characters and the counters at most 48 bytes
    // with the terminator, so a buffer of 129 bytes is enough.
    char* p = testo;
    for (int riga = 0; riga < 8; ++riga) {
        int vuote = 0;
        for (int colonna = 0; colonna < 8; ++colonna) {
            const std::uint64_t codice = PezzoIn[riga * 8 + colonna];
            if (codice == CASA_VUOTA) {
                ++vuote;
                continue;
            }
            // A run of empty squares is written when a piece or the end of the row closes it,
            // never as 0: four empty squares, a white pawn and three more give "4P3".
            if (vuote)
                *p++ = char('0' + vuote), vuote = 0;
            // The table holds lower-case letters, which serve for Black as they are; White's are
            // raised to capitals.
            const char lettera = CaratterePezzo[codice >> 5];
            *p++ = codice & 16 ? lettera : char(lettera - 'a' + 'A');
        }
        if (vuote)
            *p++ = char('0' + vuote);
        if (riga < 7)
            *p++ = '/';
    }
    *p++ = ' ';
    *p++ = ContatoreMosse & 1 ? 'b' : 'w';
    *p++ = ' ';
    const char* lettere = "KQkq";
    const char* inizio = p;
    // The letters follow the order of the four bits, from the lowest up.
    for (int i = 0; i < 4; ++i)
        if (InfoPosizione >> (BIT_ARROCCO + i) & 1)
            *p++ = lettere[i];
    if (p == inizio)
        *p++ = '-';
    *p++ = ' ';
    if (InfoPosizione & PERMESSO_ENPASSANT) {
        const std::uint64_t mossa = ElencoMosse[ContatoreMosse];
        // The square passed over lies halfway: for d7d5, (11 + 27) / 2 = 19, d6. It is written
        // only when the permission is set, so a double step that allows no capture gives "-".
        const char* saltata = StringaCasa[((mossa & 63) + (mossa >> 6 & 63)) / 2];
        *p++ = saltata[0];
        *p++ = saltata[1];
    } else {
        *p++ = '-';
    }
    // Two plies make one move number: counters 0 and 1 give 1, counter 2 gives 2.
    std::snprintf(p, 48, " %llu %llu", (unsigned long long)Semimosse(),
                  (unsigned long long)(ContatoreMosse / 2 + 1));
}
