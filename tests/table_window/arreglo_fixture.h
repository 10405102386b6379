// A hand on the table waiting for the person in seat 4, for the option popup and the
// arranging modes: every seat holds seven tiles in tile order (seat 4 the sixes), the
// option texts are those of the program, and the mouse is driven by real events.
#pragma once

#include "juego_raton_fixture.h"

#include "engine/mesa.h"
#include "table_window/opciones.h"

#include <string>
#include <vector>

namespace tarvelo::prueba {

class MesaArreglo : public JuegoRaton {
 protected:
  void SetUp() override {
    JuegoRaton::SetUp();
    c.ajustes.TextoOpcion = {"",
                             "Guardar esta partida",
                             "Imprimir pantalla + datos",
                             "",
                             "Ordenar fichas manual",
                             "Ordenar fichas automático",
                             "Girar fichas",
                             "Intercambiar fichas una a una",
                             "Intercambiar todas las fichas",
                             "",
                             ""};
  }

  // Seats 1..4 hold tiles 1-7, 8-14, 15-21 and 22-28, higher pip first; seats 2 and 4
  // show their tiles. The turn loop waits for seat 4 before play `jugada`.
  void ManoEnEspera(int jugada = 1) {
    mesa->FijaPantalla(800, 600);
    mesa->DisponeVentanaMesa();
    auto& m = c.mesa;
    auto& p = c.partida;
    p.PartidaEnJuego = true;
    p.CodigoPartida = "200001010000";
    p.NumMano = 1;
    p.NumJugadores = 4;
    p.FichasPorJugador = 7;
    p.FichasVisibles = {0, 1, 2, 1, 2};
    p.ControlJugador = {0, 2, 2, 2, 1};
    m.ManoEnJuego = true;
    m.ManoTerminada = false;
    m.NumJugada = std::int16_t(jugada);
    m.JugadorTurno = 4;
    m.JugadorSalida = 4;
    m.PintaSalida1 = m.PintaSalida2 = 6;
    for (int s = 1; s <= 4; ++s) {
      for (int i = 1; i <= 7; ++i) {
        const auto t = std::int16_t(7 * (s - 1) + i);
        m.Manos[std::size_t(s)][std::size_t(i)] = {ValorMayorFicha(t), ValorMenorFicha(t), FichaEnMano};
      }
      m.FichasRecibidas[std::size_t(s)] = 7;
      m.FichasEnMano[std::size_t(s)] = 7;
    }
    mesa->CalculaDisposicionManos();
    for (std::int16_t s = 1; s <= 4; ++s) mesa->DibujaManoJugador(s);
    c.flujo.EsperandoContinuar = true;
  }

  MenuOpciones& Menu() { return *mesa->Raton->Opciones; }
  QWidget* Popup() { return Menu().Pic_SelOpciones; }
  QPoint CentroMesa() { return {mesa->Disposicion.CentroX, mesa->Disposicion.CentroY}; }

  // A right click as a person makes it: the move, then press and release.
  void ClicDerecho(QPoint p) {
    Mueve(p);
    QTest::mouseClick(mesa.get(), Qt::RightButton, {}, p);
  }
  // The options on offer, in order.
  std::vector<int> Ofrecidas() {
    std::vector<int> r;
    for (int i = 1; i <= 10; ++i)
      if (Menu().OpcionHabilitada[std::size_t(i)]) r.push_back(i);
    return r;
  }
  // Rests the pointer on row `fila` of the popup (its y 18 x fila - 7) and releases there.
  void Elige(int fila) {
    const QPoint p(40, 18 * fila - 7);
    QTest::mouseMove(Popup(), p);
    QTest::mouseMove(Popup(), p);
    QTest::mousePress(Popup(), Qt::LeftButton, {}, p);
    QTest::mouseRelease(Popup(), Qt::LeftButton, {}, p);
  }
  // Opens the popup over seat p's hand and chooses option `opcion` there.
  void EligeSobreMano(int p, int opcion) {
    ClicDerecho(PuntoFicha(p, 2));
    const auto ofrecidas = Ofrecidas();
    for (std::size_t i = 0; i < ofrecidas.size(); ++i)
      if (ofrecidas[i] == opcion) return Elige(int(i) + 1);
    ADD_FAILURE() << "option " << opcion << " not offered";
  }
  // Slot pips of a seat, as "a-b" texts.
  std::vector<std::string> Mano(int p) {
    std::vector<std::string> r;
    for (int i = 1; i <= c.mesa.FichasRecibidas[std::size_t(p)]; ++i) {
      const CasillaMano& f = c.mesa.Manos[std::size_t(p)][std::size_t(i)];
      r.push_back(std::to_string(f.PintaA) + "-" + std::to_string(f.PintaB));
    }
    return r;
  }
};

}  // namespace tarvelo::prueba
