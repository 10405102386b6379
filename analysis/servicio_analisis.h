// The analysis service the program plugs into the engine: the writers of the
// commentary sections (whether a turn is analysed, and the text primitives,
// are the router's own functions in analisis.h). Each section has a source
// file of its own: historia (history and its replay), opciones (options),
// conclusiones (conclusions and their driver), salida_analisis (opening advice).
#pragma once

#include "engine/servicios.h"

namespace tarvelo {

class AnalisisDelPrograma : public ServicioAnalisis {
public:
    void RepasaAntecedentes(Contexto& c) override;
    void ConcluyeAnalisis(Contexto& c) override;
    void EscribeAntecedentes(Contexto& c, std::int16_t codigo, std::int16_t& dato1, std::int16_t& dato2) override;
    void EscribeOpciones(Contexto& c, std::int16_t codigo, std::int16_t& dato1, std::int16_t& dato2,
                         std::int16_t& dato3, std::int16_t& dato4) override;
    void EscribeConclusiones(Contexto& c, std::int16_t codigo, std::int16_t& dato1, std::int16_t& dato2) override;
    void EscribeAnalisisSalida(Contexto& c, std::int16_t codigo, std::int16_t& dato1, std::int16_t& dato2) override;
};

}  // namespace tarvelo
