#!/usr/bin/env node
// Random legal games from chess.js, the independent oracle of the move-entry
// test. Deterministic for a given seed. The choice of moves is biased so the
// hard cases come up: captures, promotions and under-promotions, castling,
// en passant, checks and mates, long endgames with several queens (moves that
// need both the from-file and the from-rank), stalemates, bare material,
// fifty reversible moves and repeated positions.
//
// Usage: node genera_partite.js [games] [seed]
// One game per line, four fields separated by tabs:
//   end      mate | stalemate | insufficient | fivefold (the same position
//            a fifth time) | seventyfive (150 half-moves with no capture
//            or pawn move) | open (stopped at the ply cap)
//   san      the moves in chess.js's SAN, separated by blanks
//   coord    the same moves as from-square and to-square (e2e4, e7e8n; a
//            bishop promotion is written with a capital B, which the
//            program's grammar wants: a lower-case b is the file)
//   asks     one digit per ply: how many yes/no questions the program asks
//            after that move (fifty moves, threefold repetition), all
//            answered No; computed here from the board chess.js keeps
'use strict';

const { Chess } = require('chess.js');

const PLY_MASSIMI = 490;   // the program's record holds 511 half-moves

function mulberry32(seed) {
    let a = seed >>> 0;
    return function () {
        a = (a + 0x6d2b79f5) >>> 0;
        let t = a;
        t = Math.imul(t ^ (t >>> 15), t | 1);
        t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
}

// Styles of play; each game takes one by its number.
const STILI = [
    // Captures first: material runs out, bare kings and mates.
    { cattura: 8, promozione: 20, scacco: 2, spinta: 1, cattura_donna: 1, ritorno: 0, matto: 0.8 },
    // Pawns forward, queens spared: endgames with several queens.
    { cattura: 0.3, promozione: 60, scacco: 0.3, spinta: 8, cattura_donna: 0.02, ritorno: 0, matto: 0.03,
      presa_di_pedone: 10, regina: 6 },
    // Quiet play with pieces going back and forth: fifty moves, repetitions.
    { cattura: 0.4, promozione: 10, scacco: 0.5, spinta: 0.3, cattura_donna: 1, ritorno: 12, matto: 0.5 },
    // Even mix.
    { cattura: 3, promozione: 15, scacco: 2, spinta: 2, cattura_donna: 1, ritorno: 2, matto: 0.6 },
];

function scegli(casuale, mosse, pesi) {
    let totale = 0;
    for (const p of pesi) totale += p;
    let r = casuale() * totale;
    for (let i = 0; i < mosse.length; ++i) {
        r -= pesi[i];
        if (r < 0) return mosse[i];
    }
    return mosse[mosse.length - 1];
}

// The key the program compares for repetitions: pieces, castling rights and
// an en passant right, which stands only when the capture is legal (the
// legal moves of the position are given).
function chiave(partita, ultima, mosse) {
    const campi = partita.fen().split(' ');
    const enpassant = ultima && mosse.some((m) => m.flags & BIT_PRESA_AL_VARCO) ? ultima.to : '-';
    return campi[0] + ' ' + campi[2] + ' ' + enpassant;
}

function pezzi(partita) {
    return partita.fen().split(' ')[0].replace(/[^a-zA-Z]/g, '').length;
}

// chess.js's own move objects are costly (each carries its SAN and two FEN
// texts), so the candidates come from its internal legal-move list; only the
// move chosen goes through the public move(), which writes the SAN.
const BIT_PRESA_AL_VARCO = 8;   // en passant
const BIT_ARROCCO = 32 | 64;
function casa(x88) {
    return 'abcdefgh'[x88 & 15] + String(8 - (x88 >> 4));
}

// Plays each candidate and looks at the reply: check, mate, stalemate.
function guarda_avanti(partita, mosse, cerca_stallo) {
    return mosse.map((m) => {
        partita._makeMove(m);
        const scacco = partita._isKingAttacked(partita._turn);
        const bloccato = (scacco || cerca_stallo) && partita._moves({ legal: true }).length === 0;
        partita._undoMove();
        return { scacco, matto: scacco && bloccato, stallo: !scacco && bloccato };
    });
}

// The moves whose SAN needs both the from-file and the from-rank: another
// piece of the kind shares the file, another the rank, and both reach the
// same square.
function serve_casa_intera(mosse) {
    return mosse.map((m) => {
        if (m.piece === 'p' || m.piece === 'k') return false;
        let colonna = false, traversa = false;
        for (const altra of mosse) {
            if (altra === m || altra.piece !== m.piece || altra.to !== m.to) continue;
            if ((altra.from & 15) === (m.from & 15)) colonna = true;
            if ((altra.from >> 4) === (m.from >> 4)) traversa = true;
        }
        return colonna && traversa;
    });
}

function genera_partita(casuale, stile, ply_massimi) {
    const partita = new Chess();
    const chiavi = [chiave(partita, null, [])];
    const san = [], coord = [], domande = [];
    let fine = 'open';
    const giocate = [];
    let mosse = partita._moves({ legal: true });
    while (san.length < ply_massimi) {
        const mia_precedente = giocate.length >= 2 ? giocate[giocate.length - 2] : null;
        // A look ahead on some plies only: it costs a move and a reply
        // generation per candidate. Mates are taken when seen, stalemates
        // mostly too.
        const avanti = casuale() < 0.35 ? guarda_avanti(partita, mosse, pezzi(partita) <= 8) : null;
        let scelta = null;
        if (avanti) {
            const matti = mosse.filter((m, i) => avanti[i].matto);
            const stalli = mosse.filter((m, i) => avanti[i].stallo);
            if (matti.length && casuale() < stile.matto) scelta = matti[Math.floor(casuale() * matti.length)];
            else if (stalli.length && casuale() < 0.6) scelta = stalli[0];
        }
        if (!scelta) {
            const da_casa_intera = serve_casa_intera(mosse);
            const pesi = mosse.map((m, i) => {
                let p = 1;
                if (m.captured) p *= stile.cattura * (m.captured === 'q' ? stile.cattura_donna : 1);
                if (m.captured && m.piece === 'p' && stile.presa_di_pedone) p *= stile.presa_di_pedone;
                if (da_casa_intera[i]) p *= 100;
                if (m.promotion) p *= stile.promozione * (m.promotion === 'q' ? stile.regina || 1.5 : 1);
                if (avanti && avanti[i].scacco) p *= stile.scacco;
                if (m.piece === 'p' && !m.captured) p *= stile.spinta;
                if (m.flags & BIT_PRESA_AL_VARCO) p *= 50;
                if (m.flags & BIT_ARROCCO) p *= 20;
                if (stile.ritorno && mia_precedente && casa(m.from) === mia_precedente.to &&
                    casa(m.to) === mia_precedente.from) p *= stile.ritorno;
                return p;
            });
            scelta = scegli(casuale, mosse, pesi);
        }
        const giocata = partita.move({ from: casa(scelta.from), to: casa(scelta.to), promotion: scelta.promotion });
        giocate.push(giocata);
        san.push(giocata.san);
        const promozione = giocata.promotion ? (giocata.promotion === 'b' ? 'B' : giocata.promotion) : '';
        coord.push(giocata.from + giocata.to + promozione);

        mosse = partita._moves({ legal: true });
        if (mosse.length === 0) {
            fine = partita.inCheck() ? 'mate' : 'stalemate';
            domande.push(0);
            break;
        }
        if (partita.isInsufficientMaterial()) { fine = 'insufficient'; domande.push(0); break; }

        // The draws the program makes by itself, then the questions it asks
        // after this move: the fifty-move claim at 100 half-moves and every
        // 10 after, a position standing for the third time or more. It looks
        // for repeated positions no further back than its half-move clock.
        const reversibili = Number(partita.fen().split(' ')[4]);
        const ply = san.length;
        chiavi.push(chiave(partita, giocata, mosse));
        let ripetizioni = 0;
        for (let i = ply - 4; i >= ply - reversibili && i >= 0; i -= 2)
            if (chiavi[i] === chiavi[ply]) ++ripetizioni;
        if (ripetizioni === 4) { fine = 'fivefold'; domande.push(0); break; }
        if (reversibili === 150) { fine = 'seventyfive'; domande.push(0); break; }
        let chiedi = reversibili >= 100 && reversibili % 10 === 0 ? 1 : 0;
        if (ripetizioni >= 2) ++chiedi;
        domande.push(chiedi);
    }
    return [fine, san.join(' '), coord.join(' '), domande.join('')].join('\t');
}

function main() {
    const partite = Number(process.argv[2] || 300);
    const seme = Number(process.argv[3] || 20261218);
    const casuale = mulberry32(seme);
    const righe = [];
    for (let n = 0; n < partite; ++n) {
        // Most games run long; some stop early, so every length is met.
        const ply_massimi = n % 5 === 4 ? 60 + Math.floor(casuale() * 200) : PLY_MASSIMI;
        righe.push(genera_partita(casuale, STILI[n % STILI.length], ply_massimi));
    }
    process.stdout.write(righe.join('\n') + '\n');
}

main();
