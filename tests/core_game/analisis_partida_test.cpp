// Whole seeded games in Tutorial mode with the real analysis behind the
// computer player: every turn is analysed, the whole analysis text of every
// turn is kept (history, options and conclusions alike), and a second run of
// the same game must give the same text at every turn; a position saved and
// loaded again must read the same. Golden histories of hands dealt by hand.
#include <gtest/gtest.h>

#include "analysis/analisis.h"
#include "analysis/historia.h"
#include "analysis/servicio_analisis.h"
#include "analysis/texto_analisis.h"
#include "computer_player/eleccion.h"
#include "engine/archivo_partida.h"
#include "engine/contexto.h"
#include "engine/flujo_apoyo.h"
#include "engine/mesa.h"
#include "engine/partida_nueva.h"
#include "engine/servicios_headless.h"
#include "engine/texto1252.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <bitset>
#include <cctype>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace tarvelo {
namespace {

using prueba::CarpetaDatos;
using prueba::Guion;

// The real computer player, keeping the analysis text of every analysed turn.
class JugadorConAnalisis final : public ServicioJugador {
public:
    std::vector<std::string> textos;
    std::function<void(Contexto&)> trasAnalisis;
    std::function<void(Contexto&)> antes;
    void EligeJugada(Contexto& c) override {
        if (antes) antes(c);
        real_.EligeJugada(c);
        if (!ProcedeAnalisisJugada(c)) return;
        textos.push_back(c.eleccion.Tex_Ana);
        if (trasAnalisis) trasAnalisis(c);
    }
    void AtribuyeFichas(Contexto& c) override { real_.AtribuyeFichas(c); }

private:
    JugadorComputadora real_;
};

struct MesaTutorial {
    Contexto c;
    Guion g;
    CarpetaDatos carpeta;
    JugadorConAnalisis jugador;
    AnalisisDelPrograma analisis;
    MesaTutorial(int modo, int activos, std::uint64_t semilla, std::int16_t limite) {
        prueba::PreparaMesa(c, g, carpeta);
        c.jugador = &jugador;
        c.analisis = &analisis;
        prueba::PonJugadores(c, modo, activos);
        for (int s = 1; s <= 4; ++s) c.partida.NivelJugador[s] = 100;
        c.partida.ModalidadTutorial = true;
        c.partida.TantosPartida = c.partida.LimitePartida = limite;
        static_cast<RelojFijo&>(*c.reloj).AvanzaMilisegundos(semilla);
    }
};

struct CasoBarrido {
    const char* nombre;
    int modo, activos;
    std::int16_t limite;
};

class BarridoAnalisis : public ::testing::TestWithParam<CasoBarrido> {};

TEST_P(BarridoAnalisis, EveryTurnReadsTheSameInASecondRun) {
    const CasoBarrido caso = GetParam();
    std::vector<std::string> primera;
    for (int vez = 0; vez < 2; ++vez) {
        MesaTutorial mesa(caso.modo, caso.activos, 7919, caso.limite);
        ComienzaPartida(mesa.c);
        const auto& textos = mesa.jugador.textos;
        ASSERT_GT(textos.size(), 20u);
        int conHistoria = 0;
        int conOpciones = 0;
        for (const std::string& t : textos) {
            EXPECT_EQ(t.find('{'), std::string::npos) << t;
            if (t.find("ANTECEDENTES DEL JUEGO") != std::string::npos) ++conHistoria;
            if (t.find("OPCIONES DE JUGADA") != std::string::npos) ++conOpciones;
        }
        EXPECT_GT(conHistoria, 10);
        // The options are written in pairs games only.
        if (caso.modo == 1) EXPECT_GT(conOpciones, 10);
        else EXPECT_EQ(conOpciones, 0);
        if (vez == 0) primera = textos;
        else EXPECT_EQ(textos, primera);
    }
}

// ---- What the text says, against the real hands -------------------------------------

using Ficha = std::pair<int, int>;

std::string TextoMano(const std::vector<Ficha>& mano) {
    std::string t;
    for (auto [a, b] : mano) t += (t.empty() ? "" : " ") + TextoPintas(a, b);
    return t;
}

// The tiles seat j holds now.
std::vector<Ficha> ManoReal(const Contexto& c, int j) {
    std::vector<Ficha> mano;
    const auto& casillas = c.mesa.Manos[static_cast<std::size_t>(j)];
    for (int s = 1; s <= c.mesa.FichasRecibidas[static_cast<std::size_t>(j)]; ++s) {
        const CasillaMano& f = casillas[static_cast<std::size_t>(s)];
        if (f.Estado == FichaEnMano) mano.emplace_back(f.PintaA, f.PintaB);
    }
    return mano;
}

// The hand of seat j when play k was about to be made: what he holds now, with
// what he laid from play k on and without what he drew from play k on.
std::vector<Ficha> ManoEnJugada(const Contexto& c, int j, int k) {
    std::vector<Ficha> mano = ManoReal(c, j);
    std::vector<Ficha> robadas;
    for (int n = k; n < c.mesa.NumJugada; ++n) {
        const RegJugada* r = JugadaDeMano(c, n);
        if (r == nullptr || r->Jugador != j || r->Accion == JugadaPase) continue;
        (r->Accion == JugadaRobo ? robadas : mano).emplace_back(r->CaraCubre, r->CaraAbre);
    }
    for (Ficha f : robadas) std::erase_if(mano, [&](Ficha x) { return x == f || x == Ficha{f.second, f.first}; });
    return mano;
}

bool Contiene(const std::vector<Ficha>& mano, Ficha f) {
    return std::find(mano.begin(), mano.end(), f) != mano.end() ||
           std::find(mano.begin(), mano.end(), Ficha{f.second, f.first}) != mano.end();
}

// The seat holding tile f right after play k of this hand; 0 when none does.
int PoseedorTras(const Contexto& c, Ficha f, int k) {
    for (int j = 1; j <= 4; ++j)
        if (Contiene(ManoEnJugada(c, j, k + 1), f)) return j;
    return 0;
}

// The mixed tiles of suit `palo` no play of this hand has laid yet, but `excepto`.
std::vector<Ficha> RestoDelPalo(const Contexto& c, int palo, Ficha excepto) {
    std::vector<Ficha> resto;
    for (int otra = 0; otra <= 6; ++otra) {
        const Ficha f{palo, otra};
        if (otra == palo || f == excepto || f == Ficha{excepto.second, excepto.first}) continue;
        bool puesta = false;
        for (int n = 1; n < c.mesa.NumJugada; ++n) {
            const RegJugada* r = JugadaDeMano(c, n);
            puesta = puesta || (r != nullptr && r->Accion != JugadaPase && r->Accion != JugadaRobo &&
                                Contiene({{r->CaraCubre, r->CaraAbre}}, f));
        }
        if (!puesta) resto.push_back(f);
    }
    return resto;
}

// The seat a name stands for, 0 none.
int PuestoDeNombre(const Contexto& c, const std::string& nombre) {
    for (int q = 1; q <= 4; ++q)
        if (nombre == NombreDePuesto(c, q)) return q;
    return 0;
}

std::string EscapaRegex(const std::string& t) {
    std::string r;
    for (char ch : t) {
        if (std::string_view("\\^$.|?*+()[]{}").find(ch) != std::string_view::npos) r += '\\';
        r += ch;
    }
    return r;
}

// A wording as a pattern: the player's name in place of {nombre}, every other
// part captured; `partes` gets the names of the captured parts, in order.
std::regex PatronDe(const std::string& plantilla, const std::string& nombre, std::vector<std::string>* partes = nullptr) {
    std::string r;
    for (std::size_t i = 0; i < plantilla.size();) {
        if (plantilla[i] != '{') {
            r += EscapaRegex(std::string(1, plantilla[i++]));
            continue;
        }
        const std::size_t j = plantilla.find('}', i);
        const std::string parte = plantilla.substr(i + 1, j - i - 1);
        if (parte == "nombre") {
            r += EscapaRegex(nombre);
        } else {
            r += "(.+?)";
            if (partes != nullptr) partes->push_back(parte);
        }
        i = j + 1;
    }
    return std::regex(r);
}

// A wording of code 298 or 299 as a pattern: the player's name in place, the
// suits it names captured.
std::regex PatronFalta(const std::string& plantilla, const std::string& nombre) { return PatronDe(plantilla, nombre); }

// The suits in "cincos ni treses", "más cincos ni tampoco treses", "cincos y a
// treses" or "el cinco que queda"; -1 for a word that is no suit.
std::vector<int> PalosNombrados(std::string parte) {
    std::vector<int> palos;
    for (const char* junta : {" ni tampoco ", " y a ", " ni "})
        for (std::size_t i; (i = parte.find(junta)) != std::string::npos;) parte.replace(i, std::strlen(junta), "|");
    std::stringstream trozos(parte);
    for (std::string t; std::getline(trozos, t, '|');) {
        if (t.starts_with("más ")) t.erase(0, 5);
        int palo = -1;
        if (t.ends_with(" que queda")) {
            t = t.substr(t.find(' ') + 1, t.size() - t.find(' ') - 1 - 10);  // without the article
            for (int p = 0; p <= 6; ++p)
                if (t == NombreDePinta(p)) palo = p;
        } else {
            for (int p = 0; p <= 6; ++p)
                if (t == NombreDePalo(p)) palo = p;
        }
        palos.push_back(palo);
    }
    return palos;
}

// The real computer player with the program's analysis, watched at every turn.
class AnalisisVigilado final : public AnalisisDelPrograma {
public:
    std::function<void(Contexto&, int)> alEscribirOpcion;
    // The text an options code wrote, from a little before where it started
    // (a clause takes back the full stop before it).
    std::function<void(Contexto&, int, const std::string&)> trasEscribirOpcion;
    void EscribeOpciones(Contexto& c, std::int16_t codigo, std::int16_t& dato1, std::int16_t& dato2,
                         std::int16_t& dato3, std::int16_t& dato4) override {
        if (alEscribirOpcion) alEscribirOpcion(c, codigo);
        const std::size_t antes = c.eleccion.Tex_Ana.size();
        AnalisisDelPrograma::EscribeOpciones(c, codigo, dato1, dato2, dato3, dato4);
        const std::string& t = c.eleccion.Tex_Ana;
        if (trasEscribirOpcion) trasEscribirOpcion(c, codigo, t.substr(std::min(t.size(), antes > 2 ? antes - 2 : 0)));
    }
    // The same for the conclusions codes.
    std::function<void(Contexto&, int, const std::string&)> trasEscribirConclusion;
    void EscribeConclusiones(Contexto& c, std::int16_t codigo, std::int16_t& dato1, std::int16_t& dato2) override {
        const std::size_t antes = c.eleccion.Tex_Ana.size();
        AnalisisDelPrograma::EscribeConclusiones(c, codigo, dato1, dato2);
        const std::string& t = c.eleccion.Tex_Ana;
        if (trasEscribirConclusion)
            trasEscribirConclusion(c, codigo, t.substr(std::min(t.size(), antes > 2 ? antes - 2 : 0)));
    }
};

// The suit (plural name) or pip (singular name) that starts `t` as a whole
// word; -1 none.
int PaloAlPrincipio(std::string_view t, bool plural = true) {
    for (int p = 0; p <= 6; ++p) {
        const std::string n = plural ? NombreDePalo(p) : NombreDePinta(p);
        if (t.starts_with(n) && (t.size() == n.size() || !std::isalpha(static_cast<unsigned char>(t[n.size()]))))
            return p;
    }
    return -1;
}

// The seats a holder text names: "tu compañero" (of the player in turn),
// "este mismo jugador" or "él mismo" (`mismo`), names joined by " o "; empty when a part
// names nobody at the table.
std::vector<int> PuestosNombrados(const Contexto& c, std::string texto, int mismo) {
    std::vector<int> puestos;
    const int turno = c.mesa.JugadorTurno;
    for (std::size_t i; (i = texto.find(" o ")) != std::string::npos;) texto.replace(i, 3, "|");
    std::stringstream trozos(texto);
    for (std::string n; std::getline(trozos, n, '|');) {
        int q = 0;
        if (n == "tu compañero" && EsPuesto(turno)) q = Companero[static_cast<std::size_t>(turno)];
        if (n == "este mismo jugador" || n == "él mismo") q = mismo;
        for (int s = 1; s <= 4; ++s)
            if (n == NombreDePuesto(c, s)) q = s;
        if (q == 0) return {};
        puestos.push_back(q);
    }
    return puestos;
}

// The seat a sentence names last before byte `hasta`: a player's name, or "tu
// compañero" (of the player in turn); 0 when it names none.
int NombradoAntes(const Contexto& c, const std::string& frase, std::size_t hasta) {
    auto letra = [](char ch) {
        const auto u = static_cast<unsigned char>(ch);
        return std::isalnum(u) || u >= 0x80;
    };
    int quien = 0;
    std::size_t donde = 0;
    auto mira = [&](const std::string& n, int q) {
        for (std::size_t i = frase.find(n); i != std::string::npos && i < hasta; i = frase.find(n, i + 1)) {
            const bool suelta = (i == 0 || !letra(frase[i - 1])) &&
                                (i + n.size() >= frase.size() || !letra(frase[i + n.size()]));
            if (suelta && (quien == 0 || i >= donde)) {
                quien = q;
                donde = i;
            }
        }
    };
    for (int q = 1; q <= 4; ++q) mira(NombreDePuesto(c, q), q);
    const int turno = c.mesa.JugadorTurno;
    if (EsPuesto(turno))
        for (const char* n : {"tu compañero", "Tu compañero"}) mira(n, Companero[static_cast<std::size_t>(turno)]);
    return quien;
}

// ---- Every legal continuation of a hand, from the real hands ----------------------------

// The ends a continuation can have, as a set: bit 28 (q - 1) + t for seat q
// going out with tile t (NumeroDeFicha - 1), bit 112 + w - 1 for a blocked hand
// that side w scores (a pair in a pairs game, a seat otherwise), bit 116 for
// a blocked hand nobody scores.
using Finales = std::bitset<117>;
constexpr int FinalEmpate = 116;

// Walks every continuation once the player in turn lays an option: a seat
// that can play lays any tile that enters, on either end it fits; one that
// cannot draws the next tile of the stock while the stock gives tiles, and
// passes otherwise; a seat that lays his last tile goes out; the hand blocks
// when nobody can play nor draw, or when no tile still out fits an end, and
// the side with fewest pips scores it, a tie going as the end of the hand
// gives it by "Ganador si hay empate" (to the closer, the player of the last
// mixed tile laid, under rules 3 and 5). A position (the hands, the tiles
// drawn, the two ends as a pair, the seat to play and, where a tie rule names
// him, the closer) is walked once: its ends are kept. A walk that keeps more
// than `Tope` positions gives up.
class Continuaciones {
public:
    static constexpr std::size_t Tope = 300000;

    explicit Continuaciones(const Contexto& c) : c_(c) {
        parejas_ = c.partida.ModoJuego == 1;
        regla_ = c.partida.GanadorSiEmpate;
        salida_ = c.mesa.JugadorSalida;
        cierre_ = c.mesa.JugadorTurno;
        for (int n = 1; n < c.mesa.NumJugada; ++n) {
            const RegJugada* r = JugadaDeMano(c, n);
            if (r != nullptr && r->Accion != JugadaPase && r->Accion != JugadaRobo && r->CaraCubre != r->CaraAbre)
                cierre_ = r->Jugador;
        }
        std::array<std::int16_t, 4> orden{};
        const int n = RecorreJugadores(c, c.mesa.JugadorTurno, orden);
        for (int k = 0; k < n; ++k) siguiente_[static_cast<std::size_t>(orden[static_cast<std::size_t>(k)])] = orden[static_cast<std::size_t>((k + 1) % n)];
        for (int q = 1; q <= 4; ++q)
            for (Ficha f : ManoReal(c, q)) manos_[static_cast<std::size_t>(q)] |= Bit(f);
        for (int s = c.mesa.FichasMonton; s >= 1; --s)
            monton_.push_back({c.mesa.Monton[static_cast<std::size_t>(s)].PintaA, c.mesa.Monton[static_cast<std::size_t>(s)].PintaB});
        robables_ = std::max(0, c.mesa.FichasMonton - c.partida.RemanentesMonton);
    }

    // The ends of the hand once the player in turn lays option i; none when
    // the walk gave up.
    std::optional<Finales> TrasOpcion(int i) {
        const auto& o = c_.eleccion.TablaOpciones[static_cast<std::size_t>(i)];
        const int turno = c_.mesa.JugadorTurno;
        const Ficha f{o[1], o[2]};
        Estado e{manos_, 0, 0, 0, turno, f.first != f.second ? turno : cierre_};
        e.manos[static_cast<std::size_t>(turno)] &= ~Bit(f);
        if (e.manos[static_cast<std::size_t>(turno)] == 0) return Finales().set(Sale(turno, f));
        const int otro = o[1] == c_.mesa.Extremos[1] ? c_.mesa.Extremos[2] : c_.mesa.Extremos[1];
        e.e1 = o[2];
        e.e2 = otro;
        e.turno = siguiente_[static_cast<std::size_t>(turno)];
        agotado_ = false;
        Finales r = Turno(e);
        if (agotado_) return std::nullopt;
        return r;
    }

    // Whose a final of the set is, in words.
    std::string Describe(int bit) const {
        if (bit == FinalEmpate) return "the hand can block in a tie nobody scores";
        if (bit >= 112) {
            const int w = bit - 111;
            return "the hand can block, scored by " +
                   (parejas_ ? std::string(w == 1 ? "the pair of seats 2 and 4" : "the pair of seats 1 and 3")
                             : NombreDePuesto(c_, w));
        }
        const auto t = static_cast<std::int16_t>(bit % 28 + 1);
        return NombreDePuesto(c_, bit / 28 + 1) + " can go out with " +
               TextoPintas(ValorMayorFicha(t), ValorMenorFicha(t));
    }

    // Positions walked so far.
    std::size_t Posiciones() const { return vistos_.size(); }

    // Side of seat q: his pair in a pairs game, himself otherwise.
    int Lado(int q) const { return parejas_ ? ParejaJugador[static_cast<std::size_t>(q)] : q; }

    static int Sale(int q, Ficha f) { return 28 * (q - 1) + NumeroDeFicha(static_cast<std::int16_t>(f.first), static_cast<std::int16_t>(f.second)) - 1; }

private:
    struct Estado {
        std::array<std::uint32_t, 5> manos;
        int robadas;
        int e1, e2;
        int turno;
        int cierre;  // the player of the last mixed tile laid
    };
    struct Clave {
        std::uint64_t a, b;
        int cierre;
        bool operator==(const Clave&) const = default;
    };
    struct Hash {
        std::size_t operator()(const Clave& k) const {
            return std::hash<std::uint64_t>()(k.a * 0x9E3779B97F4A7C15ull ^ k.b ^ static_cast<std::uint64_t>(k.cierre));
        }
    };

    static std::uint32_t Bit(Ficha f) {
        return std::uint32_t{1} << (NumeroDeFicha(static_cast<std::int16_t>(f.first), static_cast<std::int16_t>(f.second)) - 1);
    }
    // The tiles that enter on an end showing pinta.
    static std::uint32_t Entran(int pinta) {
        std::uint32_t m = 0;
        for (int otra = 0; otra <= 6 && pinta >= 0 && pinta <= 6; ++otra) m |= Bit({pinta, otra});
        return m;
    }

    Finales Turno(const Estado& e) {
        const Clave k = ClaveDe(e);
        if (const auto it = vistos_.find(k); it != vistos_.end()) return it->second;
        if (vistos_.size() >= Tope) agotado_ = true;
        if (agotado_) return {};
        const Finales r = Calcula(e);
        vistos_.emplace(k, r);
        return r;
    }

    Finales Calcula(const Estado& e) {
        const std::uint32_t entran = Entran(e.e1) | Entran(e.e2);
        std::uint32_t fuera = 0;  // tiles still in the stock
        for (int s = e.robadas; s < static_cast<int>(monton_.size()); ++s) fuera |= Bit(monton_[static_cast<std::size_t>(s)]);
        bool alguien = (fuera & entran) != 0;
        for (int q = 1; q <= 4; ++q) alguien = alguien || (e.manos[static_cast<std::size_t>(q)] & entran) != 0;
        if (!alguien) return Bloqueada(e);
        int q = e.turno;
        for (int vuelta = 0; vuelta < 4 && (e.manos[static_cast<std::size_t>(q)] & entran) == 0; ++vuelta) {
            if (e.robadas < robables_) {
                Estado d = e;
                d.manos[static_cast<std::size_t>(q)] |= Bit(monton_[static_cast<std::size_t>(e.robadas)]);
                ++d.robadas;
                d.turno = q;
                return Turno(d);
            }
            q = siguiente_[static_cast<std::size_t>(q)];
        }
        if ((e.manos[static_cast<std::size_t>(q)] & entran) == 0) return Bloqueada(e);
        Finales r;
        for (std::uint32_t m = e.manos[static_cast<std::size_t>(q)] & entran; m != 0; m &= m - 1) {
            const auto t = static_cast<std::int16_t>(std::countr_zero(m) + 1);
            const Ficha f{ValorMayorFicha(t), ValorMenorFicha(t)};
            Estado d = e;
            d.manos[static_cast<std::size_t>(q)] &= ~Bit(f);
            if (d.manos[static_cast<std::size_t>(q)] == 0) {
                r.set(Sale(q, f));
                continue;
            }
            if (f.first != f.second) d.cierre = q;
            d.turno = siguiente_[static_cast<std::size_t>(q)];
            for (int lado = 1; lado <= 2; ++lado) {
                const int extremo = lado == 1 ? e.e1 : e.e2;
                const int otro = lado == 1 ? e.e2 : e.e1;
                if (f.first != extremo && f.second != extremo) continue;
                if (lado == 2 && e.e1 == e.e2) continue;  // the same ends either way
                d.e1 = f.first == extremo ? f.second : f.first;
                d.e2 = otro;
                r |= Turno(d);
            }
        }
        return r;
    }

    // A blocked hand: the side with fewest pips scores it; a tie as the tie rule says.
    Finales Bloqueada(const Estado& e) const {
        std::array<int, 5> pintas{};
        for (int q = 1; q <= 4; ++q)
            for (std::uint32_t m = e.manos[static_cast<std::size_t>(q)]; m != 0; m &= m - 1) {
                const auto t = static_cast<std::int16_t>(std::countr_zero(m) + 1);
                pintas[static_cast<std::size_t>(q)] += ValorMayorFicha(t) + ValorMenorFicha(t);
            }
        int gana = 0;
        if (parejas_) {
            const int p1 = pintas[2] + pintas[4], p2 = pintas[1] + pintas[3];
            gana = p1 < p2 ? 1 : p2 < p1 ? 2 : 0;
        } else {
            int menos = 999;
            for (int q = 1; q <= 4; ++q) {
                if (c_.partida.EstadoJugador[static_cast<std::size_t>(q)] != 1) continue;
                if (pintas[static_cast<std::size_t>(q)] < menos) {
                    menos = pintas[static_cast<std::size_t>(q)];
                    gana = q;
                } else if (pintas[static_cast<std::size_t>(q)] == menos) {
                    gana = 0;
                }
            }
        }
        if (gana == 0) gana = Desempate(e.cierre);
        return Finales().set(gana == 0 ? FinalEmpate : 111 + gana);
    }

    // The side a tie goes to, 0 nobody: the leader's (2), the closer's (3), the
    // seat after the leader's (4) or after the closer's (5), in pairs the pair
    // of that seat.
    int Desempate(int cierre) const {
        int q = 0;
        switch (regla_) {
            case 2: q = salida_; break;
            case 3: q = cierre; break;
            case 4: q = EsPuesto(salida_) ? siguiente_[static_cast<std::size_t>(salida_)] : 0; break;
            case 5: q = EsPuesto(cierre) ? siguiente_[static_cast<std::size_t>(cierre)] : 0; break;
            default: return 0;
        }
        if (!EsPuesto(q)) return 0;
        return parejas_ ? ParejaJugador[static_cast<std::size_t>(q)] : q;
    }

    // The closer as a tie reads him: his side, under the rules that name him.
    int CierreClave(int cierre) const {
        if (regla_ != 3 && regla_ != 5) return 0;
        return parejas_ && EsPuesto(cierre) ? ParejaJugador[static_cast<std::size_t>(cierre)] : cierre;
    }

    Clave ClaveDe(const Estado& e) const {
        const int a = std::min(e.e1, e.e2), b = std::max(e.e1, e.e2);
        return {std::uint64_t{e.manos[1]} | std::uint64_t{e.manos[2]} << 28 | std::uint64_t(e.robadas) << 56,
                std::uint64_t{e.manos[3]} | std::uint64_t{e.manos[4]} << 28 | std::uint64_t(a & 7) << 56 |
                    std::uint64_t(b & 7) << 59 | std::uint64_t(e.turno - 1) << 62,
                CierreClave(e.cierre)};
    }

    const Contexto& c_;
    bool parejas_ = true;
    int regla_ = 1, salida_ = 0, cierre_ = 0;
    std::array<int, 5> siguiente_{};
    std::array<std::uint32_t, 5> manos_{};
    std::vector<Ficha> monton_;  // in the order of the draws
    int robables_ = 0;
    std::unordered_map<Clave, Finales, Hash> vistos_;
    bool agotado_ = false;
};

// The tiles of a laid play, none for a pass or a draw.
bool Puesta(const RegJugada* r) { return r != nullptr && r->Accion != JugadaPase && r->Accion != JugadaRobo; }

// Checks what the analysis of every turn of a game claims against the hands
// and the plays as they really are, worked out here from the hands and the
// list of plays, never from the analysis' own tables. A claim found false is
// kept with the seed, the hand and the play where it stands, the sentence and
// the real hand.
struct Vigia {
    std::set<std::string> falsas;  // who holds, lays or wins with what, and what was laid
    std::set<std::string> textos;  // the recommended tile named and played, no doubled blank
    std::set<std::string> faltas;  // a suit a player is said to lack (298, 299)
    std::set<std::string> ciertas;  // "Fichas atribuídas", "Palos que fallan", "no tiene", hanged doubles
    int faltasVistas = 0, recomendadas = 0, jugadasVistas = 0, fuertes = 0;
    int atribuidas = 0, marcas = 0, noTiene = 0, ahorcadas = 0;
    int ultimas = 0, restos = 0, llaves = 0, cierres = 0, firmes = 0;
    int ganadores = 0, dobles162 = 0;  // winners of 410, 690 and 691 checked; 162 sentences
    int manos625 = 0;                  // opposing manos 625 names
    int avisos691 = 0;                 // opponents 691 says another option lets win
    int previstos = 0;                 // results 678 to 685 foresee
    // 690's score comments that said the closing wins the game, and those
    // made while no hand had scored under "Tantos más la salida".
    int ganaPartida = 0, antesDeLaSalida = 0;
    // Each score comment of 690: the hand, our pair, the points it names and
    // whether it said they win the game.
    struct Marca {
        int mano, pareja, tantos;
        bool gana;
    };
    std::vector<Marca> marcas690;
    // Per code of a winner sentence: judged by every continuation, found
    // false, left unjudged (the walk gave up).
    std::map<int, std::array<int, 3>> veredictos;
    std::size_t mayorRecorrido = 0;  // the most positions one position's walks kept
    // The options chosen at the turns analysed, folded (FNV-1a): two builds
    // that play alike give the same.
    std::uint64_t huellaEleccion = 14695981039346656037ull;
    long turnos = 0;
    // Whether to check the suits 298 and 299 say a player lacks: his hand at
    // that play is rebuilt from the records, exact only in games without a stock.
    bool pases = true;

    void Vigila(MesaTutorial& mesa, std::uint64_t semilla) {
        semilla_ = semilla;
        vistas_.clear();
        leidas_.clear();
        pendientes_.clear();
        mesa.c.analisis = &analisis_;
        analisis_.alEscribirOpcion = [this](Contexto& c, int codigo) {
            if (codigo == 435) PaloFuerteContrario(c);
        };
        analisis_.trasEscribirOpcion = [this](Contexto& c, int codigo, const std::string& t) { Opcion(c, codigo, t); };
        analisis_.trasEscribirConclusion = [this](Contexto& c, int codigo, const std::string& t) {
            Conclusion(c, codigo, t);
        };
        mesa.jugador.antes = [this](Contexto& c) { Jugadas(c); };
        mesa.jugador.trasAnalisis = [this](Contexto& c) { Turno(c); };
    }

private:
    AnalisisVigilado analisis_;
    std::uint64_t semilla_ = 0;
    std::set<std::pair<int, int>> vistas_;  // (hand, play) whose history was checked
    struct Pendiente {
        int mano, jugada;
        Ficha ficha;
    };
    std::vector<Pendiente> pendientes_;  // recommended tiles not yet played
    std::map<std::pair<int, int>, std::string> leidas_;  // (hand, play): its history text as last checked
    // The continuations of the position last judged, by (hand, play, stock, seat in turn).
    std::optional<Continuaciones> continuaciones_;
    std::array<int, 4> posicion_{};
    std::map<Ficha, std::optional<Finales>> trasOpcion_;  // by the tile laid, pips in play order

    void Anota(std::set<std::string>& a, const Contexto& c, const std::string& que) const {
        std::ostringstream s;
        s << "seed " << semilla_ << ", tie rule " << c.partida.GanadorSiEmpate << ", hand " << c.partida.NumMano
          << ", play " << c.mesa.NumJugada << ": " << que;
        a.insert(s.str());
    }

    // The tile recommended at an earlier turn is the tile that was played.
    void Jugadas(const Contexto& c) {
        std::erase_if(pendientes_, [&](const Pendiente& p) {
            if (p.mano != c.partida.NumMano) return true;
            if (p.jugada >= c.mesa.NumJugada) return false;
            const RegJugada* r = JugadaDeMano(c, p.jugada);
            ++jugadasVistas;
            if (r == nullptr || Ficha{r->CaraCubre, r->CaraAbre} != p.ficha)
                Anota(textos, c, "the recommended " + TextoPintas(p.ficha.first, p.ficha.second) + " of play " +
                                     std::to_string(p.jugada) + " is not the tile played");
            return true;
        });
    }

    void Turno(const Contexto& c) {
        for (const int x : {static_cast<int>(c.partida.NumMano), static_cast<int>(c.mesa.NumJugada),
                            static_cast<int>(c.eleccion.OpcionElegida)})
            huellaEleccion = (huellaEleccion ^ static_cast<std::uint32_t>(x)) * 1099511628211ull;
        ++turnos;
        const std::string& t = c.eleccion.Tex_Ana;
        SinBlancosDobles(c, t);
        Historia(c, t);
        Tablas(c, t);
        Conclusiones(c, t);
    }

    // The seat a table line names, 0 none.
    static int PuestoDeLinea(const Contexto& c, std::string nombre) {
        while (!nombre.empty() && nombre.back() == '.') nombre.pop_back();
        for (int q = 1; q <= 4; ++q)
            if (nombre == NombreDePuesto(c, q)) return q;
        return 0;
    }

    // Every tile of "Fichas atribuídas" is in its player's hand, and every suit
    // marked in "Palos que fallan" is not.
    void Tablas(const Contexto& c, const std::string& t) {
        const std::size_t fichas = t.find("  .......Fichas atribuídas......");
        const std::size_t palos = t.find("  .......Palos que fallan.......");
        // The lines of a table, up to the first empty line after its title.
        auto lineas = [&](std::size_t desde) {
            std::vector<std::string> v;
            std::stringstream s(t.substr(desde));
            std::string l;
            std::getline(s, l);
            for (; std::getline(s, l);) {
                if (!l.empty() && l.back() == '\r') l.pop_back();
                if (l.empty()) break;
                if (l.starts_with("  ") && l[2] != ' ') v.push_back(l.substr(2));
            }
            return v;
        };
        if (fichas != std::string::npos) {
            for (const std::string& l : lineas(fichas)) {
                const std::size_t dos = l.find(": ");
                const int q = PuestoDeLinea(c, l.substr(0, dos));
                const std::vector<Ficha> mano = ManoReal(c, q);
                std::stringstream s(l.substr(dos + 2));
                for (std::string f; s >> f;) {
                    ++atribuidas;
                    const Ficha x{f[0] - '0', f[2] - '0'};
                    const bool tiene = std::find(mano.begin(), mano.end(), x) != mano.end() ||
                                       std::find(mano.begin(), mano.end(), Ficha{x.second, x.first}) != mano.end();
                    if (q == 0 || !tiene)
                        Anota(ciertas, c, "\"Fichas atribuídas\" gives " + f + " to " + l.substr(0, dos) +
                                              ", who holds " + TextoMano(mano));
                }
            }
        }
        if (palos != std::string::npos) {
            for (const std::string& l : lineas(palos)) {
                const std::size_t dos = l.find(':');
                const int q = PuestoDeLinea(c, l.substr(0, dos));
                const std::vector<Ficha> mano = ManoReal(c, q);
                for (int p = 0; p <= 6; ++p) {
                    const std::size_t i = dos + 1 + 1 + 3 * static_cast<std::size_t>(p);
                    if (i >= l.size() || l[i] == ' ') continue;
                    ++marcas;
                    const bool tiene =
                        std::any_of(mano.begin(), mano.end(), [&](Ficha f) { return f.first == p || f.second == p; });
                    if (q == 0 || tiene)
                        Anota(ciertas, c, "\"Palos que fallan\" marks " + NombreDePalo(p) + " for " + l.substr(0, dos) +
                                              ", who holds " + TextoMano(mano));
                }
            }
        }
    }

    // A holder named for the double of `pinta`: the seats named are its real
    // holder (one of them, for "X o Y"), now or, for the history of play k,
    // right after it.
    void Ahorcada(const Contexto& c, int pinta, const std::string& quien, int mismo, const std::string& frase,
                  int k = 0) {
        ++ahorcadas;
        const std::vector<int> puestos = PuestosNombrados(c, quien, mismo);
        const int real = pinta < 0 ? -1
                         : k > 0   ? PoseedorTras(c, {pinta, pinta}, k)
                                   : BuscaPoseedorFicha(c, static_cast<std::int16_t>(pinta));
        if (std::find(puestos.begin(), puestos.end(), real) == puestos.end())
            Anota(ciertas, c, "\"" + frase + "\": the double is held by " + NombreDePuesto(c, real));
    }

    // 435 says the candidate covers the opponents' strong suit. Their plays
    // must show it: one of them has laid it face up (a suit they never showed
    // cannot be theirs), and their pair has opened it twice or it is a suit of
    // the lead.
    void PaloFuerteContrario(const Contexto& c) {
        ++fuertes;
        const int palo = c.eleccion.PintaTapada;
        const int turno = c.mesa.JugadorTurno;
        if (!EsPuesto(turno)) return;
        int abiertos = 0;
        bool visto = false;
        for (int n = 1; n < c.mesa.NumJugada; ++n) {
            const RegJugada* r = JugadaDeMano(c, n);
            if (r == nullptr || r->Accion == JugadaPase || r->Accion == JugadaRobo) continue;
            if (r->Jugador == turno || r->Jugador == Companero[static_cast<std::size_t>(turno)]) continue;
            const bool mixta = r->CaraCubre != r->CaraAbre;
            if (r->CaraAbre == palo) {
                visto = true;
                abiertos += mixta || n == 1;
            }
            if (n == 1 && mixta && r->CaraCubre == palo) {
                visto = true;
                ++abiertos;
            }
        }
        const RegJugada* salida = JugadaDeMano(c, 1);
        const bool deSalida = salida != nullptr && (salida->CaraCubre == palo || salida->CaraAbre == palo);
        if (!visto || (abiertos < 2 && !deSalida))
            Anota(falsas, c, "435 covers " + NombreDePalo(palo) + ", which the opponents' plays do not show as theirs (" +
                                 std::to_string(abiertos) + " opened)");
    }

    // A seat said to be down to one tile, that tile.
    void Ultima(const Contexto& c, int quien, Ficha f, const std::string& frase) {
        ++ultimas;
        const std::vector<Ficha> mano = ManoReal(c, quien);
        if (quien == 0 || mano.size() != 1 || !Contiene(mano, f))
            Anota(falsas, c, "\"" + frase + "\": " + NombreDePuesto(c, quien) + " holds " + TextoMano(mano));
    }

    // The seat said to be left with the rest of a suit holds every mixed tile
    // of it still out but the recommended one.
    void Resto(const Contexto& c, int quien, int palo, Ficha recomendada, const std::string& frase) {
        ++restos;
        const std::vector<Ficha> resto = RestoDelPalo(c, palo, recomendada);
        const std::vector<Ficha> mano = ManoReal(c, quien);
        const bool todas = std::all_of(resto.begin(), resto.end(), [&](Ficha f) { return Contiene(mano, f); });
        if (resto.empty() || !todas)
            Anota(falsas, c, "\"" + frase + "\": " + NombreDePuesto(c, quien) + " holds " + TextoMano(mano) +
                                 ", the rest of the suit is " + TextoMano(resto));
    }

    // The chain ends once option i is laid: the pip it leaves open and the
    // other end.
    static std::pair<int, int> ExtremosTras(const Contexto& c, int i) {
        const auto& o = c.eleccion.TablaOpciones[static_cast<std::size_t>(i)];
        const int otro = o[1] == c.mesa.Extremos[1] ? c.mesa.Extremos[2] : c.mesa.Extremos[1];
        return {o[2], otro};
    }

    // The ends of the hand after option i, by every continuation; none when the walk gave up.
    std::optional<Finales> FinalesTras(const Contexto& c, int i) {
        const std::array<int, 4> aqui{c.partida.NumMano, c.mesa.NumJugada, c.mesa.FichasMonton, c.mesa.JugadorTurno};
        if (!continuaciones_ || aqui != posicion_) {
            continuaciones_.emplace(c);
            posicion_ = aqui;
            trasOpcion_.clear();
        }
        const auto& o = c.eleccion.TablaOpciones[static_cast<std::size_t>(i)];
        const Ficha f{o[1], o[2]};
        if (const auto it = trasOpcion_.find(f); it != trasOpcion_.end()) return it->second;
        trasOpcion_[f] = continuaciones_->TrasOpcion(i);
        mayorRecorrido = std::max(mayorRecorrido, continuaciones_->Posiciones());
        return trasOpcion_[f];
    }

    // A sentence of code `codigo` that says how the hand ends, whichever
    // option of `opciones` is laid: every continuation ends as `bien` says.
    void Juzga(const Contexto& c, int codigo, const std::vector<int>& opciones, const std::function<bool(int)>& bien,
               const std::string& frase) {
        std::array<int, 3>& v = veredictos[codigo];
        Finales todas;
        for (int i : opciones) {
            const std::optional<Finales> f = FinalesTras(c, i);
            if (!f) {
                ++v[2];
                return;
            }
            todas |= *f;
        }
        ++v[0];
        ++(codigo >= 678 && codigo <= 685 ? previstos : ganadores);
        for (int b = 0; b < static_cast<int>(todas.size()); ++b) {
            if (!todas[static_cast<std::size_t>(b)] || bien(b)) continue;
            ++v[1];
            Anota(falsas, c, "\"" + frase + "\": " + continuaciones_->Describe(b));
            return;
        }
    }

    // A winner named whichever option of `opciones` is laid: every
    // continuation ends with one of the seats `quienes` going out, with the
    // tile named (any, for a tile of -1).
    void SaleElNombrado(const Contexto& c, int codigo, const std::vector<int>& opciones, const std::vector<int>& quienes,
                        Ficha f, const std::string& frase) {
        const int ficha =
            f.first < 0 ? 0 : NumeroDeFicha(static_cast<std::int16_t>(f.first), static_cast<std::int16_t>(f.second));
        Juzga(c, codigo, opciones, [&](int b) {
            return b < 112 && std::find(quienes.begin(), quienes.end(), b / 28 + 1) != quienes.end() &&
                   (ficha == 0 || b % 28 + 1 == ficha);
        }, frase);
    }

    // The result 678 to 685 foresee, whichever option is played: the pair
    // named wins every continuation (678, 683); the player in turn does (679,
    // 684; in a pairs game, without a count for his pair, he goes out); the
    // player named goes out with the tile named (680, 685).
    void GanadorPrevisto(const Contexto& c, int codigo, const std::string& t) {
        const EstadoEleccion& e = c.eleccion;
        const int turno = c.mesa.JugadorTurno;
        const bool parejas = c.partida.ModoJuego == 1;
        std::vector<int> todas;
        for (int i = 1; i <= e.NumOpciones; ++i) todas.push_back(i);
        if (codigo == 678 || codigo == 683) {
            const bool nuestra = t.find("vais a ganarla vosotros") != std::string::npos;
            const int pareja = ParejaJugador[static_cast<std::size_t>(turno)];
            const int lado = nuestra ? pareja : 3 - pareja;
            Juzga(c, codigo, todas, [&](int b) {
                return b < 112 ? ParejaJugador[static_cast<std::size_t>(b / 28 + 1)] == lado : b == 111 + lado;
            }, t);
        } else if (codigo == 679 || codigo == 684) {
            Juzga(c, codigo, todas, [&](int b) { return b < 112 ? b / 28 + 1 == turno : !parejas && b == 111 + turno; }, t);
        } else {
            static const std::regex r680("(\\S+) va a ganar (?:la mano )?con el (\\d)/(\\d)");
            std::smatch m;
            if (!std::regex_search(t, m, r680)) return;
            SaleElNombrado(c, codigo, todas, {PuestoDeNombre(c, m[1].str())}, {std::stoi(m[2].str()), std::stoi(m[3].str())},
                           t);
        }
    }

    // 690 says the closing "wins the game" exactly where the pair its points go to
    // (ours, or the other under "La pareja perdedora"), scoring the points it names,
    // reaches the limit the game would have then: under "Tantos más la salida" the
    // first hand to score raises it by its own points.
    void Marcador(const Contexto& c, const std::string& t) {
        static const std::regex rTantos("(?:sum(?:ar|ando)|se anot(?:e|ara)) (\\d+) tanto");
        std::smatch m;
        if (!std::regex_search(t, m, rTantos)) return;
        const EstadoPartida& p = c.partida;
        if (p.ModoJuego != 1) return;  // the totals it compares are a pair's
        const int n = std::stoi(m[1].str());
        const int nuestra = ParejaJugador[static_cast<std::size_t>(c.mesa.JugadorTurno)];
        // The total the closing's points go to: ours, or under "La pareja perdedora"
        // the other pair's, whose reaching the limit gives us the game.
        const int recibe = p.ParejaQueSeAnota == 1 ? nuestra : 3 - nuestra;
        int o = 0;
        bool puntuada = false;
        for (int k = 1; k < p.NumMano; ++k) {
            const RegResultadoMano& r = p.ResultadosMano[static_cast<std::size_t>(k)];
            puntuada = puntuada || r.Tantos > 0;
            const int para = p.ParejaQueSeAnota == 1 ? r.ParejaVencedora : 3 - r.ParejaVencedora;
            if (para == recibe) o += p.SistemaAnotacion == 1 ? DecenasDeTantos(r.Tantos) : r.Tantos;
        }
        const bool salida = p.TantosMasSalida && !puntuada;
        const int limite = salida ? std::min(p.TantosPartida + n, 999) : p.LimitePartida;
        const bool dice = t.find("que os permitirían ganar esta partida") != std::string::npos;
        marcas690.push_back({p.NumMano, nuestra, n, dice});
        ganaPartida += dice;
        antesDeLaSalida += salida;
        if (dice != (o + n >= limite))
            Anota(falsas, c, "\"" + t + "\": the scoring pair holds " + std::to_string(o) + " and would score " +
                                 std::to_string(n) + ", the limit would be " + std::to_string(limite));
    }

    // The holders and last tiles the conclusions name, against the hands.
    void Conclusion(const Contexto& c, int codigo, const std::string& t) {
        const EstadoEleccion& e = c.eleccion;
        const int turno = c.mesa.JugadorTurno;
        const int r = e.OpcionElegida;
        if (!EsPuesto(turno) || r < 1 || r > e.NumOpciones) return;
        const int companero = Companero[static_cast<std::size_t>(turno)];
        const Ficha recomendada{e.TablaOpciones[static_cast<std::size_t>(r)][1], e.TablaOpciones[static_cast<std::size_t>(r)][2]};
        static const std::regex rFicha("(\\d)/(\\d)");
        auto ficha = [](const std::smatch& m, int i) { return Ficha{std::stoi(m[i].str()), std::stoi(m[i + 1].str())}; };
        // The last tile written: the one a sentence on a last tile ends with.
        auto ultimaEscrita = [&]() {
            Ficha f{-1, -1};
            for (std::sregex_iterator m(t.begin(), t.end(), rFicha), fin; m != fin; ++m) f = ficha(*m, 1);
            return f;
        };
        const bool delCompanero = t.find("tu compañero") != std::string::npos;
        switch (codigo) {
            case 613: case 614: case 616: case 620: Ultima(c, companero, ultimaEscrita(), t); break;
            case 621: {
                Ultima(c, companero, ultimaEscrita(), t);
                static const std::regex rTiene(" (\\S+) tiene (?:la ficha |el )(\\d)/(\\d)");
                std::smatch m;
                if (std::regex_search(t, m, rTiene)) {
                    ++ultimas;
                    const int q = PuestoDeNombre(c, m[1].str());
                    if (q == 0 || !Contiene(ManoReal(c, q), ficha(m, 2)))
                        Anota(falsas, c, "\"" + t + "\": " + m[1].str() + " holds " + TextoMano(ManoReal(c, q)));
                }
                break;
            }
            case 618: {
                if (delCompanero) {
                    Ultima(c, companero, ultimaEscrita(), t);
                    break;
                }
                static const std::regex r618(" (\\S+) (?:gane|no podrá ganar|no pueda ganar) la mano con el (\\d)/(\\d)\\.");
                std::smatch m;
                if (std::regex_search(t, m, r618)) Ultima(c, PuestoDeNombre(c, m[1].str()), ficha(m, 2), t);
                else Anota(falsas, c, "618 names no last tile: " + t);
                break;
            }
            case 680: case 685: {
                static const std::regex r680("(\\S+) va a ganar (?:la mano )?con el (\\d)/(\\d)");
                std::smatch m;
                if (std::regex_search(t, m, r680)) Ultima(c, PuestoDeNombre(c, m[1].str()), ficha(m, 2), t);
                else Anota(falsas, c, std::to_string(codigo) + " names no last tile: " + t);
                GanadorPrevisto(c, codigo, t);
                break;
            }
            case 678: case 679: case 683: case 684: GanadorPrevisto(c, codigo, t); break;
            case 615: {
                // Whichever tile he holds, it enters on the suit the recommended tile opens.
                ++ultimas;
                const std::vector<Ficha> mano = ManoReal(c, companero);
                const int palo = recomendada.second;
                if (mano.size() != 1 || (mano[0].first != palo && mano[0].second != palo))
                    Anota(falsas, c, "\"" + t + "\": the partner holds " + TextoMano(mano));
                break;
            }
            case 690: {
                Marcador(c, t);
                static const std::regex r690(
                    "(tu compañero (?:puede a ganar directamente la mano con el|va a ganar esta mano con el|gana "
                    "directamente esta mano con el)|vas a ganar directamente la mano con el|vas a ganar la mano con la|"
                    "ganas directamente esta mano con la colocación del) (\\d)/(\\d)");
                std::smatch m;
                if (std::regex_search(t, m, r690))
                    SaleElNombrado(c, 690, {r}, {m[1].str().starts_with("tu") ? companero : turno}, ficha(m, 2), m[0].str());
                break;
            }
            case 691: {
                // The opponent another option would let win directly: after
                // that option, he goes out first.
                static const std::regex r691(
                    "Si juegas la ficha (\\d/\\d) darías la victoria a ([^ ,]+),|Con la ficha (\\d/\\d), ([^ ,]+) "
                    "ganaría directamente|([^\\s,]+) ganaría directamente la mano actual si juegas la ficha (\\d/\\d)");
                std::smatch m;
                if (!std::regex_search(t, m, r691)) break;
                ++avisos691;
                const std::string X = m[1].matched ? m[1].str() : m[3].matched ? m[3].str() : m[6].str();
                const int q = PuestoDeNombre(c, m[2].matched ? m[2].str() : m[4].matched ? m[4].str() : m[5].str());
                int opcion = 0;
                for (int i = 1; i <= e.NumOpciones; ++i) {
                    const auto& o = e.TablaOpciones[static_cast<std::size_t>(i)];
                    if (TextoPintas(o[1], o[2]) == X) opcion = i;
                }
                const bool rival = q != 0 && q != turno && (c.partida.ModoJuego != 1 || q != companero);
                if (!rival || opcion == 0) Anota(falsas, c, "\"" + m[0].str() + "\" names no opponent's option");
                else SaleElNombrado(c, 691, {opcion}, {q}, {-1, -1}, m[0].str());
                break;
            }
            case 623: Resto(c, delCompanero ? companero : turno, recomendada.second, recomendada, t); break;
            case 625: {
                // The opposing mano it would make pass: a seated rival holding
                // fewer tiles than the player in turn and no more than anyone.
                static const std::regex r625("(?:pasar a |, que es |que pasara )([^ ,.]*)(?: que es|,|\\.)");
                std::smatch m;
                const int q = std::regex_search(t, m, r625) ? PuestoDeNombre(c, m[1].str()) : 0;
                const auto& fichas = c.mesa.FichasEnMano;
                bool mano = q != 0 && q != turno && c.partida.EstadoJugador[static_cast<std::size_t>(q)] == 1 &&
                            fichas[static_cast<std::size_t>(q)] < fichas[static_cast<std::size_t>(turno)];
                for (int s = 1; s <= 4; ++s)
                    if (c.partida.EstadoJugador[static_cast<std::size_t>(s)] == 1)
                        mano = mano && fichas[static_cast<std::size_t>(q)] <= fichas[static_cast<std::size_t>(s)];
                ++manos625;
                if (!mano) Anota(falsas, c, "625 names no opposing mano: " + t);
                break;
            }
            case 650: Resto(c, companero, recomendada.second, recomendada, t); break;
            default: break;
        }
    }

    // The holders a history text names, and the last tiles it says they win
    // with, against the hands right after that play: the key of a double key
    // (210), whom the firme is left to (223), who may close (280, 281) and who
    // holds the double still to come (290).
    void Poseedores(const Contexto& c, int k, const RegJugada& r, const std::string& frases) {
        const int lado = r.Accion == 1 || r.Accion == 2 ? r.Accion : 0;
        if (lado == 0 || k < 2) return;
        // With a stock, the history of play k is told again at later turns,
        // after draws: whom it names held the tile right after play k (a tile
        // drawn later was in the stock then).
        const int otro = r.ExtremosPrevios[static_cast<std::size_t>(3 - lado)];
        const Ficha enlace{r.CaraAbre, otro};  // joins the suit opened and the other end
        auto nombrados = [&](const std::string& quien, Ficha f, const std::string& frase) {
            // Three possible holders are named by the tile: nobody in particular.
            if (quien.starts_with("el jugador que tenga")) return 0;
            const std::vector<int> puestos = PuestosNombrados(c, quien, r.Jugador);
            const int real = PoseedorTras(c, f, k);
            if (std::find(puestos.begin(), puestos.end(), real) == puestos.end())
                Anota(falsas, c, "play " + std::to_string(k) + ": \"" + frases + "\" (" + frase + "): " +
                                     TextoPintas(f.first, f.second) + " was held by " + NombreDePuesto(c, real));
            return real;
        };
        auto suUltima = [&](int quien, Ficha f, const std::string& frase) {
            const std::vector<Ficha> mano = ManoEnJugada(c, quien, k + 1);
            if (mano.size() != 1 || !Contiene(mano, f))
                Anota(falsas, c, "play " + std::to_string(k) + ": \"" + frase + "\": " + NombreDePuesto(c, quien) +
                                     " held " + TextoMano(mano));
        };
        std::smatch m;
        if (frases.find("llave doble") != std::string::npos) {
            static const std::regex r210("(?:obligar a|obligará a|, y) (.+?) (?:a cerrar|tendrá que cerrar)[^.,]*"
                                         "( con la (\\d)/(\\d))?(, ganando además)?");
            if (std::regex_search(frases, m, r210)) {
                ++llaves;
                const int real = nombrados(m[1].str(), enlace, m[0].str());
                if (m[2].matched && !Contiene({enlace}, Ficha{std::stoi(m[3].str()), std::stoi(m[4].str())}))
                    Anota(falsas, c, "play " + std::to_string(k) + ": \"" + m[0].str() + "\": the key is " +
                                         TextoPintas(enlace.first, enlace.second));
                if (m[5].matched) suUltima(real, enlace, m[0].str());
            }
        }
        if (frases.find("la firme") != std::string::npos) {
            static const std::regex r223("la firme (?:del palo de|de las|de los) (\\w+) a ([^.]+)\\.");
            if (std::regex_search(frases, m, r223)) {
                ++firmes;
                const int palo = PaloAlPrincipio(m[1].str());
                const std::vector<int> puestos = PuestosNombrados(c, m[2].str(), r.Jugador);
                bool tiene = false;
                for (int q : puestos)
                    for (Ficha f : ManoEnJugada(c, q, k + 1)) tiene = tiene || f.first == palo || f.second == palo;
                if (!m[2].str().starts_with("el jugador que tenga") && !tiene)
                    Anota(falsas, c, "play " + std::to_string(k) + ": \"" + m[0].str() + "\": no tile of it there");
            }
        }
        if (frases.find(" cerrar ") != std::string::npos) {
            static const std::regex r281(", ([^,]+?) (?:puede|pueden|podría|podrían) cerrar (?:la mano |el juego )?a ");
            if (std::regex_search(frases, m, r281)) {
                ++cierres;
                nombrados(m[1].str(), enlace, m[0].str());
            }
        }
        if (frases.find("doble que tiene") != std::string::npos) {
            static const std::regex r290("(\\w+) doble que tiene (.+?)( y, además, va a ganar[^.]*)?\\.");
            if (std::regex_search(frases, m, r290)) {
                ++cierres;
                const int pinta = PaloAlPrincipio(m[1].str(), false);
                const Ficha doble{pinta, pinta};
                const int real = nombrados(m[2].str(), doble, m[0].str());
                if (m[3].matched) suUltima(real, doble, m[0].str());
            }
        }
    }

    // 162 says the player of play k did not double to a suit whose last mixed
    // tile he lacks: that suit showed at an end of the play with five of its
    // tiles laid before it, and the double it names is not on the table.
    void Doble162(const Contexto& c, int k, const RegJugada& r, const std::string& frases) {
        struct Patron {
            std::regex r;
            std::vector<std::string> partes;
        };
        static const std::vector<Patron> patrones = [] {
            std::vector<Patron> v;
            for (const Redaccion& w : BuscaListaAntecedentes(162, 1)->lista.textos) {
                Patron p;
                p.r = PatronDe(w.texto, "", &p.partes);
                v.push_back(std::move(p));
            }
            return v;
        }();
        // Every wording says he did not double: the patterns are slow, and read only such a text.
        bool noDoblado = false;
        for (const char* x : {"no se ha doblado a ", "no se dobla a ", "no doblarse"})
            noDoblado = noDoblado || frases.find(x) != std::string::npos;
        if (!noDoblado) return;
        for (const Patron& p : patrones) {
            for (std::sregex_iterator m(frases.begin(), frases.end(), p.r), fin; m != fin; ++m) {
                ++dobles162;
                std::set<int> palos;
                for (std::size_t i = 0; i < p.partes.size(); ++i) {
                    const std::string x = (*m)[static_cast<int>(i) + 1].str();
                    if (p.partes[i] == "palo doble") palos.insert(PaloAlPrincipio(x));
                    const bool cifra = x.size() == 1 && std::isdigit(static_cast<unsigned char>(x[0]));
                    if (p.partes[i] == "n doble") palos.insert(cifra ? x[0] - '0' : -1);
                }
                const int palo = palos.size() == 1 ? *palos.begin() : -1;
                int antes = 0, doblePuesta = 0;
                for (int n = 1; n < c.mesa.NumJugada; ++n) {
                    const RegJugada* j = JugadaDeMano(c, n);
                    if (!Puesta(j) || (j->CaraCubre != palo && j->CaraAbre != palo)) continue;
                    if (j->CaraCubre == j->CaraAbre) doblePuesta = n;
                    else if (n < k) ++antes;
                }
                const bool enExtremo = palo >= 0 && (r.ExtremosPrevios[1] == palo || r.ExtremosPrevios[2] == palo);
                if (palo < 0 || !enExtremo || antes != 5 || doblePuesta != 0)
                    Anota(falsas, c, "play " + std::to_string(k) + ": \"" + (*m)[0].str() + "\": " +
                                         (palo < 0 ? std::string("no one suit")
                                                   : std::to_string(antes) + " mixed tiles of it laid before, ends " +
                                                         std::to_string(r.ExtremosPrevios[1]) + "|" +
                                                         std::to_string(r.ExtremosPrevios[2]) + ", the double laid at play " +
                                                         std::to_string(doblePuesta)));
            }
        }
    }

    // What an option says a player lacks ("no tiene", "falla a ese palo"), and
    // who holds the double it hangs, against the hands. The subject of a "no
    // tiene" is whom its sentence names; one that names nobody fails the check.
    void Opcion(const Contexto& c, int codigo, const std::string& t) {
        const EstadoEleccion& e = c.eleccion;
        const int turno = c.mesa.JugadorTurno;
        const int companero = EsPuesto(turno) ? Companero[static_cast<std::size_t>(turno)] : 0;
        std::stringstream frases(t);
        for (std::string f; std::getline(frases, f, '.');) {
            // "Parece que ... no tiene": a judgement, said as one.
            if (f.find("arece") != std::string::npos) continue;
            for (std::size_t i = f.find("no tiene "); i != std::string::npos; i = f.find("no tiene ", i + 1)) {
                const int palo = PaloAlPrincipio(std::string_view(f).substr(i + 9));
                if (palo < 0) continue;
                // Whom the sentence names: a clause names its subject before it.
                Falta(c, NombradoAntes(c, f, i), palo, f);
            }
            if (codigo == 388 && f.find("compañero falla a ese palo") != std::string::npos)
                Falta(c, companero, e.PintaTapada, f);
            // 401's clause on the partner who would pass, in the wordings that name no suit.
            if (codigo == 401 && f.find("compañero, ") != std::string::npos &&
                (f.find("y pasa a ") != std::string::npos || f.find("no tiene de ese palo") != std::string::npos))
                Falta(c, companero, e.PintaAbierta, f);
        }
        if (codigo == 410) {
            static const std::regex r410(
                " que (?:cierra|cerraría el juego) por los dos lados, y (vas a ganar tú la mano|la mano la va a ganar "
                "tu compañero|va a ganar la mano (.+?)) (?:con el (\\d)/(\\d)|colocando esa llave)\\.");
            std::smatch m;
            if (std::regex_search(t, m, r410)) {
                const std::string quien = m[1].str();
                const std::vector<int> quienes = quien.starts_with("vas") ? std::vector<int>{turno}
                                                 : m[2].matched         ? PuestosNombrados(c, m[2].str(), 0)
                                                                        : std::vector<int>{companero};
                const auto [abierta, otra] = ExtremosTras(c, e.OpcionDescrita);
                const Ficha ficha = m[3].matched ? Ficha{std::stoi(m[3].str()), std::stoi(m[4].str())} : Ficha{abierta, otra};
                SaleElNombrado(c, 410, {e.OpcionDescrita}, quienes, ficha, m[0].str());
            }
        }
        static const std::regex r446("(?:doble de (\\w+)|(\\w+) doble) que tiene ([^.,]+)");
        static const std::regex r490("horcarías la doble de (\\w+) a ([^.]+)\\.");
        if (t.find("doble") == std::string::npos) return;
        for (const std::regex* r : {&r446, &r490}) {
            for (std::sregex_iterator m(t.begin(), t.end(), *r), fin; m != fin; ++m) {
                const std::smatch& x = *m;
                const bool dos = r == &r490;
                const int pinta = dos          ? PaloAlPrincipio(x[1].str())
                                  : x[1].matched ? PaloAlPrincipio(x[1].str())
                                                 : PaloAlPrincipio(x[2].str(), false);
                Ahorcada(c, pinta, x[dos ? 2 : 3].str(), 0, x[0].str());
            }
        }
    }

    void Falta(const Contexto& c, int quien, int palo, const std::string& frase) {
        ++noTiene;
        const std::vector<Ficha> mano = ManoReal(c, quien);
        const bool tiene = std::any_of(mano.begin(), mano.end(), [&](Ficha f) { return f.first == palo || f.second == palo; });
        if (quien == 0 || tiene)
            Anota(ciertas, c, "\"" + frase + "\" of " + NombreDePuesto(c, quien) + ", who holds " + TextoMano(mano));
    }

    void SinBlancosDobles(const Contexto& c, const std::string& t) {
        std::stringstream lineas(t);
        for (std::string l; std::getline(lineas, l);) {
            if (!l.empty() && l.back() == '\r') l.pop_back();
            // Headers, tables and the order start with blanks; a play's heading pads its number.
            if (l.empty() || l[0] == ' ' || l.starts_with("Jugada ")) continue;
            // The two given texts with two blanks.
            for (const char* dado : {"  Ellos: ", "Los  palos de los extremos"})
                for (std::size_t i; (i = l.find(dado)) != std::string::npos;) l.erase(i + (dado[0] == ' ' ? 0 : 3), 1);
            if (l.find("  ") != std::string::npos) Anota(textos, c, "a doubled blank: " + l);
        }
    }

    // Every suit that code 298 (a pass or a draw) or 299 (a play without a
    // choice) says a player lacks, against his hand at that play.
    void Historia(const Contexto& c, const std::string& t) {
        for (std::size_t i = t.find("\r\n\r\nJugada "); i != std::string::npos; i = t.find("\r\n\r\nJugada ", i + 1)) {
            const int k = std::atoi(t.c_str() + i + 11);
            const std::size_t linea = t.find("\r\n", i + 4);
            const RegJugada* r = JugadaDeMano(c, k);
            if (r == nullptr || k >= c.mesa.NumJugada || linea == std::string::npos) continue;
            const std::size_t fin = t.find("\r\n", linea + 2);
            const std::string frases =
                t.substr(linea + 2, fin == std::string::npos ? std::string::npos : fin - linea - 2);
            // A later turn may tell a play otherwise: each new text is checked.
            std::string& leida = leidas_[{c.partida.NumMano, k}];
            if (leida != frases) {
                Poseedores(c, k, *r, frases);
                Doble162(c, k, *r, frases);
                leida = frases;
            }
            if (!vistas_.insert({c.partida.NumMano, k}).second) continue;
            const bool pase = r->Accion == JugadaPase || r->Accion == JugadaRobo;
            const std::string nombre = NombreDePuesto(c, r->Jugador);
            std::vector<Ficha> mano = ManoEnJugada(c, r->Jugador, k);
            const std::string real = TextoMano(mano);
            if (!pase) std::erase(mano, Ficha{r->CaraCubre, r->CaraAbre});  // "más": besides the tile laid
            std::vector<const ListaAntecedentes*> listas;
            if (pase) {
                listas = {BuscaListaAntecedentes(298, 1), BuscaListaAntecedentes(298, 2)};
            } else if (r->FuePensada == 0) {
                listas = {BuscaListaAntecedentes(299, 1)};
            }
            static const std::regex r246("(?:ahorcado|ahorca|deja sin salida) (?:la|el) (\\w+) doble a ([^.]+)\\.");
            for (std::sregex_iterator m(frases.begin(), frases.end(), r246), fin;
                 frases.find(" doble a ") != std::string::npos && m != fin; ++m)
                Ahorcada(c, PaloAlPrincipio((*m)[1].str(), false), (*m)[2].str(), r->Jugador, (*m)[0].str(), k);
            if (!pases) continue;
            for (const ListaAntecedentes* l : listas) {
                if (l == nullptr) continue;
                for (const Redaccion& w : l->lista.textos) {
                    std::smatch m;
                    if (!std::regex_search(frases, m, PatronFalta(w.texto, nombre))) continue;
                    ++faltasVistas;
                    for (int palo : PalosNombrados(m[1].str())) {
                        const bool tiene = std::any_of(mano.begin(), mano.end(),
                                                       [&](Ficha f) { return f.first == palo || f.second == palo; });
                        if (palo < 0 || tiene)
                            Anota(faltas, c, "play " + std::to_string(k) + ": \"" + m[0].str() + "\" holding " + real);
                    }
                }
            }
        }
    }

    // The tile the conclusions recommend: named in them, first of the order of
    // preference, and the tile then played.
    void Conclusiones(const Contexto& c, const std::string& t) {
        const EstadoEleccion& e = c.eleccion;
        const int r = e.OpcionElegida;
        if (c.mesa.NumJugada < 2 || e.NumOpciones < 1 || r < 1 || r > e.NumOpciones) return;
        const auto& opcion = e.TablaOpciones[static_cast<std::size_t>(r)];
        const Ficha ficha{opcion[1], opcion[2]};
        const std::string T = TextoPintas(ficha.first, ficha.second);
        ++recomendadas;
        pendientes_.push_back({c.partida.NumMano, c.mesa.NumJugada, ficha});
        if (e.NumOpciones > 1 && Ficha{e.OrdenPreferencia[1][1], e.OrdenPreferencia[1][2]} != ficha)
            Anota(textos, c, "the order of preference does not start with the recommended " + T);
        std::string seccion = t.substr(std::min(t.size(), ByteDeCaracter(t, e.PosTextoConclusiones)));
        seccion = seccion.substr(0, seccion.find("\r\n"));
        auto cifra = [](const std::string& x, std::size_t i) {
            return i < x.size() && std::isdigit(static_cast<unsigned char>(x[i]));
        };
        bool nombrada = false;
        for (std::size_t i = seccion.find(T); i != std::string::npos; i = seccion.find(T, i + 1)) {
            const bool suelta = i > 0 && (seccion[i - 1] == ' ' || seccion[i - 1] == '(');
            nombrada = nombrada || (suelta && !cifra(seccion, i + T.size()));
        }
        // A double is also named by its suit: "Doblándote a blancas" or "Si te
        // doblas a blancas" lays the 0/0.
        if (ficha.first == ficha.second) {
            for (const std::string doblandote : {"Doblándote a ", "te doblas a "})
                for (std::size_t i = seccion.find(doblandote); !nombrada && i != std::string::npos;
                     i = seccion.find(doblandote, i + 1))
                    nombrada = PaloAlPrincipio(std::string_view(seccion).substr(i + doblandote.size())) == ficha.first;
        }
        if (!nombrada) Anota(textos, c, "the conclusions do not name the recommended " + T + ": " + seccion);
        static const std::regex r693("hor(?:ques|cas) la doble de (\\w+) a ([^.]+)\\.");
        for (std::sregex_iterator m(seccion.begin(), seccion.end(), r693), fin;
             seccion.find("horc") != std::string::npos && m != fin; ++m)
            Ahorcada(c, PaloAlPrincipio((*m)[1].str()), (*m)[2].str(), 0, (*m)[0].str());
        // The heads that recommend a tile, where a tile follows them, name this one.
        for (const char* cabeza : {"La opción más favorable sería jugar la ", "Deberías jugar la ",
                                   "Deberías jugar el ", "Debes jugar el ", "deberías cerrar con la ", "Juega la "}) {
            for (std::size_t i = seccion.find(cabeza); i != std::string::npos; i = seccion.find(cabeza, i + 1)) {
                const std::size_t j = i + std::strlen(cabeza);
                if (!cifra(seccion, j)) continue;
                if (seccion.compare(j, T.size(), T) != 0 || cifra(seccion, j + T.size()))
                    Anota(textos, c, "\"" + seccion.substr(i, j + T.size() + 1 - i) + "\" is not the recommended " + T);
            }
        }
    }
};

std::string Juntas(const std::set<std::string>& v) {
    std::string t;
    for (const std::string& x : v) t += "\n  " + x;
    return t;
}

// A game of a sweep: its seed and its tie rule ("Ganador si hay empate").
struct PartidaBarrido {
    std::uint64_t semilla;
    std::int16_t regla;
};

// The games of a sweep (game k has seed k x 7919): the first `n` and the
// games `otras`, where a seat with several tiles before a winner can turn the
// hand, under tie rule 1; then the games `empates`, under the tie rules that
// give a tied blocked hand to the closer's side or the other. Or, with
// TARVELO_BARRIDO_PARTIDAS set in a run by hand, that many games from game
// 1001 on under the tie rule TARVELO_BARRIDO_EMPATE (1 unless set), whose
// count of each winner sentence judged is then printed.
std::vector<PartidaBarrido> PartidasDeBarrido(std::uint64_t n, const std::vector<std::uint64_t>& otras,
                                              const std::vector<PartidaBarrido>& empates) {
    std::vector<PartidaBarrido> v;
    if (const char* amplio = std::getenv("TARVELO_BARRIDO_PARTIDAS")) {
        const char* empate = std::getenv("TARVELO_BARRIDO_EMPATE");
        const auto regla = static_cast<std::int16_t>(empate != nullptr ? std::atoi(empate) : 1);
        for (std::uint64_t k = 1001; k < 1001 + std::strtoull(amplio, nullptr, 10); ++k) v.push_back({k * 7919, regla});
        return v;
    }
    for (std::uint64_t k = 1; k <= n; ++k) v.push_back({k * 7919, 1});
    for (std::uint64_t k : otras) v.push_back({k * 7919, 1});
    v.insert(v.end(), empates.begin(), empates.end());
    return v;
}

// The winner sentences judged, found false and left unjudged, per code; none
// may be left unjudged.
void Veredictos(const Vigia& v) {
    const bool imprime = std::getenv("TARVELO_BARRIDO_PARTIDAS") != nullptr;
    for (const auto& [codigo, n] : v.veredictos) {
        if (imprime) std::printf("  %d: %d judged, %d false, %d unjudged\n", codigo, n[0], n[1], n[2]);
        EXPECT_EQ(n[2], 0) << codigo << ": the walk gave up";
    }
    if (imprime)
        std::printf("  the largest walk kept %zu positions; %ld turns, choices %016llx\n", v.mayorRecorrido, v.turnos,
                    static_cast<unsigned long long>(v.huellaEleccion));
}

// Whole pairs games in Tutorial mode (the options are written in pairs games
// only), seed after seed, some under the tie rules that give a tied blocked
// hand to the closer's pair or the other: every sentence checked above is
// true of the real hands and plays.
TEST(BarridoAnalisisParejas, WhatTheTextSaysIsTrueOfTheHandsAndPlays) {
    Vigia v;
    // Three games of a review where a double blocked a tied hand after the
    // other side's last mixed tile, and four more under each rule.
    std::vector<PartidaBarrido> empates{{60049959534, 3}, {61589958148, 3}, {72129948662, 5}};
    for (std::uint64_t k = 17; k <= 24; ++k) empates.push_back({k * 7919, static_cast<std::int16_t>(k <= 20 ? 3 : 5)});
    for (const PartidaBarrido& p : PartidasDeBarrido(16, {1005}, empates)) {
        MesaTutorial mesa(1, 4, p.semilla, 100);
        mesa.c.partida.GanadorSiEmpate = p.regla;
        v.Vigila(mesa, p.semilla);
        ComienzaPartida(mesa.c);
    }
    Veredictos(v);
    // Enough of every kind was seen for the checks to mean something.
    EXPECT_GT(v.faltasVistas, 50);
    EXPECT_GT(v.recomendadas, 200);
    EXPECT_GT(v.jugadasVistas, 200);
    EXPECT_GT(v.fuertes, 500);
    EXPECT_GT(v.ultimas, 100);
    EXPECT_GT(v.restos, 300);
    EXPECT_GT(v.llaves, 30);
    EXPECT_GT(v.cierres, 300);
    EXPECT_GT(v.firmes, 500);
    EXPECT_GT(v.atribuidas, 5000);
    EXPECT_GT(v.marcas, 5000);
    EXPECT_GT(v.noTiene, 1000);
    EXPECT_GT(v.ahorcadas, 100);
    EXPECT_GT(v.ganadores, 40);
    EXPECT_GT(v.previstos, 200);
    EXPECT_GT(v.dobles162, 0);
    EXPECT_GT(v.manos625, 100);
    EXPECT_GT(v.avisos691, 3);
    EXPECT_TRUE(v.ciertas.empty()) << v.ciertas.size() << " false certainties:" << Juntas(v.ciertas);
    EXPECT_TRUE(v.falsas.empty()) << v.falsas.size() << " false:" << Juntas(v.falsas);
    EXPECT_TRUE(v.textos.empty()) << v.textos.size() << " wrong:" << Juntas(v.textos);
    EXPECT_TRUE(v.faltas.empty()) << v.faltas.size() << " suits said to be lacking are held:" << Juntas(v.faltas);
}

// Pairs games under "Tantos más la salida", to 10 and 5 by tens and to 25 by
// units: the score comment of a closing says it wins the game only where it
// does, never while no hand has scored (the first hand to score raises the
// limit by its own points), and still says so where a later closing reaches
// the limit.
TEST(BarridoAnalisisParejas, AClosingWinsTheGameOnlyWhereItDoes) {
    Vigia v;
    struct Limite {
        std::int16_t sistema, tantos;
    };
    int juzgadas = 0;  // comments judged by the end of their hand
    for (const Limite l : {Limite{1, 10}, Limite{2, 25}, Limite{1, 5}}) {
        for (std::uint64_t k = 1; k <= 16; ++k) {
            MesaTutorial mesa(1, 4, k * 7919, l.tantos);
            mesa.c.partida.SistemaAnotacion = l.sistema;
            mesa.c.partida.TantosMasSalida = true;
            v.Vigila(mesa, k * 7919);
            std::array<RegResultadoMano, MaxManosPartida + 1> resultados{};
            int ultima = 0;
            mesa.c.headless->AlMostrarMensaje = [&](Contexto& c, const std::string& titulo, const std::string&) {
                if (titulo != "Final de Partida") return;
                ultima = c.partida.NumMano;
                std::copy(c.partida.ResultadosMano.begin(), c.partida.ResultadosMano.end(), resultados.begin());
            };
            v.marcas690.clear();
            ComienzaPartida(mesa.c);
            ASSERT_GT(ultima, 0);
            // Where our pair then won the hand, the game ended there if the
            // comment said so and it scored at least the points named, and
            // went on if it did not and it scored no more.
            for (const Vigia::Marca& m : v.marcas690) {
                const RegResultadoMano& r = resultados[static_cast<std::size_t>(m.mano)];
                const int s = l.sistema == 1 ? DecenasDeTantos(r.Tantos) : r.Tantos;
                if (r.ParejaVencedora != m.pareja || (m.gana ? s < m.tantos : s > m.tantos)) continue;
                ++juzgadas;
                EXPECT_EQ(ultima == m.mano, m.gana) << "seed " << k * 7919 << ", hand " << m.mano << ": " << s
                                                    << " points scored, " << m.tantos << " named";
            }
        }
    }
    Veredictos(v);
    EXPECT_GT(v.antesDeLaSalida, 20);
    EXPECT_GT(v.ganaPartida, 30);
    EXPECT_GT(juzgadas, 20);
    EXPECT_TRUE(v.falsas.empty()) << v.falsas.size() << " false:" << Juntas(v.falsas);
    EXPECT_TRUE(v.textos.empty()) << v.textos.size() << " wrong:" << Juntas(v.textos);
}

// Whole games under every combination of "Puntos que se suman", "Pareja que se
// anota" and scoring by units or tens (pairs), and by units or tens (individual,
// three seats), "Tantos más la salida" on in every other game. Each closing comment
// (690) names the points the end of the hand counts from the pips it estimates for
// each side, the player's side winning: under "De la pareja perdedora" the other
// pair's pips only. It says the closing wins the game only where those points take
// the total they go to (the player's, or under "La pareja perdedora" the other
// pair's) to the limit the game would have then. And where the recommended tile
// closed the hand with every seat's pips as estimated, and the player's side won
// it, the points it named are those the hand scored.
TEST(BarridoAnalisisCierres, TheClosingAdviceCountsAHandAsItsEndDoes) {
    struct Reglas {
        int modo, suman, anota, sistema;
    };
    std::vector<Reglas> reglas;
    for (int suman : {1, 2})
        for (int anota : {1, 2})
            for (int sistema : {1, 2}) reglas.push_back({1, suman, anota, sistema});
    for (int sistema : {1, 2}) reglas.push_back({2, 1, 1, sistema});
    static const std::regex rTantos("(?:sum(?:ar|ando)|se anot(?:e|ara)) (\\d+) tanto");
    struct Comentario {
        int mano, jugada, turno, tantos, nuestros, suyos;
        bool cierra;  // the recommended tile closes the hand
    };
    struct Cierre {
        int jugada;
        std::array<int, 5> pintas;
        RegResultadoMano resultado;
    };
    std::set<std::string> falsas;
    int vistos = 0, tiempoCondicional = 0;
    std::array<int, 3> ganan{};  // comments that say the closing wins the game, by "Pareja que se anota"
    std::map<std::pair<int, int>, int> juzgadosPorReglas;  // closings judged by (mode, "Puntos que se suman")
    const auto juzgadosCon = [&](int modo, int suman) { return juzgadosPorReglas[std::pair{modo, suman}]; };
    for (const Reglas& r : reglas) {
        for (std::uint64_t k = 1; k <= 8; ++k) {
            const std::uint64_t semilla = k * 7919 + 1000003 * static_cast<std::uint64_t>(r.suman + 2 * r.anota);
            MesaTutorial mesa(r.modo, r.modo == 1 ? 4 : 3, semilla, r.sistema == 1 ? 12 : 100);
            EstadoPartida& p = mesa.c.partida;
            p.PuntosQueSeSuman = static_cast<std::int16_t>(r.suman);
            p.ParejaQueSeAnota = static_cast<std::int16_t>(r.anota);
            p.SistemaAnotacion = static_cast<std::int16_t>(r.sistema);
            p.TantosMasSalida = k % 2 == 0;
            const std::string reglasTexto = "mode " + std::to_string(r.modo) + ", suman " + std::to_string(r.suman) +
                                            ", anota " + std::to_string(r.anota) + ", sistema " +
                                            std::to_string(r.sistema) + ", seed " + std::to_string(semilla);
            auto anota = [&](const Contexto& c, const std::string& que) {
                falsas.insert(reglasTexto + ", hand " + std::to_string(c.partida.NumMano) + ", play " +
                              std::to_string(c.mesa.NumJugada) + ": " + que);
            };
            AnalisisVigilado analisis;
            mesa.c.analisis = &analisis;
            std::vector<Comentario> comentarios;
            analisis.trasEscribirConclusion = [&](Contexto& c, int codigo, const std::string& t) {
                std::smatch m;
                if (codigo != 690 || !std::regex_search(t, m, rTantos)) return;
                ++vistos;
                // The other pair's points after a conditional ("podríais ganar ... y hacer que ...").
                tiempoCondicional += t.find(" se anotara ") != std::string::npos;
                const EstadoEleccion& e = c.eleccion;
                const auto& estimados = e.PuntosCierreOpcion[static_cast<std::size_t>(e.OpcionElegida)];
                const bool parejas = c.partida.ModoJuego == 1;
                // The end of the hand's count of the estimated pips, our side winning.
                int puntos = parejas && c.partida.PuntosQueSeSuman == 2 ? estimados[2] : estimados[1] + estimados[2];
                if (e.ValoracionOpciones[static_cast<std::size_t>(e.OpcionElegida)][209] != 0) puntos = 0;
                const auto enTantos = [&](int x) {
                    return c.partida.SistemaAnotacion == 1 ? DecenasDeTantos(static_cast<std::int16_t>(x)) : x;
                };
                const int n = std::stoi(m[1].str());
                if (n != enTantos(puntos))
                    anota(c, "names " + std::to_string(n) + " points for " + std::to_string(estimados[1]) + " and " +
                                 std::to_string(estimados[2]) + " pips: " + t);
                // The total the points go to, and the limit once they are scored.
                const int turno = c.mesa.JugadorTurno;
                const int lado = parejas ? (c.partida.ParejaQueSeAnota == 1 ? ParejaJugador[static_cast<std::size_t>(turno)]
                                                                            : 3 - ParejaJugador[static_cast<std::size_t>(turno)])
                                         : turno;
                int recibe = 0;
                bool puntuada = false;
                for (int h = 1; h < c.partida.NumMano; ++h) {
                    const RegResultadoMano& res = c.partida.ResultadosMano[static_cast<std::size_t>(h)];
                    puntuada = puntuada || res.Tantos > 0;
                    const int para = !parejas ? res.Ganador
                                              : (c.partida.ParejaQueSeAnota == 1 ? res.ParejaVencedora
                                                                                  : 3 - res.ParejaVencedora);
                    if (para == lado) recibe += enTantos(res.Tantos);
                }
                const int limite = c.partida.TantosMasSalida && !puntuada && puntos > 0
                                       ? std::min(c.partida.TantosPartida + enTantos(puntos), 999)
                                       : c.partida.LimitePartida;
                const bool dice = t.find("que os permitirían ganar esta partida") != std::string::npos;
                ganan[static_cast<std::size_t>(c.partida.ParejaQueSeAnota)] += dice;
                if (dice != (recibe + n >= limite))
                    anota(c, "the total the points go to is " + std::to_string(recibe) + ", they are " +
                                 std::to_string(n) + ", the limit " + std::to_string(limite) + ": " + t);
                comentarios.push_back({c.partida.NumMano, c.mesa.NumJugada, turno, n, estimados[1], estimados[2],
                                       t.find("deberías cerrar con la") != std::string::npos});
            };
            // Every blocked hand: its last play, the pips left and its result.
            std::map<int, Cierre> cierres;
            mesa.c.headless->AlMostrarMensaje = [&](Contexto& c, const std::string& titulo, const std::string&) {
                if (titulo != "C i e r r e") return;
                Cierre& x = cierres[c.partida.NumMano];
                x.jugada = c.mesa.NumJugada;
                for (int s = 1; s <= 4; ++s)
                    x.pintas[static_cast<std::size_t>(s)] = static_cast<int>(c.mesa.PuntosEnMano[static_cast<std::size_t>(s)]);
                x.resultado = c.partida.ResultadosMano[static_cast<std::size_t>(c.partida.NumMano)];
            };
            ComienzaPartida(mesa.c);
            for (const Comentario& m : comentarios) {
                const auto x = cierres.find(m.mano);
                if (!m.cierra || x == cierres.end() || x->second.jugada != m.jugada) continue;
                const int turno = m.turno;
                int nuestros = 0, suyos = 0;
                for (int s = 1; s <= 4; ++s) {
                    const bool nuestro = r.modo == 1 ? ParejaJugador[static_cast<std::size_t>(s)] ==
                                                           ParejaJugador[static_cast<std::size_t>(turno)]
                                                     : s == turno;
                    (nuestro ? nuestros : suyos) += x->second.pintas[static_cast<std::size_t>(s)];
                }
                const RegResultadoMano& res = x->second.resultado;
                const bool ganada = r.modo == 1 ? res.ParejaVencedora == ParejaJugador[static_cast<std::size_t>(turno)]
                                                : res.Ganador == turno;
                // Some tile's holder was not certain, or the other side won.
                if (nuestros != m.nuestros || suyos != m.suyos || !ganada) continue;
                ++juzgadosPorReglas[{r.modo, r.suman}];
                const int anotados = r.sistema == 1 ? DecenasDeTantos(res.Tantos) : res.Tantos;
                if (m.tantos != anotados)
                    falsas.insert(reglasTexto + ", hand " + std::to_string(m.mano) + ", play " +
                                  std::to_string(m.jugada) + ": " + std::to_string(m.tantos) + " points named, " +
                                  std::to_string(anotados) + " scored");
            }
        }
    }
    EXPECT_TRUE(falsas.empty()) << falsas.size() << " false:" << Juntas(falsas);
    EXPECT_GT(vistos, 200);
    EXPECT_GT(tiempoCondicional, 20);
    EXPECT_GT(ganan[1], 20);
    EXPECT_GT(ganan[2], 20);
    EXPECT_GT(juzgadosCon(1, 1), 5);
    EXPECT_GT(juzgadosCon(1, 2), 5);
    EXPECT_GT(juzgadosCon(2, 1), 3);
}

// Pairs games under "La pareja ganadora" and "La pareja perdedora", each with both
// "Puntos que se suman": every sentence on the points of the hand the look-ahead
// foresees (678-680) names the total the end of that hand raised, the winners' under
// the first rule and the losers' under the second; the look-ahead's reasons 2 and 10
// (696), on the points of the hands the player's pair wins, name the total that one
// of them raised, and so does closing before doubling (487) when the player's pair
// won that hand. So do the closing advice (690) and each ending of its score comment,
// and the double key that closes both ends (693) on a closing his pair wins or loses,
// when that pair won the hand. Each on his own, "Pareja que se anota" stored as 2
// changes no text.
TEST(BarridoAnalisisTantos, TheSentencesOnAHandsPointsNameTheTotalTheyGoOnto) {
    struct Frase {
        int mano, codigo, nuestra, nombrada;  // nombrada: the pair whose total it names, 0 none
        int supone;                           // the pair it takes to win the hand, 0 the one it names
        std::string texto;
    };
    // Each wording that names a total, and whether it is the player's pair's.
    static const std::vector<std::pair<std::string, bool>> nombres{
        {"tantos para vuestra pareja.", true},
        {"tantos para la pareja contraria.", false},
        {"el tanteo final que os anotaréis.", true},
        {"el tanteo final que se anotará la pareja contraria.", false},
        {"podría hacerte sumar más puntos", true},
        {"podrías sumar más puntos", true},
        {"la pareja contraria se anotara más puntos", false},
        {"la pareja contraria podría anotarse más puntos", false},
        {"para sumar más puntos", true},
        {"y así sumar más puntos", true},
        {"para que la pareja contraria se anote más puntos", false},
        {"y así la pareja contraria se anotará más puntos", false},
    };
    // The same for the closings (690, 693): whether it names the player's pair's total,
    // and whether it takes his pair to win the closing.
    struct NombreCierre {
        std::string texto;
        bool deLaNuestra, ganaLaNuestra;
        int soloCodigo = 0;  // a wording of this code alone, 0 of either
    };
    static const std::vector<NombreCierre> nombresCierre{
        {" sumar ", true, true},
        {" sumando ", true, true},
        {"que la pareja contraria se anote ", false, true},
        {"que la pareja contraria se anotara ", false, true, 690},
        // The score comment's endings that say whose total rises.
        {" con los que os acercarías mucho al límite", true, true},
        {" en vuestro marcador.", true, true},
        {" que os permitirían alejaros aún más", true, true},
        {" con los que os distanciaríais un poco más", true, true},
        {" con los incrementaríais vuestra distancia", true, true},
        {" con los que podríais adelantar a la pareja contraria.", true, true},
        {" con los que podríais igualar los puntos", true, true},
        {" que os permitirían manteneros cerca", true, true},
        {" con los que os acercaríais en el marcador", true, true},
        {" con los que quedaría muy cerca del límite", false, true},
        {" en su marcador.", false, true},
        {" que la alejarían aún más de vuestra pareja", false, true},
        {" con los que se distanciaría un poco más de vuestra pareja.", false, true},
        {" con los que incrementaría su distancia con vuestra pareja.", false, true},
        {" con los que superaría los tantos de vuestra pareja", false, true},
        {" con los que igualaría los puntos que lleva vuestra pareja.", false, true},
        {" que recortarían la distancia que la separa de vuestra pareja.", false, true},
        {" con los que se acercaría en el marcador a vuestra pareja.", false, true},
        // 693: a closing his pair wins, and one it loses (a note on a double may follow).
        {"podrías conseguir más puntos que si lo haces", true, true},
        {"podrías hacer que la pareja contraria se anotara más puntos que si lo haces", false, true},
        {"la puntuación que se van a anotar los contrarios", false, false},
        {"la suma de puntos que se anotarían los oponentes", false, false},
        {"la puntuación que os vais a anotar", true, false},
        {"la suma de puntos que os anotaríais", true, false},
    };
    std::set<std::string> falsas;
    // Sentences judged by ("Pareja que se anota", 696 or 678-680, names our pair's total).
    std::map<std::tuple<int, bool, bool>, int> juzgadas;
    std::array<int, 3> juzgadas487{};
    // Closing sentences judged by ("Pareja que se anota", code, takes his pair to win).
    std::map<std::tuple<int, int, bool>, int> juzgadasCierre;
    for (int anota : {1, 2}) {
        for (int suman : {1, 2}) {
            // Two more seeds under "La pareja perdedora" give a closing before doubling.
            std::vector<std::uint64_t> ks;
            for (std::uint64_t k = 1; k <= (anota == 2 ? 16u : 4u); ++k) ks.push_back(k);
            if (anota == 2) ks.insert(ks.end(), {33, 63});
            // A double key closing both ends weighed by the closing's points (693, column
            // 215) is rare: seeds known to give one on a closing his pair then won, and one
            // on a closing the other pair then won, in a wording that names a total.
            static const std::map<std::pair<int, int>, std::vector<std::uint64_t>> llaves{
                {{1, 1}, {21, 57}}, {{1, 2}, {24, 79}}, {{2, 1}, {20, 65}}, {{2, 2}, {20, 92}}};
            const auto& deLlave = llaves.at({anota, suman});
            ks.insert(ks.end(), deLlave.begin(), deLlave.end());
            for (const std::uint64_t k : ks) {
                const std::uint64_t semilla = k * 7919 + 7 * static_cast<std::uint64_t>(suman + 2 * anota);
                MesaTutorial mesa(1, 4, semilla, 100);
                mesa.c.partida.ParejaQueSeAnota = static_cast<std::int16_t>(anota);
                mesa.c.partida.PuntosQueSeSuman = static_cast<std::int16_t>(suman);
                mesa.c.partida.SistemaAnotacion = 2;
                AnalisisVigilado analisis;
                mesa.c.analisis = &analisis;
                std::vector<Frase> frases;
                analisis.trasEscribirConclusion = [&](Contexto& c, int codigo, const std::string& t) {
                    const int nuestra = ParejaJugador[static_cast<std::size_t>(c.mesa.JugadorTurno)];
                    if (codigo == 690 || codigo == 693) {
                        for (const NombreCierre& n : nombresCierre)
                            if ((n.soloCodigo == 0 || n.soloCodigo == codigo) && t.find(n.texto) != std::string::npos)
                                frases.push_back({c.partida.NumMano, codigo, nuestra,
                                                  n.deLaNuestra ? nuestra : 3 - nuestra,
                                                  n.ganaLaNuestra ? nuestra : 3 - nuestra, t});
                        return;
                    }
                    const int motivo = c.eleccion.MotivoCambioEleccion;
                    if ((codigo < 678 || codigo > 680) && !(codigo == 696 && (motivo == 2 || motivo == 10))) return;
                    bool nombra = false;
                    // 696 speaks of the points of a hand the player's pair wins.
                    const int supone = codigo == 696 ? nuestra : 0;
                    for (const auto& [n, deLaNuestra] : nombres) {
                        if (t.find(n) == std::string::npos) continue;
                        nombra = true;
                        frases.push_back(
                            {c.partida.NumMano, codigo, nuestra, deLaNuestra ? nuestra : 3 - nuestra, supone, t});
                    }
                    // Every sentence of 678-680 names a total; one wording of reason 2 names none.
                    if (!nombra && codigo != 696) frases.push_back({c.partida.NumMano, codigo, nuestra, 0, 0, t});
                };
                // Closing before doubling (487): the player wins the hand with that tile,
                // which he may not play.
                analisis.trasEscribirOpcion = [&](Contexto& c, int codigo, const std::string& t) {
                    if (codigo != 487) return;
                    const int nuestra = ParejaJugador[static_cast<std::size_t>(c.mesa.JugadorTurno)];
                    for (const auto& [n, deLaNuestra] : nombres)
                        if (t.find(n) != std::string::npos)
                            frases.push_back(
                                {c.partida.NumMano, codigo, nuestra, deLaNuestra ? nuestra : 3 - nuestra, nuestra, t});
                };
                std::array<RegResultadoMano, MaxManosPartida + 1> resultados{};
                mesa.c.headless->AlMostrarMensaje = [&](Contexto& c, const std::string& titulo, const std::string&) {
                    if (titulo == "Final de Partida")
                        std::copy(c.partida.ResultadosMano.begin(), c.partida.ResultadosMano.end(), resultados.begin());
                };
                ComienzaPartida(mesa.c);
                for (const Frase& f : frases) {
                    const RegResultadoMano& r = resultados[static_cast<std::size_t>(f.mano)];
                    // The pair whose total the hand's points went onto: the winners, or
                    // under "La pareja perdedora" the losers.
                    const int recibe = r.ParejaVencedora == 0 ? 0
                                       : anota == 1           ? r.ParejaVencedora
                                                              : 3 - r.ParejaVencedora;
                    if (f.supone != 0 && r.ParejaVencedora != f.supone) continue;
                    if (f.codigo == 690 || f.codigo == 693)
                        ++juzgadasCierre[{anota, f.codigo, f.supone == f.nuestra}];
                    else
                        ++(f.codigo == 487 ? juzgadas487[static_cast<std::size_t>(anota)]
                                           : juzgadas[{anota, f.codigo == 696, f.nombrada == f.nuestra}]);
                    if (f.nombrada != recibe)
                        falsas.insert("anota " + std::to_string(anota) + ", suman " + std::to_string(suman) +
                                      ", seed " + std::to_string(semilla) + ", hand " + std::to_string(f.mano) +
                                      ", won by pair " + std::to_string(r.ParejaVencedora) + " with " +
                                      std::to_string(r.Tantos) + ", onto pair " + std::to_string(recibe) +
                                      "'s total, pair " + std::to_string(f.nombrada) + "'s named: " + f.texto);
                }
            }
        }
    }
    EXPECT_TRUE(falsas.empty()) << falsas.size() << " false:" << Juntas(falsas);
    // Each total named by the points of either pair's win, under each rule.
    for (int anota : {1, 2}) {
        EXPECT_GT((juzgadas[{anota, false, true}]), 5) << anota;
        EXPECT_GT((juzgadas[{anota, false, false}]), 5) << anota;
        EXPECT_GT((juzgadasCierre[{anota, 690, true}]), 20) << anota;
        EXPECT_GT((juzgadasCierre[{anota, 693, true}]), 0) << anota;
        EXPECT_GT((juzgadasCierre[{anota, 693, false}]), 0) << anota;
    }
    EXPECT_GT((juzgadas[{2, true, false}]), 5);
    EXPECT_GT(juzgadas487[1], 0);
    EXPECT_GT(juzgadas487[2], 0);
    // Each on his own the rule is never read: every text of a game reads the same
    // with 1 or 2 stored, results on the points of the hand among them.
    for (std::uint64_t semilla : {7919u, 15838u}) {
        std::array<std::vector<std::string>, 3> textos;
        for (int anota : {1, 2}) {
            MesaTutorial mesa(2, 3, semilla, 100);
            mesa.c.partida.ParejaQueSeAnota = static_cast<std::int16_t>(anota);
            mesa.c.partida.SistemaAnotacion = 2;
            ComienzaPartida(mesa.c);
            textos[static_cast<std::size_t>(anota)] = mesa.jugador.textos;
        }
        // The first turn that reads otherwise, rather than two whole games.
        ASSERT_EQ(textos[2].size(), textos[1].size()) << "seed " << semilla;
        const auto otra = std::mismatch(textos[1].begin(), textos[1].end(), textos[2].begin());
        if (otra.first != textos[1].end())
            ADD_FAILURE() << "seed " << semilla << ":\n" << *otra.first << "\n" << *otra.second;
        EXPECT_GT(std::count_if(textos[1].begin(), textos[1].end(),
                                [](const std::string& t) { return t.find("posibles opciones") != std::string::npos; }),
                  0);
    }
}

// Individual games of three and two seats, with a stock, some under the tie
// rules that give a tied blocked hand to the closer or to the seat after the
// leader or the closer: the tables of what the player in turn knows, the
// lacks, the holders the history names and the holders, last tiles and
// winners of the conclusions are true of the hands there too.
TEST(BarridoAnalisisIndividual, TheTablesAreTrueOfTheHands) {
    Vigia v;
    v.pases = false;
    // And five where a hand blocked in a tie that the rules giving it to the
    // seat after the leader (4) or after the closer (5) settle.
    std::vector<PartidaBarrido> empates{
        {8204084, 4}, {8877199, 4}, {8204084, 5}, {8409978, 5}, {8568358, 5}};
    for (std::uint64_t k = 7; k <= 10; ++k) empates.push_back({k * 7919, 3});
    for (const PartidaBarrido& p : PartidasDeBarrido(6, {1055}, empates)) {
        MesaTutorial mesa(2, (p.semilla / 7919) % 2 == 0 ? 2 : 3, p.semilla, 60);
        mesa.c.partida.GanadorSiEmpate = p.regla;
        v.Vigila(mesa, p.semilla);
        ComienzaPartida(mesa.c);
    }
    Veredictos(v);
    EXPECT_GT(v.atribuidas, 1000);
    EXPECT_GT(v.marcas, 1000);
    EXPECT_GT(v.ahorcadas, 10);
    EXPECT_GT(v.ultimas, 50);
    EXPECT_GT(v.restos, 150);
    EXPECT_GT(v.llaves, 15);
    EXPECT_GT(v.cierres, 200);
    EXPECT_GT(v.firmes, 200);
    EXPECT_GT(v.ganadores, 3);
    EXPECT_GT(v.previstos, 50);
    EXPECT_GT(v.manos625, 100);
    EXPECT_TRUE(v.ciertas.empty()) << v.ciertas.size() << " false certainties:" << Juntas(v.ciertas);
    EXPECT_TRUE(v.falsas.empty()) << v.falsas.size() << " false:" << Juntas(v.falsas);
}

INSTANTIATE_TEST_SUITE_P(Modos, BarridoAnalisis,
                         ::testing::Values(CasoBarrido{"parejas", 1, 4, 60}, CasoBarrido{"individual", 2, 3, 40}),
                         [](const auto& i) { return std::string(i.param.nombre); });

// ---- Turns of seeded games once read wrong ---------------------------------------------

// Turns of a seeded game (pairs unless told) as the sweeps play it, seated by
// Ana, Bruno, Carmen and David, by (hand, play): each one's analysis text and
// the deduction notes behind its history. The game stops after the last of
// them.
struct TurnosDeSemilla {
    struct Turno {
        std::string texto;
        std::vector<NotaDeduccion> notas;
        std::string elegida;  // the tile chosen
        // The sentences told under play k.
        std::string Jugada(int k) const {
            const std::string cabecera = "\r\n\r\nJugada " + std::string(k < 10 ? " " : "") + std::to_string(k) + " - ";
            const std::size_t i = texto.find(cabecera);
            if (i == std::string::npos) return "";
            const std::size_t desde = texto.find("\r\n", i + cabecera.size());
            return texto.substr(desde + 2, texto.find("\r\n", desde + 2) - desde - 2);
        }
    };
    std::map<std::pair<int, int>, Turno> turnos;
    TurnosDeSemilla(std::uint64_t semilla, std::vector<std::pair<int, int>> cuales, int modo = 1, int activos = 4,
                    std::int16_t regla = 1) {
        MesaTutorial mesa(modo, activos, semilla, 100);
        mesa.c.partida.GanadorSiEmpate = regla;
        mesa.c.partida.NombreJugador = {"", "Ana", "Bruno", "Carmen", "David"};
        mesa.jugador.trasAnalisis = [&](Contexto& c) {
            const std::pair<int, int> aqui{c.partida.NumMano, c.mesa.NumJugada};
            if (std::find(cuales.begin(), cuales.end(), aqui) == cuales.end() || turnos.contains(aqui)) return;
            Turno& t = turnos[aqui];
            t.texto = c.eleccion.Tex_Ana;
            t.elegida = TextoPintas(c.mesa.PintaJugada1, c.mesa.PintaJugada2);
            for (const NotaDeduccion& n : c.conocimiento.NotasDeduccion)
                if (n.JugadaNota != 0) t.notas.push_back(n);
            if (turnos.size() == cuales.size()) c.partida.PartidaEnJuego = false;
        };
        ComienzaPartida(mesa.c);
    }
    const Turno& operator()(int mano, int jugada) { return turnos[{mano, jugada}]; }
};

// The partner (first) or the player himself (second) would go out with the
// tile of a double key, but an opponent down to one tile that may enter plays
// before him (and does: Jugador1 with 6/2, Jugador4 with 5/5): neither the
// options nor the conclusions name a winner.
TEST(TurnosDeSemilla, NoWinnerIsNamedWhenAnOpponentMayGoOutFirst) {
    TurnosDeSemilla partida(70424182, {{35, 24}, {44, 28}});
    const auto& a = partida(35, 24);
    ASSERT_NE(a.texto.find("[1/2]: "), std::string::npos) << a.texto;
    EXPECT_NE(a.texto.find(" Vas a dar la entrada a una llave doble (2/6) que cierra por los dos lados.\r\n"),
              std::string::npos)
        << a.texto;
    EXPECT_EQ(a.texto.find("ganar tu compañero"), std::string::npos) << a.texto;
    EXPECT_NE(a.texto.find("La opción más favorable sería jugar la 1/2.\r\n"), std::string::npos) << a.texto;

    const auto& b = partida(44, 28);
    ASSERT_NE(b.texto.find("[4/2]: "), std::string::npos) << b.texto;
    EXPECT_EQ(b.texto.find("vas a ganar tú la mano"), std::string::npos) << b.texto;
    EXPECT_NE(b.texto.find("La opción más favorable sería jugar la 4/2.\r\n"), std::string::npos) << b.texto;
}

// A seat before the named winner holds the key among several tiles and may
// lay it so that the winner's double no longer enters: Ana (2/5 5/5 0/6)
// before Carmen's 2/2 in the options (she did, and the hand closed); Bruno
// (2/3 4/1) before the player in turn's own 2/2 in the conclusions. No winner
// is named.
TEST(TurnosDeSemilla, NoWinnerIsNamedWhenASeatBeforeHimMayShutHisWay) {
    TurnosDeSemilla opciones(760135107, {{17, 26}});
    const auto& a = opciones(17, 26);
    EXPECT_NE(a.texto.find(" Vas a dar la entrada a una llave doble (2/5) que cierra por los dos lados.\r\n"),
              std::string::npos)
        << a.texto;
    EXPECT_EQ(a.texto.find("va a ganar la mano Carmen"), std::string::npos) << a.texto;

    TurnosDeSemilla conclusiones(850135026, {{31, 21}});
    const auto& b = conclusiones(31, 21);
    EXPECT_NE(b.texto.find("La opción más favorable sería jugar la 1/3.\r\n"), std::string::npos) << b.texto;
    EXPECT_EQ(b.texto.find("vas a ganar directamente la mano con el 2/2"), std::string::npos) << b.texto;
}

// The warning that another option gives an opponent the hand is left out
// where he is not sure to win: Bruno, down to the 5/5, goes out before David
// (pairs); David holds only the 2/1, which the 5/3 would leave no end to enter
// (pairs); Carmen holds only the 4/4, and the player in turn would go out
// himself with the 2/0 (three seats).
TEST(TurnosDeSemilla, AnOpponentIsWarnedOfAsWinnerOnlyWhenSure) {
    struct Caso {
        std::uint64_t semilla;
        int modo, activos, mano, jugada;
        const char* aviso;
    };
    for (const Caso& k : {Caso{3240132875, 1, 4, 43, 24, "Con la ficha 0/5, David ganaría directamente esta mano"},
                          Caso{420135413, 1, 4, 27, 27, "David ganaría directamente la mano actual si juegas la ficha 5/3"},
                          Caso{51150089756, 2, 3, 7, 31, "Con la ficha 4/0, Carmen ganaría directamente esta mano"}}) {
        TurnosDeSemilla partida(k.semilla, {{k.mano, k.jugada}}, k.modo, k.activos);
        const std::string& t = partida(k.mano, k.jugada).texto;
        ASSERT_NE(t.find("CONCLUSIONES"), std::string::npos) << k.semilla << ": " << t;
        EXPECT_EQ(t.find(k.aviso), std::string::npos) << k.semilla << ": " << t;
        EXPECT_EQ(t.find("ganaría directamente"), std::string::npos) << k.semilla << ": " << t;
    }
}

// The look-ahead names no winner of a hand that can still end blocked in a
// tie nobody scores, and the tile chosen stays the one the look-ahead's best
// net points give: after the 0/3 every continuation blocks 16-16 (Carmen
// holds the 6/4); David lays 3/1, Carmen 2/1 and the hand blocks 13-13 (Bruno
// holds the 5/2); three seats, a tie where the player in turn would have won.
TEST(TurnosDeSemilla, NoWinnerIsForeseenWhereAContinuationTies) {
    struct Caso {
        std::uint64_t semilla;
        int modo, activos, mano, jugada;
        const char *ganador, *elegida;
    };
    for (const Caso& k : {Caso{101135704, 1, 4, 7, 24, "Carmen va a ganar", "0/3"},
                          Caso{101135704, 1, 4, 7, 23, "Carmen va a ganar", "0/0"},
                          Caso{4464465235, 1, 4, 12, 24, "Bruno va a ganar", "3/1"},
                          Caso{1672245446, 2, 3, 62, 38, "as a ganar", "2/2"}}) {
        TurnosDeSemilla partida(k.semilla, {{k.mano, k.jugada}}, k.modo, k.activos);
        const auto& t = partida(k.mano, k.jugada);
        ASSERT_NE(t.texto.find("CONCLUSIONES"), std::string::npos) << k.semilla << ": " << t.texto;
        EXPECT_EQ(t.texto.find(k.ganador), std::string::npos) << k.semilla << ": " << t.texto;
        EXPECT_EQ(t.elegida, k.elegida) << k.semilla << ": " << t.texto;
    }
}

// Individual games of three with a stock: the history of a play, told again
// after a seat drew the tile it speaks of, no longer names him as its holder
// at that play: Carmen drew the 5/3 at play 28 (told at her turn and at
// Bruno's), and Carmen, in turn, the 4/3 at play 19.
TEST(TurnosDeSemilla, AHistoryHolderHeldTheTileAtThePlayTold) {
    struct Caso {
        std::uint64_t semilla;
        int mano;
        std::vector<int> jugadas;  // the turns it is told at
        int contada;
        const char *nombrado, *sinNombre;
    };
    for (const Caso& k : {
             Caso{50010090782, 13, {29, 30}, 26, "Carmen podría cerrar a treses",
                  "el jugador que tenga la 5/3 podría cerrar a treses."},
             Caso{23757, 47, {20}, 18, "obligará a Carmen", "obligará al jugador que tenga la 4/3 a cerrar"},
         }) {
        std::vector<std::pair<int, int>> turnos;
        for (int j : k.jugadas) turnos.emplace_back(k.mano, j);
        TurnosDeSemilla partida(k.semilla, turnos, 2, 3);
        for (int j : k.jugadas) {
            const std::string frases = partida(k.mano, j).Jugada(k.contada);
            ASSERT_FALSE(frases.empty()) << k.semilla << " play " << j;
            EXPECT_EQ(frases.find(k.nombrado), std::string::npos) << k.semilla << " play " << j << ": " << frases;
            EXPECT_NE(frases.find(k.sinNombre), std::string::npos) << k.semilla << " play " << j << ": " << frases;
        }
    }
}

// An individual game of three: 625 names the rival it would make pass (David,
// the first of the rivals, next to play and lacking both suits for certain).
TEST(TurnosDeSemilla, InAnIndividualGame625NamesTheRival) {
    TurnosDeSemilla partida(50010090782, {{3, 10}}, 2, 3);
    const std::string& t = partida(3, 10).texto;
    EXPECT_NE(t.find("Deberías jugar el 2/6 para hacer pasar al jugador mano de la pareja oponente y de este juego, "
                     "que es David."),
              std::string::npos)
        << t;
    EXPECT_EQ(t.find("que es ."), std::string::npos) << t;
}

// The mano covered the end whose suit had five tiles laid and its double out
// (the 1s, the 4s), while the double of the other end was already on the
// table: note and sentence name the suit covered.
TEST(TurnosDeSemilla, ANote162NamesTheSuitItWasMadeOn) {
    struct Caso {
        std::uint64_t semilla;
        int mano, jugada, contada, palo;
        const char *doble, *enMesa;
    };
    for (const Caso& k : {Caso{23707070251, 24, 24, 21, 1, "no tiene la 1/1.", "la 3/3"},
                          Caso{7887084037, 17, 18, 17, 4, "no tiene la 4/4.", "la 6/6"}}) {
        TurnosDeSemilla partida(k.semilla, {{k.mano, k.jugada}});
        const auto& t = partida(k.mano, k.jugada);
        const std::string frases = t.Jugada(k.contada);
        EXPECT_NE(frases.find(k.doble), std::string::npos) << k.semilla << ": " << frases;
        EXPECT_EQ(frases.find(k.enMesa), std::string::npos) << k.semilla << ": " << frases;
        const NotaDeduccion nota{static_cast<std::int16_t>(k.contada), 162, static_cast<std::int16_t>(k.palo), 0};
        EXPECT_NE(std::find(t.notas.begin(), t.notas.end(), nota), t.notas.end()) << k.semilla;
    }
}

// ---- Golden texts of seeded hands ---------------------------------------------------

// The history of an analysis text with its tables: up to the heading of the
// next section (three line breaks, blanks and "="), or of the opening advice,
// which at the opening lead follows an empty history.
std::string Historia(std::string texto) {
    texto = texto.substr(0, texto.find("\r\n       ANALISIS DE LA SALIDA"));
    for (std::size_t i = texto.find("\r\n\r\n\r\n"); i != std::string::npos; i = texto.find("\r\n\r\n\r\n", i + 1)) {
        const std::size_t j = texto.find_first_not_of(' ', i + 6);
        if (j != std::string::npos && texto[j] == '=') return texto.substr(0, i);
    }
    return texto;
}

// The first hand of a game dealt by hand, with a chosen AzarMano: the analysis
// text at each analysed turn of that hand, by the number of the play about to
// be made (the history then tells the plays before it).
struct ManoDorada {
    MesaTutorial mesa;
    std::map<int, std::string> textos;
    ManoDorada(int modo, int activos, const std::vector<std::pair<std::int16_t, std::vector<std::int16_t>>>& manos,
               std::int16_t azar)
        : mesa(modo, activos, 104729, 1) {
        Contexto& c = mesa.c;
        c.partida.NombreJugador = {"", "Ana", "Bruno", "Carmen", "David"};
        c.partida.SistemaReparto = 1;  // dealt by hand, the stock from what is left
        for (const auto& [s, fichas] : manos)
            for (auto t : fichas) mesa.g.repartoManual.push_back({s, t});
        mesa.jugador.antes = [azar](Contexto& cc) {
            if (cc.partida.NumMano == 1) cc.mesa.AzarMano = azar;
        };
        mesa.jugador.trasAnalisis = [this](Contexto& cc) {
            if (cc.partida.NumMano == 1) textos[cc.mesa.NumJugada] = Historia(cc.eleccion.Tex_Ana);
        };
        ComienzaPartida(c);
    }
};

std::int16_t F(int a, int b) { return NumeroDeFicha(static_cast<std::int16_t>(a), static_cast<std::int16_t>(b)); }

const std::string Seccion =
    "\r\n      ======================\r\n      ANTECEDENTES DEL JUEGO\r\n      ======================";

// A pairs hand, AzarMano 0: plays 1 to 5 take the game's own wordings (11,
// 298 by the 6 at end 1, 30, 53, and 259 by the blank at the other end).
TEST(HistoriaDorada, PairsHand) {
    ManoDorada m(1, 4,
                 {{1, {F(6, 6), F(6, 4), F(6, 2), F(5, 5), F(4, 1), F(3, 0), F(2, 2)}},
                  {2, {F(6, 5), F(6, 3), F(5, 4), F(4, 4), F(3, 3), F(2, 1), F(1, 0)}},
                  {3, {F(6, 1), F(6, 0), F(5, 3), F(5, 2), F(4, 3), F(4, 2), F(0, 0)}},
                  {4, {F(5, 1), F(5, 0), F(4, 0), F(3, 2), F(3, 1), F(2, 0), F(1, 1)}}},
                 0);
    const std::string j1 =
        "\r\n\r\nJugada  1 - Ana - [6/6]\r\nAna sale obligado al seis doble por ser la primera mano de esta partida.";
    const std::string j2 = "\r\n\r\nJugada  2 - David\r\nComo David pasa, sabemos que no tiene seises.";
    const std::string j3 =
        "\r\n\r\nJugada  3 - Carmen - [6/0]\r\nComo el anterior jugador ha pasado a seises, Carmen tiene que cortar el "
        "palo de la salida de su compañero. Deberíamos pensar que el palo de blancas no va a poner en aprietos a su "
        "compañero en su siguiente jugada.";
    const std::string j4 =
        "\r\n\r\nJugada  4 - Bruno - [6/5]\r\nEsta es una jugada razonable, puesto que Bruno ha cortado la salida del "
        "jugador contrario, evitando que puedan volver a golpear al compañero que ha pasado. Lo lógico sería pensar "
        "que el palo que ha abierto (el de cincos) es el más fuerte de los que podía elegir entre las fichas que "
        "cortaban la salida. Como su compañero ha pasado, asume el control relativo de la pareja.";
    const std::string j5 = "\r\n\r\nJugada  5 - Ana - [5/5]\r\nAna se ha doblado al palo de cincos.";
    // David passed against sixes: the others know it for certain (David sees no table of himself).
    const std::string fallaDavid =
        "\r\n\r\n\r\n  .......Palos que fallan.......\r\n             0  1  2  3  4  5  6\r\n"
        "             -  -  -  -  -  -  -\r\n  David....:                   X ";
    EXPECT_EQ(m.textos[1], "");
    EXPECT_EQ(m.textos[2], Seccion + j1);
    EXPECT_EQ(m.textos[3], Seccion + j1 + j2 + fallaDavid);
    EXPECT_EQ(m.textos[4], Seccion + j1 + j2 + j3 + fallaDavid);
    EXPECT_EQ(m.textos[5], Seccion + j1 + j2 + j3 + j4 + fallaDavid);
    EXPECT_EQ(m.textos[6], Seccion + j1 + j2 + j3 + j4 + j5);

    // Late in the hand, at Bruno's turn: a second opening (by the 1 at the other
    // end), a closing on the other side, a firme left open, the firme kept and
    // forced plays (one naming the last six), a pass; then Bruno's tables.
    const std::string& t = m.textos[24];
    EXPECT_NE(t.find("\r\n\r\nJugada 16 - Bruno - [4/5]\r\nBruno abre el palo de cincos por segunda vez en esta mano. "
                     "Continuando el palo de unos por el otro lado de la cadena, David puede cerrar a cincos con el "
                     "1/5. Ha dejado abierto este lado de la cadena para la firme de los cincos.\r\n\r\nJugada 17"),
              std::string::npos)
        << t;
    const std::string final =
        "\r\n\r\nJugada 21 - Ana - [4/6]\r\nAna se queda con la firme de los seises. Al no pensar en esta jugada, "
        "deducimos que Ana no puede tener más cuatros ni tampoco treses."
        "\r\n\r\nJugada 22 - David - [3/1]\r\nDeja a algún jugador con la firme del palo de unos. David no ha pensado "
        "esta jugada, por tanto, podemos suponer que no tiene el seis que queda."
        "\r\n\r\nJugada 23 - Carmen\r\nComo Carmen pasa, sabemos que no tiene seises ni unos."
        "\r\n\r\n\r\n  .......Fichas atribuídas......"
        "\r\n  Ana......: 6/2  "
        "\r\n  David....: 1/1  "
        "\r\n\r\n\r\n  .......Palos que fallan.......\r\n             0  1  2  3  4  5  6\r\n"
        "             -  -  -  -  -  -  -"
        "\r\n  Ana......: x  x     x  x  x    "
        "\r\n  David....:          x     x  X "
        "\r\n  Carmen...:    X     x     x  X ";
    ASSERT_GE(t.size(), final.size());
    EXPECT_EQ(t.substr(t.size() - final.size()), final);
}

// An individual game of three with a stock: draws are told as passes and show
// the tile taken, and a tile drawn is not counted as laid.
TEST(HistoriaDorada, IndividualHandWithAStock) {
    ManoDorada m(2, 3,
                 {{2, {F(6, 6), F(6, 3), F(5, 5), F(5, 1), F(4, 2), F(2, 0), F(1, 1)}},
                  {3, {F(6, 5), F(6, 2), F(5, 4), F(4, 4), F(3, 3), F(3, 0), F(1, 0)}},
                  {4, {F(6, 4), F(6, 1), F(5, 3), F(5, 2), F(4, 1), F(2, 2), F(0, 0)}}},
                 0);
    const std::string j1 =
        "\r\n\r\nJugada  1 - Bruno - [6/6]\r\nBruno sale obligado al seis doble por ser la primera mano de esta partida.";
    const std::string j2 =
        "\r\n\r\nJugada  2 - David - [6/4]\r\nDavid tiene que poner de cara un palo que pueda hacer daño al contrario, por "
        "lo que podemos pensar que el palo de cuatros es uno de los mejores de que dispone.";
    const std::string j3 =
        "\r\n\r\nJugada  3 - Carmen - [4/4]\r\nCarmen ha jugado una ficha doble. Hay que pensar que no tiene una ficha "
        "mixta que de entrada al compañero para poder repetir el juego de seises, su palo de salida.";
    const std::string j4 =
        "\r\n\r\nJugada  4 - Bruno - [4/2]\r\nSi Bruno no corta la salida del contrario hay que pensar que es porque no "
        "tiene seises. En caso contrario, se considera una jugada muy arriesgada, ya que el jugador que ha salido "
        "tiene ahora la oportunidad de igualar a su palo fuerte, a menos que Bruno tenga en su poder la ficha que "
        "permitiría a Bruno igualar el juego a seises (la 2/6) y dispusiera de un excelente juego de doses.";
    // 260 by the six at the other end (a wording of ours), then 296's third by the 2 at end 1.
    const std::string j5 =
        "\r\n\r\nJugada  5 - David - [2/5]\r\nDavid pone en juego el palo de cincos, del que todavía no había salido "
        "ninguna ficha. Ha pasado su compañero y, por tanto, va a asumir la mano relativa de la pareja.";
    EXPECT_EQ(m.textos[2], Seccion + j1);
    EXPECT_EQ(m.textos[3], Seccion + j1 + j2);
    EXPECT_EQ(m.textos[4], Seccion + j1 + j2 + j3);
    EXPECT_EQ(m.textos[5], Seccion + j1 + j2 + j3 + j4);
    EXPECT_EQ(m.textos[6], Seccion + j1 + j2 + j3 + j4 + j5);

    const std::string& t = m.textos.rbegin()->second;
    EXPECT_NE(t.find("\r\n\r\nJugada 14 - Bruno - [3/1]\r\nComo Bruno pasa, sabemos que no tiene seises ni treses."
                     "\r\n\r\nJugada 15 - Bruno - [3/1]\r\nEste jugador toma el control relativo de la pareja, puesto que "
                     "ha pasado su compañero. Bruno no ha pensado esta jugada, por tanto, podemos suponer que no tiene "
                     "treses ni seises.\r\n\r\n"),
              std::string::npos)
        << t;
    EXPECT_NE(t.find("\r\n\r\nJugada 17 - Carmen - [1/0]\r\nToma el control relativo de la pareja porque ha pasado su "
                     "compañero. Como Carmen no ha pensado esta jugada, suponemos que no tiene más unos.\r\n\r\n"),
              std::string::npos)
        << t;
}

// A position saved in the middle of a hand and loaded into a new table reads
// the same at that turn.
TEST(HistoriaDorada, ASavedAndReloadedPositionReadsTheSame) {
    MesaTutorial mesa(1, 4, 7919, 1);
    CarpetaDatos copia;
    std::string codigo;
    std::string esperado;
    std::int16_t jugada = 0;
    mesa.jugador.trasAnalisis = [&](Contexto& cc) {
        if (!esperado.empty() || cc.mesa.NumJugada < 9) return;
        esperado = cc.eleccion.Tex_Ana;
        jugada = cc.mesa.NumJugada;
        codigo = cc.partida.CodigoPartida;
        const std::string ruta = cc.ajustes.RutaDatos;
        cc.ajustes.RutaDatos = copia.Texto();
        GrabaPartida(cc, codigo);
        cc.ajustes.RutaDatos = ruta;
    };
    ComienzaPartida(mesa.c);
    ASSERT_FALSE(esperado.empty());
    EXPECT_NE(esperado.find("Jugada  8"), std::string::npos);

    MesaTutorial otra(1, 4, 1, 100);
    otra.c.ajustes.RutaDatos = copia.Texto();
    CargaPartida(otra.c, codigo);
    ASSERT_EQ(otra.c.mesa.NumJugada, jugada);
    EXPECT_TRUE(otra.c.partida.ModalidadTutorial);
    otra.jugador.EligeJugada(otra.c);
    EXPECT_EQ(otra.c.eleccion.Tex_Ana, esperado);
}

}  // namespace
}  // namespace tarvelo

