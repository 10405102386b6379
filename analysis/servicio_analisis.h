// The analysis service the program plugs into the engine: the router's
// writers of the commentary sections (whether a turn is analysed, and the
// text primitives, are the router's own functions in analysis.h). Until the commentary is written they add
// nothing, so a game plays with an empty analysis text; the replay of the
// history only starts the text anew.
#pragma once

#include "engine/servicios.h"

namespace tarvelo {

class AnalisisDelPrograma : public ServicioAnalisis {
public:
    void RepasaAntecedentes(Contexto& c) override;
    void ConcluyeAnalisis(Contexto&) override {}
    void EscribeAntecedentes(Contexto&, std::int16_t, std::int16_t&, std::int16_t&) override {}
    void EscribeOpciones(Contexto&, std::int16_t, std::int16_t&, std::int16_t&, std::int16_t&,
                         std::int16_t&) override {}
    void EscribeConclusiones(Contexto&, std::int16_t, std::int16_t&, std::int16_t&) override {}
    void EscribeAnalisisSalida(Contexto&, std::int16_t, std::int16_t&, std::int16_t&) override {}
};

}  // namespace tarvelo
