#!/usr/bin/env node
// Reads a file of PGN games with one of three independent readers, to check
// the files the program writes:
//   chess.js            chess.js's loadPgn as it is by default (permissive)
//   chess.js-rigoroso   chess.js's loadPgn in strict mode
//   chessops            chessops's parsePgn, each move read by its SAN reader
//
// Usage: node leggi_pgn.js READER FILE
// One line per game: the result, a tab, the moves as from-square, to-square
// and promotion letter (e2e4, e7e8n); or "ERROR", a tab and what the reader
// refused.
'use strict';

const fs = require('fs');

// chess.js takes one game at a time: the file is cut before each tag section.
function ConChessJs(testo, rigoroso) {
    const { Chess } = require('chess.js');
    const partite = testo.split(/^(?=\[Event )/m).filter((p) => p.trim().startsWith('[Event '));
    return partite.map((pgn) => {
        const partita = new Chess();
        try {
            partita.loadPgn(pgn, { strict: rigoroso });
        } catch (e) {
            return 'ERROR\t' + e.message.replace(/\s+/g, ' ');
        }
        const mosse = partita.history({ verbose: true }).map((m) => m.from + m.to + (m.promotion || ''));
        return partita.getHeaders().Result + '\t' + mosse.join(' ');
    });
}

// chessops ships as an ES module only (its CommonJS build does not load).
async function ConChessops(testo) {
    const { parsePgn, startingPosition } = await import('chessops/pgn');
    const { parseSan } = await import('chessops/san');
    const { makeUci, makeSquare } = await import('chessops/util');
    const { castlingSide } = await import('chessops/chess');
    // chessops writes castling as the king taking its rook (e1h1): the
    // others write the king's own move (e1g1).
    const Coordinate = (posizione, mossa) => {
        const lato = castlingSide(posizione, mossa);
        if (!lato)
            return makeUci(mossa);
        const da = makeSquare(mossa.from);
        return da + (lato === 'h' ? 'g' : 'c') + da[1];
    };
    return parsePgn(testo).map((partita) => {
        const inizio = startingPosition(partita.headers);
        if (inizio.isErr)
            return 'ERROR\tstarting position: ' + inizio.error.message;
        const posizione = inizio.value;
        const mosse = [];
        for (const nodo of partita.moves.mainline()) {
            const mossa = parseSan(posizione, nodo.san);
            if (!mossa)
                return 'ERROR\tSAN refused at ply ' + (mosse.length + 1) + ': ' + nodo.san;
            mosse.push(Coordinate(posizione, mossa));
            posizione.play(mossa);
        }
        return partita.headers.get('Result') + '\t' + mosse.join(' ');
    });
}

const [lettore, nome] = process.argv.slice(2);
const testo = fs.readFileSync(nome, 'latin1');
const lettori = {
    'chess.js': () => ConChessJs(testo, false),
    'chess.js-rigoroso': () => ConChessJs(testo, true),
    chessops: () => ConChessops(testo),
};
if (!lettori[lettore]) {
    process.stderr.write('unknown reader: ' + lettore + '\n');
    process.exit(2);
}
Promise.resolve(lettori[lettore]()).then((righe) => process.stdout.write(righe.join('\n') + '\n'));
