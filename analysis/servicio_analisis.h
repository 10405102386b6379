// The analysis service the program plugs into the engine: the router's
// writers of the commentary sections. Until the commentary is written they add
// nothing, so a game plays with an empty analysis text; the replay of the
// history only starts the text anew.
#pragma once

#include "engine/servicios.h"

namespace tarvelo {

class AnalisisDelPrograma : public ServicioAnalisis {
public:
    bool ProcedeAnalisisJugada(Contexto& c) override;
    void RepasaAntecedentes(Contexto& c) override;
    void ConcluyeAnalisis(Contexto&) override {}
    void EscribeAntecedentes(Contexto&, std::int16_t, std::int16_t&, std::int16_t&) override {}
    void EscribeOpciones(Contexto&, std::int16_t, std::int16_t&, std::int16_t&, std::int16_t&,
                         std::int16_t&) override {}
    void EscribeConclusiones(Contexto&, std::int16_t, std::int16_t&, std::int16_t&) override {}
    void EscribeAnalisisSalida(Contexto&, std::int16_t, std::int16_t&, std::int16_t&) override {}
    void QuitaUltimoCaracterAnalisis(Contexto& c) override;
};

}  // namespace tarvelo
