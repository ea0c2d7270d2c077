#!/usr/bin/env node
// Reads a file of PGN games with chess.js's loadPgn, as an independent
// reader of the files the program writes.
//
// Usage: node leggi_pgn.js FILE
// One line per game: the Result tag, a tab, the moves as from-square,
// to-square and promotion letter (e2e4, e7e8n); or "ERROR" and chess.js's
// message when it refused the game.
'use strict';

const fs = require('fs');
const { Chess } = require('chess.js');

const testo = fs.readFileSync(process.argv[2], 'utf8');
const partite = testo.split(/^(?=\[Event )/m).filter((p) => p.trim().startsWith('[Event '));
const righe = partite.map((pgn) => {
    const partita = new Chess();
    try {
        partita.loadPgn(pgn);
    } catch (e) {
        return 'ERROR\t' + e.message.replace(/\s+/g, ' ');
    }
    const mosse = partita.history({ verbose: true }).map((m) => m.from + m.to + (m.promotion || ''));
    return partita.getHeaders().Result + '\t' + mosse.join(' ');
});
process.stdout.write(righe.join('\n') + '\n');
