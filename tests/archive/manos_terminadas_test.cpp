// The finished hands of a game, as every view counts them: the scoreboard over the table
// (during play, and over the game loaded again) and, in the history, the games list's
// result, the hand list's rows and score and the game's statistics. A game played here
// is saved during its first deal, between two hands, during the deal of its third hand
// and with that hand in play, and once more with the record of its current hand lost,
// and once with that hand's record damaged (a slot in use emptied, its tile nowhere):
// a hand in play, under way in a deal or to deal again is not finished, and a damaged
// one leaves nothing on the table.
#include "historico_fixture.h"
#include "engine/archivo_partida.h"
#include "engine/azar_reloj.h"
#include "engine/campos.h"
#include "engine/codigos.h"
#include "engine/contexto.h"
#include "engine/flujo_apoyo.h"
#include "engine/partida_nueva.h"
#include "engine/registro_general.h"
#include "engine/registro_mano.h"
#include "engine/totales.h"
#include "scoreboard/marcador.h"

#include <array>
#include <string>
#include <vector>

namespace tarvelo::prueba {
namespace {

// A saved moment of the game: its file's code and the hands finished then.
struct EstadoGuardado {
  const char* nombre;
  std::string codigo;
  int terminadas;
  bool porRepartir;         // loaded, its current hand is to deal again, with no tile on the table
  int marcadorEnMesa = -1;  // the scoreboard over the table at that moment (-1: not open then)
};

class CuentaDeManos : public HistoricoTest {
 protected:
  // The game on the table saved and copied under `codigo`, its record naming that code.
  void GuardaCopia(Contexto& cc, const std::string& codigo) {
    ASSERT_TRUE(GrabaPartida(cc, cc.partida.CodigoPartida));
    fs::copy_file(Ruta(cc.partida.CodigoPartida), Ruta(codigo), fs::copy_options::overwrite_existing);
    Contexto t;
    t.ajustes.RutaDatos = c.ajustes.RutaDatos;
    CargaPartida(t, codigo, true);
    t.partida.CodigoPartida = codigo;
    ASSERT_TRUE(GrabaPartida(t, codigo, true));
  }

  // The hands the scoreboard lists over the table `cc`.
  int Marcadas(Contexto& cc) { return Marcador(cc, k).ManosListadas; }
};

TEST_F(CuentaDeManos, EveryViewCountsTheSameFinishedHands) {
  std::vector<EstadoGuardado> estados{
      {"its first deal", "201201011000", 0, true},
      {"between hands 2 and 3", "201201011001", 2, false},
      {"the deal of hand 3", "201201011002", 2, true},
      {"hand 3 in play", "201201011003", 2, false},
      {"hand 2's record lost", "201201011004", 1, true},
      {"hand 3 with a slot in use emptied", "201201011005", 2, true},
  };
  // A pairs game dealt by picking, the person at seat 4 pressing Continue, saved at the
  // first four moments; between hands it is also kept with its current hand's record
  // missing.
  Guion g;
  c.headless->AlElegirJugada = JugadorSencillo;
  c.headless->CadaEvento = [&g](Contexto& cc) {
    if (auto* reloj = dynamic_cast<RelojFijo*>(cc.reloj.get())) reloj->AvanzaMilisegundos(37);
    Responde(cc, g);
  };
  c.partida.SistemaReparto = 3;
  std::size_t siguiente = 0;
  g.antes = [&](Contexto& cc) {
    if (siguiente >= 4) return false;
    const EstadoMesa& m = cc.mesa;
    const int mano = cc.partida.NumMano;
    const bool momento[4] = {
        mano == 1 && !m.ManoEnJuego && m.NumJugada == 0,
        mano == 2 && cc.flujo.EsperandoContinuar && m.ManoTerminada && !m.ManoEnJuego,
        mano == 3 && !m.ManoEnJuego && m.NumJugada == 0,
        mano == 3 && m.ManoEnJuego && m.NumJugada >= 4,
    };
    if (!momento[siguiente]) return false;
    EstadoGuardado& e = estados[siguiente++];
    e.marcadorEnMesa = Marcadas(cc);
    GuardaCopia(cc, e.codigo);
    if (siguiente == 2) {
      GuardaCopia(cc, estados[4].codigo);
      fs::resize_file(Ruta(estados[4].codigo), 2 * LongitudRegistro);
    }
    if (siguiente < 4) return false;
    cc.partida.PartidaEnJuego = false;
    cc.flujo.EsperandoContinuar = false;
    return true;
  };
  ComienzaPartida(c);
  ASSERT_EQ(siguiente, 4u);
  {
    std::string contenido;
    ASSERT_TRUE(LeeArchivoPartida(c, estados[3].codigo, contenido));
    contenido.replace(0, 12, estados[5].codigo);
    contenido.replace(3 * LongitudRegistro + std::size_t(ColumnaCasillaMano(1, 7, 1)) - 1, 3, "990");
    ASSERT_TRUE(EscribeArchivoPartida(c, estados[5].codigo, contenido));
  }

  Abre();
  for (const EstadoGuardado& e : estados) {
    SCOPED_TRACE(e.nombre);
    // The game loaded as it would go on, and what its finished hands add up to.
    Contexto t;
    t.ajustes.RutaDatos = c.ajustes.RutaDatos;
    CargaPartida(t, e.codigo);
    ASSERT_TRUE(t.partida.PartidaEnJuego);
    EXPECT_EQ(t.mesa.ManoSinRepartir, e.porRepartir);
    if (e.porRepartir) {
      EXPECT_EQ(t.mesa.Manos, Contexto{}.mesa.Manos);
    }
    if (e.marcadorEnMesa >= 0) {
      EXPECT_EQ(e.marcadorEnMesa, e.terminadas);
    }
    EXPECT_EQ(Marcadas(t), e.terminadas);
    const int filas = e.terminadas + (t.mesa.ManoEnJuego ? 1 : 0);
    SumaTantosManos(t, std::int16_t(e.terminadas));
    const std::array<std::int16_t, 5> tantos = t.partida.TantosAcumulados;
    CalculaClasificacion(t, std::int16_t(e.terminadas));
    int jugadas = 0;
    for (int mano = 1; mano <= e.terminadas; ++mano) {
      std::string registro;
      ASSERT_TRUE(LeeRegistroArchivo(t, e.codigo, mano + 1, registro));
      t.partida.RegistroMano = registro;
      ASSERT_TRUE(CargaRegistroMano(t));
      jugadas += t.mesa.NumJugada;
    }

    // The games list: the result on its row.
    const int r = MuestraFila(e.codigo + ".ddt");
    const auto& cl = t.partida.Clasificacion;
    EXPECT_TRUE(MuestraCentrado(466, YFila(r), QString::number(cl[6]), kAzul)) << cl[6];
    EXPECT_TRUE(MuestraCentrado(466, YFila(r) + 15, QString::number(cl[7]), kAzul)) << cl[7];

    // The hand list: the score, and a row for every hand dealt (hand 3 in play has one).
    Clic(530, YFila(r) + 14);
    ASSERT_TRUE(v->VistaManos);
    EXPECT_EQ(c.partida.TantosAcumulados, tantos);
    for (int mano = 1; mano <= 4; ++mano) {
      v->HallaLineaMano(95 + 45 * (mano - 1) + 20);
      EXPECT_EQ(v->LineaRaton, mano <= filas ? mano : LineaNinguna) << "hand " << mano;
    }

    // The statistics: hands and plays (the average and the rating follow from them).
    v->PulsaResumenes();
    ASSERT_TRUE(v->VistaParciales);
    EXPECT_EQ(v->Parciales.ManosContadas, e.terminadas);
    EXPECT_EQ(v->Parciales.TotalJugadas, jugadas);
    PulsaSalir();
    PulsaSalir();
    ASSERT_TRUE(v->VistaPartidas);
  }
}

}  // namespace
}  // namespace tarvelo::prueba
