// The legal-move list: the candidates of the generator, each tried with its
// make routine and taken back at once; the refused ones are dropped. The
// routines are reached through a switch on the move type rather than the
// dispatch tables, so that each is inlined here and the compiler drops the
// work of the make that its unmake overwrites at once (the key, the state
// word and its check fields).
#include "chess/fai_mossa.h"
#include "chess/scacchi.h"

// The trial of one candidate, for the type the switch finds.
template <int C>
struct ProvaDelTipo {
    std::uint64_t mossa;
    template <int T>
    [[gnu::always_inline]] bool operator()() const
    {
        return Prova<C, T>(mossa);
    }
};

template <int C>
[[gnu::flatten, gnu::noinline]] static void FiltraMosseLegali()
{
    std::uint64_t* fine = C == BIANCO ? genera_TutteLeMosse_del_bianco(BufferMosseGenerate)
                                      : genera_TutteLeMosse_del_nero(BufferMosseGenerate);
    backup_ChiaveHash[ContatoreMosse] = ChiaveHash;
    backup_InfoPosizione[ContatoreMosse] = InfoPosizione;
    for (std::uint64_t* p = BufferMosseGenerate; p < fine;) {
        const std::uint64_t mossa = *p;
        if (SecondoIlTipo(mossa >> 12, ProvaDelTipo<C>{mossa}))
            ++p;
        else
            *p = *--fine;  // the last candidate takes its place and is examined next
    }
    FineMosseGenerate = fine;
}

void GeneraMosseLegali()
{
    if (ContatoreMosse >= STORIA_MASSIMA) {  // no history entry left for this ply
        FineMosseGenerate = BufferMosseGenerate;
        return;
    }
    if (ContatoreMosse & 1)
        FiltraMosseLegali<NERO>();
    else
        FiltraMosseLegali<BIANCO>();
}
