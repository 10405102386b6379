// The frame of the conclusions: the section header that code 500 writes with
// the recommended option it loads, and for every other code the counter, the
// prepared texts and the separator blank before the wording is dispatched.
// A code that writes nothing leaves no trace in the text (its separator blank
// is taken back), so no stray blank doubles the next separator and a clause
// never continues an unrelated text.
#include "analysis/conclusiones.h"

#include "analysis/analisis.h"
#include "analysis/servicio_analisis.h"
#include "analysis/texto_analisis.h"
#include "engine/mesa.h"
#include "engine/texto1252.h"

#include <array>

namespace tarvelo {

namespace {

// Codes that continue the sentence before them and take no separator blank.
bool ContinuaSinSeparador(int codigo) {
    switch (codigo) {
        case 556: case 557: case 575: case 585: case 593: case 611: return true;
        default: return false;
    }
}

// Code 500: the header, and the recommended option loaded for every later code.
void CabeceraConclusiones(Contexto& c) {
    EstadoEleccion& e = c.eleccion;
    e.PosConclusiones = static_cast<std::int32_t>(CaracteresTexto(e.Tex_Ana) + 4);
    if (SeccionMarcada(c, SeccionAnalisis::Opciones) || SeccionMarcada(c, SeccionAnalisis::Antecedentes))
        AgregaTextoAna(c, std::string(SaltoLinea) + std::string(SaltoLinea));
    AgregaTextoAna(c, std::string(SaltoLinea) + "     =========================");
    AgregaTextoAna(c, std::string(SaltoLinea) + "     CONCLUSIONES DEL ANÁLISIS");
    AgregaTextoAna(c, std::string(SaltoLinea) + "     =========================");
    AgregaTextoAna(c, std::string(SaltoLinea));
    AgregaTextoAna(c, std::string(SaltoLinea));
    e.PosTextoConclusiones = static_cast<std::int32_t>(CaracteresTexto(e.Tex_Ana) + 1);
    e.FraseConclusionEscrita = false;
    e.RecomendadaComentada = false;

    const int r = e.OpcionElegida;
    if (r < 0 || r > MaxOpciones) return;
    e.PintaTapada = e.TablaOpciones[static_cast<std::size_t>(r)][1];
    e.PintaAbierta = e.TablaOpciones[static_cast<std::size_t>(r)][2];
    e.LadoJugada = e.PintaTapada == c.mesa.Extremos[1] ? 1 : 2;
    e.LadoOpuesto = static_cast<std::int16_t>(3 - e.LadoJugada);
    e.PintaOpuesta = c.mesa.Extremos[static_cast<std::size_t>(e.LadoOpuesto)];
    e.EsDoble = e.PintaTapada == e.PintaAbierta;
    e.EsMixta = !e.EsDoble;
}

void PreparaTextos(FraseConclusion& f) {
    const Contexto& c = f.c;
    const EstadoEleccion& e = c.eleccion;
    f.TextoFicha = TextoPintas(e.PintaTapada, e.PintaAbierta);
    f.NombrePaloAbierto = NombreDePalo(e.PintaAbierta);
    f.NombrePaloTapado = NombreDePalo(e.PintaTapada);
    static constexpr std::array<const char*, 7> Calificaciones{
        "", "malo de ", "regular con 2 ", "aceptable con 3 ", "muy bueno con 4 ", "fuerte con 5 ", "excelente con 6 "};
    const int n = FichasDePaloDe(c, c.mesa.JugadorTurno, e.PintaAbierta);
    f.CalificacionJuego = n >= 1 && n <= 6 ? Calificaciones[static_cast<std::size_t>(n)] : "";
    if (EsPinta(e.PintaAbierta) && BuscaPoseedorFicha(c, e.PintaAbierta) == c.mesa.JugadorTurno &&
        EsPuesto(c.mesa.JugadorTurno))
        f.ClausulaDoble = ", incluida la doble";
}

}  // namespace

int FichasDePaloDe(const Contexto& c, int jugador, int palo) {
    if (jugador < 0 || jugador > 4 || !EsPinta(palo)) return 0;
    return c.conocimiento.FichasDePalo[static_cast<std::size_t>(jugador)][static_cast<std::size_t>(palo)];
}

int CompaneroDe(int jugador) { return EsPuesto(jugador) ? Companero[static_cast<std::size_t>(jugador)] : 0; }

int ValorOpcion(const Contexto& c, int opcion, int columna) {
    if (opcion < 0 || opcion > MaxOpciones || columna < 0 || columna > ColumnasValoracion) return 0;
    return c.eleccion.ValoracionOpciones[static_cast<std::size_t>(opcion)][static_cast<std::size_t>(columna)];
}

int FraseConclusion::V(int opcion, int columna) const { return ValorOpcion(c, opcion, columna); }

int FraseConclusion::V(int columna) const { return V(c.eleccion.OpcionElegida, columna); }

void FraseConclusion::Agrega(const std::string& fragmento) {
    AgregaTextoAna(c, fragmento);
    if (!fragmento.empty()) escribio = true;
}

void FraseConclusion::QuitaUltimo() const { QuitaUltimoCaracterAnalisis(c); }

void FraseConclusion::Continua(const std::string& clausula) {
    if (clausula.empty()) return;
    QuitaUltimo();
    Agrega(clausula);
}

void FraseConclusion::AdemasSiSigue() {
    if (sigue) {
        Agrega("Además, ");
        c.flujo.MinusculaSiguiente = true;
    }
}

bool FraseConclusion::SigueAFrase() const {
    const EstadoEleccion& e = c.eleccion;
    return e.PosTextoConclusiones > 0 && ByteDeCaracter(e.Tex_Ana, e.PosTextoConclusiones) < e.Tex_Ana.size();
}

void AnalisisDelPrograma::EscribeConclusiones(Contexto& c, std::int16_t codigo, std::int16_t& dato1,
                                              std::int16_t& dato2) {
    EstadoEleccion& e = c.eleccion;
    if (codigo == 500) {
        CabeceraConclusiones(c);
        return;
    }
    if (e.NumFrasesConclusion < INT16_MAX) ++e.NumFrasesConclusion;
    FraseConclusion f(c);
    f.codigo = codigo;
    f.a1 = dato1;
    f.a2 = dato2;
    f.azar = c.mesa.AzarMano;
    PreparaTextos(f);

    // The blank separates this sentence from one written before it.
    const std::size_t antes = e.Tex_Ana.size();
    f.sigue = f.SigueAFrase();
    f.separador = !ContinuaSinSeparador(codigo) && e.NumFrasesConclusion > 1 && f.sigue;
    if (f.separador) AgregaTextoAna(c, " ");
    if (codigo >= 501 && codigo <= 599) {
        EscribeConclusionJugadas(f);
    } else if (codigo >= 600 && codigo <= 677) {
        EscribeConclusionRazones(f);
    } else if (codigo >= 678 && codigo <= 699) {
        EscribeConclusionCierres(f);
    }
    e.FraseConclusionEscrita = f.escribio;
    if (f.escribio && codigo != 691 && codigo != 692) e.RecomendadaComentada = true;
    if (f.separador && !f.escribio) QuitaSeparadorSinFrase(c, antes);
}

}  // namespace tarvelo
