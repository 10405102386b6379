// The rules window over a fresh game context: the kit's fakes (clock, loudspeaker,
// help window), the headless services (message boxes answered from a script, every
// call of the table and the network recorded) and a data folder of its own.
#pragma once

#include "engine/contexto.h"
#include "engine/servicios_headless.h"
#include "startup/normas.h"
#include "startup/tablas_textos.h"
#include "table_window/mesa.h"
#include "window_kit/kit_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTemporaryDir>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tarvelo::prueba {

// One message box as the headless kit saw it.
struct MensajeVisto {
  std::string titulo;
  std::string texto;
  int lineas = 0;
  int clase = 0;
  int tema = 0;
  bool operator==(const MensajeVisto&) const = default;
};

inline std::ostream& operator<<(std::ostream& o, const MensajeVisto& m) {
  return o << "[" << m.titulo << " | " << m.texto << " | " << m.lineas << "," << m.clase << "," << m.tema << "]";
}

class NormasTest : public KitTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp.isValid());
    datos = std::filesystem::path(tmp.path().toStdString()) / "Datos";
    std::filesystem::create_directories(datos);
    c.ajustes.RutaDatos = datos.string() + "/";
    IniciaTablasYTextos(c, k);
  }

  // A table window of 1024 x 768 over the same context, laid out.
  std::unique_ptr<Mesa> CreaMesa() {
    auto mesa = std::make_unique<Mesa>(c, k);
    mesa->FijaPantalla(1024, 768);
    mesa->DisponeVentanaMesa();
    return mesa;
  }

  // Over no table, unless one is given.
  Normas& Abre(Mesa* mesa = nullptr) {
    ventana = std::make_unique<Normas>(c, k, mesa);
    ventana->show();
    Olvida();
    return *ventana;
  }

  // A press on selector n; by default on its key.
  void PulsaSelector(int n, int x = 15, int y = 20) {
    Envia(*ventana->Pic_Selector[std::size_t(n)], QEvent::MouseButtonPress, x, y);
  }
  void Pulsa(QWidget* w, int x = 5, int y = 5) { Envia(*w, QEvent::MouseButtonPress, x, y); }
  // A press on a spin's upper (true) or lower arrow, the mouse brought over it first; the
  // arrow is let go after one step.
  void PulsaFlecha(int n, bool arriba) {
    Spin* s = ventana->SpinDe(n);
    const int y = arriba ? 8 : 20;
    Envia(*s, QEvent::MouseMove, s->width() - 14, y);
    ventana->Enlace.DejaCorrerEventos = [this] { ventana->Enlace.SpinPulsado = false; };
    Envia(*s, QEvent::MouseButtonPress, s->width() - 14, y);
  }
  // Types a text into a spin's box and leaves it for the help button.
  void Teclea(int n, const QString& texto) {
    QApplication::setActiveWindow(ventana.get());
    QLineEdit* t = ventana->SpinDe(n)->Tex_Spin();
    t->setFocus();
    t->selectAll();
    QTest::keyClicks(t, texto);
    ventana->Pic_BotAyuda->setFocus();
  }

  std::vector<MensajeVisto> Mensajes() const {
    std::vector<MensajeVisto> r;
    for (const auto& m : c.headless->De("MuestraMensaje"))
      r.push_back({m.argumentos.at(0), m.argumentos.at(1), std::stoi(m.argumentos.at(2)), std::stoi(m.argumentos.at(3)),
                   std::stoi(m.argumentos.at(4))});
    return r;
  }
  std::vector<std::string> Titulos() const {
    std::vector<std::string> r;
    for (const auto& m : Mensajes()) r.push_back(m.titulo);
    return r;
  }
  // The log without the loudspeaker's stops and the sleeps of synchronous sounds.
  Registro Hechos() const {
    Registro r;
    for (const auto& e : registro)
      if (e != "para" && e.rfind("duerme", 0) != 0) r.push_back(e);
    return r;
  }
  int Llamadas(const std::string& nombre) const { return c.headless->Cuenta(nombre); }
  void Olvida() {
    c.headless->OlvidaLlamadas();
    registro.clear();
  }

  // A game in progress at hand `mano`, `jugada` its play in progress, a hand on the table.
  void PartidaEn(int mano, int jugada = 1) {
    c.partida.PartidaEnJuego = true;
    c.partida.NumMano = std::int16_t(mano);
    c.mesa.ManoEnJuego = true;
    c.mesa.NumJugada = std::int16_t(jugada);
  }
  // A game at hand `mano`, play `jugada`, seat 4 in turn and leading; the double six,
  // the tile that must lead, in seat 2's third slot.
  void SeisDobleEnElDos(int mano, int jugada) {
    PartidaEn(mano, jugada);
    c.mesa.Manos = {};
    c.mesa.Manos[2][3] = {6, 6, FichaEnMano};
    c.mesa.FichasRecibidas = {0, 7, 7, 7, 7};
    c.mesa.PintaSalida1 = 6;
    c.mesa.PintaSalida2 = 6;
    c.mesa.JugadorTurno = 4;
    c.mesa.JugadorSalida = 4;
  }
  void ClienteRed() {
    c.flujo.JuegoEnRed = true;
    c.flujo.RolRed = 2;
  }

  QTemporaryDir tmp;
  std::filesystem::path datos;
  Contexto c;
  std::unique_ptr<Normas> ventana;
};

}  // namespace tarvelo::prueba
