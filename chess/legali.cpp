// The legal-move list: the candidates of the generator, each tried with its
// make routine and taken back at once; the refused ones are dropped.
#include "chess/scacchi.h"

template <int C>
static void FiltraMosseLegali(const RoutineFaiMossa* fai, const RoutineRitiraMossa* ritira)
{
    std::uint64_t* fine = C == BIANCO ? genera_TutteLeMosse_del_bianco(BufferMosseGenerate)
                                      : genera_TutteLeMosse_del_nero(BufferMosseGenerate);
    backup_ChiaveHash[ContatoreMosse] = ChiaveHash;
    backup_InfoPosizione[ContatoreMosse] = InfoPosizione;
    for (std::uint64_t* p = BufferMosseGenerate; p < fine;) {
        const std::uint64_t mossa = *p;
        if (fai[mossa >> 12](mossa)) {
            ritira[mossa >> 12](mossa);
            ++p;
        } else {
            *p = *--fine;  // the last candidate takes its place and is examined next
        }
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
        FiltraMosseLegali<NERO>(fai_mossa_del_nero, ritira_mossa_del_nero);
    else
        FiltraMosseLegali<BIANCO>(fai_mossa_del_bianco, ritira_mossa_del_bianco);
}
