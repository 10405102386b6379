// A game on the real table window, driven by real mouse events: the engine runs its
// turn loop inside the test, and every time one of its waits lets events run, the
// test's driver looks at the situation and moves or clicks the mouse as a person would.
// Message boxes are answered from a script; the clock and the loudspeaker are fakes.
#pragma once

#include "computer_player/eleccion.h"
#include "engine/contexto.h"
#include "engine/servicios_headless.h"
#include "table_window/botonera.h"
#include "table_window/mesa.h"
#include "table_window/raton.h"
#include "window_kit/adaptador_kit.h"
#include "window_kit/contexto_kit.h"
#include "window_kit/pausa_sonido_puntero.h"
#include "window_kit/superficie.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tarvelo::prueba {

class RelojJuego : public RelojKit {
 public:
  std::uint32_t Milisegundos() override { return ahora++; }
  void Duerme(int ms) override { ahora += std::uint32_t(ms); }
  std::uint32_t ahora = 1000;
};

class AltavozJuego : public AltavozKit {
 public:
  explicit AltavozJuego(std::vector<int>& sonidos) : sonidos_(sonidos) {}
  bool Disponible() override { return true; }
  void Para() override {}
  void Toca(const QByteArray& wav) override {
    for (int i = 1; i <= 15; ++i)
      if (BytesSonido(i) == wav) sonidos_.push_back(i);
  }

 private:
  std::vector<int>& sonidos_;
};

// The real kit for pauses, sounds and pointers; scripted message boxes; and the
// driver run each time a wait lets events run.
class KitDeJuego final : public ServicioKit {
 public:
  KitDeJuego(Contexto& c, ContextoKit& k, std::function<QWidget*(Control)> controles)
      : c_(c), real_(c, k, std::move(controles)) {}
  void Pausa(std::int16_t u) override {
    if (AlPausar) AlPausar();
    real_.Pausa(u);
  }
  void TocaSonido(std::int16_t modo, std::int16_t s) override { real_.TocaSonido(modo, s); }
  void PonCursor(Control control, std::int16_t codigo) override { real_.PonCursor(control, codigo); }
  void MuestraMensaje(const std::string& titulo, const std::string& texto, std::int16_t lineas, std::int16_t clase,
                      std::int16_t ayuda) override {
    if (AlMostrarMensaje) AlMostrarMensaje(titulo);
    Mensajes.push_back(titulo);
    Textos.push_back(texto);
    Formas.push_back({lineas, clase, ayuda});
    bool r = true;
    if (clase != 1 && !Respuestas.empty()) {
      r = Respuestas.front();
      Respuestas.pop_front();
    }
    c_.flujo.RespuestaMensaje = r;
  }
  void DejaCorrerEventosPendientes() override { real_.DejaCorrerEventosPendientes(); }
  void DejaCorrerEventos() override {
    QCoreApplication::processEvents();
    if (++pasos > 200000) throw std::runtime_error("the game never ended");
    if (Conductor && !c_.flujo.SalirPrograma) Conductor();
  }

  std::vector<std::string> Mensajes;
  std::vector<std::string> Textos;
  std::vector<std::array<int, 3>> Formas;  // lines, kind, help topic
  std::deque<bool> Respuestas;
  std::function<void()> Conductor;
  // Run as the engine pauses and as a box shows (no event runs in either).
  std::function<void()> AlPausar;
  std::function<void(const std::string& titulo)> AlMostrarMensaje;
  long pasos = 0;

 private:
  Contexto& c_;
  AdaptadorKit real_;
};

class JuegoRaton : public ::testing::Test {
 protected:
  void SetUp() override {
    // The mouse as the test before left it is the application's, not this
    // test's: a button it pressed and never released makes every move a drag,
    // and a move to where the pointer already stands sends nothing (a button
    // it would reach stays unavailable). Released, away from any table, and
    // the pointer put off every window.
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
      if (!QTestPrivate::qtestMouseButtons.testFlag(b) && !QGuiApplication::mouseButtons().testFlag(b)) continue;
      QWidget ninguna;
      QTest::mouseRelease(&ninguna, b);
    }
    QCursor::setPos(-1000, -1000);
    k.Reloj = std::make_unique<RelojJuego>();
    k.Altavoz = std::make_unique<AltavozJuego>(sonidos);
    mesa = std::make_unique<Mesa>(c, k);
    mesa->FijaPantalla(1024, 768);
    kit = std::make_unique<KitDeJuego>(c, k, [this](Control control) { return mesa->ControlDe(control); });
    c.kit = kit.get();
    c.ventana = mesa.get();
    c.jugador = &jugador;
    c.ajustes.VelocidadJuego = 100;
    c.ajustes.TipoTapiz = 1;
    // A data folder of the test's own, removed with the fixture: tests running at
    // the same time on one machine never share one.
    ASSERT_TRUE(datos.isValid()) << datos.errorString().toStdString();
    c.ajustes.RutaDatos = datos.path().toStdString() + "/";
    mesa->DisponeVentanaMesa();
    mesa->PreparaTapizMesa();
    mesa->show();
    // A pointer's move reaches a window only once it is on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mesa.get()));
    mesa->Botonera->TerminaPrograma = [this] { ++terminado; };
  }

  // A point well inside slot s of seat p's hand.
  QPoint PuntoFicha(int p, int s) {
    mesa->HallaPosicionFichaMano(std::int16_t(p), std::int16_t(s));
    return {mesa->Disposicion.PosX + 12, mesa->Disposicion.PosY + 20};
  }
  // A move over the table. The first synthetic move a window gets can arrive a pixel or
  // two off; a second one lands where it is sent.
  void Mueve(QPoint p) {
    QTest::mouseMove(mesa.get(), p + QPoint(1, 1));
    QTest::mouseMove(mesa.get(), p);
  }
  QPoint Centro(QWidget* w) { return QPoint(w->width() / 2, w->height() / 2); }
  // One mouse event of the left button, as the system sends it; a double click
  // comes as press, release, double-click, release.
  void Raton(QWidget* w, QEvent::Type tipo, QPoint p) {
    const bool abajo = tipo == QEvent::MouseButtonPress || tipo == QEvent::MouseButtonDblClick;
    QMouseEvent e(tipo, QPointF(p), w->mapToGlobal(QPointF(p)), Qt::LeftButton,
                  abajo ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  }

  // Moves over button n and presses it, as a person does.
  void PulsaBoton(int n) {
    QWidget* b = mesa->Pic_Boton[n];
    QTest::mouseMove(b, Centro(b));
    QTest::mousePress(b, Qt::LeftButton, {}, Centro(b));
  }
  // Continue, on show while the game waits for it and taken away by the press.
  void PulsaContinuar() {
    QWidget* b = mesa->Pic_BotContinuar;
    EXPECT_TRUE(b->isVisible());
    QTest::mouseMove(b, Centro(b));
    QTest::mousePress(b, Qt::LeftButton, {}, Centro(b));
    if (!c.partida.PausaEntreJugadas) {
      EXPECT_FALSE(b->isVisible());
    }
  }
  int Cursor() const { return c.flujo.CursorActual; }

  QTemporaryDir datos;
  Contexto c;
  ContextoKit k;
  std::vector<int> sonidos;
  JugadorComputadora jugador;
  std::unique_ptr<Mesa> mesa;
  std::unique_ptr<KitDeJuego> kit;
  int terminado = 0;
};

}  // namespace tarvelo::prueba
