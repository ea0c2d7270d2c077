// Tones: a sine wave through ALSA where a device opens, else the bell in
// the patterns of posix_campanello.h, said once at start-up.
#include "platform/posix_campanello.h"
#include "platform/posix_interno.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <ctime>

#include <unistd.h>

#if PENDOLUX_ALSA
#include <alsa/asoundlib.h>
#endif

namespace {

void Dormi(unsigned ms)
{
    timespec t{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
    while (::nanosleep(&t, &t) != 0 && errno == EINTR) {
    }
}

// The monotonic moment ms milliseconds from now, to the nanosecond.
timespec FraMillisecondi(unsigned ms)
{
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    t.tv_sec += static_cast<time_t>(ms / 1000);
    t.tv_nsec += static_cast<long>(ms % 1000) * 1000000L;
    if (t.tv_nsec >= 1000000000L) {
        t.tv_nsec -= 1000000000L;
        ++t.tv_sec;
    }
    return t;
}

void DormiFino(const timespec& quando)
{
    while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &quando, nullptr) == EINTR) {
    }
}

#if PENDOLUX_ALSA
constexpr unsigned CAMPIONI_AL_SECONDO = 48000;
snd_pcm_t* pcm = nullptr;
int stato_audio = 0;   // 0 not tried yet, 1 open, -1 no device

void AlsaZitto(const char*, int, const char*, int, const char*, ...) {}

bool ApriAudio()
{
    if (stato_audio == 0) {
        stato_audio = -1;
        snd_lib_error_set_handler(AlsaZitto);
        if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) == 0) {
            if (snd_pcm_nonblock(pcm, 0) == 0 &&
                snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1,
                                   CAMPIONI_AL_SECONDO, 1, 30000) == 0) {
                stato_audio = 1;
            } else {
                snd_pcm_close(pcm);
                pcm = nullptr;
            }
        }
    }
    return stato_audio == 1;
}

// A sine wave with a short fade at both ends, so the tone does not click.
bool SuonaAlsa(unsigned frequenza, unsigned durata)
{
    if (!ApriAudio())
        return false;
    const timespec fine = FraMillisecondi(durata);
    static std::int16_t campioni[1024];
    const long totale = static_cast<long>(CAMPIONI_AL_SECONDO) * durata / 1000;
    const long sfumatura = std::min<long>(CAMPIONI_AL_SECONDO / 500, totale / 4);
    const double passo = 2 * 3.14159265358979323846 * frequenza / CAMPIONI_AL_SECONDO;
    for (long fatti = 0; fatti < totale;) {
        long blocco = std::min<long>(totale - fatti, 1024);
        for (long i = 0; i < blocco; ++i) {
            long k = fatti + i;
            double inviluppo = 1;
            if (k < sfumatura)
                inviluppo = static_cast<double>(k) / sfumatura;
            else if (totale - k < sfumatura)
                inviluppo = static_cast<double>(totale - k) / sfumatura;
            campioni[i] = static_cast<std::int16_t>(9000 * inviluppo * std::sin(passo * k));
        }
        snd_pcm_sframes_t scritti = snd_pcm_writei(pcm, campioni, static_cast<snd_pcm_uframes_t>(blocco));
        if (scritti < 0)
            scritti = snd_pcm_recover(pcm, static_cast<int>(scritti), 1);
        if (scritti < 0)
            break;
        fatti += scritti;
    }
    snd_pcm_drain(pcm);
    snd_pcm_prepare(pcm);
    // A device that does not keep time (ALSA's null device) still gives
    // the tone its length: the program paces its sequences by it. The end
    // is kept to the nanosecond; whole milliseconds would cut up to one off.
    DormiFino(fine);
    return true;
}

#else
bool ApriAudio() { return false; }
bool SuonaAlsa(unsigned, unsigned) { return false; }
#endif

// Between the bells of a pattern; the flag's are further apart.
constexpr unsigned PAUSA_SQUILLI_MS = 250;
constexpr unsigned PAUSA_BANDIERINA_MS = 400;

RafficaDiToni raffica{};   // the tones not played since the last wait for input
bool avviso_dato = false;

}  // namespace

void posix::SuonaRaffica(bool prima_di_un_box)
{
    int squilli = posix_squilli(raffica, prima_di_un_box);
    raffica = {};
    for (int i = 0; i < squilli; ++i) {
        if (i > 0)
            Dormi(squilli == 3 ? PAUSA_BANDIERINA_MS : PAUSA_SQUILLI_MS);
        ScriviTutto(STDOUT_FILENO, "\a", 1);
    }
}

void posix::AvvisaSeSenzaAudio()
{
    if (avviso_dato)
        return;
    avviso_dato = true;
    if (!ApriAudio())
        pf_messaggio("Nessun dispositivo audio: i segnali saranno resi con il campanello del "
                     "terminale.",
                     "Attenzione!", BOX_OK_INFORMAZIONE);
}

using namespace posix;

void pf_suono(unsigned frequenza, unsigned durata)
{
    Svuota();
    if (durata == 0)
        return;
    bool udibile = frequenza >= 20 && frequenza <= 20000;
    if (udibile && SuonaAlsa(frequenza, durata))
        return;
    posix_accoda_tono(&raffica, frequenza, durata);
    Dormi(durata);
}

