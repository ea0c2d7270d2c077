// What the help page says about keys in a terminal: what terminals cannot
// send, and the keys that stand for it (the decoder's alternatives).
#include "platform/piattaforma.h"

namespace {

constexpr const char* NoteTastiera[] = {
    "Nei terminali che non distinguono le combinazioni di tasti (la console di Linux, "
    "GNOME Terminal, urxvt, tmux) usate: f2 per ctrl + invio; shift + f2 o ctrl + f2 per "
    "ctrl + shift + invio (in urxvt solo ctrl + f2); f3 e shift + f3 o ctrl + f3 per ctrl + 1 e "
    "ctrl + shift + 1; f6 e shift + f6 o ctrl + f6 per ctrl + 2 e ctrl + shift + 2 (in urxvt "
    "solo ctrl + f6); f7 per ctrl + m; pagina su e pagina giu' per ctrl + piu' e ctrl + meno; "
    "ctrl + z per ctrl + canc; ctrl + q per alt + f4.",
    "In xterm, tmux e GNOME Terminal ctrl o alt con una cifra del tastierino numerico arrivano "
    "come la sola cifra, che va nel campo comando: usate le cifre della riga principale.",
    "Ctrl + interr e altgr + invio sono tasti di Windows: in un terminale altgr + invio e' un "
    "semplice invio, che esegue la mossa scritta. Il tasto menu non fa nulla.",
};

}  // namespace

const char* pf_nota_tastiera(int i)
{
    constexpr int quante = static_cast<int>(sizeof NoteTastiera / sizeof NoteTastiera[0]);
    return i >= 0 && i < quante ? NoteTastiera[i] : nullptr;
}
