// The twelve parameters, their INI file and the command that sets one.
#pragma once

#include <cstdint>

struct Parametro {
    char nome[64];
    char descrizione[64];
    char unita[16];
    std::int32_t valore;
    std::int32_t valore_default;
    std::int32_t minimo;
    std::int32_t massimo;
};

enum IndiceParametro {
    periodi,
    mosse_primo_periodo,
    tempo_primo_periodo,
    incremento_primo_periodo,
    tempo_secondo_periodo,
    incremento_secondo_periodo,
    aggiornamento_automatico_a_schermo,
    allarme1,
    allarme2,
    allarme3,
    allarme4,
    allarme5,
    NUMERO_PARAMETRI
};

extern Parametro ParametroIni[NUMERO_PARAMETRI];
extern const char NomeFileIni[];   // "pendolux.ini"

void DefaultIni();
int ScriviIni();   // 1 when written; a failure is reported in a box
void LeggiIni();
void AvisaValoreIniErrato(int indice);
void comando_ImpostaParametro(int indice);
