// The conclusions driver: which conclusions codes a turn sends, in which
// order and with which data, read from the recommended option's row of the
// evaluation matrix; then the closing lines with the order of preference of
// the candidates, which the Tutor's feedback reads.
#include "analysis/servicio_analisis.h"

#include "analysis/analisis.h"
#include "analysis/certezas.h"
#include "analysis/conclusiones.h"
#include "analysis/texto_analisis.h"
#include "engine/mesa.h"

#include <algorithm>
#include <vector>

namespace tarvelo {

namespace {

// One turn's conclusions being decided.
struct Conclusiones {
    Contexto& c;
    int r;  // the recommended option
    bool CierreConclusion = false;  // the section ends with code 699

    const EstadoEleccion& e() const { return c.eleccion; }
    int V(int columna) const { return ValorOpcion(c, r, columna); }
    int V(int opcion, int columna) const { return ValorOpcion(c, opcion, columna); }
    void Envia(int codigo, int a1 = 0, int a2 = 0) const {
        EscribeAnalisis(c, static_cast<std::int16_t>(codigo), static_cast<std::int16_t>(a1),
                        static_cast<std::int16_t>(a2));
    }
    // Whether some candidate (the recommended one included) meets the test.
    template <typename Prueba>
    bool Alguna(Prueba prueba) const {
        for (int i = 1; i <= e().NumOpciones; ++i)
            if (prueba(i)) return true;
        return false;
    }
};

void SegundaJugada(const Conclusiones& k) {
    if (k.V(17) != 0) k.Envia(515);
    if (k.V(20) != 0) {
        k.Envia(520);
    } else if (k.V(21) != 0) {
        k.Envia(525);
    }
}

void TerceraJugada(const Conclusiones& k) {
    const Contexto& c = k.c;
    if (k.V(7) == 0) {
        if (k.V(46) != 0) {
            k.Envia(552);
        } else if (k.V(54) != 0) {
            k.Envia(554);
        } else {
            const int n = FichasDePaloDe(c, c.mesa.JugadorTurno, c.eleccion.TablaOpciones[k.r][2]);
            if (n == 1) {
                k.Envia(547);
            } else if (n == 2 || n == 3) {
                k.Envia(515);
            } else if (n > 3) {
                k.Envia(548);
            }
        }
        if (k.V(56) > 0) {
            k.Envia(556);
        } else if (k.V(56) < 0 && k.V(46) == 0) {
            k.Envia(557);
        }
    } else if (k.V(50) != 0) {
        k.Envia(550);
    } else if (k.V(36) != 0) {
        k.Envia(546);
    } else if (k.V(230) == 0) {
        k.Envia(540);
    }
}

void CuartaJugada(const Conclusiones& k) {
    k.Envia(573);
    if (k.V(7) == 0) {
        if (k.V(85) > 0) k.Envia(585);
        if (k.V(93) > 0) k.Envia(593);
        if (k.V(94) > 0) k.Envia(594);
    } else {
        if (k.V(70) > 0) k.Envia(575);
        if (k.V(72) > 0) k.Envia(576);
        if (k.V(74) > 0) k.Envia(577);
    }
    if (k.V(76) > 0) k.Envia(578);
    const RegJugada* segunda = JugadaDeMano(k.c, 2);
    if (segunda != nullptr && segunda->Accion == JugadaPase) k.Envia(597);
}

// 648 says who holds the double the recommended tile hangs: the opposing
// mano, or an opponent. The facts must say it is one of them.
bool AhorcaDobleAlContrario(const Conclusiones& k) {
    const Contexto& c = k.c;
    const int turno = c.mesa.JugadorTurno;
    const bool parejas = c.partida.ModoJuego == 1;
    auto contrario = [&](int p) { return EsPuesto(p) && p != turno && (!parejas || p != CompaneroDe(turno)); };
    const std::int16_t doble = NumeroDeFicha(k.e().TablaOpciones[static_cast<std::size_t>(k.r)][1]);
    const int h = PoseedorCierto(c, doble, turno).PoseedorFicha;
    if (h != 0) return contrario(h);
    // Nobody known to hold it: only an opponent may, and it is not in the stock.
    for (int p = 1; p <= 4; ++p)
        if (!contrario(p) && GradoCierto(c, p, doble) != 0) return false;
    return EsFicha(doble) && !c.conocimiento.FichaJugada[static_cast<std::size_t>(doble)] && c.mesa.FichasMonton == 0;
}

// The main sentence of a later play (step 4): the first code that holds, 0 none.
// A sentence that would state as a fact a tile or a lack that only a judgement
// of how a seat played supports goes as if it did not apply.
int FrasePrincipal(Conclusiones& k, bool U4) {
    const Contexto& c = k.c;
    const int turno = c.mesa.JugadorTurno;
    const int companero = CompaneroDe(turno);
    const int motivo = c.eleccion.MotivoCambioEleccion;
    const auto& opcion = k.e().TablaOpciones[static_cast<std::size_t>(k.r)];
    const std::int16_t candidata = NumeroDeFicha(opcion[1], opcion[2]);
    // The partner's last tile, which 613 to 621 name.
    const bool ultimaCompanero = UltimaConocidaCierta(c, companero);
    if (k.V(232) != 0) {
        const int codigo = k.V(233) == 1 ? 678 : k.V(232) == turno ? 679 : 680;
        if (codigo != 680 || UltimaConocidaCierta(c, k.V(232))) return codigo;
    }
    if (companero != 0 && k.V(218) == companero && (k.V(219) == 1 || k.V(219) == 2) && ultimaCompanero) return 614;
    if (companero != 0 && k.V(218) == companero && k.V(219) == 4 &&
        UltimaEntraCierta(c, companero, opcion[2], k.V(220)))
        return 615;
    if (k.V(113) > 0 && ultimaCompanero) return 613;
    if (k.V(106) > 0 && ultimaCompanero) return 616;
    if (k.V(118) > 0 && UltimaConocidaCierta(c, k.V(217))) return 618;
    if (k.V(121) != 0 && ultimaCompanero &&
        TieneCierta(c, c.conocimiento.JugadorSiguiente,
                    NumeroDeFicha(static_cast<std::int16_t>(k.V(221)), static_cast<std::int16_t>(k.V(222)))))
        return 621;
    if (k.V(120) != 0 && ultimaCompanero) return 620;
    if (motivo == 1 || motivo == 2 || motivo == 3 || motivo == 7 || motivo == 8) {
        k.CierreConclusion = false;
        return 696;
    }
    if (k.V(102) > 0) return 649;
    if (k.V(150) > 0 && TieneRestoDelPalo(c, companero, opcion[2], candidata, -1)) return 650;
    if (k.V(123) > 0 && (k.V(216) == turno || TieneRestoDelPalo(c, companero, opcion[2], candidata, 1))) return 623;
    if (k.V(126) > 0 && k.V(212) == c.conocimiento.JugadorSiguiente) return 625;
    if (k.V(125) > 0) return 625;
    if (k.V(128) > 0 && U4) return 628;
    if (k.V(133) > 0) return 633;
    if (k.V(135) > 0) return 635;
    if (k.V(140) > 0) return 640;
    return 0;
}

// When no main sentence held (step 5): the first choice that no option
// decides, 0 none. Sets the close and clears it for the codes that say
// enough by themselves.
int FraseSinOpcionDecisiva(Conclusiones& k, bool U1, bool U2, bool U3, bool U7) {
    const EstadoEleccion& e = k.e();
    k.CierreConclusion = true;
    auto sinCierre = [&k](int codigo) {
        k.CierreConclusion = false;
        return codigo;
    };
    if (k.V(157) > 0) return 657;
    if (k.V(170) > 0) return 670;
    if (k.V(156) > 0) return 656;
    if (e.MotivoCambioEleccion == 10) return sinCierre(696);
    if (k.V(234) != 0) return sinCierre(660);
    if (k.V(10) > 3) return 601;
    if (k.V(9) != 0) return 606;
    if (k.V(7) > 3) {
        const int otra = k.r == 1 ? 2 : 1;
        return e.NumOpciones == 2 && k.V(otra, 145) == -400 ? 602 : 603;
    }
    const bool noAbreFuerte = k.V(135) >= 0 && U2;
    const bool noQuedaAFallo = k.V(10) > 1 && U1;
    if (noAbreFuerte && noQuedaAFallo) return sinCierre(605);
    if (noAbreFuerte) return sinCierre(607);
    if (noQuedaAFallo) return sinCierre(608);
    if (U7) return sinCierre(609);
    if (k.V(3) > 0) return 610;
    if (k.V(175) < 0) return 675;
    if (k.V(142) >= 0 && U3) return sinCierre(612);
    return 0;
}

// The fifth play and later.
void JugadaGeneral(Conclusiones& k) {
    Contexto& c = k.c;
    const EstadoEleccion& e = c.eleccion;
    const int turno = c.mesa.JugadorTurno;
    const int r = k.r;
    const bool U1 = k.Alguna([&](int i) { return k.V(i, 10) == 1; });
    const bool U2 = k.Alguna([&](int i) { return k.V(i, 135) < 0; });
    const bool U3 = k.Alguna([&](int i) { return k.V(i, 142) < 0; });
    const bool U4 = k.Alguna([&](int i) { return k.V(i, 128) <= 0; });
    const bool U5 = k.Alguna([&](int i) { return k.V(i, 128) < 0; });
    const bool U6 = k.Alguna([&](int i) { return k.V(i, 125) < 0; });
    const bool U7 = !k.Alguna([&](int i) { return i != r && k.V(i, 10) >= k.V(10); });
    k.CierreConclusion = false;

    auto cola = [&k]() {
        if (k.CierreConclusion) k.Envia(699);
    };

    if (k.V(187) > 0) {
        k.Envia(687);
        return cola();
    }
    if (k.V(204) != 0 || k.V(214) != 0) {
        k.CierreConclusion = true;
        k.Envia(693);
        return cola();
    }
    // 685 names the winner's last tile: only when the facts give it.
    if (k.V(231) != 0) {
        const int codigo = k.V(233) == 1 ? 683 : k.V(231) == turno ? 684 : 685;
        if (codigo != 685 || UltimaConocidaCierta(c, k.V(231))) {
            k.Envia(codigo);
            return cola();
        }
    }

    // Warnings on the other options, a series per column; none when the
    // look-ahead found the other side winning whatever is played: singling out
    // one option to discard would contradict it.
    const int ganador = k.V(232) != 0 ? k.V(232) : k.V(231);
    const bool parejas = c.partida.ModoJuego == 1;
    const bool todasPierden =
        EsPuesto(ganador) && ganador != turno && (!parejas || ganador != CompaneroDe(turno));
    for (int columna : {190, 180, 183, 110}) {
        if (todasPierden) break;
        int lugar = 0;
        for (int i = 1; i <= e.NumOpciones; ++i)
            if (i != r && k.V(i, columna) < 0) k.Envia(691, i, ++lugar);
    }
    int lugar = 0;
    for (int i = 1; i <= e.NumOpciones; ++i)
        if (i != r && k.V(i, 180) > 0) k.Envia(692, i, ++lugar);

    // The closing advice; but a closing estimated as lost is never advised as
    // one that can be won: the section then goes on as if none were at stake.
    // Only a double key that wins directly says nothing of the closing's margin.
    if (k.V(190) != 0 || k.V(180) > 0 || k.V(183) > 0 || k.V(110) != 0) {
        const bool hablaDelMargen = k.V(190) != 0 || k.V(180) > 0 || k.V(183) > 0 || k.V(211) != 0;
        if (!hablaDelMargen || MargenEstimadoCierre(c, r) >= 0) {
            k.Envia(690);
            return cola();
        }
    }

    if (const int principal = FrasePrincipal(k, U4)) {
        k.Envia(principal);
    } else {
        if (const int codigo = FraseSinOpcionDecisiva(k, U1, U2, U3, U7)) k.Envia(codigo);
        const RegJugada* segunda = JugadaDeMano(c, 2);
        const RegJugada* tercera = JugadaDeMano(c, 3);
        if (k.V(146) > 0 && AhorcaDobleAlContrario(k)) {
            k.Envia(648);
        } else if (c.mesa.NumJugada == 5 && segunda != nullptr && tercera != nullptr &&
                   tercera->CortaSalidaCompanero != 0 && e.TablaOpciones[r][1] == segunda->CaraAbre &&
                   e.TablaOpciones[r][1] != e.TablaOpciones[r][2]) {
            // Only a mixed tile covers the suit: a double lays the same suit again.
            k.Envia(645);
        }
    }

    // Step 6: an addition after the sentences, or a fallback when none was sent.
    if (e.NumFrasesConclusion != 0) {
        const int abierta = e.TablaOpciones[r][2];
        const int jugadas = EsPinta(abierta) ? c.conocimiento.PalosJugados[static_cast<std::size_t>(abierta)] : 0;
        if (k.V(7) >= 1 && k.V(7) <= 3 && (jugadas > 2 || (abierta >= 4 && abierta <= 6))) k.Envia(611);
    } else {
        k.CierreConclusion = true;
        const bool todasNegativas = !k.Alguna([&](int i) { return k.V(i, 0) >= 0; });
        if (e.MotivoCambioEleccion != 0) {
            k.CierreConclusion = false;
            k.Envia(696);
        } else if (k.V(128) >= 0 && U5) {
            k.CierreConclusion = false;
            k.Envia(629);
        } else if (k.V(125) == 0 && U6) {
            k.Envia(626);
        } else if (c.mesa.NumJugada > 12 && todasNegativas) {
            k.Envia(697);
        } else {
            k.Envia(698);
        }
    }
    cola();
}

// The closing lines and the order of preference: the recommended option,
// then the others by total from highest to lowest, equal totals the higher
// candidate number first. Every candidate is listed and stored.
void OrdenaPorPreferencia(const Conclusiones& k) {
    Contexto& c = k.c;
    EstadoEleccion& e = c.eleccion;
    const std::string salto(SaltoLinea);
    AgregaTextoAna(c, salto + salto);
    const bool mostrado = SeccionMarcada(c, SeccionAnalisis::Conclusiones) || c.ajustes.MostrarConclusionesTutor ||
                          c.ajustes.MostrarValoracionFicha;
    if (e.NumOpciones <= 1 || !mostrado) return;

    std::vector<int> orden{k.r};
    std::vector<int> resto;
    for (int i = 1; i <= e.NumOpciones; ++i)
        if (i != k.r) resto.push_back(i);
    std::sort(resto.begin(), resto.end(), [&k](int a, int b) {
        const int ta = k.V(a, 0), tb = k.V(b, 0);
        return ta != tb ? ta > tb : a > b;
    });
    orden.insert(orden.end(), resto.begin(), resto.end());

    const bool linea = e.NumOpciones > 2;
    for (std::size_t rango = 1; rango <= orden.size(); ++rango) {
        const auto& opcion = e.TablaOpciones[static_cast<std::size_t>(orden[rango - 1])];
        e.OrdenPreferencia[rango] = {0, opcion[1], opcion[2]};
        if (!linea) continue;
        AgregaTextoAna(c, (rango == 1 ? "  Orden de preferencia: " : "  ") + TextoPintas(opcion[1], opcion[2]));
    }
    if (linea) AgregaTextoAna(c, salto + salto);
}

}  // namespace

void AnalisisDelPrograma::ConcluyeAnalisis(Contexto& c) {
    EstadoEleccion& e = c.eleccion;
    const int r = e.OpcionElegida;
    if (e.NumOpciones < 1 || e.NumOpciones > MaxOpciones || r < 1 || r > e.NumOpciones) return;
    Conclusiones k{c, r};
    k.Envia(500);
    e.NumFrasesConclusion = 0;
    if (e.NumOpciones == 1) {
        k.Envia(501);
    } else if (c.mesa.NumJugada == 2) {
        SegundaJugada(k);
    } else if (c.mesa.NumJugada == 3) {
        TerceraJugada(k);
    } else if (c.mesa.NumJugada == 4) {
        CuartaJugada(k);
    } else if (c.mesa.NumJugada >= 5) {
        JugadaGeneral(k);
    }
    OrdenaPorPreferencia(k);
}

}  // namespace tarvelo
