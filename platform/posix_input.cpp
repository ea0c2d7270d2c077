// Input: bytes from the terminal, decoded into a queue of records.
#include "platform/posix_interno.h"
#include "platform/posix_tastiera.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <poll.h>
#include <unistd.h>

namespace posix {

namespace {

// How long the bytes of one key may take to arrive: past it an ESC alone is
// the Escape key.
constexpr int ATTESA_SEQUENZA_MS = 60;

unsigned char byte_letti[1024];
std::size_t quanti_byte = 0;
bool incompleto = false;
std::int64_t incompleto_da = 0;

constexpr std::uint32_t CODA = 256;
RecordInput coda[CODA];
std::uint32_t testa_coda = 0, in_coda = 0;

[[noreturn]] void FineInput()
{
    // The terminal is gone: as when the console window is closed, the
    // program ends. A hang-up signal on its way says so first.
    ControllaChiusura();
    ChiudiPerIlSistema(0);
}

// Reads what the terminal has sent, without waiting.
void LeggiTerminale()
{
    pollfd p{STDIN_FILENO, POLLIN, 0};
    if (::poll(&p, 1, 0) <= 0 || quanti_byte == sizeof byte_letti)
        return;
    ssize_t letti = ::read(STDIN_FILENO, byte_letti + quanti_byte, sizeof byte_letti - quanti_byte);
    if (letti > 0)
        quanti_byte += static_cast<std::size_t>(letti);
    else if (letti == 0 || (errno != EINTR && errno != EAGAIN))
        FineInput();
}

}  // namespace

bool ProssimoTasto(RecordInput* r)
{
    while (quanti_byte > 0) {
        bool scaduto = incompleto && Adesso() - incompleto_da >= ATTESA_SEQUENZA_MS;
        std::size_t usati = posix_decodifica_tasto(byte_letti, quanti_byte, scaduto, r);
        if (usati == 0) {
            if (!incompleto) {
                incompleto = true;
                incompleto_da = Adesso();
            }
            return false;
        }
        incompleto = false;
        quanti_byte -= usati;
        std::memmove(byte_letti, byte_letti + usati, quanti_byte);
        if (r->tipo_evento == EVENTO_TASTO)
            return true;
        // A screen reader reads the new window's cursor row only: a box
        // open there is announced again, whole.
        if (r->tipo_evento == EVENTO_FUOCO && r->tasto_premuto && box_aperto)
            AnnunciaBox();
    }
    return false;
}

void RiempiCoda()
{
    ControllaChiusura();
    LeggiTerminale();
    RecordInput r;
    while (in_coda < CODA && ProssimoTasto(&r))
        coda[(testa_coda + in_coda++) % CODA] = r;
}

// Waits at most attesa_ms (-1: without limit) for bytes, a resize or the end
// of a key's time; what came is read but not decoded. True after a resize.
bool Attendi(int attesa_ms)
{
    Svuota();
    if (incompleto) {
        int resto = static_cast<int>(std::max<std::int64_t>(
            0, ATTESA_SEQUENZA_MS - (Adesso() - incompleto_da)));
        attesa_ms = attesa_ms < 0 ? resto : std::min(attesa_ms, resto);
    }
    pollfd p[2] = {{STDIN_FILENO, POLLIN, 0}, {pipe_ridisegno[0], POLLIN, 0}};
    int pronti = ::poll(p, pipe_ridisegno[0] >= 0 ? 2 : 1, attesa_ms);
    ControllaChiusura();
    if (pronti <= 0)
        return false;
    bool ridimensionato = false;
    if (p[1].revents & POLLIN) {
        ridimensionato = true;
        char scarto[64];
        while (::read(pipe_ridisegno[0], scarto, sizeof scarto) > 0) {
        }
        if (sessione_attiva) {
            Ridisegna();
            Svuota();
        }
    }
    if (p[0].revents & (POLLIN | POLLHUP | POLLERR))
        LeggiTerminale();
    return ridimensionato;
}

}  // namespace posix

using namespace posix;

std::uint32_t pf_eventi_in_attesa()
{
    RiempiCoda();
    return in_coda;
}

std::uint32_t pf_leggi_input(RecordInput* record, std::uint32_t massimo)
{
    RiempiCoda();
    std::uint32_t n = std::min(in_coda, massimo);
    for (std::uint32_t i = 0; i < n; ++i)
        record[i] = coda[(testa_coda + i) % CODA];
    testa_coda = (testa_coda + n) % CODA;
    in_coda -= n;
    return n;
}

bool pf_attendi_input(int attesa_ms)
{
    SuonaRaffica(false);
    RaccogliFigli();
    std::int64_t scadenza = Adesso() + attesa_ms;
    for (;;) {
        RiempiCoda();
        if (in_coda > 0)
            return true;
        int resto = -1;
        if (attesa_ms >= 0) {
            std::int64_t mancano = scadenza - Adesso();
            if (mancano <= 0)
                return false;
            resto = static_cast<int>(mancano);
        }
        // The program looks at the window's new size.
        if (Attendi(resto))
            return in_coda > 0;
    }
}

