// The router of the analysis messages and the text store of the analysis
// window. The router keeps no state: the switches and check boxes are read
// afresh for every message, so a box ticked between two messages takes effect
// from the next one.
#include "analysis/analisis.h"

namespace tarvelo {

namespace {

// Length in bytes of the UTF-8 character that starts with this byte.
std::size_t LargoCaracter(unsigned char b) {
    if (b >= 0xF0) return 4;
    if (b >= 0xE0) return 3;
    if (b >= 0xC0) return 2;
    return 1;
}

// "a el " and "de el " become "al " and "del " from byte `desde` on. Only the
// words "a"/"de" standing alone, and "el" followed by a blank: never "él", nor
// words like "ella".
void ContraeArticulos(std::string& t, std::size_t desde) {
    for (std::size_t i = desde; i < t.size(); ++i) {
        if (i > 0 && t[i - 1] != ' ' && t[i - 1] != '\n') continue;
        std::size_t palabra = 0;
        if (t[i] == 'a' || t[i] == 'A') palabra = 1;
        else if (t.compare(i, 2, "de") == 0 || t.compare(i, 2, "De") == 0) palabra = 2;
        if (palabra == 0 || t.compare(i + palabra, 4, " el ") != 0) continue;
        t.erase(i + palabra, 2);  // the blank and the "e" of "el"
    }
}

}  // namespace

bool SeccionMarcada(const Contexto& c, SeccionAnalisis seccion) {
    return c.flujo.Chk_AnaActivar[static_cast<std::size_t>(seccion)] != 0;
}

bool ProcedeAnalisisJugada(const Contexto& c) {
    const int j = c.mesa.JugadorTurno;
    if (j < 1 || j > 4) return false;
    const bool aMano = c.partida.ControlJugador[static_cast<std::size_t>(j)] == 1 || c.partida.ModalidadTutorial;
    return aMano && c.mesa.FichasEnMano[static_cast<std::size_t>(j)] > 1 && !c.flujo.GrabadoraEncendida;
}

void EscribeAnalisis(Contexto& c, std::int16_t codigo, std::int16_t dato1, std::int16_t dato2, std::int16_t dato3,
                     std::int16_t dato4) {
    if (c.analisis == nullptr || !ProcedeAnalisisJugada(c)) return;
    const bool conclusiones = SeccionMarcada(c, SeccionAnalisis::Conclusiones) || c.ajustes.MostrarConclusionesTutor;
    if (codigo >= 900 && codigo <= 999) {
        // The opening advice has no switch of its own: it follows the conclusions'.
        if (conclusiones) c.analisis->EscribeAnalisisSalida(c, codigo, dato1, dato2);
    } else if (codigo >= 1 && codigo <= 299) {
        if (SeccionMarcada(c, SeccionAnalisis::Antecedentes)) c.analisis->EscribeAntecedentes(c, codigo, dato1, dato2);
    } else if (codigo >= 300 && codigo <= 499) {
        if (c.partida.ModoJuego == 1 && SeccionMarcada(c, SeccionAnalisis::Opciones))
            c.analisis->EscribeOpciones(c, codigo, dato1, dato2, dato3, dato4);
    } else if (codigo >= 500 && codigo <= 699) {
        if (conclusiones || c.ajustes.MostrarValoracionFicha)
            c.analisis->EscribeConclusiones(c, codigo, dato1, dato2);
    }
}

std::string PrimeraEnMinuscula(std::string texto) {
    if (texto.empty()) return texto;
    auto b0 = static_cast<unsigned char>(texto[0]);
    if (b0 >= 'A' && b0 <= 'Z') {
        texto[0] = static_cast<char>(b0 - 'A' + 'a');
        return texto;
    }
    if (texto.size() < 2) return texto;
    auto b1 = static_cast<unsigned char>(texto[1]);
    auto pon = [&](unsigned char x0, unsigned char x1) {
        texto[0] = static_cast<char>(x0);
        texto[1] = static_cast<char>(x1);
    };
    if (b0 == 0xC3 && b1 >= 0x80 && b1 <= 0x9E && b1 != 0x97) {
        pon(0xC3, static_cast<unsigned char>(b1 + 0x20));  // À..Þ except ×
    } else if (b0 == 0xC5) {
        if (b1 == 0xA0 || b1 == 0x92 || b1 == 0xBD) pon(0xC5, static_cast<unsigned char>(b1 + 1));  // Š Œ Ž
        else if (b1 == 0xB8) pon(0xC3, 0xBF);  // Ÿ
    }
    return texto;
}

void AgregaTextoAna(Contexto& c, std::string fragmento) {
    if (c.flujo.MinusculaSiguiente) fragmento = PrimeraEnMinuscula(std::move(fragmento));
    std::string& t = c.eleccion.Tex_Ana;
    // A contraction may span the join: "... a" + " el jugador".
    const std::size_t desde = t.size() > 6 ? t.size() - 6 : 0;
    t += fragmento;
    ContraeArticulos(t, desde);
    c.flujo.MinusculaSiguiente = false;
}

void QuitaUltimoCaracterAnalisis(Contexto& c) {
    std::string& t = c.eleccion.Tex_Ana;
    if (t.empty()) return;
    // Back to the first byte of the last character.
    std::size_t i = t.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(t[i]) & 0xC0) == 0x80) --i;
    if (i + LargoCaracter(static_cast<unsigned char>(t[i])) != t.size()) i = t.size() - 1;
    t.erase(i);
}

void QuitaSeparadorSinFrase(Contexto& c, std::size_t antes) {
    std::string& t = c.eleccion.Tex_Ana;
    if (t.size() == antes + 1 && t.back() == ' ') t.resize(antes);
}

}  // namespace tarvelo
